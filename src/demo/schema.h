#pragma once
// The accounting database and the court-tables database of a demo or test installation:
// created through the client API from the schema scripts the program carries.
#include <QString>

#include "session/db/connection.h"

namespace tcepb::demo {

// Makes the demo's embedded files (":/demo/...") reachable; idempotent.
void ensureResources();

QString accountingSchemaScript();   // the year's database, ZELT<year>.FDB
QString courtTablesSchemaScript();  // TCE_PCASP.FDB

// Creates the database file at `options.database` (which must not exist) with its schema.
db::Connection createAccountingDatabase(const db::ConnectOptions& options);
db::Connection createCourtTablesDatabase(const db::ConnectOptions& options);

}  // namespace tcepb::demo
