// "tcepb-cli export" (and the desktop program's start) under hostile conditions: a full disk, a
// signal in the middle of a run, a closed output, arguments the run must refuse, databases that do
// not open. The promise checked in each case: a file reported as written is complete, a failure
// is reported as one (exit code and reason), and the marks of the run (the entity's lock, the
// January reset, the saved parameters) are written only for a run that completed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>

#include "session/connections.h"
#include "session/db/connection.h"
#include "session/db/statement.h"
#include "session/db/transaction.h"
#include "support/demo_copia.h"
#include "support/mount.h"

extern char** environ;

using namespace tcepb;

namespace {

constexpr int kTimeoutMs = 120000;  // a child that takes longer has hung: the test fails

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray readFd(int fd) {
    QByteArray out;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.append(buffer, n);
    }
    return out;
}

// A child process with its standard output and error in the given descriptors.
pid_t spawn(const QString& program, const QStringList& args, int outFd, int errFd,
            const QStringList& extraEnv = {}) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
    std::vector<QByteArray> argBytes{QFile::encodeName(program)};
    for (const QString& a : args) argBytes.push_back(a.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& a : argBytes) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> envBytes;
    for (char** e = environ; *e; ++e) envBytes.emplace_back(*e);
    for (const QString& e : extraEnv) envBytes.push_back(e.toUtf8());
    std::vector<char*> envp;
    for (QByteArray& e : envBytes) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// The exit code, or 128 + the signal that ended it; -1 when it did not end in time (killed).
int waitFor(pid_t pid) {
    QElapsedTimer clock;
    clock.start();
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (clock.elapsed() > kTimeoutMs) {
            ::kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        usleep(20000);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Where a child's main thread stands, read from /proc/PID/syscall (the number of the system call
// it is blocked in). Not every kernel lets a process read it.
enum class InSyscall { Reached, Never, Unreadable };

// Waits until the process's main thread is blocked in one of the system calls (this machine's
// numbers), the point at which the test acts.
InSyscall waitInSyscall(pid_t pid, std::initializer_list<long> calls) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kTimeoutMs) {
        QFile syscall(QStringLiteral("/proc/%1/syscall").arg(pid));
        if (!syscall.open(QIODevice::ReadOnly)) return InSyscall::Unreadable;
        const QByteArray text = syscall.readAll();
        if (text.isEmpty()) return InSyscall::Unreadable;
        bool ok = false;
        const long current = QString::fromLatin1(text).section(QLatin1Char(' '), 0, 0).toLong(&ok);
        for (const long call : calls)
            if (ok && current == call) return InSyscall::Reached;
        usleep(10000);
    }
    return InSyscall::Never;
}

struct Outcome {
    int code = -1;
    QString out;
    QString err;
};

bool isRoot() {
    return ::geteuid() == 0;
}

class FalhasTest : public ::testing::Test {
  protected:
    QString iniPath() const { return demo.zeltIni(); }
    QString database() const { return demo.caminhoBanco(); }
    QString outDir() const { return work.file(QStringLiteral("saida")); }
    QString chamberFile() const { return outDir() + QStringLiteral("/101001032019Empenhos.txt"); }

    QStringList exportArgs(const QStringList& extra) const {
        QStringList a{QStringLiteral("export"), QStringLiteral("--config"), iniPath(),
                      QStringLiteral("--log"), work.file(QStringLiteral("LOG_ERROS.XML"))};
        for (const QString& e : extra) a << QString(e).replace(QStringLiteral("@OUT"), outDir());
        return a;
    }

