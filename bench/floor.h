#pragma once
// The floor of a court file: the statements its generator ran (its main query as the layout built
// it, and each side query as often as the layout ran it, with the same values), run again through
// the same client layer with nothing else: each distinct statement prepared once, every column of
// every row fetched and dropped. What the database itself costs for the file.
#include <QString>
#include <vector>

#include "session/db/observer.h"

namespace tcepb::bench {

using db::StatementRecorder;
using db::StatementTrace;
using db::TracedStatement;

struct FloorFigures {
    double seconds = 0;
    qint64 rows = 0;     // rows fetched, side queries included
    int statements = 0;  // distinct statements prepared
};

// Runs the trace in order, one transaction per connection, committed at the end as the
// generator's are (the journal's numbering is written again with the same numbers).
FloorFigures runFloor(const StatementTrace& trace);

}  // namespace tcepb::bench
