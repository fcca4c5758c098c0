#pragma once
// Helpers shared by the tests: temporary folders, the project's and the shared test data.
#include <QString>
#include <QTemporaryDir>

namespace tcepb::test {

// Text written in the tests' sources (UTF-8).
inline QString u8(const char* s) {
    return QString::fromUtf8(s);
}
// The repository's root folder.
QString sourceDir();
// ../shared/testdata beside the repository; empty when that folder is not there.
QString sharedTestData();
// The test process's own temporary folder, removed when the process ends: the place for what a
// process builds once for several tests (the demo installation, the template databases). Each
// test runs with TMPDIR set to a folder of its own inside it, removed when the test ends.
QString processTempDir();
// A fresh temporary folder (in the test's temporary folder unless told) removed when the object goes.
class TempDir {
  public:
    explicit TempDir(const QString& parent = {});
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

  private:
    QTemporaryDir m_dir;
};
// True once the signal sent to process `pid` has been taken by it (no longer pending), or the
// process is gone; false when it is still pending after `timeoutMs`. Linux only (/proc).
bool signalTaken(qint64 pid, int signal, int timeoutMs);

}  // namespace tcepb::test
