#pragma once
// The check run before a daily export (VerificaConsistencia): payments made from a bank account
// whose source of funds is not the commitment's for the court (V004), and bank accounts whose
// reconciliation does not close at the end of the period (V006). Outside a daily run it also
// compares the month's committed and realised totals and the journal's balance with the journal
// (V001 to V003). It lists what it finds for the "Verificações" window, writes nothing and never
// stops the export: an error is listed and told, and the export goes on.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "common/decimal.h"
#include "export/consistencycheck.h"

namespace tcepb {

namespace db {
class Connection;
class Transaction;
}  // namespace db

// The statements of the check. The entity and the month are bound ("?", entity then month where
// both are taken, in the order they appear); the last day is the run's date literal.
namespace sqlverificacao {
QString empenhadoMes();                           // V001: month, entity
QString diarioEmpenhado();                        // V001: month, entity
QString receitaMes();                             // V002: month, entity
QString diarioReceita();                          // V002: month, entity
QString saldoDiario();                            // V003: entity, month
QString fontePagadora();                          // V004: month, entity
QString saldosBanco(const QString& ultimoDia);    // V006: entity
QString saldosExtrato(const QString& ultimoDia);  // V006: entity
QString pendencias(const QString& ultimoDia);     // V006: entity
}  // namespace sqlverificacao

// One bank account of the reconciliation check, as CdsConcTemp holds it.
struct ConciliacaoConta {
    QString CONTA;
    Decimal VALORBANCO;
    Decimal ADICIONA;
    Decimal DEDUZ;
    Decimal VALOREXTRATO;
    Decimal DIF;
};

class VerificacaoConsistencia : public ConsistencyCheck {
  public:
    // `mensagem` shows a message box (the export view's).
    VerificacaoConsistencia(db::Connection& conexao, std::function<void(const QString&)> mensagem);

    bool VerificaConsistencia(const ConsistencyRequest& request, QStringList& linhas) override;

    // The accounts of the last reconciliation check, every one (not only those that differ).
    const std::vector<ConciliacaoConta>& CdsConcTemp() const { return m_concTemp; }

  private:
    bool V001(db::Transaction& t, const ConsistencyRequest& r, QStringList& linhas);
    bool V002(db::Transaction& t, const ConsistencyRequest& r, QStringList& linhas);
    bool V003(db::Transaction& t, const ConsistencyRequest& r, QStringList& linhas);
    bool V004(db::Transaction& t, const ConsistencyRequest& r, QStringList& linhas);
    bool V006(db::Transaction& t, const ConsistencyRequest& r, QStringList& linhas);

    db::Connection& m_conexao;
    std::function<void(const QString&)> m_mensagem;
    std::vector<ConciliacaoConta> m_concTemp;
};

}  // namespace tcepb
