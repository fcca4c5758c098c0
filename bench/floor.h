#pragma once
// The floor of a court file: the statements its generator ran (its main query as the layout built
// it, and each side query as often as the layout ran it, with the same values), run again through
// the same client layer with nothing else: each distinct statement prepared once, every column of
// every row fetched and dropped. What the database itself costs for the file.
#include <QString>
#include <vector>

#include "session/db/observer.h"
#include "session/db/value.h"

namespace tcepb::bench {

struct TracedStatement {
    db::Connection* connection = nullptr;
    QString sql;
    db::Params params;
    bool cursor = false;  // opened as a cursor (else executed)

    bool operator==(const TracedStatement&) const = default;
};
using StatementTrace = std::vector<TracedStatement>;

// Records the statements run while it is on.
class StatementRecorder : public db::StatementObserver {
  public:
    StatementRecorder() { db::setStatementObserver(this); }
    ~StatementRecorder() override { db::setStatementObserver(nullptr); }
    StatementRecorder(const StatementRecorder&) = delete;
    StatementRecorder& operator=(const StatementRecorder&) = delete;

    void start() {
        m_trace.clear();
        m_on = true;
    }
    // Stops and hands over what was recorded since start().
    StatementTrace stop() {
        m_on = false;
        return std::move(m_trace);
    }
    bool recording() const { return m_on; }

    void statementRun(db::Connection& connection, const QString& sql, const db::Params& params,
                      bool cursor) override {
        if (m_on) m_trace.push_back({&connection, sql, params, cursor});
    }

  private:
    bool m_on = false;
    StatementTrace m_trace;
};

struct FloorFigures {
    double seconds = 0;
    qint64 rows = 0;     // rows fetched, side queries included
    int statements = 0;  // distinct statements prepared
};

// Runs the trace in order, one transaction per connection, committed at the end as the
// generator's are (the journal's numbering is written again with the same numbers).
FloorFigures runFloor(const StatementTrace& trace);

}  // namespace tcepb::bench
