// The main() of every test binary: GoogleTest's, with a private temporary folder for the process
// and a fresh one inside it for each test. TMPDIR points at the test's folder while it runs, so
// what the program and its child processes put in "the temporary folder" is the test's own: a
// test that looks there sees only what its run made, and nothing outlives the test, whatever
// ended it (a failed assertion, an exception). The process folder goes when the process ends.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "pcasp/makepcasp.h"
#include "session/tdm.h"

namespace {

class PrivateTempDirs : public ::testing::EmptyTestEventListener {
  public:
    explicit PrivateTempDirs(QString processDir) : m_processDir(std::move(processDir)) {}

    void OnTestStart(const ::testing::TestInfo&) override {
        const QString dir = m_processDir + QStringLiteral("/teste-%1").arg(++m_count);
        QDir().mkpath(dir);
        setTmpDir(dir);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        const QString dir = QDir::tempPath();
        setTmpDir(m_processDir);
        if (dir != m_processDir) QDir(dir).removeRecursively();
    }
    static void setTmpDir(const QString& dir) { ::setenv("TMPDIR", QFile::encodeName(dir).constData(), 1); }

  private:
    QString m_processDir;
    int m_count = 0;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The sessions the tests open create the program's accounting engine, as the program's do.
    tcepb::Tdm::defineFabricaPCASP(tcepb::makePcasp);
    // Under the machine's temporary folder, so that a process that is killed leaves its folder
    // where the system cleans up. Static: also removed when a test ends the process with exit().
    static const QTemporaryDir processDir(QDir::tempPath() + QStringLiteral("/tcepb-testes-XXXXXX"));
    if (!processDir.isValid()) {
        std::fprintf(stderr, "cannot create the tests' temporary folder in %s\n",
                     qPrintable(QDir::tempPath()));
        return 1;
    }
    PrivateTempDirs::setTmpDir(processDir.path());
    ::setenv("TCEPB_TEST_PROCESS_DIR", QFile::encodeName(processDir.path()).constData(), 1);
    ::testing::UnitTest::GetInstance()->listeners().Append(new PrivateTempDirs(processDir.path()));
    return RUN_ALL_TESTS();
}
