/*
 * Replays a recorded statement trace and times the replay. Each connection gets one transaction,
 * opened on its first use. Each distinct pair of connection and SQL text is prepared once and
 * reused. Statements without a cursor are executed, while cursor statements are opened and walked
 * to the end. The prepared statements are released and the transactions committed in first-use
 * order, all inside the timed span.
 */
#include "bench/floor.h"

#include <QElapsedTimer>
#include <map>
#include <memory>
#include <utility>

#include "session/db/connection.h"
#include "session/db/statement.h"
#include "session/db/transaction.h"

namespace tcepb::bench {

FloorFigures runFloor(const StatementTrace& trace) {
    FloorFigures figures;
    QElapsedTimer clock;
    clock.start();
    {
        // Ordered by first use, so that they are committed in that order.
        std::vector<std::pair<db::Connection*, std::unique_ptr<db::Transaction>>> transactions;
        std::map<std::pair<db::Connection*, QString>, db::Statement> statements;
        // A linear search over the transactions opened so far; the first sight of a connection
        // begins its transaction.
        const auto transactionOf = [&](db::Connection* c) -> db::Transaction& {
            for (auto& [connection, t] : transactions)
                if (connection == c) return *t;
            transactions.emplace_back(c, std::make_unique<db::Transaction>(c->begin()));
            return *transactions.back().second;
        };
        for (const TracedStatement& s : trace) {
            db::Transaction& t = transactionOf(s.connection);
            auto it = statements.find({s.connection, s.sql});
            if (it == statements.end()) {
                // The key includes the connection, so the same SQL on two connections is prepared
                // twice and counted twice.
                it = statements.emplace(std::make_pair(s.connection, s.sql), t.prepare(s.sql)).first;
                ++figures.statements;
            }
            if (!s.cursor) {
                it->second.execute(s.params);
                continue;
            }
            db::Cursor c = it->second.open(s.params);
            const int columns = c.columnCount();
            while (c.next()) {
                ++figures.rows;
                for (int i = 0; i < columns; ++i) {
                    const db::Field f = c[i];
                    // A blob's contents come in a second trip; the others are in the row already.
                    if (f.type() == db::FieldType::Blob && !f.isNull()) (void)f.toString();
                }
            }
        }
        // All prepared statements are destroyed before any transaction commits.
        statements.clear();
        for (auto& entry : transactions) entry.second->commit();
    }
    // The clock is read after the scope closes, so destroying the transactions is part of the
    // time.
    figures.seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    return figures;
}

}  // namespace tcepb::bench
