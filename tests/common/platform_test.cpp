#include "common/platform.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "support/testsupport.h"

namespace tcepb {
namespace {

void writeText(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(Platform, CopyNeverOverwrites) {
    test::TempDir dir;
    const QString from = dir.file(QStringLiteral("from.ini"));
    const QString to = dir.file(QStringLiteral("to.ini"));
    writeText(from, "new");
    EXPECT_TRUE(platform::copyFileNoOverwrite(from, to));
    EXPECT_EQ(readText(to), "new");
    writeText(from, "newer");
    EXPECT_FALSE(platform::copyFileNoOverwrite(from, to));
    EXPECT_EQ(readText(to), "new");
    EXPECT_FALSE(
        platform::copyFileNoOverwrite(dir.file(QStringLiteral("missing")), dir.file(QStringLiteral("x"))));
}

TEST(Platform, CreateFolder) {
    test::TempDir dir;
    const QString nested = dir.file(QStringLiteral("a/b/c/"));
    EXPECT_TRUE(platform::createFolder(nested));
    EXPECT_TRUE(QFileInfo(nested).isDir());
    EXPECT_TRUE(platform::createFolder(nested)) << "an existing folder is fine";

    writeText(dir.file(QStringLiteral("file")), "x");
    EXPECT_FALSE(platform::createFolder(dir.file(QStringLiteral("file/sub"))));

    // A relative path would land in the current folder: refused, nothing created there.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    EXPECT_FALSE(platform::createFolder(QStringLiteral("rel/x")));
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("rel"))));
    QDir::setCurrent(previous);
}

TEST(Platform, ProgramFolderHoldsTheRunningProgram) {
    const QString folder = platform::programFolder();
    ASSERT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(QDir(folder).exists(QStringLiteral("common_unit_tests")) ||
                QDir(folder).exists(QStringLiteral("common_unit_tests.exe")));
}

}  // namespace
}  // namespace tcepb
