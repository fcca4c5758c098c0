#pragma once
// Helpers shared by the tests: temporary folders, the project's and the shared test data.
#include <QString>
#include <QTemporaryDir>

namespace tcepb::test {

// The repository's root folder.
QString sourceDir();
// ../shared/testdata beside the repository; empty when that folder is not there.
QString sharedTestData();
// A fresh temporary folder removed when the object goes.
class TempDir {
public:
    TempDir();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

}  // namespace tcepb::test
