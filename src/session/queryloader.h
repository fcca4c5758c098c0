#pragma once
// Reads a query's rows into a client data set, as a provider fills one.
#include "session/clientdataset.h"
#include "session/db/statement.h"
#include "session/db/transaction.h"

namespace tcepb {

// Columns take the query's names and kinds (text, integer, exact decimal, double, date,
// timestamp, memo, boolean); every row of the cursor is read.
ClientDataSet loadQuery(db::Cursor& cursor);
ClientDataSet loadQuery(db::Transaction& transaction, const QString& sql, const db::Params& params = {});

// The ":NAME" parameters of a quoted query (names without regard to case) as positional ones,
// bound in the order the caller gives the values.
QString positional(QString sql, const QStringList& names);

}  // namespace tcepb
