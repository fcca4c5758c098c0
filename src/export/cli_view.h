#pragma once
// The export dialog without a display: it keeps the controls' state (edits, check boxes, month
// list, date) as the command line set them, prints every message as the dialog would show it, and
// answers the other dialogs without a window.
#include <QTextStream>
#include <array>
#include <functional>

#include "export/exportdialogs.h"
#include "export/exportview.h"

namespace tcepb {
class TDM_GeraArquivoTXT;
}

namespace tcepb::cli {

class CliView : public ExportView, public ExportDialogs {
  public:
    // `cancelado` is asked whenever the module lets the window handle pending events (Ctrl-C).
    CliView(QTextStream& out, QTextStream& err, std::function<bool()> cancelado = {});

    void setModule(TDM_GeraArquivoTXT* module) { m_module = module; }
    void setEdit(Edicao edicao, const QString& text) { m_edits[static_cast<std::size_t>(edicao)] = text; }
    void setCheck(Caixa caixa, bool on);
    bool checked(Caixa caixa) const;
    void setMonthIndex(int index) { m_monthIndex = index; }
    const QStringList& messages() const { return m_messages; }

    // ExportView
    QVariant label(Rotulo control, Comando command, const QVariant& value) override;
    QVariant button(Botao control, Comando command, const QVariant& value) override;
    QVariant checkBox(Caixa control, Comando command, const QVariant& value) override;
    QVariant edit(Edicao control, Comando command, const QVariant& value) override;
    QVariant monthList(Comando command, const QVariant& value) override;
    QVariant dateEdit(Comando command, const QVariant& value) override;
    QVariant statusList(Comando, const QVariant&) override { return {}; }
    QVariant errorGrid(Comando, const QVariant&) override { return {}; }
    QVariant splitter(Comando, const QVariant&) override { return {}; }
    QVariant progress(Barra, Comando, const QVariant&) override { return {}; }
    QVariant panel(Painel, Comando, const QVariant&) override { return {}; }
    void message(const QString& text) override;
    void processEvents() override;

    // ExportDialogs
    std::optional<EntidadeEscolhida> pesquisaEmpresa() override;
    void mostraAguarde(const QString&) override {}
    void liberaAguarde() override {}
    void criaVerificacao() override {}
    void mostraVerificacao(const QStringList& linhas) override;
    void liberaVerificacao() override {}
    void imprimeErros(const ErrorReport&) override {}

  private:
    static constexpr int kCaixas = 44;  // the three options and the 41 files
    static int slot(Caixa caixa) { return static_cast<int>(caixa) + 3; }

    QTextStream& m_out;
    QTextStream& m_err;
    std::function<bool()> m_cancelado;
    TDM_GeraArquivoTXT* m_module = nullptr;
    std::array<QString, 3> m_edits;
    std::array<bool, kCaixas> m_checks{};
    int m_monthIndex = -1;
    QString m_date;
    QStringList m_messages;
};

// A message as a terminal shows it: the dialog's CR line breaks become LF.
QString terminalText(const QString& message);

}  // namespace tcepb::cli
