// The front door of tcepb-cli, the real program run as a user runs it: the version, the usage for
// what it does not know, and the demo command with each of its options.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <csignal>
#include <functional>
#include <vector>

#include "common/platform.h"
#include "support/demo_copia.h"
#include "support/testsupport.h"

namespace {

struct Outcome {
    int code = -1;
    QString out, err;
};

// "@DIR" in an argument stands for the test's own folder.
Outcome cli(const QStringList& args, const QString& dir) {
    QStringList a = args;
    a.replaceInStrings(QStringLiteral("@DIR"), dir);
    QProcess p;
    p.start(QStringLiteral(TCEPB_CLI), a);
    const bool ended = p.waitForFinished(600000);
    Outcome o;
    o.out = QString::fromUtf8(p.readAllStandardOutput());
    o.err = QString::fromUtf8(p.readAllStandardError());
    o.code = ended && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return o;
}

// The version the project declares, as `--version` must tell it.
QString projectVersion() {
    QFile f(tcepb::test::sourceDir() + QStringLiteral("/CMakeLists.txt"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("project\\(tcepb VERSION ([0-9.]+)"))
                                          .match(QString::fromUtf8(f.readAll()));
    return m.captured(1);
}

// Arguments the program refuses by their form: exit 2, the usage on the error stream, nothing on
// the output, no folder made.
TEST(FrontDoor, TheVersionAndTheUsageForWhatItDoesNotKnow) {
    tcepb::test::TempDir dir;
    const QString version = projectVersion();
    ASSERT_FALSE(version.isEmpty());
    const Outcome v = cli({QStringLiteral("--version")}, dir.path());
    EXPECT_EQ(v.code, 0);
    EXPECT_TRUE(QRegularExpression(
                    QStringLiteral("^tcepb-cli %1 \\(\\S.*\\)\\n$").arg(QRegularExpression::escape(version)))
                    .match(v.out)
                    .hasMatch())
        << v.out.toStdString();
    EXPECT_TRUE(v.err.isEmpty());

    const std::vector<QStringList> refused{
        {},
        {"frobnicate"},
        {"--help-me"},
        {"Export", "--month", "03"},
        {"demo"},
        {"demo", "@DIR/d"},
        {"demo", "--create", "--show", "@DIR/d"},
        {"demo", "--create", "@DIR/d", "--scale", "0"},
        {"demo", "--create", "@DIR/d", "--scale", "1001"},
        {"demo", "--create", "@DIR/d", "--scale", "dois"},
        {"demo", "--create", "@DIR/d", "--seed", "-1"},
        {"demo", "--create", "@DIR/d", "--seed", "4294967296"},
        {"demo", "--create", "@DIR/d", "--seed"},
        {"demo", "--create", "@DIR/d", "--year", "1999"},
        {"demo", "--create", "@DIR/d", "--year", "2100"},
        {"demo", "--create", "@DIR/d", "--rebuild", "--force"},
        {"demo", "--create", "@DIR/d", "@DIR/e"},
        {"demo", "--create", "@DIR/d", "--scale", "2", "--scale", "3"},
    };
    for (const QStringList& args : refused) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const Outcome o = cli(args, dir.path());
        EXPECT_EQ(o.code, 2);
        EXPECT_TRUE(o.err.startsWith(QStringLiteral("uso:\n  tcepb-cli --version\n"))) << o.err.toStdString();
        EXPECT_TRUE(o.out.isEmpty()) << o.out.toStdString();
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
    }
}

// Every command refuses an option given twice, before it opens anything: exit 2 and the reason,
// instead of letting the last value win in silence.
TEST(FrontDoor, EveryCommandRefusesARepeatedOption) {
    tcepb::test::TempDir dir;
    struct Case {
        QStringList args;
        const char* option;
    };
    const std::vector<Case> repeated{
        {{"export", "--month", "03", "--entity", "1", "--entity", "2", "--out", "@DIR/o"}, "--entity"},
        {{"export", "--check", "--month", "03", "--entity", "1", "--out", "@DIR/o", "--check"}, "--check"},
        {{"annex", "--month", "03", "--entity", "1", "--out", "@DIR/o", "--out", "@DIR/p"}, "--out"},
        {{"unlock", "--days-ago", "0", "--days-ago", "1"}, "--days-ago"},
        {{"authorisers", "--replicate", "--cpf", "52998224725", "--name", "A", "--name", "B", "--from",
          "01/01/2019", "--to", "31/12/2019"},
         "--name"},
        {{"classify-categories", "--config", "@DIR/a.ini", "--config", "@DIR/b.ini"}, "--config"},
        {{"inspect", "@DIR/101001032019Empenhos.txt", "--format", "csv", "--format", "json"}, "--format"},
        {{"layouts", "--format", "csv", "--format", "text"}, "--format"},
    };
    for (const Case& c : repeated) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const Outcome o = cli(c.args, dir.path());
        EXPECT_EQ(o.code, 2);
        EXPECT_TRUE(o.err.contains(
            QStringLiteral("A opção %1 foi informada mais de uma vez.").arg(QLatin1String(c.option))))
            << o.err.toStdString();
        EXPECT_TRUE(o.out.isEmpty()) << o.out.toStdString();
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
    }
}

