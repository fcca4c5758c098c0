// tcepb-cli: the module without a display.
//   tcepb-cli --version
//   tcepb-cli demo --create [DIR] [--scale N] [--seed N] [--year YYYY] [--rebuild]
//   tcepb-cli demo --show [DIR]
//   tcepb-cli export [--config ZELT.INI] (--month MM | --budget | --day DD/MM/YYYY) --entity N
//                    [--unit CODE] --out DIR [--files all | N[,N|N-M...]] [--consolidated] [--valid-only]
//                    [--log FILE] [--check]
//   tcepb-cli annex [--config ZELT.INI] [--month MM] [--from DD/MM/YYYY --to DD/MM/YYYY]
//                   (--entity N | --consolidated) --out DIR [--annex all | I,V,...]
//   tcepb-cli layouts [NAME] [--format text|markdown|csv]
//   tcepb-cli inspect FILE [--layout NAME] [--record N] [--format text|csv|json]
//   tcepb-cli inspect --diff OLD NEW [--layout NAME] [--format text|csv|json]
//   tcepb-cli unlock [--config ZELT.INI] --days-ago 0|1|2
//   tcepb-cli authorisers --replicate [--config ZELT.INI] --cpf CPF --name NAME --from DD/MM/YYYY --to
//   DD/MM/YYYY tcepb-cli classify-categories [--config ZELT.INI]
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>

#include "common/cancellation.h"
#include "common/optionscan.h"
#include "common/platform.h"
#include "demo/installation.h"
#include "export/cli_export.h"
#include "export/cli_inspect.h"
#include "export/cli_options.h"
#include "export/gerararquivo.h"
#include "mapping/cli_classificacao.h"
#include "pcasp/makepcasp.h"
#include "registries/cli_authorisers.h"
#include "registries/cli_unlock.h"
#include "reports/cli_annex.h"
#include "reports/render/report_painter.h"
#include "session/connections.h"
#include "session/tdm.h"

namespace {

QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}
QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

int usage() {
    err() << "uso:\n"
             "  tcepb-cli --version\n"
             "  tcepb-cli demo --create [PASTA] [--scale N] [--seed N] [--year AAAA] [--rebuild]\n"
             "  tcepb-cli demo --show [PASTA]\n"
          << tcepb::cli::exportUsage() << tcepb::cli::annexUsage() << tcepb::cli::layoutsUsage()
          << tcepb::cli::inspectUsage() << tcepb::cli::unlockUsage() << tcepb::cli::authorisersUsage()
          << tcepb::cli::classifyUsage();
    err().flush();
    return 2;
}

// Ctrl-C and SIGTERM are "Cancelar": every command stops at its next safe point (between files,
// annexes, pages or records; a statement waiting on a held row is interrupted), writes nothing
// half-done and exits 4. A second request ends the program at once.
std::atomic<int> g_pedidos{0};

void onTermination(int signal) {
    if (g_pedidos.fetch_add(1) >= 1) std::_Exit(128 + signal);
    tcepb::cancellation::request(signal);
}

// Qt's own notes (an unset XDG_RUNTIME_DIR, a painter that could not start) are not the command's
// messages, which are its own and in Portuguese; a fatal one still ends the program with its text.
void quietQt(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtFatalMsg) return;
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
    std::abort();
}

int unlockCommand(const QStringList& args) {
    tcepb::cli::UnlockEnvironment env{out(), err()};
    return tcepb::cli::runUnlock(args, env);
}

int exportCommand(const QStringList& args) {
    tcepb::cli::ExportEnvironment env{out(), err(), [] { return tcepb::cancellation::requested(); }, {}};
    return tcepb::cli::runExport(args, env);
}

int annexCommand(const QStringList& args) {
    tcepb::cli::AnnexEnvironment env{out(), err(), &tcepb::reports::writeReportPdf};
    return tcepb::cli::runAnnex(args, env);
}

bool toNumber(const QString& text, long long min, long long max, long long* value) {
    bool ok = false;
    *value = text.toLongLong(&ok);
    return ok && *value >= min && *value <= max;
}

