/*
 * Wraps one Firebird transaction handle. The constructor builds a transaction parameter block from
 * TransactionOptions and starts it on the connection. commit() and rollback() end it and clear the
 * handle, and the destructor rolls back whatever is still held. execute() and query() go through
 * prepare(), while executeImmediate() sends SQL with no parameters straight to the attachment.
 * Every client call runs inside a detail::Status so errors reach callers as db::Error, except in
 * the destructor, which uses detail::quietly so it cannot throw.
 */
#include "session/db/transaction.h"

#include <firebird/Interface.h>

#include "common/cp1252.h"
#include "session/db/connection.h"
#include "session/db/statement.h"
#include "session/db/status.h"

namespace tcepb::db {

Transaction::Transaction(Connection& connection, const TransactionOptions& options)
    : m_connection(&connection) {
    if (!connection.isOpen()) throw Error(QStringLiteral("Conexão com o banco de dados fechada."));
    auto* master = connection.master();
    detail::Status status(master);
    status.run([&](auto* st) {
        Firebird::IXpbBuilder* tpb =
            master->getUtilInterface()->getXpbBuilder(st, Firebird::IXpbBuilder::TPB, nullptr, 0);
        // Disposes the builder even when a tag insertion or startTransaction throws out of the
        // lambda.
        struct Dispose {
            Firebird::IXpbBuilder* b;
            ~Dispose() { b->dispose(); }
        } guard{tpb};
        tpb->insertTag(st, options.readOnly ? isc_tpb_read : isc_tpb_write);
        tpb->insertTag(st, isc_tpb_read_committed);
        tpb->insertTag(st, isc_tpb_rec_version);
        tpb->insertTag(st, options.wait ? isc_tpb_wait : isc_tpb_nowait);
        // An explicit 0 overrides the connection's value and, by the test below, adds no lock
        // timeout tag, so a waiting transaction then waits without limit; with nowait no timeout
        // is sent at all.
        const int timeout = options.lockTimeoutSeconds.value_or(connection.lockTimeoutSeconds());
        if (options.wait && timeout > 0) tpb->insertInt(st, isc_tpb_lock_timeout, timeout);
        m_transaction =
            connection.handle()->startTransaction(st, tpb->getBufferLength(st), tpb->getBuffer(st));
    });
}

Transaction::Transaction(Transaction&& other) noexcept
    : m_connection(other.m_connection), m_transaction(std::exchange(other.m_transaction, nullptr)) {}

Transaction& Transaction::operator=(Transaction&& other) noexcept {
    if (this != &other) {
        // The old handle is released before other's is taken; a failure in that rollback is
        // swallowed by the destructor rather than thrown from this noexcept operator.
        Transaction old(std::move(*this));  // rolls back what this held
        m_connection = other.m_connection;
        m_transaction = std::exchange(other.m_transaction, nullptr);
    }
    return *this;
}

Transaction::~Transaction() {
    if (!m_transaction) return;
    // A rollback that succeeds releases the interface; only a failed one leaves it to us.
    if (!detail::quietly(m_connection->master(), [&](auto* st) { m_transaction->rollback(st); }))
        m_transaction->release();
    m_transaction = nullptr;
}

void Transaction::commit() {
    if (!m_transaction) throw Error(QStringLiteral("Nenhuma transação ativa."));
    detail::Status status(m_connection->master());
    status.run([&](auto* st) { m_transaction->commit(st); });
    // Cleared only after a successful commit: if commit throws, the handle stays set and the
    // destructor still rolls it back.
    m_transaction = nullptr;
}

void Transaction::rollback() {
    // Unlike commit(), rolling back an inactive transaction is a no-op.
    if (!m_transaction) return;
    detail::Status status(m_connection->master());
    status.run([&](auto* st) { m_transaction->rollback(st); });
    // A throwing rollback keeps the handle, so the destructor tries once more.
    m_transaction = nullptr;
}

Statement Transaction::prepare(const QString& sql) {
    return Statement(*this, sql);
}

std::int64_t Transaction::execute(const QString& sql, const Params& params) {
    return prepare(sql).execute(params);
}

Cursor Transaction::query(const QString& sql, const Params& params) {
    return prepare(sql).open(params);
}

void Transaction::executeImmediate(const QString& sql) {
    if (!m_transaction) throw Error(QStringLiteral("Nenhuma transação ativa."));
    detail::Status status(m_connection->master());
    const QByteArray text = cp1252::encode(sql);  // literals reach the database as Windows-1252
    status.run([&](auto* st) {
        // The 3 is the SQL dialect argument; with no metadata or buffers passed, the SQL can carry
        // neither parameters nor results.
        m_connection->handle()->execute(st, m_transaction, 0, text.constData(), 3, nullptr, nullptr, nullptr,
                                        nullptr);
    });
}

}  // namespace tcepb::db
