// "tcepb-cli export" through a Firebird server, as the workstations of a town hall share one
// database: ZELT.INI names the server ("localhost/PORT") and the database folder as the server sees
// it. The server is a private one on a loopback port (tests/server/fbserver.sh); the CLI runs as a
// separate process from its own program folder, as on a workstation.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <memory>

#include "export/gerararquivo_sql.h"
#include "export/runparameters.h"
#include "session/connections.h"
#include "session/credentials.h"
#include "session/db/connection.h"
#include "session/db/statement.h"
#include "session/db/transaction.h"
#include "support/demo_copia.h"

using namespace tcepb;

namespace {

constexpr int kTimeoutMs = 180000;  // a run that takes longer has hung: the test fails
const QString kScript = QStringLiteral(TCEPB_FBSERVER_SCRIPT);
const QString kFixtureDir = QStringLiteral(TCEPB_FBSERVER_DIR);

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray golden(const QString& name) {
    const QString path = test::sourceDir() + QStringLiteral("/tests/data/golden/empenhos/") + name;
    const QByteArray bytes = readFile(path);
    if (bytes.isEmpty()) ADD_FAILURE() << "missing golden file " << path.toStdString();
    return bytes;
}

// Runs the server script; its output goes to the test's log.
bool serverScript(const QStringList& args, QString* output = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"), QStringList{kScript} + args);
    const bool finished = p.waitForFinished(kTimeoutMs);
    const QString text = QString::fromLocal8Bit(p.readAll());
    if (output) *output = text.trimmed();
    if (!finished || p.exitCode() != 0) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "fbserver.sh " << args.join(u' ').toStdString() << " failed:\n"
                      << text.toStdString();
        return false;
    }
    return true;
}

// A server of the test's own, in `dir`: it goes when the object goes, and the script's watchdog
// ends it should this process die first.
class PrivateServer {
  public:
    explicit PrivateServer(QString dir) : m_dir(std::move(dir)) { start(); }
    ~PrivateServer() { serverScript({QStringLiteral("stop"), m_dir}); }
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    bool start() {
        QString port;
        if (!serverScript({QStringLiteral("start"), m_dir, QString::number(::getpid())}, &port)) return false;
        m_port = port.section(u'\n', -1);
        return true;
    }
    bool kill() { return serverScript({QStringLiteral("kill"), m_dir}); }
    const QString& port() const { return m_port; }

  private:
    QString m_dir;
    QString m_port;
};

// The port of the server the ctest fixture started (fbserver_start).
QString fixturePort() {
    const QString port = QString::fromLatin1(readFile(kFixtureDir + QStringLiteral("/port"))).trimmed();
    if (port.isEmpty())
        ADD_FAILURE() << "the test server is not running: run these tests through ctest (fixture fbserver), "
                         "or start it with: bash "
                      << kScript.toStdString() << " start " << kFixtureDir.toStdString();
    return port;
}

// A workstation: its own program folder with a copy of the command line and a ZELT.INI that names
// the server, the database folder as the server sees it and the shared folder as the workstation
// sees it (here the same local folder).
class Workstation {
  public:
    // `settings` are more lines of section [ZELT] (such as "Tempo_Espera_Registro=2").
    Workstation(const QString& folder, const QString& installation, const QString& port,
                const QStringList& settings = {})
        : m_folder(folder) {
        QDir().mkpath(folder);
        const QString program = folder + QStringLiteral("/tcepb-cli");
        if (!QFile::copy(QStringLiteral(TCEPB_CLI), program))
            ADD_FAILURE() << "cannot copy " << TCEPB_CLI << " to " << program.toStdString();
        QFile ini(zeltIni());
        if (!ini.open(QIODevice::WriteOnly)) ADD_FAILURE() << "cannot write " << zeltIni().toStdString();
        const QString base = QDir(installation).absolutePath() + QLatin1Char('/');
        ini.write(QStringLiteral("[ZELT]\r\n"
                                 "Ano=2019\r\n"
                                 "Servidor=localhost/%1\r\n"
                                 "SO_Servidor=LINUX\r\n"
                                 "Caminho_Base_Dados=%2\r\n"
                                 "Diretorio_Servidor=%2\r\n"
                                 "TERMINAL_SERVICES=N\r\n")
                      .arg(port, base)
                      .toUtf8());
        for (const QString& line : settings) ini.write((line + QStringLiteral("\r\n")).toUtf8());
    }
    QString zeltIni() const { return m_folder + QStringLiteral("/ZELT.INI"); }
    QString outDir() const { return m_folder + QStringLiteral("/saida"); }

