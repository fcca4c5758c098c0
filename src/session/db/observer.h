#pragma once
// Something that wants to see the statements the client layer runs: the benchmark records each
// file's statements with it, to run them again as the database's own cost. The programs set none;
// with none set, a statement pays one pointer test.
#include <QString>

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

}  // namespace tcepb::db
