#pragma once
// The PCASP engine's data access: what the engine reads, and from where.
#include <QString>

#include "session/clientdataset.h"
#include "session/db/value.h"

namespace tcepb {

// Where the engine reads its tables: the court-tables (reference) database and the year's
// accounting database. Every query of the engine goes through these two operations.
class IPCASPDataAccess {
  public:
    virtual ~IPCASPDataAccess() = default;
    // A query on the reference database. Its connection is opened for the call and closed at its
    // end, also when the query fails (the error then passes on).
    virtual ClientDataSet ConsultaPCASP(const QString& sql, const db::Params& params) = 0;
    // A query on the accounting database.
    virtual ClientDataSet ConsultaContabil(const QString& sql, const db::Params& params) = 0;
};

}  // namespace tcepb