    // Starts "tcepb-cli export" with these arguments (the configuration and the output folder are
    // added); `environment` adds settings such as TCEPB_DB_PASSWORD.
    void start(const QStringList& arguments, const QStringList& environment = {}) {
        startCommand(QStringList{QStringLiteral("export")} + arguments, environment);
    }
    // Starts any command, `arguments` beginning with its name; the configuration is added, and the
    // output folder for an export.
    void startCommand(QStringList arguments, const QStringList& environment = {}) {
        const QString command = arguments.takeFirst();
        arguments = QStringList{command, QStringLiteral("--config"), zeltIni()} + arguments;
        if (command == QLatin1String("export")) arguments += QStringList{QStringLiteral("--out"), outDir()};
        m_process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("TCEPB_ZELT_INI"));
        for (const QString& setting : environment)
            env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
        m_process->setProcessEnvironment(env);
        m_process->setWorkingDirectory(m_folder);
        m_process->start(m_folder + QStringLiteral("/tcepb-cli"), arguments);
        if (!m_process->waitForStarted(kTimeoutMs)) ADD_FAILURE() << "tcepb-cli did not start";
    }
    bool running() const { return m_process && m_process->state() != QProcess::NotRunning; }
    qint64 pid() const { return m_process ? m_process->processId() : 0; }
    // Waits for the end of the run and returns its exit code (-1: it hung and was ended).
    int wait() {
        if (!m_process->waitForFinished(kTimeoutMs)) {
            m_process->kill();
            m_process->waitForFinished();
            ADD_FAILURE() << "tcepb-cli did not finish within " << kTimeoutMs / 1000 << " s";
        }
        m_stdout += QString::fromUtf8(m_process->readAllStandardOutput());
        m_stderr += QString::fromUtf8(m_process->readAllStandardError());
        return m_process->exitStatus() == QProcess::NormalExit ? m_process->exitCode() : -1;
    }
    int run(const QStringList& arguments, const QStringList& environment = {}) {
        start(arguments, environment);
        return wait();
    }
    QString output() const { return m_stdout + m_stderr; }
    QString report() const {
        return QStringLiteral("--- stdout:\n") + m_stdout + QStringLiteral("--- stderr:\n") + m_stderr;
    }
    // The files of the output folder, hidden ones included.
    QStringList outFiles() const {
        return QDir(outDir()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

  private:
    QString m_folder;
    std::unique_ptr<QProcess> m_process;
    QString m_stdout;
    QString m_stderr;
};

// A copy of the demo installation per test: the runs write marks into it.
class ServerExportTest : public ::testing::Test {
  protected:
    QString installation() const { return demo.raiz(); }
    QString accountingDatabase(const QString& port) const {
        return QStringLiteral("localhost/") + port + QLatin1Char(':') + installation() +
               QStringLiteral("/ARQ2019/ZELT2019.FDB");
    }
    // A connection through the server with the program's own login.
    db::Connection connect(const QString& port) const {
        return db::Connection::open(sessionConnectOptions(accountingDatabase(port)));
    }

    test::DemoCopia demo;
    test::TempDir work;
};

TEST_F(ServerExportTest, AWrongPasswordIsRefusedWithoutShowingIt) {
    const QString port = fixturePort();
    ASSERT_FALSE(port.isEmpty());
    Workstation ws(work.file(QStringLiteral("estacao")), installation(), port);
    const QStringList args = {QStringLiteral("--month"),  QStringLiteral("03"),
                              QStringLiteral("--entity"), QStringLiteral("2"),
                              QStringLiteral("--files"),  QStringLiteral("12")};

    const QString wrong = QStringLiteral("Xq7-senha-errada");
    EXPECT_EQ(ws.run(args, {QStringLiteral("TCEPB_DB_PASSWORD=") + wrong}), 3) << ws.report().toStdString();
    const QString output = ws.output();
    EXPECT_FALSE(output.contains(wrong)) << "the password was shown:\n" << output.toStdString();
    // The user is told that the login was refused, not that the database is missing.
    EXPECT_FALSE(output.contains(QStringLiteral("Base de Dados do sistema não encontrada")))
        << output.toStdString();
    const QString lower = output.toLower();
    EXPECT_TRUE(lower.contains(QStringLiteral("senha")) || lower.contains(QStringLiteral("usuário")) ||
                lower.contains(QStringLiteral("login")) || lower.contains(QStringLiteral("acesso")))
        << output.toStdString();
    EXPECT_FALSE(QFile::exists(ws.outDir() + QStringLiteral("/101001032019Empenhos.txt")));

    // The same run with the right login goes through: the refusal was the password's.
    Workstation right(work.file(QStringLiteral("estacao2")), installation(), port);
    EXPECT_EQ(right.run(args), 0) << right.report().toStdString();
    EXPECT_EQ(readFile(right.outDir() + QStringLiteral("/101001032019Empenhos.txt")),
              golden(QStringLiteral("101001032019Empenhos.txt")));
}

TEST_F(ServerExportTest, TwoWorkstationsExportAtTheSameTime) {
    const QString port = fixturePort();
    ASSERT_FALSE(port.isEmpty());
    Workstation chamber(work.file(QStringLiteral("camara")), installation(), port);
    Workstation townHall(work.file(QStringLiteral("prefeitura")), installation(), port);
    // The chamber's month (which writes the month's marks) and the town hall's day, started
    // together and then awaited.
    chamber.start({QStringLiteral("--month"), QStringLiteral("03"), QStringLiteral("--entity"),
                   QStringLiteral("2"), QStringLiteral("--files"), QStringLiteral("12")});
    townHall.start({QStringLiteral("--day"), QStringLiteral("18/03/2019"), QStringLiteral("--entity"),
                    QStringLiteral("1"), QStringLiteral("--files"), QStringLiteral("12")});
    EXPECT_EQ(chamber.wait(), 0) << chamber.report().toStdString();
    EXPECT_EQ(townHall.wait(), 0) << townHall.report().toStdString();
    EXPECT_EQ(readFile(chamber.outDir() + QStringLiteral("/101001032019Empenhos.txt")),
              golden(QStringLiteral("101001032019Empenhos.txt")));
    EXPECT_EQ(readFile(townHall.outDir() + QStringLiteral("/20100118032019Empenhos.txt")),
              golden(QStringLiteral("20100118032019Empenhos.txt")));
    // The chamber's monthly run locked its records up to the last day of the month.
    db::Connection c = connect(port);
    db::Transaction t = c.begin({.readOnly = true});
    db::Cursor q = t.query(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 2"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q[0].toDate(), QDate(2019, 3, 31));
}

// The marks a monthly run of the chamber writes: its lock date and the sent flags of the month's
// last-day commitments.
struct Marks {
    QDate trava;
    qint64 empenhosNaoEnviados = 0;
};

Marks readMarks(db::Connection& c) {
    Marks m;
    db::Transaction t = c.begin({.readOnly = true});
    {
        db::Cursor q = t.query(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 2"));
        if (q.next()) m.trava = q[0].toDate();
        db::Cursor d = t.query(
            QStringLiteral("SELECT COUNT(*) FROM DESPES WHERE DATAE = '31.03.2019' AND ENVIOU_TCE = 'N'"));
        if (d.next()) m.empenhosNaoEnviados = d[0].toInt();
    }
    t.commit();
    return m;
}

// Before a run: an old lock date, and two of March's commitments moved to its last day and marked
// as sent, so that every mark a monthly run of the chamber writes shows.
void prepareLastDay(db::Connection& c) {
    db::Transaction t = c.begin();
    t.execute(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = '31.01.2019' WHERE EMPRESA = 2"));
    t.execute(QStringLiteral(
        "UPDATE DESPES SET DATAE = '31.03.2019' WHERE PKEMP IN (SELECT FIRST 2 PKEMP FROM DESPES "
        "WHERE DATAE BETWEEN '01.03.2019' AND '30.03.2019' AND VADEM > 0 ORDER BY PKEMP)"));
    t.execute(QStringLiteral("UPDATE DESPES SET ENVIOU_TCE = 'S' WHERE DATAE = '31.03.2019'"));
    t.commit();
    // The run's own statement, tried and undone: it must have rows to mark.
    db::Transaction probe = c.begin();
    const auto marked = probe.execute(sqlexportacao::empenhosNaoEnviados(sqlDate(QDate(2019, 3, 31))));
    probe.rollback();
    ASSERT_GT(marked, 0) << "no commitment on the month's last day for the run to mark";
}

// Another workstation holding the month's last-day commitments: a monthly run's marks wait there.
const QString kHoldLastDay =
    QStringLiteral("UPDATE DESPES SET ENVIOU_TCE = ENVIOU_TCE WHERE DATAE = '31.03.2019'");

// Waits until the process `ws` runs a statement, on another attachment than `watcher`'s, whose text
// holds every one of `words` and which is still running (waiting on a held row). False when the
// process ended first.
bool waitsOn(db::Connection& watcher, Workstation& ws, const QStringList& words) {
    QString filter;
    for (const QString& w : words) filter += QStringLiteral(" AND S.MON$SQL_TEXT CONTAINING '%1'").arg(w);
    QElapsedTimer clock;
    clock.start();
    while (ws.running() && clock.elapsed() < kTimeoutMs) {
        bool waiting = false;
        db::Transaction look = watcher.begin({.readOnly = true});
        {
            db::Cursor q = look.query(
                QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS S WHERE S.MON$ATTACHMENT_ID <> "
                               "CURRENT_CONNECTION AND S.MON$STATE = 1") +
                filter);
            waiting = q.next() && q[0].toInt() > 0;
        }
        look.commit();
        if (waiting) return true;
        QThread::msleep(50);
    }
    return false;
}

const QStringList kChamberMarch = {QStringLiteral("--month"),  QStringLiteral("03"),
                                   QStringLiteral("--entity"), QStringLiteral("2"),
                                   QStringLiteral("--files"),  QStringLiteral("12")};

TEST_F(ServerExportTest, AServerThatStopsInTheMiddleOfARunLeavesNoFileAndNoHalfOfTheMarks) {
    PrivateServer server(work.file(QStringLiteral("servidor")));
    ASSERT_FALSE(server.port().isEmpty());
    Workstation ws(work.file(QStringLiteral("estacao")), installation(), server.port(),
                   {QStringLiteral("Tempo_Espera_Registro=900")});
    {
        db::Connection c = connect(server.port());
        prepareLastDay(c);
        if (HasFatalFailure()) return;
    }

    // Another workstation holds the month's last-day commitments: the run's marks wait for them,
    // which is the point where the server is stopped, with the run's marks begun and not committed.
    auto holder = std::make_unique<db::Connection>(connect(server.port()));
    auto hold = std::make_unique<db::Transaction>(holder->begin());
    hold->execute(kHoldLastDay);

    ws.start(kChamberMarch);
    ASSERT_TRUE(waitsOn(*holder, ws, {QStringLiteral("DESPES"), QStringLiteral("ENVIOU_TCE")}))
        << "the run never reached its marks:\n"
        << (ws.running() ? QString() : (ws.wait(), ws.report())).toStdString();

    ASSERT_TRUE(server.kill());
    const int code = ws.wait();
    hold.reset();  // the holder's connection is gone with the server: released quietly
    holder.reset();

    EXPECT_EQ(code, 3) << ws.report().toStdString();
    EXPECT_FALSE(ws.output().contains(QStringLiteral("Arquivos Gerados Com Sucesso")))
        << ws.report().toStdString();
    // No file under its court name: what a failed run leaves must not look deliverable.
    EXPECT_FALSE(QFile::exists(ws.outDir() + QStringLiteral("/101001032019Empenhos.txt")))
        << "a run that failed left a file under its court name";

    ASSERT_TRUE(server.start());
    db::Connection c = connect(server.port());
    const Marks after = readMarks(c);
    // The server went down before the marks were committed: none of them may be there.
    EXPECT_EQ(after.trava, QDate(2019, 1, 31));
    EXPECT_EQ(after.empenhosNaoEnviados, 0);
}

// ---------------------------------------------------------------- rows held by another workstation

// The first column of the first row, as text.
QString value(db::Connection& c, const QString& sql) {
    db::Transaction t = c.begin({.readOnly = true});
    QString text;
    {
        db::Cursor q = t.query(sql);
        if (q.next()) text = q[0].toString();
    }
    t.commit();
    return text;
}

// A command that writes, and a row another workstation holds where it writes.
struct HeldRowCase {
    const char* name;
    QStringList command;    // its name first
    QStringList setup;      // committed before the run
    QString hold;           // the other workstation's change, left uncommitted during the run
    QStringList words;      // the message names what is held
    QString snapshot;       // what the command would change: the same after a refused run
    QStringList waitWords;  // the text of the command's statement that waits on the held row
};

void PrintTo(const HeldRowCase& k, std::ostream* os) {
    *os << k.name;
}

std::vector<HeldRowCase> heldRowCases() {
    const QString lastDayMarks = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM DESPES WHERE DATAE = '31.03.2019' AND ENVIOU_TCE = 'N') || '/' || "
        "COALESCE((SELECT CAST(TRAVA AS VARCHAR(12)) FROM TABEMPRESA WHERE EMPRESA = 2), '-') FROM "
        "RDB$DATABASE");
    const QStringList lastDaySetup = {
        QStringLiteral("UPDATE TABEMPRESA SET TRAVA = '31.01.2019' WHERE EMPRESA = 2"),
        QStringLiteral(
            "UPDATE DESPES SET DATAE = '31.03.2019' WHERE PKEMP IN (SELECT FIRST 2 PKEMP FROM "
            "DESPES WHERE DATAE BETWEEN '01.03.2019' AND '30.03.2019' AND VADEM > 0 ORDER BY PKEMP)"),
        QStringLiteral("UPDATE DESPES SET ENVIOU_TCE = 'S' WHERE DATAE = '31.03.2019'")};
    return {
        // The entity's row, edited on another workstation: the run stops before its first file.
        {"ExportEntityRow",
         QStringList{QStringLiteral("export")} + kChamberMarch,
         lastDaySetup,
         QStringLiteral("UPDATE TABEMPRESA SET TRAVA = TRAVA WHERE EMPRESA = 2"),
         {QStringLiteral("Registro em uso por outra estação"), QStringLiteral("entidade 2")},
         lastDayMarks,
         {QStringLiteral("TABEMPRESA"), QStringLiteral("WITH LOCK")}},
        // The last day's commitments: the run has written its file and waits at its marks.
        {"ExportMarks",
         QStringList{QStringLiteral("export")} + kChamberMarch,
         lastDaySetup,
         kHoldLastDay,
         {QStringLiteral("Registro em uso por outra estação"), QStringLiteral("31/03/2019")},
         lastDayMarks,
         {QStringLiteral("DESPES"), QStringLiteral("ENVIOU_TCE")}},
        {"Unlock",
         {QStringLiteral("unlock"), QStringLiteral("--days-ago"), QStringLiteral("0")},
         {QStringLiteral("UPDATE DESPES SET DATAE = CURRENT_DATE, ENVIOU_TCE = 'S' WHERE PKEMP IN (SELECT "
                         "FIRST 3 PKEMP FROM DESPES WHERE VADEM > 0 ORDER BY PKEMP)"),
          QStringLiteral("UPDATE DESSUB SET DATAE = CURRENT_DATE, ENVIOU_TCE = 'S' ROWS 3")},
         QStringLiteral("UPDATE DESSUB SET ENVIOU_TCE = ENVIOU_TCE WHERE DATAE = CURRENT_DATE"),
         {QStringLiteral("Registro em uso por outra estação"),
          QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))},
         QStringLiteral(
             "SELECT (SELECT COUNT(*) FROM DESPES WHERE DATAE = CURRENT_DATE AND ENVIOU_TCE = 'S') "
             "|| '/' || (SELECT COUNT(*) FROM DESSUB WHERE DATAE = CURRENT_DATE AND ENVIOU_TCE = "
             "'S') FROM RDB$DATABASE"),
         {QStringLiteral("DESSUB"), QStringLiteral("ENVIOU_TCE")}},
        {"ClassifyCategories",
         {QStringLiteral("classify-categories")},
         {QStringLiteral("UPDATE TABCATEC SET COD_TCE = NULL")},
         QStringLiteral("UPDATE TABCATEC SET NOME = NOME"),
         {QStringLiteral("Registro em uso por outra estação"), QStringLiteral("categorias")},
         QStringLiteral("SELECT COUNT(*) FROM TABCATEC WHERE COD_TCE IS NOT NULL"),
         {QStringLiteral("UPDATE"), QStringLiteral("TABCATEC")}},
        {"ReplicateAuthoriser",
         {QStringLiteral("authorisers"), QStringLiteral("--replicate"), QStringLiteral("--cpf"),
          QStringLiteral("52998224725"), QStringLiteral("--name"), QStringLiteral("MARIA DA SILVA"),
          QStringLiteral("--from"), QStringLiteral("01/01/2019"), QStringLiteral("--to"),
          QStringLiteral("31/12/2019")},
         {},
         QStringLiteral("INSERT INTO TCEPB_ORDENADOR (CODIGO, NOME, UNIDADE) VALUES ('52998224725', 'OUTRA "
                        "ESTACAO', (SELECT MAX(EMPRESA) FROM TABEMPRESA))"),
         {QStringLiteral("Registro em uso por outra estação"), QStringLiteral("ordenadores")},
         QStringLiteral("SELECT COUNT(*) FROM TCEPB_ORDENADOR WHERE CODIGO = '52998224725'"),
         {QStringLiteral("TCEPB_ORDENADOR")}},
    };
}

