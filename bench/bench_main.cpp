// tcepb-bench: the export at scale, against the database's own speed.
//   tcepb-bench run --config ZELT.INI --out DIR (--month MM | --day DD/MM/YYYY | --budget)
//                   [--entity N] [--unit CODE] [--repeat K] [--warmup] [--scale N] [--json FILE]
//       one run (every built file of it) through the export data module, each file timed, then
//       each file's floor in the same session; prints the table and writes the JSON.
//   tcepb-bench process [--repeat K] [--label TEXT] [--json FILE] -- COMMAND [ARGS...]
//       a whole process, K times: wall and CPU time, peak resident memory (medians).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <cstdio>
#include <exception>
#include <vector>

#include "bench/benchrun.h"
#include "pcasp/makepcasp.h"
#include "session/db/error.h"
#include "session/tdm.h"

namespace {

using tcepb::bench::median;

// One stdout stream shared by every report in the file, built on first use. Each command flushes
// it after its report, so the text is out before the JSON file is written or an error goes to
// stderr.
QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}

// Prints the synopsis to stderr and returns 2, the exit code every caller passes on for a
// malformed command line.
int usage() {
    QTextStream err(stderr);
    err << "uso:\n"
           "  tcepb-bench run --config ZELT.INI --out PASTA (--month MM | --day DD/MM/AAAA | --budget)\n"
           "                  [--entity N] [--unit CODIGO] [--repeat K] [--warmup] [--scale N] [--json "
           "ARQUIVO]\n"
           "  tcepb-bench process [--repeat K] [--label TEXTO] [--json ARQUIVO] -- COMANDO [ARGS...]\n";
    return 2;
}

QJsonArray toJson(const std::vector<double>& v) {
    QJsonArray a;
    for (double x : v) a.append(x);
    return a;
}

// Always three decimals, e.g. 1.23456 prints as "1.235".
QString seconds(double s) {
    return QString::number(s, 'f', 3);
}
// Generator over floor with two decimals, e.g. 3.0 and 1.5 give "2.00". A zero or negative floor
// prints "-" instead of dividing.
QString ratio(double g, double f) {
    return f > 0 ? QString::number(g / f, 'f', 2) : QStringLiteral("-");
}

// An empty path means no JSON was asked for and counts as success. Only a file that cannot be
// opened for writing returns false.
bool writeJson(const QString& path, const QJsonObject& o) {
    if (path.isEmpty()) return true;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    f.write(QJsonDocument(o).toJson());
    return true;
}

// Works in two passes. First it finds the widest cell of each column over all rows, header and
// total included, and grows the width list whenever a row has more cells than any before. Then it
// pads each row to those widths, the first column left-aligned and the rest right-aligned, two
// spaces apart. For example, "Arquivo" (7) and "Total" (5) make column 0 seven wide.
void printRows(const std::vector<QStringList>& rows) {
    std::vector<qsizetype> w;
    for (const QStringList& r : rows)
        for (qsizetype c = 0; c < r.size(); ++c) {
            if (static_cast<std::size_t>(c) >= w.size()) w.push_back(0);
            w[static_cast<std::size_t>(c)] = std::max(w[static_cast<std::size_t>(c)], r[c].size());
        }
    for (const QStringList& r : rows) {
        QString line;
        for (qsizetype c = 0; c < r.size(); ++c) {
            const qsizetype width = w[static_cast<std::size_t>(c)];
            line += c == 0 ? r[c].leftJustified(width) : r[c].rightJustified(width);
            if (c + 1 < r.size()) line += QStringLiteral("  ");
        }
        out() << line << '\n';
    }
}