// A file-size limit (ulimit -f) too small for the database engine would let the engine's mapped
// lock file kill the program (SIGBUS, no word): every command that runs the engine refuses to start,
// exit 3 and the reason; a command without the engine still works.
TEST(FrontDoor, AFileSizeLimitTooSmallForTheEngineIsSaidAndNothingRuns) {
    EXPECT_TRUE(tcepb::platform::fileSizeLimitProblem(-1).isEmpty());
    EXPECT_TRUE(tcepb::platform::fileSizeLimitProblem(tcepb::platform::kMinimumFileSizeLimit).isEmpty());
    EXPECT_TRUE(tcepb::platform::fileSizeLimitProblem(1000 * 1024).contains(QStringLiteral("ulimit -f")));

    tcepb::test::DemoCopia demo;
    tcepb::test::TempDir dir;
    const auto limited = [&](const QStringList& args) {
        QProcess p;
        p.setChildProcessModifier([] {
            const rlimit r{1000 * 1024, 1000 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &r);
        });
        p.start(QStringLiteral(TCEPB_CLI), args);
        Outcome o;
        const bool ended = p.waitForFinished(600000);
        o.out = QString::fromUtf8(p.readAllStandardOutput());
        o.err = QString::fromUtf8(p.readAllStandardError());
        o.code = ended && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return o;
    };
    const Outcome o =
        limited({QStringLiteral("export"), QStringLiteral("--config"), demo.zeltIni(),
                 QStringLiteral("--month"), QStringLiteral("03"), QStringLiteral("--entity"),
                 QStringLiteral("1"), QStringLiteral("--out"), dir.file(QStringLiteral("saida"))});
    EXPECT_EQ(o.code, 3) << o.err.toStdString();
    EXPECT_TRUE(
        o.err.startsWith(QStringLiteral("Erro: O limite de tamanho de arquivo desta sessão (ulimit -f) é de "
                                        "1000 KB")))
        << o.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("saida"))));
    EXPECT_EQ(limited({QStringLiteral("layouts"), QStringLiteral("Empenhos")}).code, 0);
}

