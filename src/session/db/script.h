#pragma once
// Runs an SQL script written in the isql style: statements end with the current terminator
// (";" unless changed by "SET TERM x ;"), comments are "--" lines or /* ... */.
#include <QString>
#include <QStringList>

namespace tcepb::db {

class Connection;

// Splits a script into its statements (terminators and SET TERM lines removed).
QStringList splitScript(const QString& script);

// Executes every statement, each committed at once (DDL must be committed before it is used).
// On an error, the db::Error says which statement failed.
void runScript(Connection& connection, const QString& script);

}  // namespace tcepb::db