int demoCommand(const QStringList& args) {
    const auto scanned = tcepb::cli::scanOptions(args,
                                                 {{QStringLiteral("--create")},
                                                  {QStringLiteral("--show")},
                                                  {QStringLiteral("--rebuild")},
                                                  {QStringLiteral("--scale"), true},
                                                  {QStringLiteral("--seed"), true},
                                                  {QStringLiteral("--year"), true}},
                                                 1);
    if (std::holds_alternative<QString>(scanned)) return usage();
    const tcepb::cli::ScannedOptions& a = std::get<tcepb::cli::ScannedOptions>(scanned);
    const auto number = [&](const char* name, long long min, long long max, long long* v) {
        return !a.has(QString::fromLatin1(name)) || toNumber(a.value(QString::fromLatin1(name)), min, max, v);
    };
    tcepb::demo::DemoOptions o;
    long long scale = o.scale, seed = o.seed, year = o.year;
    if (!number("--scale", 1, 1000, &scale) || !number("--seed", 0, 4294967295LL, &seed) ||
        !number("--year", 2000, 2099, &year))
        return usage();
    o.scale = static_cast<int>(scale);
    o.seed = static_cast<std::uint32_t>(seed);
    o.year = static_cast<int>(year);
    o.rebuild = a.has(QStringLiteral("--rebuild"));
    o.folder = a.positional().value(0, o.folder);
    const bool create = a.has(QStringLiteral("--create"));
    const bool show = a.has(QStringLiteral("--show"));
    if (create == show) return usage();
    if (create) {
        o.progress = [](const QString& line) { out() << line << '\n' << Qt::flush; };
        tcepb::demo::createDemo(o);
        return 0;
    }
    for (const QString& line : tcepb::demo::describeDemo(tcepb::demo::demoZeltIni(o.folder)))
        out() << line << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Before any other thread exists (the database client starts its own).
    tcepb::platform::redirectTerminationSignals(onTermination);
    qInstallMessageHandler(quietQt);
    tcepb::platform::ignoreWriteSignals();
    // The annexes are painted: a GUI application without a display (offscreen unless told).
    const bool paints = argc > 1 && std::strcmp(argv[1], "annex") == 0;
    if (paints && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app;
    if (paints)
        app = std::make_unique<QGuiApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tcepb-cli"));
    tcepb::Tdm::defineFabricaPCASP(tcepb::makePcasp);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) return usage();
    const QString command = args.takeFirst();
    // The commands that run the database engine, which a small file-size limit would kill.
    static const QStringList kEngine{QStringLiteral("demo"),        QStringLiteral("export"),
                                     QStringLiteral("annex"),       QStringLiteral("unlock"),
                                     QStringLiteral("authorisers"), QStringLiteral("classify-categories")};
    if (const QString problem = tcepb::platform::fileSizeLimitProblem();
        !problem.isEmpty() && kEngine.contains(command)) {
        err() << "Erro: " << problem << '\n';
        return 3;
    }
    try {
        if (command == QLatin1String("demo")) return demoCommand(args);
        if (command == QLatin1String("export")) return exportCommand(args);
        if (command == QLatin1String("annex")) return annexCommand(args);
        if (command == QLatin1String("layouts")) return tcepb::cli::runLayouts(args, out(), err());
        if (command == QLatin1String("inspect")) return tcepb::cli::runInspect(args, out(), err());
        if (command == QLatin1String("unlock")) return unlockCommand(args);
        if (command == QLatin1String("authorisers")) return tcepb::cli::runAuthorisers(args, out(), err());
        if (command == QLatin1String("classify-categories"))
            return tcepb::cli::runClassifyCategories(args, out(), err());
        if (command == QLatin1String("--version")) {
            out() << "tcepb-cli " << TCEPB_VERSION << " (" << tcepb::TDM_GeraArquivoTXT::versaoLayout()
                  << ")\n";
            out().flush();
            return 0;
        }
        return usage();
    } catch (const tcepb::cancellation::Cancelled&) {
        err() << "Operação Cancelada pelo Usuário!\n";
        return 4;
    } catch (const tcepb::StartupError& e) {
        err() << e.title() << ": " << QString(e.message()).replace(QLatin1Char('\r'), QLatin1Char('\n'))
              << '\n';
        return 3;
    } catch (const std::exception& e) {
        err() << "Erro: " << QString::fromUtf8(e.what()) << '\n';
        return 3;
    }
}
