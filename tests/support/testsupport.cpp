#include "support/testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace tcepb::test {

QString sourceDir() { return QStringLiteral(TCEPB_SOURCE_DIR); }

QString sharedTestData() {
    const QFileInfo info(QStringLiteral(TCEPB_SHARED_TESTDATA));
    return info.isDir() ? info.canonicalFilePath() : QString();
}

TempDir::TempDir() : m_dir(QDir::tempPath() + QStringLiteral("/tcepb-test-XXXXXX")) {
    if (!m_dir.isValid()) throw std::runtime_error("cannot create a temporary folder");
}

}  // namespace tcepb::test