// The temporary files a run leaves in its folder (".NAME.PID.N.tmp").
QStringList temporaries(const Workstation& ws) {
    return ws.outFiles().filter(QRegularExpression(QStringLiteral("^\\..*\\.tmp$")));
}

class HeldRowTest : public ServerExportTest, public ::testing::WithParamInterface<HeldRowCase> {
  protected:
    // Another workstation holds the case's row (uncommitted) and the command starts against it,
    // waiting at most `waitSeconds` on a held row. False when the private server is missing.
    bool holdAndStart(int waitSeconds) {
        const HeldRowCase& k = GetParam();
        const QString port = fixturePort();
        if (port.isEmpty()) return false;
        ws = std::make_unique<Workstation>(
            work.file(QStringLiteral("estacao")), installation(), port,
            QStringList{QStringLiteral("Tempo_Espera_Registro=%1").arg(waitSeconds)});
        c = connect(port);
        {
            db::Transaction t = c.begin();
            for (const QString& sql : k.setup) t.execute(sql);
            t.commit();
        }
        before = value(c, k.snapshot);
        hold = std::make_unique<db::Transaction>(c.begin());
        hold->execute(k.hold);
        ws->startCommand(k.command);
        return true;
    }
    // The refused or cancelled command left the database, the delivery folder and its temporary
    // files as they were.
    void expectNothingWritten(const char* what) {
        EXPECT_EQ(value(c, GetParam().snapshot), before) << what;
        EXPECT_FALSE(QFile::exists(ws->outDir() + QStringLiteral("/101001032019Empenhos.txt")));
        EXPECT_TRUE(temporaries(*ws).isEmpty()) << temporaries(*ws).join(u' ').toStdString();
    }

