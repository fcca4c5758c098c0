// "tcepb-cli annex" under hostile conditions, as a separate program on a copy of the demo: a full
// disk, a read-only folder, Ctrl-C in the middle of a run, a period outside the exercise. The
// promise checked in each case: a PDF under an annex's name is complete (an older one stays when
// the new one cannot be written, no temporary file is left), and a failure is said in Portuguese,
// with the path, and reported by its exit code.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <csignal>
#include <cstdio>
#include <memory>

#include "support/childsignals.h"
#include "support/clidemo.h"
#include "support/mount.h"

using namespace tcepb;

namespace {

constexpr int kTimeoutMs = 300000;  // a child still there after this has hung: the test fails

class AnexosFalhas : public test::CliDemoTest {
  protected:
    // The command with the installation's configuration; the output folder is the test's.
    QStringList args(const QStringList& extra) const {
        return QStringList{QStringLiteral("annex"), QStringLiteral("--config"), zeltIni(),
                           QStringLiteral("--out"), outDir()} +
               extra;
    }
    // Runs the command to its end. Qt's own notice about a missing runtime folder is not the
    // command's: the child gets a runtime folder of its own.
    int cli(const QStringList& extra) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString runtime = work.file(QStringLiteral("runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TCEPB_CLI), args(extra));
        p.waitForFinished(kTimeoutMs);
        cliOut = QString::fromUtf8(p.readAllStandardOutput());
        cliErr = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    // The files in the output folder, hidden ones (temporary files) included.
    QStringList files() const { return QDir(outDir()).entryList(QDir::Files | QDir::Hidden); }
    QString annexOne() const { return outDir() + QStringLiteral("/ANEXO_I_00_032019.pdf"); }
    void writeOlderAnnex() const {
        QFile old(annexOne());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an earlier annex");
    }
    QString cliOut, cliErr;
};

// A full disk: the file error with the path and the system's reason, exit 3, the older PDF as it
// was, no temporary file.
TEST_F(AnexosFalhas, AFullDiskIsAFileErrorAndLeavesTheOlderPdf) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "a small tmpfs needs root; the atomic file's own test covers the limit";
    ASSERT_TRUE(QDir().mkpath(outDir()));
    MOUNT_OR_SKIP("tmpfs", QFile::encodeName(outDir()).constData(), "tmpfs", 0, "size=64k");
    const test::Unmount unmount{outDir()};
    writeOlderAnnex();
    {
        QFile filler(outDir() + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(1024, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    EXPECT_EQ(cli({QStringLiteral("--month"), QStringLiteral("03"), QStringLiteral("--consolidated")}), 3)
        << cliOut.toStdString();
    EXPECT_TRUE(cliErr.contains(QStringLiteral("Erro ao gravar o arquivo %1: Disco cheio").arg(annexOne())))
        << cliErr.toStdString();
    EXPECT_FALSE(cliOut.contains(QStringLiteral("página"))) << cliOut.toStdString();
    EXPECT_EQ(test::readBytes(annexOne()), QByteArray("an earlier annex"));
    EXPECT_EQ(files(), (QStringList{QStringLiteral("ANEXO_I_00_032019.pdf"), QStringLiteral("filler")}));
}

// A folder that cannot be written: one line, in Portuguese, with the path and the reason; none of
// the painter's own messages.
TEST_F(AnexosFalhas, AReadOnlyFolderIsSaidWithItsPath) {
    ASSERT_TRUE(QDir().mkpath(outDir()));
    QString reason = QStringLiteral("Permissão negada");
    std::unique_ptr<test::Unmount> unmount;
    if (::geteuid() == 0) {
        // Root writes through the permissions: a read-only file system instead.
        MOUNT_OR_SKIP("tmpfs", QFile::encodeName(outDir()).constData(), "tmpfs", MS_RDONLY, "size=64k");
        unmount.reset(new test::Unmount{outDir()});
        reason = QStringLiteral("Disco ou pasta somente para leitura");
    } else {
        ASSERT_TRUE(QFile::setPermissions(outDir(), QFile::ReadOwner | QFile::ExeOwner));
    }
    EXPECT_EQ(cli({QStringLiteral("--month"), QStringLiteral("03"), QStringLiteral("--consolidated")}), 3);
    EXPECT_EQ(cliErr, QStringLiteral("Não foi possível criar o arquivo %1: %2\n").arg(annexOne(), reason));
    EXPECT_TRUE(files().isEmpty()) << files().join(' ').toStdString();
    QFile::setPermissions(outDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Ctrl-C is "Cancelar": the command stops before its next annex, exit 4, and no PDF is left half
// written. The child is held in its first read of the configuration (a FIFO) until it has taken
// the request.
TEST_F(AnexosFalhas, CtrlCStopsTheRunWithNothingHalfWritten) {
    const QString fifo = QFileInfo(zeltIni()).dir().filePath(QStringLiteral("FIFO.INI"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QByteArray ini = test::readBytes(zeltIni());
    ASSERT_FALSE(ini.isEmpty());
    QProcess child;
    child.start(QStringLiteral(TCEPB_CLI),
                {QStringLiteral("annex"), QStringLiteral("--config"), fifo, QStringLiteral("--month"),
                 QStringLiteral("12"), QStringLiteral("--consolidated"), QStringLiteral("--out"), outDir()});
    ASSERT_TRUE(child.waitForStarted(kTimeoutMs));
    const tcepb::test::Reap reap{child, kTimeoutMs};
    const int fd = test::openWhenRead(fifo, child, kTimeoutMs);
    ASSERT_GE(fd, 0) << "the child never read its configuration: "
                     << child.readAllStandardError().toStdString();
    const qint64 pid = child.processId();
    ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGINT), 0);
    ASSERT_TRUE(test::signalTaken(pid, SIGINT, kTimeoutMs)) << "the signal was never taken";
    {
        // The configuration's later reads find a regular file in the FIFO's place; the first one
        // gets its bytes through the FIFO.
        const test::Fd writer{fd};
        const QString copy = fifo + QStringLiteral(".copia");
        ASSERT_TRUE(QFile::copy(zeltIni(), copy));
        ASSERT_EQ(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(fifo).constData()), 0);
        ASSERT_EQ(::write(fd, ini.constData(), static_cast<size_t>(ini.size())), ini.size());
    }
    ASSERT_TRUE(child.waitForFinished(kTimeoutMs)) << "the program did not end";
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 4);
    EXPECT_TRUE(QString::fromUtf8(child.readAllStandardError())
                    .contains(QStringLiteral("Operação Cancelada pelo Usuário!")));
    EXPECT_TRUE(files().isEmpty()) << files().join(' ').toStdString();
}

// A period outside the exercise would print the exercise's figures under another year's months:
// refused with the export's message for a day outside the year, exit 2, nothing written.
TEST_F(AnexosFalhas, APeriodOutsideTheExerciseIsRefused) {
    struct Case {
        const char* from;
        const char* to;
        const char* refused;  // the date the message names
    };
    for (const Case& k :
         {Case{"01/03/2018", "31/03/2018", "01/03/2018"}, Case{"01/03/2020", "31/03/2020", "01/03/2020"},
          Case{"01/01/0001", "31/12/9999", "01/01/0001"}, Case{"01/12/2019", "31/01/2020", "31/01/2020"},
          Case{"31/12/2018", "31/03/2019", "31/12/2018"}}) {
        SCOPED_TRACE(std::string(k.from) + " " + k.to);
        EXPECT_EQ(cli({QStringLiteral("--from"), QString::fromLatin1(k.from), QStringLiteral("--to"),
                       QString::fromLatin1(k.to), QStringLiteral("--consolidated")}),
                  2);
        EXPECT_EQ(cliErr, QStringLiteral("A Data %1 Não Pertence ao Exercício de 2019!\n")
                              .arg(QString::fromLatin1(k.refused)));
        EXPECT_TRUE(cliOut.isEmpty()) << cliOut.toStdString();
        EXPECT_FALSE(QFileInfo::exists(outDir()));
    }
}

}  // namespace
