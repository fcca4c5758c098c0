/*
 * Drives the export data module over one period the way the command line does. Each built file's
 * layout factory is wrapped, so each file is timed from the moment its layout is requested until
 * the frame finishes with it, and its statements, main query and row count are captured. After
 * each whole run, every file's recorded trace is replayed through runFloor in the same session.
 * Each round, whether the optional warm-up or a timed repetition, builds a fresh view, module and
 * settings. The first timed round's files become the result, and later rounds append their timings
 * to those files by box. Peak memory is sampled after the first timed run and again at the end.
 */
#include "bench/benchrun.h"

#include <sys/resource.h>

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <memory>
#include <optional>

#include "common/regional.h"
#include "export/arquivossagres.h"
#include "export/cli_view.h"
#include "export/gerararquivo.h"
#include "export/layout.h"
#include "pcasp/verificaconsistencia.h"
#include "session/tdm.h"

namespace tcepb::bench {
namespace {

// Peak resident memory of this process, in KiB on Linux. It is a high-water mark, so the final
// sample is never below the first.
long peakKiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// What the benchmark sees of one file while the frame writes it.
struct FileProbe {
    QString mainQuery;
    qint64 rows = 0;
    // Copied from the round's fileEnded when the factory builds the layout, which happens only
    // after fileEnded has been assigned. An empty function is skipped in finish.
    std::function<void()> ended;  // called once the frame is done with the file
};

// The real layout, with its main query and row count noted on the way.
class ProbedLayout final : public Layout {
  public:
    // The probe is an element of the round's probes vector. That vector is sized once and never
    // resized, so the reference stays valid for the whole round.
    ProbedLayout(std::unique_ptr<Layout> inner, FileProbe& probe)
        : m_inner(std::move(inner)), m_probe(probe) {}

    const LayoutIdentity& identity() const override { return m_inner->identity(); }
    // Keeps the latest query handed to the frame.
    QString query(const RunParameters& p) const override {
        m_probe.mainQuery = m_inner->query(p);
        return m_probe.mainQuery;
    }
    db::Params queryParameters(const RunParameters& p) const override { return m_inner->queryParameters(p); }
    bool before(FileContext& c, RowErrors& e) override { return m_inner->before(c, e); }
    void prepare(FileContext& c) override { m_inner->prepare(c); }
    std::optional<QString> row(const db::Cursor& r, RowErrors& e) override {
        // Counted before the inner layout sees the row, whatever the layout then returns.
        ++m_probe.rows;
        return m_inner->row(r, e);
    }
    std::optional<QString> leadingRecord(FileContext& c, RowErrors& e) override {
        return m_inner->leadingRecord(c, e);
    }
    std::optional<QString> trailingRecord(FileContext& c, RowErrors& e) override {
        return m_inner->trailingRecord(c, e);
    }
    // The frame calls it last, once the file is complete, synced and its transaction committed.
    void finish() noexcept override {
        m_inner->finish();
        // Called after the inner finish, so the file's time includes it.
        if (m_probe.ended) m_probe.ended();
    }