    std::unique_ptr<Workstation> ws;
    db::Connection c;
    QString before;                         // the case's snapshot before the command
    std::unique_ptr<db::Transaction> hold;  // the other workstation's change, given up after the command
};

// With a short wait set in ZELT.INI, the command gives up on the held row: exit 3, what is held in
// Portuguese, nothing written, no temporary file left.
TEST_P(HeldRowTest, EndsAfterTheLockTimeoutWithWhatIsHeld) {
    const HeldRowCase& k = GetParam();
    ASSERT_TRUE(holdAndStart(2));
    const int code = ws->wait();
    hold.reset();  // the other workstation gives up its change

    EXPECT_EQ(code, 3) << ws->report().toStdString();
    for (const QString& w : k.words)
        EXPECT_TRUE(ws->output().contains(w)) << w.toStdString() << "\n" << ws->report().toStdString();
    EXPECT_FALSE(ws->output().contains(QStringLiteral("deadlock"), Qt::CaseInsensitive))
        << ws->report().toStdString();
    EXPECT_FALSE(ws->output().contains(QStringLiteral("time-out"), Qt::CaseInsensitive))
        << ws->report().toStdString();
    expectNothingWritten("the refused command wrote in the database");
}

// With a long wait, Ctrl-C (or SIGTERM) ends the wait at once: the statement is cancelled, exit 4,
// nothing written, no temporary file left.
TEST_P(HeldRowTest, AStopRequestEndsTheWait) {
    const HeldRowCase& k = GetParam();
    ASSERT_TRUE(holdAndStart(900));
    ASSERT_TRUE(waitsOn(c, *ws, k.waitWords))
        << "the command never waited on the held row:\n"
        << (ws->running() ? QString() : (ws->wait(), ws->report())).toStdString();
    // SIGINT for the exports, SIGTERM for the tools: either is a stop request.
    ::kill(static_cast<pid_t>(ws->pid()), k.command.first() == QLatin1String("export") ? SIGINT : SIGTERM);
    const int code = ws->wait();  // a hang fails here, after the generous bound
    hold.reset();

    EXPECT_EQ(code, 4) << ws->report().toStdString();
    EXPECT_TRUE(ws->output().contains(QStringLiteral("Operação Cancelada pelo Usuário!")))
        << ws->report().toStdString();
    expectNothingWritten("the cancelled command wrote in the database");
}

