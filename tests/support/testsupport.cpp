#include "support/testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace tcepb::test {

QString sourceDir() {
    return QStringLiteral(TCEPB_SOURCE_DIR);
}

QString sharedTestData() {
    const QFileInfo info(QStringLiteral(TCEPB_SHARED_TESTDATA));
    return info.isDir() ? info.canonicalFilePath() : QString();
}

QString processTempDir() {
    const QString dir = qEnvironmentVariable("TCEPB_TEST_PROCESS_DIR");
    return dir.isEmpty() ? QDir::tempPath() : dir;
}

TempDir::TempDir(const QString& parent)
    : m_dir((parent.isEmpty() ? QDir::tempPath() : parent) + QStringLiteral("/tcepb-test-XXXXXX")) {
    if (!m_dir.isValid()) throw std::runtime_error("cannot create a temporary folder");
}

}  // namespace tcepb::test
