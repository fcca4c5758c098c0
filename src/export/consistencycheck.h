#pragma once
// The check run before a daily export, which compares the day's records with the accounting
// journal (VerificaConsistencia). It lists divergences and never stops the export.
#include <QString>
#include <QStringList>

namespace tcepb {

struct ConsistencyRequest {
    QString mes;         // the month of the run's first day, two digits
    QString ultimoDia;   // the run's last day as a quoted date literal
    QString entidade;    // the entity typed in the dialog
    bool diario = true;  // the daily flag
    // "33. Fornecedores" and "34. Ordenador" ticked with "02. Programas" or "03. Ações": two of the
    // checks are skipped.
    bool pulaVerificacoes = false;
};

class ConsistencyCheck {
  public:
    virtual ~ConsistencyCheck() = default;
    // True when at least one divergence (or an error) was listed in `linhas`.
    virtual bool VerificaConsistencia(const ConsistencyRequest& request, QStringList& linhas) = 0;
};

}  // namespace tcepb
