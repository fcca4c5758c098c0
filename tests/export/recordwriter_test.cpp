// The court file on disk: Windows-1252 bytes, CR LF after every record, nothing under the court's
// name until the file is complete.
#include "export/recordwriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "export/exporterror.h"
#include "support/testsupport.h"

using namespace tcepb;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList entries(const test::TempDir& dir) {
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST(RecordWriterTest, WritesWindows1252RecordsEachEndedByCrLf) {
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("201001012019Teste.txt"));
    {
        RecordWriter w(path);
        w.write(QStringLiteral("Ação Ñ€"));
        w.write(QStringLiteral("a\r\nb\nc"));          // a stray line break never splits a record
        w.write(QStringLiteral("x\u4E2D\U0001F600"));  // outside the code page: one "?" per character
        EXPECT_FALSE(QFile::exists(path)) << "the file took the court's name before it was complete";
        w.commit();
        EXPECT_EQ(w.recordCount(), 3);
    }
    EXPECT_EQ(readAll(path), QByteArray("A\xE7\xE3o \xD1\x80\r\n"
                                        "a  b c\r\n"
                                        "x??\r\n"));
    EXPECT_EQ(entries(dir), QStringList{QStringLiteral("201001012019Teste.txt")});
}

TEST(RecordWriterTest, AFileWithoutRecordsHasZeroBytes) {
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("Vazio.txt"));
    RecordWriter w(path);
    w.commit();
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST(RecordWriterTest, AnUnfinishedFileLeavesNothingAndAnOlderFileOfThatNameIsGone) {
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("Empenhos.txt"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("file of an earlier run\r\n");
    }
    {
        RecordWriter w(path);
        w.write(QStringLiteral("first record"));
        w.write(QStringLiteral("second record"));
        // the run fails here: no commit
    }
    EXPECT_TRUE(entries(dir).isEmpty()) << entries(dir).join(QLatin1Char(' ')).toStdString();
}

TEST(RecordWriterTest, AFolderThatDoesNotExistIsReported) {
    test::TempDir dir;
    try {
        RecordWriter w(dir.file(QStringLiteral("nao-existe/Empenhos.txt")));
        FAIL() << "a file was opened in a missing folder";
    } catch (const ExportError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível criar o arquivo "))) << e.what();
    }
}

}  // namespace