    // Runs the CLI to its end, its output collected through files.
    Outcome run(const QStringList& extra, const QString& program = QStringLiteral(TCEPB_CLI)) {
        const QString outFile = work.file(QStringLiteral("stdout.txt"));
        const QString errFile = work.file(QStringLiteral("stderr.txt"));
        const int out = ::open(QFile::encodeName(outFile).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(QFile::encodeName(errFile).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        Outcome o;
        const pid_t pid = spawn(program, exportArgs(extra), out, err);
        ::close(out);
        ::close(err);
        if (pid < 0) return o;
        o.code = waitFor(pid);
        o.out = QString::fromUtf8(readAll(outFile));
        o.err = QString::fromUtf8(readAll(errFile));
        return o;
    }

    // One value read from the installation's database once no child holds it.
    QString scalar(const QString& sql) {
        db::Connection c = db::Connection::open(sessionConnectOptions(database()));
        db::Transaction t = c.begin({.readOnly = true});
        QString value;
        {
            db::Cursor cur = t.query(sql);
            if (cur.next()) value = cur[0].toString().trimmed();
        }
        t.commit();
        return value;
    }
    QString trava(int entity) {
        return scalar(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = %1").arg(entity));
    }

    test::DemoCopia demo;  // the test's own, so that marks never leak between cases
    test::TempDir work;
};

// Arguments the run must refuse: exit 2 with the reason, and nothing changed in the database
// (no January reset, no lock), in TCEPBPARAM.INI or in the output folder.
TEST_F(FalhasTest, ArgumentsTheRunRefusesChangeNothing) {
    struct Case {
        const char* name;
        QStringList args;
        QString message;
    };
    const std::vector<Case> cases{
        {"unit not digits",
         {"--month", "01", "--entity", "2", "--unit", "ABC", "--out", "@OUT"},
         QStringLiteral("Unidade Gestora Inválida: \"ABC\".")},
        {"entity not a number",
         {"--month", "01", "--entity", "2;DROP", "--out", "@OUT"},
         QStringLiteral("Entidade Contábil Inválida: \"2;DROP\".")},
        {"day outside the exercise",
         {"--day", "05/03/2020", "--entity", "1", "--out", "@OUT"},
         QStringLiteral("A Data 05/03/2020 Não Pertence ao Exercício de 2019!")},
    };
    const QString resetBefore =
        scalar(QStringLiteral("SELECT COUNT(*) FROM DESDIS WHERE DT_INSERIR <> '01.01.2019'"));
    ASSERT_NE(resetBefore, QStringLiteral("0")) << "the demo should hold rows a January reset would change";
    const QString travaBefore = trava(2);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const Outcome o = run(k.args);
        EXPECT_EQ(o.code, 2) << o.err.toStdString();
        EXPECT_TRUE((o.out + o.err).contains(k.message)) << (o.out + o.err).toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DESDIS WHERE DT_INSERIR <> '01.01.2019'")),
                  resetBefore);
        EXPECT_EQ(trava(2), travaBefore);
        EXPECT_FALSE(readAll(demo.raiz() + QStringLiteral("/ARQ2019/TCEPBPARAM.INI")).contains("ABC"));
        EXPECT_TRUE(QDir(outDir()).entryList(QDir::Files).filter(QStringLiteral(".txt")).isEmpty());
    }
}

// A full disk at the last write: a file error with the system's reason, no file under the court's
// name (an older one survives), the line "Não Gerado", no mark.
TEST_F(FalhasTest, AFullDiskIsAFileErrorAndLeavesTheOlderFileAndNoMark) {
    if (!isRoot()) GTEST_SKIP() << "a small tmpfs needs root; the writer's own test covers the size limit";
    ASSERT_TRUE(QDir().mkpath(outDir()));
    MOUNT_OR_SKIP("tmpfs", QFile::encodeName(outDir()).constData(), "tmpfs", 0, "size=64k");
    const test::Unmount unmount{outDir()};
    {
        QFile old(chamberFile());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an earlier run\r\n");
        old.close();
        QFile filler(outDir() + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(1024, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    const QString travaBefore = trava(2);
    const Outcome o = run({"--month", "03", "--entity", "2", "--files", "12", "--out", "@OUT"});
    EXPECT_EQ(o.code, 3) << o.out.toStdString();
    EXPECT_TRUE(o.err.contains(QStringLiteral("Disco cheio"))) << o.err.toStdString();
    EXPECT_FALSE(o.out.contains(QStringLiteral("Com Sucesso")));
    EXPECT_TRUE(o.out.contains(QStringLiteral("101001032019Empenhos.txt  Não Gerado")))
        << o.out.toStdString();
    EXPECT_EQ(readAll(chamberFile()), QByteArray("an earlier run\r\n"));
    EXPECT_TRUE(
        QDir(outDir()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".tmp")).isEmpty());
    EXPECT_EQ(trava(2), travaBefore);
}

// Ctrl-C and SIGTERM mean "Cancelar", also once the database client is running: the run stops
// (the file being written is dropped), no mark is written, exit 4. The signal is sent while the child is held
// in its first write to the error stream (the status label of the first file), a pipe the test filled.
TEST_F(FalhasTest, CtrlCAndTermCancelTheRunWithoutMarks) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        int pipeFds[2];
        ASSERT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
        ::fcntl(pipeFds[1], F_SETPIPE_SZ, 4096);
        ::fcntl(pipeFds[1], F_SETFL, O_NONBLOCK);
        const QByteArray fill(4096, '.');
        while (::write(pipeFds[1], fill.constData(), fill.size()) > 0) {
        }
        ::fcntl(pipeFds[1], F_SETFL, 0);
        const int out = ::open("/dev/null", O_WRONLY);
        const QString travaBefore = trava(2);
        const pid_t pid =
            spawn(QStringLiteral(TCEPB_CLI),
                  exportArgs({"--month", "03", "--entity", "2", "--files", "12", "--out", "@OUT"}), out,
                  pipeFds[1]);
        ::close(out);
        ::close(pipeFds[1]);
        ASSERT_GT(pid, 0);
        // The child blocks on its first message (write(2)); wait until it is there.
        const InSyscall where = waitInSyscall(pid, {SYS_write});
        if (where != InSyscall::Reached) {
            ::kill(pid, SIGKILL);
            waitFor(pid);
            ::close(pipeFds[0]);
            if (where == InSyscall::Unreadable) GTEST_SKIP() << "/proc/PID/syscall cannot be read here";
            FAIL() << "the child never wrote its first message";
        }
        ::kill(pid, signal);
        const QByteArray err = readFd(pipeFds[0]);
        ::close(pipeFds[0]);
        EXPECT_EQ(waitFor(pid), 4) << err.mid(4096).toStdString();
        EXPECT_TRUE(QString::fromUtf8(err).contains(QStringLiteral("12. EMPENHOS...")));
        EXPECT_EQ(trava(2), travaBefore);
    }
}

// A closed standard output (| head -1) never changes what the run writes.
TEST_F(FalhasTest, AClosedOutputChangesNothingTheRunWrites) {
    int pipeFds[2];
    ASSERT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
    ::close(pipeFds[0]);  // nobody reads
    const int err = ::open("/dev/null", O_WRONLY);
    const pid_t pid = spawn(QStringLiteral(TCEPB_CLI),
                            exportArgs({"--month", "03", "--entity", "2", "--files", "12", "--out", "@OUT"}),
                            pipeFds[1], err);
    ::close(pipeFds[1]);
    ::close(err);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(waitFor(pid), 0);
    EXPECT_FALSE(readAll(chamberFile()).isEmpty());
    EXPECT_EQ(trava(2), QStringLiteral("2019-03-31"));
}

// Databases that do not open: each says what happened and names the path; only a missing file
// keeps the suite's own message.
TEST_F(FalhasTest, EachDatabaseFailureSaysWhatHappened) {
    const QStringList args{"--month", "03", "--entity", "2", "--files", "12", "--out", "@OUT"};
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString message;
    };
    std::unique_ptr<db::Connection> holder;
    const QString ini = iniPath();
    const QString fdb = database();
    const QByteArray iniText = readAll(ini);
    const QByteArray fdbBytes = readAll(fdb);
    auto writeFile = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    const std::vector<Case> cases{
        {"in use by another program",
         [&] { holder = std::make_unique<db::Connection>(db::Connection::open(sessionConnectOptions(fdb))); },
         QStringLiteral("está em uso por outro programa")},
        {"not a database", [&] { writeFile(fdb, QByteArray(64 * 1024, 'x')); },
         QStringLiteral("não é uma base de dados Firebird válida")},
        {"missing database", [&] { QFile::remove(fdb); },
         QStringLiteral("Base de Dados do sistema não encontrada !!!")},
        {"missing ZELT.INI", [&] { QFile::remove(ini); },
         QStringLiteral("Arquivo de configuração não encontrado: ") + ini},
        {"ZELT.INI without a year", [&] { writeFile(ini, QByteArray(iniText).replace("Ano=2019", "Ano=")); },
         QStringLiteral("A chave \"Ano\" da seção [ZELT] de ") + ini},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        k.arrange();
        const Outcome o = run(args);
        holder.reset();
        writeFile(ini, iniText);
        writeFile(fdb, fdbBytes);
        EXPECT_EQ(o.code, 3);
        EXPECT_TRUE(o.err.contains(k.message)) << o.err.toStdString();
        if (k.message != QStringLiteral("Base de Dados do sistema não encontrada !!!")) {
            EXPECT_FALSE(o.err.contains(QStringLiteral("não encontrada !!!"))) << o.err.toStdString();
        }
    }
}