// Parses the options into a RunRequest, runs the benchmark on a session opened from the config
// file, prints one row per file plus a total, and writes the JSON. It returns 2 on bad options, 3
// when the JSON cannot be written, and 0 otherwise.
int runCommand(const QStringList& args) {
    tcepb::bench::RunRequest request;
    QString zeltIni;
    QString json;
    int scale = 0;
    bool period = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Consumes the next argument by advancing the loop index, so the loop skips it. At the end
        // of the list it yields an empty string: an empty --config or --out is then refused, and
        // an empty --repeat becomes 0 through toInt and is refused too.
        const auto value = [&]() -> QString { return i + 1 < args.size() ? args[++i] : QString(); };
        if (a == QLatin1String("--config"))
            zeltIni = value();
        else if (a == QLatin1String("--out"))
            request.outDir = value();
        else if (a == QLatin1String("--entity"))
            request.entity = value();
        else if (a == QLatin1String("--unit"))
            request.unit = value();
        else if (a == QLatin1String("--json"))
            json = value();
        else if (a == QLatin1String("--repeat"))
            request.repeat = value().toInt();
        else if (a == QLatin1String("--scale"))
            scale = value().toInt();
        else if (a == QLatin1String("--warmup"))
            request.warmup = true;
        else if (a == QLatin1String("--month")) {
            // The last period option wins, because each one overwrites periodo and the period
            // flag. For example, "--month 13 --budget" is accepted as a budget run, while
            // "--budget --month 13" is refused.
            request.periodo = tcepb::bench::Periodo::Mensal;
            request.mes = value().toInt();
            period = request.mes >= 1 && request.mes <= 12;
        } else if (a == QLatin1String("--day")) {
            request.periodo = tcepb::bench::Periodo::Diario;
            // The day must match dd/MM/yyyy exactly, e.g. "15/03/2019". A malformed or impossible
            // date such as "31/02/2019" gives an invalid QDate and leaves period false.
            request.dia = QDate::fromString(value(), QStringLiteral("dd/MM/yyyy"));
            period = request.dia.isValid();
        } else if (a == QLatin1String("--budget")) {
            request.periodo = tcepb::bench::Periodo::Orcamento;
            period = true;
        } else {
            // Any unknown word, including a stray positional argument, ends parsing with the usage
            // text.
            return usage();
        }
    }
    // A valid period, a config file, an output folder and at least one repetition are all required
    // before any session is opened.
    if (!period || zeltIni.isEmpty() || request.outDir.isEmpty() || request.repeat < 1) return usage();

    tcepb::Tdm session(zeltIni);
    const tcepb::bench::RunFigures r = tcepb::bench::runBenchmark(session, request);

    std::vector<QStringList> rows{{QStringLiteral("Arquivo"), QStringLiteral("Linhas"),
                                   QStringLiteral("Comandos"), QStringLiteral("Gerador (s)"),
                                   QStringLiteral("Piso (s)"), QStringLiteral("Razão")}};
    QJsonArray files;
    double totalGenerator = 0;
    double totalFloor = 0;
    // Each row shows the medians of that file's generator and floor timings. The totals add those
    // medians, so the total ratio is a sum of medians over a sum of medians, not a median of
    // per-file ratios.
    for (const auto& f : r.files) {
        const double g = median(f.generator);
        const double fl = median(f.floor);
        totalGenerator += g;
        totalFloor += fl;
        rows.push_back({f.fileName, QString::number(f.rows), QString::number(f.statements), seconds(g),
                        seconds(fl), ratio(g, fl)});
        files.append(QJsonObject{{QStringLiteral("file"), f.fileName},
                                 {QStringLiteral("box"), f.box},
                                 {QStringLiteral("rows"), f.rows},
                                 {QStringLiteral("floorRows"), f.floorRows},
                                 {QStringLiteral("statements"), f.statements},
                                 {QStringLiteral("generator"), toJson(f.generator)},
                                 {QStringLiteral("floor"), toJson(f.floor)},
                                 {QStringLiteral("generatorMedian"), g},
                                 {QStringLiteral("floorMedian"), fl}});
    }
    // The total row leaves the row and statement columns blank.
    rows.push_back({QStringLiteral("Total"), QString(), QString(), seconds(totalGenerator),
                    seconds(totalFloor), ratio(totalGenerator, totalFloor)});

    // The scale is only a label. It appears in this heading (when above zero) and in the JSON, and
    // it is never put into the request.
    out() << "\n== " << r.name << " (consolidado"
          << (scale > 0 ? QStringLiteral(", escala %1").arg(scale) : QString()) << ", " << request.repeat
          << (request.repeat == 1 ? " vez" : " vezes, medianas")
          << (request.warmup ? ", após uma rodada de aquecimento" : "") << ")\n";
    printRows(rows);
    // Peaks are converted from KiB to MiB by dividing by 1024, e.g. 204800 KiB prints as 200.0
    // MiB. Carriage returns in a copy of the outcome become spaces, so the message stays on one
    // line.
    out() << "Execução inteira (verificações e marcas incluídas): " << seconds(median(r.runSeconds)) << " s\n"
          << "Pico de memória do processo: " << QString::number(r.peakKiBGenerator / 1024.0, 'f', 1)
          << " MiB após o gerador, " << QString::number(r.peakKiB / 1024.0, 'f', 1) << " MiB com os pisos\n"
          << "Resultado: " << QString(r.outcome).replace(QLatin1Char('\r'), QLatin1Char(' ')) << '\n';
    out().flush();

    // Unlike the printed table, the JSON ratio is 0 when the floor total is zero.
    const QJsonObject o{{QStringLiteral("run"), r.name},
                        {QStringLiteral("scale"), scale},
                        {QStringLiteral("repeat"), request.repeat},
                        {QStringLiteral("warmup"), request.warmup},
                        {QStringLiteral("files"), files},
                        {QStringLiteral("totalGenerator"), totalGenerator},
                        {QStringLiteral("totalFloor"), totalFloor},
                        {QStringLiteral("ratio"), totalFloor > 0 ? totalGenerator / totalFloor : 0.0},
                        {QStringLiteral("runSeconds"), toJson(r.runSeconds)},
                        {QStringLiteral("peakKiBGenerator"), static_cast<qint64>(r.peakKiBGenerator)},
                        {QStringLiteral("peakKiB"), static_cast<qint64>(r.peakKiB)},
                        {QStringLiteral("outcome"), r.outcome}};
    // The table has already been printed when a failed JSON write returns 3.
    if (!writeJson(json, o)) {
        QTextStream(stderr) << "Não foi possível gravar " << json << '\n';
        return 3;
    }
    return 0;
}

