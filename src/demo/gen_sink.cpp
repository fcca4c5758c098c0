#include "demo/gen_sink.h"

#include "common/cancellation.h"

namespace tcepb::demo::gen {

void Table::insert(const db::Params& values) {
    m_sink->insert(m_handle, values);
}

Sink::Sink(db::Connection& connection, int rowsPerCommit)
    : m_connection(connection), m_rowsPerCommit(rowsPerCommit) {}

Table Sink::table(const QString& name, const QStringList& columns) {
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    m_entries.push_back({name,
                         QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(name, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                         std::nullopt});
    return Table(this, static_cast<int>(m_entries.size()) - 1);
}

void Sink::insert(int handle, const db::Params& values) {
    if (!m_transaction) m_transaction.emplace(m_connection.begin());
    Entry& e = m_entries[static_cast<std::size_t>(handle)];
    if (!e.statement) e.statement.emplace(m_transaction->prepare(e.sql));
    e.statement->execute(values);
    ++m_counts[e.table];
    if (++m_pending < m_rowsPerCommit) return;
    commit();
    // Ctrl-C stops a long build here, between two batches; the staging folder goes with it.
    cancellation::throwIfRequested();
}

void Sink::commit() {
    if (!m_transaction) return;
    m_transaction->commit();
    m_transaction.reset();
    // A statement belongs to the transaction it was prepared in; the next batch prepares again.
    for (Entry& e : m_entries) e.statement.reset();
    m_pending = 0;
}

}  // namespace tcepb::demo::gen