// An installation whose program folder cannot be written still logs: in the user's own data
// folder, and beside the files of the run.
TEST_F(FalhasTest, AReadOnlyProgramFolderStillGivesALog) {
    if (!isRoot()) GTEST_SKIP() << "a read-only mount needs root";
    const QString bin = work.file(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TCEPB_CLI), bin + QStringLiteral("/tcepb-cli")));
    MOUNT_OR_SKIP(QFile::encodeName(bin).constData(), QFile::encodeName(bin).constData(), nullptr, MS_BIND,
                  nullptr);
    const test::Unmount unmount{bin};
    MOUNT_OR_SKIP(nullptr, QFile::encodeName(bin).constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                  nullptr);

    const QString data = work.file(QStringLiteral("dados"));
    QStringList args{QStringLiteral("export"),
                     QStringLiteral("--config"),
                     iniPath(),
                     QStringLiteral("--month"),
                     QStringLiteral("03"),
                     QStringLiteral("--entity"),
                     QStringLiteral("2"),
                     QStringLiteral("--files"),
                     QStringLiteral("12"),
                     QStringLiteral("--out"),
                     outDir()};
    const int out = ::open("/dev/null", O_WRONLY);
    const pid_t pid = spawn(bin + QStringLiteral("/tcepb-cli"), args.mid(0), out, out,
                            {QStringLiteral("XDG_DATA_HOME=") + data});
    ::close(out);
    ASSERT_GT(pid, 0);
    // exportArgs() adds --log; this run has none, so the program chooses.
    EXPECT_EQ(waitFor(pid), 0);
    EXPECT_FALSE(QFile::exists(bin + QStringLiteral("/LOG_ERROS.XML")));
    EXPECT_TRUE(QFile::exists(data + QStringLiteral("/tcepb-cli/LOG_ERROS.XML")));
    EXPECT_TRUE(QFile::exists(outDir() + QStringLiteral("/LOG_ERROS.XML")));
    EXPECT_FALSE(readAll(chamberFile()).isEmpty());
}

