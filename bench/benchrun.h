#pragma once
// One benchmark run: a period exported through the export data module exactly as the dialog and
// the command line run it (checks, the generator frame for every ticked file, the marks written
// back), each file timed and its statements recorded; then each file's floor (floor.h) in the same
// session. The files are the built ones of the files table, so the run grows with the layouts.
#include <QDate>
#include <QString>
#include <vector>

#include "bench/floor.h"
#include "export/runparameters.h"

namespace tcepb {
class Tdm;
}

namespace tcepb::bench {

enum class Periodo { Mensal, Diario, Orcamento };

struct RunRequest {
    QString outDir;  // the files go here (a temporary folder of the caller's)
    Periodo periodo = Periodo::Mensal;
    int mes = 3;  // monthly run
    QDate dia;    // daily run
    QString entity = QStringLiteral("1");
    QString unit;  // empty: the entity's own court unit
    bool consolidated = true;
    int repeat = 1;  // generator and floor, alternately, this many times
    // One untimed round of both first: the database's pages are then in the caches for every
    // timed round, generator and floor alike (without it the generator, which runs first, pays the
    // reading of the pages that the floor then finds in memory).
    bool warmup = false;
};

struct FileFigures {
    int box = 0;
    QString fileName;
    QString mainQuery;              // the layout's query as the frame opened it; empty when ended early
    qint64 rows = 0;                // rows of the main query
    qint64 floorRows = 0;           // rows the floor fetched, side queries included
    int statements = 0;             // statements the generator ran (executions)
    std::vector<double> generator;  // seconds, one per repetition
    std::vector<double> floor;
    StatementTrace trace;  // of the last repetition
};

struct RunFigures {
    QString name;              // "mensal 03/2019", "diário 15/03/2019", "01 - Orçamento"
    QString outcome;           // the run's closing message
    RunParameters parameters;  // as the run set them
    std::vector<FileFigures> files;
    std::vector<double> runSeconds;  // the whole run (checks and marks included), per repetition
    long peakKiBGenerator = 0;       // the process's peak resident memory after the first run
    long peakKiB = 0;                // and at the end (floors included)
};

// On the session of request.zeltIni, which the caller keeps open (the traces name its
// connections). Throws what the session or the run throws.
RunFigures runBenchmark(Tdm& session, const RunRequest& request);

double median(std::vector<double> values);

}  // namespace tcepb::bench
