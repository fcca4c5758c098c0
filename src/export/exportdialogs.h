#pragma once
// The dialogs the export data module opens besides its own window: the entity lookup, the wait
// box, the "Verificações" window and the printed error report. The desktop form supplies them with
// its windows; the command line answers without a display.
#include <QString>
#include <QStringList>
#include <optional>

namespace tcepb {

struct ErrorReport;

// The row the user picked in the entity lookup.
struct EntidadeEscolhida {
    QString empresa;
    QString nome;
    QString codaudesp;  // blank when the entity has no court unit yet
};

class ExportDialogs {
  public:
    virtual ~ExportDialogs() = default;

    // TFrmPesquisaEmpresa through MostraModal; nothing when the user closed it without choosing.
    virtual std::optional<EntidadeEscolhida> pesquisaEmpresa() = 0;
    // The wait box, with its own text when `texto` is empty.
    virtual void mostraAguarde(const QString& texto) = 0;
    virtual void liberaAguarde() = 0;
    // The "Verificações" window: created before the check, shown modally with the check's lines
    // when the check found divergences, freed after it.
    virtual void criaVerificacao() = 0;
    virtual void mostraVerificacao(const QStringList& linhas) = 0;
    virtual void liberaVerificacao() = 0;
    // Prints (or previews) the error report.
    virtual void imprimeErros(const ErrorReport& report) = 0;
};

}  // namespace tcepb