// One Ctrl-C stops a long demo build between two batches of rows: exit 4, and neither the
// installation nor its staging folder is left behind.
TEST(FrontDoor, CtrlCStopsADemoBuildAndLeavesNothing) {
    tcepb::test::TempDir dir;
    const QString demo = dir.file(QStringLiteral("d"));
    QProcess p;
    p.start(QStringLiteral(TCEPB_CLI), {QStringLiteral("demo"), QStringLiteral("--create"), demo,
                                        QStringLiteral("--scale"), QStringLiteral("50")});
    // The accounting database is being filled once its line is printed.
    QString out;
    while (!out.contains(QStringLiteral("Criando a base de dados do exercício")) &&
           p.waitForReadyRead(600000))
        out += QString::fromUtf8(p.readAllStandardOutput());
    ASSERT_TRUE(out.contains(QStringLiteral("Criando a base de dados do exercício"))) << out.toStdString();
    ::kill(static_cast<pid_t>(p.processId()), SIGINT);
    ASSERT_TRUE(p.waitForFinished(600000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 4) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(QDir(dir.path()).isEmpty())
        << QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(' ').toStdString();
}

// A command prints only its own messages: Qt's notes (an unset XDG_RUNTIME_DIR for the annexes'
// painting) do not reach the user.
TEST(FrontDoor, QtsOwnNotesAreNotPrinted) {
    tcepb::test::DemoCopia demo;
    tcepb::test::TempDir dir;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TCEPB_CLI),
            {QStringLiteral("annex"), QStringLiteral("--config"), demo.zeltIni(), QStringLiteral("--month"),
             QStringLiteral("03"), QStringLiteral("--entity"), QStringLiteral("1"), QStringLiteral("--annex"),
             QStringLiteral("VIII"), QStringLiteral("--out"), dir.path()});
    ASSERT_TRUE(p.waitForFinished(600000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
}

// One installation made and remade through its options, each step checked in what `demo --show`
// prints: the year asked for, the refusal to build over an installation without --rebuild, and
// the seed and the scale each changing the data (the scale doubling the commitments).
TEST(FrontDoor, DemoCreateAndShowFollowTheirOptions) {
    tcepb::test::TempDir dir;
    const QString demo = dir.file(QStringLiteral("d"));
    QString shown;  // what the last `demo --show` printed
    const auto show = [&] {
        const Outcome o = cli({QStringLiteral("demo"), QStringLiteral("--show"), demo}, dir.path());
        EXPECT_EQ(o.code, 0) << o.err.toStdString();
        return o.out;
    };
    // The commitments of each month, from the table `demo --show` ends with.
    const auto empenhos = [](const QString& text) {
        std::vector<int> n;
        static const QRegularExpression row(QStringLiteral("^ *([0-9]{1,2})  +([0-9]+) "));
        bool table = false;
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            if (line.startsWith(QStringLiteral("Mês  Empenhos"))) table = true;
            const QRegularExpressionMatch m = row.match(line);
            if (table && m.hasMatch()) n.push_back(m.captured(2).toInt());
        }
        return n;
    };
    const QString ready = QStringLiteral("Instalação de demonstração pronta em ") + demo + QLatin1Char('\n');

    struct Step {
        const char* name;
        QStringList args;
        int code;
        std::function<void(const Outcome&)> check;
    };
    QString scale2, seed7;
    const std::vector<Step> steps{
        {"year 2020, seed 7, scale 2",
         {"demo", "--create", demo, "--year", "2020", "--seed", "7", "--scale", "2"},
         0,
         [&](const Outcome& o) {
             EXPECT_TRUE(o.out.endsWith(ready)) << o.out.toStdString();
             EXPECT_TRUE(QFileInfo::exists(demo + QStringLiteral("/ARQ2020/ZELT2020.FDB")));
             EXPECT_FALSE(QFileInfo::exists(demo + QStringLiteral("/ARQ2019")));
             EXPECT_TRUE(QFileInfo::exists(demo + QStringLiteral("/TABDEF/TCE_PCASP.FDB")));
             scale2 = show();
             EXPECT_TRUE(scale2.startsWith(QStringLiteral("Cliente: "))) << scale2.toStdString();
             EXPECT_TRUE(
                 scale2.section(QLatin1Char('\n'), 0, 0).endsWith(QStringLiteral(" - exercício 2020")))
                 << scale2.toStdString();
             EXPECT_EQ(empenhos(scale2).size(), 12u) << scale2.toStdString();
         }},
        {"over it without --rebuild",
         {"demo", "--create", demo, "--year", "2020", "--seed", "8"},
         3,
         [&](const Outcome& o) {
             EXPECT_TRUE(o.err.contains(QStringLiteral("Já existe uma instalação de demonstração em ") +
                                        demo + QStringLiteral("; use --rebuild para refazê-la.")))
                 << o.err.toStdString();
             EXPECT_EQ(show(), scale2);
         }},
        {"rebuilt at scale 1",
         {"demo", "--create", demo, "--year", "2020", "--seed", "7", "--rebuild"},
         0,
         [&](const Outcome& o) {
             EXPECT_TRUE(o.out.endsWith(ready)) << o.out.toStdString();
             seed7 = show();
             // The same municipality, entities and units: only the movement is multiplied.
             EXPECT_EQ(seed7.section(QStringLiteral("\nMês  Empenhos"), 0, 0),
                       scale2.section(QStringLiteral("\nMês  Empenhos"), 0, 0));
             const std::vector<int> single = empenhos(seed7), doubled = empenhos(scale2);
             ASSERT_EQ(single.size(), doubled.size());
             int a = 0, b = 0;
             for (std::size_t i = 0; i < single.size(); ++i) a += single[i], b += doubled[i];
             ASSERT_GT(a, 0);
             EXPECT_GT(double(b) / a, 1.7) << a << " against " << b;
             EXPECT_LT(double(b) / a, 2.3) << a << " against " << b;
         }},
        {"rebuilt with seed 8",
         {"demo", "--create", demo, "--year", "2020", "--seed", "8", "--rebuild"},
         0,
         [&](const Outcome& o) {
             EXPECT_TRUE(o.out.endsWith(ready)) << o.out.toStdString();
             const QString seed8 = show();
             EXPECT_TRUE(
                 seed8.section(QLatin1Char('\n'), 0, 0).endsWith(QStringLiteral(" - exercício 2020")));
             EXPECT_NE(seed8.section(QStringLiteral("\nMês  Empenhos"), 1),
                       seed7.section(QStringLiteral("\nMês  Empenhos"), 1))
                 << "another seed, another year of movement";
         }},
        {"show of a folder without an installation",
         {"demo", "--show", dir.file(QStringLiteral("nada"))},
         3,
         [&](const Outcome& o) { EXPECT_FALSE(o.err.isEmpty()); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const Outcome o = cli(s.args, dir.path());
        EXPECT_EQ(o.code, s.code) << o.err.toStdString();
        s.check(o);
        EXPECT_FALSE(QFileInfo::exists(demo + QStringLiteral(".building")));
        EXPECT_FALSE(QFileInfo::exists(demo + QStringLiteral(".old")));
    }
}

}  // namespace