  private:
    std::unique_ptr<Layout> m_inner;
    FileProbe& m_probe;
};

QString runName(const RunRequest& r, const QString& year) {
    switch (r.periodo) {
        case Periodo::Mensal:
            // e.g. month 3 of year "2019" gives "mensal 03/2019".
            return QStringLiteral("mensal %1/%2").arg(r.mes, 2, 10, QLatin1Char('0')).arg(year);
        case Periodo::Diario:
            return QStringLiteral("diário %1").arg(r.dia.toString(QStringLiteral("dd/MM/yyyy")));
        case Periodo::Orcamento:
            return QStringLiteral("01 - Orçamento");
    }
    // Reached only for a value outside the three enumerators.
    return {};
}

}  // namespace

// Takes its argument by value, so sorting leaves the caller's vector untouched. An empty vector
// gives 0, and an even count averages the middle two, e.g. {3,1,4,2} sorts to 1,2,3,4 and gives
// 2.5.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

RunFigures runBenchmark(Tdm& session, const RunRequest& request) {
    RunFigures figures;
    QString discarded;
    QTextStream out(&discarded);
    QString errText;
    QTextStream err(&errText);
    figures.name = runName(request, session.exercicio());
    StatementRecorder recorder;

    // A repeat below 1 counts as 1. For example, repeat 3 with warmup gives 4 rounds, numbered rep
    // -1, 0, 1 and 2.
    const int rounds = std::max(1, request.repeat) + (request.warmup ? 1 : 0);
    for (int round = 0; round < rounds; ++round) {
        const int rep = request.warmup ? round - 1 : round;  // -1: the warm-up round
        cli::CliView view(out, err);
        // The files table with each built file's factory wrapped: the clock starts when the driver
        // asks for the layout and stops when the frame is done with the file.
        std::vector<FileFigures> files;
        std::optional<std::size_t> current;
        // Indexed by box over the whole files table and rebuilt each round.
        std::vector<FileProbe> probes(kTotalArquivos);
        QElapsedTimer fileClock;
        std::function<void()> fileEnded;
        double fileSeconds = 0;
        ExportSettings settings;
        settings.arquivos = arquivosSagres();
        for (ArquivoSagres& a : settings.arquivos) {
            if (!a.available()) continue;
            LayoutFactory real = a.factory;
            const int box = a.box;
            // The lambda refers to this round's locals by reference, which holds because the
            // factories run only inside this round's _Gerar. real and box are copied, since a
            // belongs to the settings being edited.
            a.factory = [&, real, box](const LayoutServices& services) -> std::unique_ptr<Layout> {
                // Cleared so a box built again in the same round starts from zero rows.
                probes[static_cast<std::size_t>(box)] = {};
                probes[static_cast<std::size_t>(box)].ended = fileEnded;
                FileFigures f;
                f.box = box;
                f.fileName = arquivoSagres(box).fileName;
                files.push_back(std::move(f));
                current = files.size() - 1;
                recorder.start();
                // The clock starts before real(services) runs, so building the inner layout is
                // part of the file's time.
                fileClock.start();
                return std::make_unique<ProbedLayout>(real(services), probes[static_cast<std::size_t>(box)]);
            };
        }
        fileEnded = [&] {
            // A finish with no file pending records nothing.
            if (!current) return;
            fileSeconds = static_cast<double>(fileClock.nsecsElapsed()) / 1e9;
            FileFigures& f = files[*current];
            f.generator.push_back(fileSeconds);
            f.trace = recorder.stop();
            // Counts executions, repeats included, unlike the floor's count of distinct prepared
            // statements.
            f.statements = static_cast<int>(f.trace.size());
            const FileProbe& probe = probes[static_cast<std::size_t>(f.box)];
            f.mainQuery = probe.mainQuery;
            f.rows = probe.rows;
            current.reset();
        };

        // The check the command line gives the module, its messages through the view.
        VerificacaoConsistencia verificacao(session.Conexao(),
                                            [&view](const QString& texto) { view.message(texto); });
        // Each edit is set on the view before the module's handler for it is called, so the
        // handler reads the requested value.
        TDM_GeraArquivoTXT dm(session, view, view, settings);
        dm.setVerificacao(verificacao);
        view.setModule(&dm);
        dm._Show();
        view.setEdit(Edicao::Caminho, QDir(request.outDir).absolutePath() + QLatin1Char('/'));
        // The unit is cleared before the entity handler runs, and a requested unit is written only
        // after it, so the request's unit is the last value set.
        view.setEdit(Edicao::Unidade, QString());
        view.setEdit(Edicao::Empresa, request.entity);
        dm._EmpresaExit(request.entity);
        if (!request.unit.isEmpty()) view.setEdit(Edicao::Unidade, request.unit);
        switch (request.periodo) {
            case Periodo::Mensal:
                view.setMonthIndex(request.mes);
                // The month number indexes the month items directly; index 0 is the one the budget
                // case uses.
                dm._CboMesChange(TDM_GeraArquivoTXT::itensMes().value(request.mes));
                dm._CHECKBOX(1);  // every built file
                break;
            case Periodo::Orcamento:
                view.setMonthIndex(0);
                dm._CboMesChange(TDM_GeraArquivoTXT::itensMes().value(0));
                break;
            case Periodo::Diario: {
                view.setCheck(Caixa::Diario, true);
                const QString day = regional::shortDate(request.dia);
                view.dateEdit(Comando::TEXTO, day);
                dm._ChDiario(day);
                break;
            }
        }
        view.setCheck(Caixa::Consolidado, request.consolidated);
        // mkpath also creates missing parents and succeeds if the folder already exists.
        QDir().mkpath(request.outDir);

        QElapsedTimer runClock;
        runClock.start();
        dm._Gerar();
        figures.runSeconds.push_back(static_cast<double>(runClock.nsecsElapsed()) / 1e9);
        // Taken in the first timed round only, before its floors run.
        if (rep == 0) figures.peakKiBGenerator = peakKiB();
        figures.parameters = dm.parametros();
        figures.outcome = view.messages().isEmpty() ? QString() : view.messages().last();

        // The floors, after the run and in the same session.
        for (FileFigures& f : files) {
            // Floors run after the whole export, so each replay reads pages that the generator has
            // already touched.
            const FloorFigures floor = runFloor(f.trace);
            f.floor.push_back(floor.seconds);
            f.floorRows = floor.rows;
        }
        // In the warm-up round its run time is dropped, and its files disappear with the round's
        // locals.
        if (rep < 0) {
            figures.runSeconds.clear();
        } else if (rep == 0) {
            figures.files = std::move(files);
        } else {
            // Files are matched by box. A file absent from round 0 is dropped, and each matched
            // file's trace is replaced by the latest one.
            for (FileFigures& f : files)
                for (FileFigures& g : figures.files)
                    if (g.box == f.box) {
                        g.generator.push_back(f.generator.back());
                        g.floor.push_back(f.floor.back());
                        g.trace = std::move(f.trace);
                    }
        }
    }
    figures.peakKiB = peakKiB();
    return figures;
}

}  // namespace tcepb::bench
