// The benchmark's floor runs the statements the layouts build: for March, a day and the budget of
// the demo installation, every built file of the run is measured, the main query the frame opened
// is the one its layout builds for the run's parameters, and the floor runs exactly the
// statements the generator ran (side queries as often and with the same values).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "bench/benchrun.h"
#include "export/arquivossagres.h"
#include "export/layout.h"
#include "session/tdm.h"
#include "support/clidemo.h"

using namespace tcepb;

namespace {

class FloorTest : public test::CliDemoTest {};

TEST_F(FloorTest, RunsTheStatementsTheLayoutsBuildForThePeriod) {
    struct Case {
        const char* name;
        bench::Periodo periodo;
        std::function<bool(const ArquivoSagres&)> inRun;  // the run's built files
    };
    const std::vector<Case> cases{
        {"mensal", bench::Periodo::Mensal, [](const ArquivoSagres&) { return true; }},
        {"diario", bench::Periodo::Diario, [](const ArquivoSagres& a) { return a.daily; }},
        {"orcamento", bench::Periodo::Orcamento, [](const ArquivoSagres& a) { return a.box <= kChDotacao; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tdm session(zeltIni());
        bench::RunRequest request;
        request.outDir = work.file(QString::fromLatin1(c.name));
        request.periodo = c.periodo;
        request.dia = QDate(2019, 3, 15);
        const bench::RunFigures run = bench::runBenchmark(session, request);
        EXPECT_TRUE(run.parameters.consolidated);
        EXPECT_EQ(run.parameters.firstDay, c.periodo == bench::Periodo::Diario   ? QDate(2019, 3, 15)
                                           : c.periodo == bench::Periodo::Mensal ? QDate(2019, 3, 1)
                                                                                 : QDate(2019, 1, 1));

        std::set<int> expected;
        for (const ArquivoSagres& a : arquivosSagres())
            if (a.available() && c.inRun(a)) expected.insert(a.box);
        std::set<int> measured;
        qint64 rows = 0;
        for (const bench::FileFigures& f : run.files) {
            SCOPED_TRACE(f.fileName.toStdString());
            measured.insert(f.box);
            rows += f.rows;
            ASSERT_EQ(f.generator.size(), 1u);
            ASSERT_EQ(f.floor.size(), 1u);

            LayoutServices services;
            services.pcasp = session.PCASP();
            const std::unique_ptr<Layout> layout = arquivoSagres(f.box).factory(services);
            if (!f.mainQuery.isEmpty()) {
                EXPECT_EQ(f.mainQuery, layout->query(run.parameters));
                const bool opened = std::any_of(
                    f.trace.begin(), f.trace.end(),
                    [&](const bench::TracedStatement& s) { return s.cursor && s.sql == f.mainQuery; });
                EXPECT_TRUE(opened);
            }

            bench::StatementRecorder recorder;
            recorder.start();
            const bench::FloorFigures floor = bench::runFloor(f.trace);
            const bench::StatementTrace ran = recorder.stop();
            EXPECT_EQ(ran.size(), f.trace.size());
            EXPECT_TRUE(ran == f.trace);
            EXPECT_GE(floor.rows, f.rows);
        }
        EXPECT_EQ(measured, expected);
        EXPECT_GT(rows, 0);  // the demo's period has data to measure
    }
}

}  // namespace
