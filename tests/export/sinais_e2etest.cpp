// Termination requests to the real tcepb-cli: the first Ctrl-C or SIGTERM asks the run to stop
// ("Cancelar") and the program goes on to a clean end; a second one ends it at once, wherever it
// is. The child is held in the read of its ZELT.INI, a FIFO this test writes to, so that it stays
// in the same place for as long as the test wants: only a signal can end it there.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <cerrno>
#include <csignal>
#include <vector>

#include "support/testsupport.h"

namespace {

constexpr int kSinalTimeoutMs = 60000;  // a child still there after this has hung: the test fails

// The write end of the FIFO, closed on every way out.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// Opens the FIFO for writing once the child has opened it for reading: the child is then past its
// start (the signals already go to the program's own handling) and blocked reading its
// configuration. -1 when the child never gets there or ends first.
int openWhenRead(const QString& fifo, QProcess& child) {
    const QDeadlineTimer deadline(kSinalTimeoutMs);
    while (!deadline.hasExpired() && child.state() == QProcess::Running) {
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) return fd;
        if (errno != ENXIO) return -1;
        child.waitForFinished(10);
    }
    return -1;
}

struct Case {
    const char* name;
    std::vector<int> requests;  // in order
    int exitCode;               // with the configuration left empty after the signals
};

TEST(Sinais, ASecondRequestEndsTheProgramAtOnce) {
    const std::vector<Case> cases{
        // One request: the program goes on and ends as it would (an empty ZELT.INI: exit 3).
        {"one Ctrl-C", {SIGINT}, 3},
        {"one SIGTERM", {SIGTERM}, 3},
        // A second one ends it where it is, with the code of the second signal.
        {"Ctrl-C twice", {SIGINT, SIGINT}, 128 + SIGINT},
        {"SIGTERM twice", {SIGTERM, SIGTERM}, 128 + SIGTERM},
        {"Ctrl-C then SIGTERM", {SIGINT, SIGTERM}, 128 + SIGTERM},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        tcepb::test::TempDir work;
        const QString fifo = work.file(QStringLiteral("ZELT.INI"));
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QProcess child;
        child.start(QStringLiteral(TCEPB_CLI),
                    {QStringLiteral("export"), QStringLiteral("--config"), fifo, QStringLiteral("--month"),
                     QStringLiteral("03"), QStringLiteral("--entity"), QStringLiteral("1"),
                     QStringLiteral("--out"), work.file(QStringLiteral("saida")), QStringLiteral("--log"),
                     work.file(QStringLiteral("LOG_ERROS.XML"))});
        ASSERT_TRUE(child.waitForStarted(kSinalTimeoutMs));
        struct Reap {
            QProcess& p;
            ~Reap() {
                if (p.state() != QProcess::NotRunning) {
                    p.kill();
                    p.waitForFinished(kSinalTimeoutMs);
                }
            }
        } reap{child};
        Fd writer{openWhenRead(fifo, child)};
        ASSERT_GE(writer.fd, 0) << "the child never read its configuration: "
                                << child.readAllStandardError().toStdString();

        const qint64 pid = child.processId();
        for (const int signal : k.requests) {
            ASSERT_EQ(::kill(static_cast<pid_t>(pid), signal), 0);
            // Each request taken before the next (two of one kind would merge into one pending
            // signal) and before the configuration is let go.
            ASSERT_TRUE(tcepb::test::signalTaken(pid, signal, kSinalTimeoutMs))
                << "the signal was never taken";
        }
        if (k.requests.size() == 1) {
            // Still reading: the configuration ends empty, and the program goes on to say so.
            ::close(writer.fd);
            writer.fd = -1;
        }
        ASSERT_TRUE(child.waitForFinished(kSinalTimeoutMs)) << "the program did not end";
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), k.exitCode);
        const QString err = QString::fromUtf8(child.readAllStandardError());
        if (k.exitCode == 3)
            EXPECT_TRUE(err.contains(QStringLiteral("A chave \"Ano\" da seção [ZELT]"))) << err.toStdString();
        else
            EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    }
}

}  // namespace
