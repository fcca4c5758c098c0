// "tcepb-cli export" through a Firebird server, as the workstations of a town hall share one
// database: ZELT.INI names the server ("localhost/PORT") and the database folder as the server sees
// it. The server is a private one on a loopback port (tests/server/fbserver.sh); the CLI runs as a
// separate process from its own program folder, as on a workstation.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <memory>

#include "export/gerararquivo_sql.h"
#include "export/runparameters.h"
#include "session/connections.h"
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
    Workstation(const QString& folder, const QString& installation, const QString& port) : m_folder(folder) {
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
    }
    QString zeltIni() const { return m_folder + QStringLiteral("/ZELT.INI"); }
    QString outDir() const { return m_folder + QStringLiteral("/saida"); }

    // Starts "tcepb-cli export" with these arguments (the configuration and the output folder are
    // added); `environment` adds settings such as TCEPB_DB_PASSWORD.
    void start(const QStringList& arguments, const QStringList& environment = {}) {
        m_process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("TCEPB_ZELT_INI"));
        for (const QString& setting : environment)
            env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
        m_process->setProcessEnvironment(env);
        m_process->setWorkingDirectory(m_folder);
        m_process->start(m_folder + QStringLiteral("/tcepb-cli"),
                         QStringList{QStringLiteral("export"), QStringLiteral("--config"), zeltIni()} +
                             arguments + QStringList{QStringLiteral("--out"), outDir()});
        if (!m_process->waitForStarted(kTimeoutMs)) ADD_FAILURE() << "tcepb-cli did not start";
    }
    bool running() const { return m_process && m_process->state() != QProcess::NotRunning; }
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

TEST_F(ServerExportTest, AServerThatStopsInTheMiddleOfARunLeavesNoFileAndNoHalfOfTheMarks) {
    PrivateServer server(work.file(QStringLiteral("servidor")));
    ASSERT_FALSE(server.port().isEmpty());
    Workstation ws(work.file(QStringLiteral("estacao")), installation(), server.port());

    // Before the run: an old lock date, and two of March's commitments moved to its last day and
    // marked as sent, so that every mark the run writes shows.
    {
        db::Connection c = connect(server.port());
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

    // Another workstation holds the chamber's row: the run's marks wait for it, which is the point
    // where the server is stopped, with the run's marks begun and not committed.
    auto holder = std::make_unique<db::Connection>(connect(server.port()));
    auto hold = std::make_unique<db::Transaction>(holder->begin());
    hold->execute(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = TRAVA WHERE EMPRESA = 2"));

    ws.start({QStringLiteral("--month"), QStringLiteral("03"), QStringLiteral("--entity"),
              QStringLiteral("2"), QStringLiteral("--files"), QStringLiteral("12")});
    bool waiting = false;
    QElapsedTimer clock;
    clock.start();
    while (!waiting && ws.running() && clock.elapsed() < kTimeoutMs) {
        db::Transaction look = holder->begin({.readOnly = true});
        {
            db::Cursor q = look.query(QStringLiteral(
                "SELECT COUNT(*) FROM MON$STATEMENTS S WHERE S.MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                "AND S.MON$STATE = 1 AND S.MON$SQL_TEXT CONTAINING 'TABEMPRESA' "
                "AND S.MON$SQL_TEXT CONTAINING 'TRAVA'"));
            waiting = q.next() && q[0].toInt() > 0;
        }
        look.commit();
        if (!waiting) QThread::msleep(50);
    }
    ASSERT_TRUE(waiting) << "the run never reached the entity's lock date:\n"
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

}  // namespace
