#include "session/transactioncontrol.h"

#include "session/db/error.h"
#include "session/queryloader.h"

namespace tcepb {

// ---------------------------------------------------------------- TransactionControl

void TransactionControl::ControleTransacao(const QString& comando) {
    const QString c = comando.trimmed().toUpper();
    if (c == QLatin1String("BEGIN")) {
        if (!isActive()) m_transaction.emplace(m_connection->begin());
    } else if (c == QLatin1String("COMMIT")) {
        if (isActive()) m_transaction->commit();
        m_transaction.reset();
    } else if (c == QLatin1String("ROLLBACK")) {
        // The transaction is dropped even when its rollback fails (a lost connection): later
        // saves start a fresh one instead of running in a dead one.
        std::optional<db::Transaction> ending = std::move(m_transaction);
        m_transaction.reset();
        if (ending && ending->isActive()) ending->rollback();
    } else {
        throw db::Error(QStringLiteral("Comando de transação desconhecido: ") + comando);
    }
}

db::Transaction& TransactionControl::active() {
    if (!isActive()) throw db::Error(QStringLiteral("Nenhuma transação ativa."));
    return *m_transaction;
}

std::int64_t TransactionControl::execute(const QString& sql, const db::Params& params) {
    if (isActive()) return m_transaction->execute(sql, params);
    return m_connection->execute(sql, params);
}

ClientDataSet TransactionControl::query(const QString& sql, const db::Params& params) {
    if (isActive()) return loadQuery(*m_transaction, sql, params);
    db::Transaction t = m_connection->begin({.readOnly = true});
    ClientDataSet ds = loadQuery(t, sql, params);
    t.commit();
    return ds;
}

void TransactionControl::rollback() {
    ControleTransacao(QStringLiteral("ROLLBACK"));
}

// ---------------------------------------------------------------- TransactionScope

TransactionScope::TransactionScope(TransactionControl& control) : m_control(control) {
    m_control.ControleTransacao(QStringLiteral("BEGIN"));
}

TransactionScope::~TransactionScope() {
    if (m_committed) return;
    try {
        m_control.ControleTransacao(QStringLiteral("ROLLBACK"));
    } catch (...) {
        // The statement's error is the one to show; the connection drops what is left.
    }
}

void TransactionScope::commit() {
    m_control.ControleTransacao(QStringLiteral("COMMIT"));
    m_committed = true;
}

}  // namespace tcepb