// Runs the command after "--" repeat times. For each run it records wall time, the child's user
// plus system CPU time and its peak resident memory, then prints the medians and writes every
// sample to the JSON.
int processCommand(const QStringList& args) {
    int repeat = 1;
    QString label;
    QString json;
    qsizetype i = 0;
    // The option loop stops at the first "--". Everything after it is the command, taken verbatim
    // even when it looks like an option.
    for (; i < args.size() && args[i] != QLatin1String("--"); ++i) {
        const auto value = [&]() -> QString { return i + 1 < args.size() ? args[++i] : QString(); };
        if (args[i] == QLatin1String("--repeat"))
            repeat = value().toInt();
        else if (args[i] == QLatin1String("--label"))
            label = value();
        else if (args[i] == QLatin1String("--json"))
            json = value();
        else
            return usage();
    }
    // One check covers both a missing "--" (i equals the size) and a "--" with no command after
    // it.
    if (i + 1 >= args.size() || repeat < 1) return usage();
    std::vector<QByteArray> command;
    // The byte arrays stay alive in command for the whole loop, because argv holds pointers into
    // their data. The trailing nullptr is the terminator execvp requires.
    for (qsizetype k = i + 1; k < args.size(); ++k) command.push_back(args[k].toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& c : command) argv.push_back(c.data());
    argv.push_back(nullptr);

    std::vector<double> wall, cpu, mib;
    int lastStatus = 0;
    for (int rep = 0; rep < repeat; ++rep) {
        QElapsedTimer clock;
        // The clock starts before fork, so wall time includes fork and exec as well as the
        // command's own run.
        clock.start();
        const pid_t pid = fork();
        // A failed fork returns 3 at once, and the samples gathered so far are dropped.
        if (pid < 0) return 3;
        if (pid == 0) {
            // The command's own output is not the benchmark's.
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            execvp(argv[0], argv.data());
            // Reached only if execvp fails. _exit skips the copied parent's atexit handlers and
            // static destructors, and 127 is reported like any other exit status.
            _exit(127);
        }
        int status = 0;
        rusage u{};
        // wait4 returns the child's exit status and resource usage together, so the CPU and memory
        // figures are the child's own, not this process's.
        if (wait4(pid, &status, 0, &u) < 0) return 3;
        wall.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        // Seconds and microseconds are summed separately. For example, 1 s 600000 µs of user time
        // plus 0 s 700000 µs of system time gives 1 + 1.3 = 2.3 s.
        cpu.push_back(static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
                      static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6);
        // On Linux ru_maxrss is in KiB, so dividing by 1024 gives MiB.
        mib.push_back(static_cast<double>(u.ru_maxrss) / 1024.0);
        // A normal exit gives its code; a child killed by a signal gives 128 plus the signal
        // number, e.g. 137 for SIGKILL (9). Only the last repetition's status is kept.
        lastStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // The three medians are taken independently, so they may come from different repetitions.
    out() << label << ": " << seconds(median(wall)) << " s de relógio, " << seconds(median(cpu))
          << " s de CPU, pico de " << QString::number(median(mib), 'f', 1) << " MiB (saída " << lastStatus
          << ", mediana de " << repeat << ")\n";
    out().flush();
    const QJsonObject o{{QStringLiteral("label"), label},
                        {QStringLiteral("wall"), toJson(wall)},
                        {QStringLiteral("cpu"), toJson(cpu)},
                        {QStringLiteral("peakMiB"), toJson(mib)},
                        {QStringLiteral("wallMedian"), median(wall)},
                        {QStringLiteral("cpuMedian"), median(cpu)},
                        {QStringLiteral("peakMiBMedian"), median(mib)},
                        {QStringLiteral("exit"), lastStatus}};
    if (!writeJson(json, o)) return 3;
    // Exit codes 0 and 1 are a run that wrote its files (1: with broken rules listed).
    return lastStatus <= 1 ? 0 : lastStatus;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Registered before any Tdm is built, since runCommand opens its session after this.
    tcepb::Tdm::defineFabricaPCASP(tcepb::makePcasp);
    // mid(1) drops the program name, and takeFirst then removes the subcommand, leaving only its
    // options.
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) return usage();
    const QString command = args.takeFirst();
    try {
        if (command == QLatin1String("run")) return runCommand(args);
        if (command == QLatin1String("process")) return processCommand(args);
    } catch (const tcepb::db::Error& e) {
        // Database errors get their own prefix. Both handlers map a thrown error to exit code 3.
        QTextStream(stderr) << "Erro na Base de Dados: " << e.message() << '\n';
        return 3;
    } catch (const std::exception& e) {
        QTextStream(stderr) << "Erro: " << e.what() << '\n';
        return 3;
    }
    // An unknown subcommand falls through to the usage text.
    return usage();
}