INSTANTIATE_TEST_SUITE_P(Commands, HeldRowTest, ::testing::ValuesIn(heldRowCases()),
                         [](const ::testing::TestParamInfo<HeldRowCase>& info) {
                             return std::string(info.param.name);
                         });

// Two runs of the chamber's March at once: the first holds the entity from its start to its marks
// (here it waits at its marks on a row a third workstation holds); the second, an export or a check,
// is told that another export of the entity is running, writes nothing and changes nothing, and the
// first goes on to its end once the row is free.
TEST_F(ServerExportTest, ASecondRunOfTheSameEntityAndPeriodIsToldTheFirstIsRunning) {
    const QString port = fixturePort();
    ASSERT_FALSE(port.isEmpty());
    db::Connection c = connect(port);
    prepareLastDay(c);
    if (HasFatalFailure()) return;
    Workstation first(work.file(QStringLiteral("primeira")), installation(), port,
                      {QStringLiteral("Tempo_Espera_Registro=900")});
    auto hold = std::make_unique<db::Transaction>(c.begin());
    hold->execute(kHoldLastDay);
    first.start(kChamberMarch);
    ASSERT_TRUE(waitsOn(c, first, {QStringLiteral("DESPES"), QStringLiteral("ENVIOU_TCE")}))
        << (first.running() ? QString() : (first.wait(), first.report())).toStdString();

    for (const QStringList& extra : {QStringList{}, QStringList{QStringLiteral("--check")}}) {
        SCOPED_TRACE(extra.isEmpty() ? "export" : "check");
        Workstation second(work.file(QStringLiteral("segunda") + extra.join(QString())), installation(), port,
                           {QStringLiteral("Tempo_Espera_Registro=2")});
        EXPECT_EQ(second.run(kChamberMarch + extra), 3) << second.report().toStdString();
        EXPECT_TRUE(second.output().contains(
            QStringLiteral("outra exportação ou verificação da entidade 2 está em andamento")))
            << second.report().toStdString();
        EXPECT_FALSE(second.output().contains(QStringLiteral("deadlock"), Qt::CaseInsensitive));
        EXPECT_TRUE(second.outFiles().filter(QStringLiteral("Empenhos")).isEmpty())
            << second.outFiles().join(u' ').toStdString();
    }
    // Nothing of either run is in the database yet.
    EXPECT_EQ(readMarks(c).trava, QDate(2019, 1, 31));

    hold.reset();
    EXPECT_EQ(first.wait(), 0) << first.report().toStdString();
    EXPECT_EQ(readMarks(c).trava, QDate(2019, 3, 31));
    EXPECT_TRUE(QFile::exists(first.outDir() + QStringLiteral("/101001032019Empenhos.txt")));
}

