#pragma once
// The demo municipality's year of accounting data, deterministic from a seed.
#include <QString>
#include <cstdint>

#include "session/db/connection.h"

namespace tcepb::demo {

struct GeneratorOptions {
    int year = 2019;
    int scale = 1;
    std::uint32_t seed = 20190101;
};

// Fills an accounting database that holds the schema and no rows.
void generateAccountingData(db::Connection& connection, const GeneratorOptions& options);

// Fills a court-tables database that holds the schema and no rows: the PCASP rows the engine
// reads for Paraíba (and the standard 'ZZ' rows of the year).
void generateCourtTablesData(db::Connection& connection, const GeneratorOptions& options);

}  // namespace tcepb::demo
