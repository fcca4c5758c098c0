#pragma once
// Batched inserts for the demo generator: each INSERT is prepared once per transaction and
// re-executed with parameters; the transaction is committed every fifty thousand rows, so that a
// large demo neither keeps one huge transaction nor pays a commit (and its page writes) per few rows.
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

#include "session/db/connection.h"
#include "session/db/statement.h"

namespace tcepb::demo::gen {

// A column value that is NULL when the generator has nothing for it.
inline db::Value text(const QString& s) {
    return s.isEmpty() ? db::Value(db::Null{}) : db::Value(s);
}
inline db::Value date(const QDate& d) {
    return d.isValid() ? db::Value(d) : db::Value(db::Null{});
}

class Sink;

// One table's INSERT: `insert` takes the values in the order of the columns given.
class Table {
  public:
    Table() = default;
    Table(Sink* sink, int handle) : m_sink(sink), m_handle(handle) {}
    void insert(const db::Params& values);

  private:
    Sink* m_sink = nullptr;
    int m_handle = -1;
};

class Sink {
  public:
    explicit Sink(db::Connection& connection, int rowsPerCommit = 50000);
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;

    Table table(const QString& name, const QStringList& columns);
    // Commits the rows inserted so far; the sink stays usable.
    void commit();
    // Rows inserted per table, for the progress lines and the tests.
    const std::map<QString, std::int64_t>& counts() const { return m_counts; }

  private:
    friend class Table;
    void insert(int handle, const db::Params& values);

    struct Entry {
        QString table;
        QString sql;
        std::optional<db::Statement> statement;  // prepared in the current transaction
    };
    db::Connection& m_connection;
    std::optional<db::Transaction> m_transaction;
    std::vector<Entry> m_entries;
    std::map<QString, std::int64_t> m_counts;
    int m_rowsPerCommit;
    int m_pending = 0;
};

}  // namespace tcepb::demo::gen