#ifdef TCEPB_GUI
// The desktop program ends on SIGTERM, also while its start-up message box waits for an answer.
TEST_F(FalhasTest, TheDesktopProgramEndsOnTermDuringItsStartupMessage) {
    const QString bin = work.file(QStringLiteral("gui"));
    ASSERT_TRUE(QDir().mkpath(bin));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TCEPB_GUI), bin + QStringLiteral("/tcepb")));
    QFile ini(bin + QStringLiteral("/ZELT.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[ZELT]\r\nAno=2019\r\nCaminho_Base_Dados=" +
              QFile::encodeName(work.file(QStringLiteral("nada/"))) + "\r\n");
    ini.close();
    const int out = ::open("/dev/null", O_WRONLY);
    const pid_t pid =
        spawn(bin + QStringLiteral("/tcepb"), {}, out, out, {QStringLiteral("QT_QPA_PLATFORM=offscreen")});
    ::close(out);
    ASSERT_GT(pid, 0);
    // Wait until its main thread waits in the message box's event loop (poll/ppoll).
#ifdef SYS_poll
    const InSyscall where = waitInSyscall(pid, {SYS_poll, SYS_ppoll});
#else
    const InSyscall where = waitInSyscall(pid, {SYS_ppoll});
#endif
    if (where != InSyscall::Reached) {
        ::kill(pid, SIGKILL);
        waitFor(pid);
        if (where == InSyscall::Unreadable) GTEST_SKIP() << "/proc/PID/syscall cannot be read here";
        FAIL() << "the program never waited for an answer";
    }
    ::kill(pid, SIGTERM);
    EXPECT_EQ(waitFor(pid), 128 + SIGTERM);
}
#endif

}  // namespace