// What a run killed on its way leaves in the delivery folder (hidden ".NAME.PID.N.tmp" files) is
// removed by the next run; the temporary file of a program still running stays, as does every
// other file.
TEST_F(ServerExportTest, ARunRemovesTheTemporaryFilesOfARunThatIsGone) {
    const QString port = fixturePort();
    ASSERT_FALSE(port.isEmpty());
    Workstation ws(work.file(QStringLiteral("estacao")), installation(), port);
    QDir().mkpath(ws.outDir());
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    ASSERT_TRUE(gone.waitForStarted(kTimeoutMs));
    const qint64 deadPid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished(kTimeoutMs));
    const QString stale1 = QStringLiteral(".101001032019Empenhos.txt.%1.0.tmp").arg(deadPid);
    const QString stale2 = QStringLiteral(".101001032019Liquidacao.txt.%1.3.tmp").arg(deadPid);
    const QString live = QStringLiteral(".101001032019Empenhos.txt.%1.0.tmp").arg(::getpid());
    const QString other = QStringLiteral(".anotacoes.tmp");
    for (const QString& name : {stale1, stale2, live, other}) {
        QFile f(ws.outDir() + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("meio arquivo");
    }

    EXPECT_EQ(ws.run(kChamberMarch), 0) << ws.report().toStdString();
    const QStringList files = ws.outFiles();
    EXPECT_FALSE(files.contains(stale1)) << files.join(u' ').toStdString();
    EXPECT_FALSE(files.contains(stale2)) << files.join(u' ').toStdString();
    EXPECT_TRUE(files.contains(live)) << files.join(u' ').toStdString();
    EXPECT_TRUE(files.contains(other)) << files.join(u' ').toStdString();
    EXPECT_TRUE(files.contains(QStringLiteral("101001032019Empenhos.txt")));
}

