// The court file on disk: Windows-1252 bytes, CR LF after every record, nothing under the court's
// name until the file is complete.
#include "export/recordwriter.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <csignal>

#include "common/atomicfile.h"
#include "common/cp1252.h"
#include "export/exporterror.h"
#include "export/inspector.h"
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
        w.write(QStringLiteral("Ação Ñ €"));
        w.write(QStringLiteral("a\r\nb\nc"));          // a stray line break never splits a record
        w.write(QStringLiteral("x\u4E2D\U0001F600"));  // outside the code page: one "?" per character
        EXPECT_FALSE(QFile::exists(path)) << "the file took the court's name before it was complete";
        w.commit();
        EXPECT_EQ(w.recordCount(), 3);
    }
    EXPECT_EQ(readAll(path), QByteArray("A\xE7\xE3o \xD1 \x80\r\n"
                                        "a  b c\r\n"
                                        "x??\r\n"));
    EXPECT_EQ(entries(dir), QStringList{QStringLiteral("201001012019Teste.txt")});
}

// Whatever a database value holds, the court reads every byte as text: a control character is a
// blank, a character the code page lacks (its undefined positions included) and text stored in
// UTF-8 are "?", one byte per character so that no field moves.
TEST(RecordWriterTest, BytesTheCourtCannotReadBecomeABlankOrAQuestionMark) {
    const auto bytes = [](const char* b) { return cp1252::decode(QByteArray(b)); };
    const struct {
        const char* name;
        QString record;
        QByteArray written;
    } cases[] = {
        {"tab, form feed, vertical tab, escape, DEL",
         QStringLiteral("A\tB\fC\vD\x1B"
                        "E\x7F"
                        "F"),
         "A B C D E F"},
        {"NUL inside a name", QStringLiteral("ANA") + QChar(0) + QStringLiteral("MARIA"), "ANA MARIA"},
        {"the five undefined bytes", bytes("X\x81\x8D\x8F\x90\x9DY"), "X?????Y"},
        {"other C1 controls", QStringLiteral("X\u0080\u0085\u009FY"), "X???Y"},
        {"UTF-8 read as Windows-1252: two bytes", bytes("JOS\xC3\x89 \xD0\x9F"), "JOS?? ??"},
        {"UTF-8 read as Windows-1252: three bytes", bytes("\xE4\xB8\xAD-\xE2\x82\xAC"),
         "???"
         "-???"},
        {"letters of the code page stay", QStringLiteral("Ação Ñ € º"), "A\xE7\xE3o \xD1 \x80 \xBA"},
        // Side by side, these two read as one character written in UTF-8, which the court rejects.
        {"a pair that reads as UTF-8", QStringLiteral("Ñ€"), "??"},
        {"outside the code page", QStringLiteral("x\u4E2D\U0001F600"), "x??"},
    };
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("Teste.txt"));
    {
        RecordWriter w(path);
        for (const auto& c : cases) w.write(c.record);
        w.commit();
    }
    const QList<QByteArray> lines = readAll(path).split('\n');
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(std::size(cases)) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(lines[static_cast<qsizetype>(i)], cases[i].written + "\r") << cases[i].name;

    // No text of three characters gives bytes the inspector rejects, and none changes its width.
    const LayoutReference layout{nullptr,
                                 {RecordTable{{{QStringLiteral("Texto"), FieldKind::Literal, 3}}, {}}}};
    int defects = 0;
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            const char raw[] = {static_cast<char>(a), static_cast<char>(b), '\xA9'};
            const QByteArray line = cp1252::encodeText(cp1252::decode(raw, 3)) + "\r\n";
            const InspectedRecord r = inspectRecord(line, 1, layout);
            if (!r.defects.empty() && ++defects <= 5)
                ADD_FAILURE() << QByteArray(raw, 3).toHex().constData() << ": "
                              << r.defects.front().describe().toStdString();
        }
    }
    for (char32_t u = 1; u < 0x10000; ++u) {
        const QString text = QChar(static_cast<char16_t>(u)) + QStringLiteral("AB");
        const QByteArray line = cp1252::encodeText(text) + "\r\n";
        const InspectedRecord r = inspectRecord(line, 1, layout);
        if (!r.defects.empty() && ++defects <= 10)
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(u) << ": "
                          << r.defects.front().describe().toStdString();
    }
    EXPECT_EQ(defects, 0);

    // The database layer and the INI files keep every byte as it is: only the court's text changes.
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<char>(i);
    EXPECT_EQ(cp1252::encode(cp1252::decode(all)), all);
}

TEST(RecordWriterTest, AFileWithoutRecordsHasZeroBytes) {
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("Vazio.txt"));
    RecordWriter w(path);
    w.commit();
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST(RecordWriterTest, AnOlderFileIsReplacedOnlyByTheCompleteNewOne) {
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
        EXPECT_EQ(readAll(path), QByteArray("file of an earlier run\r\n"));
        // the run fails here: no commit
    }
    // The earlier file is intact and no temporary file is left behind.
    EXPECT_EQ(entries(dir), QStringList{QStringLiteral("Empenhos.txt")});
    EXPECT_EQ(readAll(path), QByteArray("file of an earlier run\r\n"));

    RecordWriter w(path);
    w.write(QStringLiteral("new"));
    w.commit();
    EXPECT_EQ(readAll(path), QByteArray("new\r\n"));
    EXPECT_EQ(entries(dir), QStringList{QStringLiteral("Empenhos.txt")});
}

// A write that the system refuses (here the file-size limit of the process, the same path as a
// full disk) is an error with the system's reason, never a short file under the court's name.
TEST(RecordWriterTest, AWriteTheSystemRefusesIsAnErrorWithItsReason) {
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("Pagamentos.txt"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("earlier\r\n");
    }
    for (const int records : {10, 5000}) {  // refused at the last write, and in the middle
        SCOPED_TRACE(records);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{100, 100};
            setrlimit(RLIMIT_FSIZE, &limit);
            int code = 1;
            try {
                RecordWriter w(path);
                for (int i = 0; i < records; ++i) w.write(QString(40, QLatin1Char('x')));
                w.commit();
            } catch (const ExportError& e) {
                code = e.message() == QStringLiteral(
                                          "Erro ao gravar o arquivo %1: Tamanho máximo de arquivo excedido")
                                          .arg(QDir::toNativeSeparators(path))
                           ? 0
                           : 2;
            }
            _exit(code);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported as written, 2: another message";
        EXPECT_EQ(readAll(path), QByteArray("earlier\r\n"));
        EXPECT_EQ(entries(dir), QStringList{QStringLiteral("Pagamentos.txt")});
    }
}

TEST(RecordWriterTest, SystemReasonsArePortuguese) {
    EXPECT_EQ(systemErrorReason(ENOSPC), QStringLiteral("Disco cheio"));
    EXPECT_EQ(systemErrorReason(EACCES), QStringLiteral("Permissão negada"));
    EXPECT_TRUE(systemErrorReason(EXDEV).contains(QString::number(EXDEV)));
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
