#pragma once
// Something that wants to see the statements the client layer runs: the benchmark records each
// file's statements with it, to run them again as the database's own cost, and tests see what a
// part of the program sends. The programs set none;
// with none set, a statement pays one pointer test.
#include <QString>
#include <utility>
#include <vector>

#include "session/db/value.h"

namespace tcepb::db {

class Connection;

class StatementObserver {
  public:
    virtual ~StatementObserver() = default;
    // A prepared statement was executed (`cursor` false) or its cursor opened (`cursor` true)
    // with these values on this connection.
    virtual void statementRun(Connection& connection, const QString& sql, const Params& params,
                              bool cursor) = 0;
};

// The observer that sees every statement from now on; nullptr removes it. One at a time.
void setStatementObserver(StatementObserver* observer);
StatementObserver* statementObserver();

// One statement as it ran.
struct TracedStatement {
    Connection* connection = nullptr;
    QString sql;
    Params params;
    bool cursor = false;  // opened as a cursor (else executed)

    bool operator==(const TracedStatement&) const = default;
};
using StatementTrace = std::vector<TracedStatement>;

// Records the statements run while it is on (the benchmark's floor, tests that look at what a
// part of the program sends).
class StatementRecorder : public StatementObserver {
  public:
    StatementRecorder() { setStatementObserver(this); }
    ~StatementRecorder() override { setStatementObserver(nullptr); }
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

    void statementRun(Connection& connection, const QString& sql, const Params& params,
                      bool cursor) override {
        if (m_on) m_trace.push_back({&connection, sql, params, cursor});
    }

  private:
    bool m_on = false;
    StatementTrace m_trace;
};

}  // namespace tcepb::db