// A database its administrator shut down: the user is told so, not only that it did not open.
TEST_F(ServerExportTest, ADatabaseShutDownByItsAdministratorIsNamedAsSuch) {
    const QString port = fixturePort();
    ASSERT_FALSE(port.isEmpty());
    const DbCredentials who = credentials();
    QProcess gfix;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), who.user);
    env.insert(QStringLiteral("ISC_PASSWORD"), who.password);  // never on a command line
    gfix.setProcessEnvironment(env);
    gfix.setProcessChannelMode(QProcess::MergedChannels);
    gfix.start(QStringLiteral("gfix"),
               {QStringLiteral("-shut"), QStringLiteral("full"), QStringLiteral("-force"),
                QStringLiteral("0"), accountingDatabase(port)});
    ASSERT_TRUE(gfix.waitForFinished(kTimeoutMs));
    ASSERT_EQ(gfix.exitCode(), 0) << gfix.readAll().toStdString();

    Workstation ws(work.file(QStringLiteral("estacao")), installation(), port);
    EXPECT_EQ(ws.run(kChamberMarch), 3) << ws.report().toStdString();
    EXPECT_TRUE(ws.output().contains(QStringLiteral("desligada (shutdown) pelo administrador")))
        << ws.report().toStdString();
    EXPECT_FALSE(ws.output().contains(who.password)) << "the password was shown";
}

}  // namespace
