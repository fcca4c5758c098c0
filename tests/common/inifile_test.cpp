#include "common/inifile.h"

#include <gtest/gtest.h>

#include <QFile>

#include "common/boundedread.h"
#include "support/testsupport.h"

namespace tcepb {
namespace {

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

struct ReadCase {
    const char* name;
    QByteArray file;
    QString section;
    QString key;
    QString expected;  // "<default>" when the key must not be found
};

TEST(IniFile, ReadsValuesAsWindowsProgramsDo) {
    const ReadCase cases[] = {
        {"UNC path keeps its backslashes, blanks trimmed",
         "[ZELT]\r\nDiretorio_Servidor =  \\\\srv\\ZELT_8\\CLIENTE\\ \t\r\n", "ZELT", "Diretorio_Servidor",
         "\\\\srv\\ZELT_8\\CLIENTE\\"},
        {"section and key in any case", "[zelt]\nSERVIDOR=srv\n", "Zelt", "servidor", "srv"},
        {"LF line breaks", "[A]\nx=1\n[B]\nx=2\n", "B", "X", "2"},
        {"CRLF and no final line break", "[A]\r\nx=1\r\n[B]\r\nx=2", "b", "x", "2"},
        {"UTF-8 BOM before the first section", "\xEF\xBB\xBF[ZELT]\r\nAno=2019\r\n", "ZELT", "Ano", "2019"},
        {"comment line is not a key", "[ZELT]\r\n;Ano=1999\r\n", "ZELT", "Ano", "<default>"},
        {"key of another section is not found", "[OUTRA]\r\nAno=2019\r\n[ZELT]\r\n", "ZELT", "Ano",
         "<default>"},
        {"value holds '='", "[A]\r\nx = a=b \r\n", "A", "x", "a=b"},
        {"first of repeated keys wins", "[A]\r\nx=1\r\nx=2\r\n", "A", "x", "1"},
        {"present but blank is blank, not the default", "[A]\r\nx=   \r\n", "A", "x", ""},
        {"Windows-1252 bytes", "[A]\r\nPasta=C:\\Usu\xE1rios\\Jos\xE9\x80\r\n", "A", "Pasta",
         QStringLiteral("C:\\Usuários\\José€")},
        {"UTF-8 bytes", "[A]\nPasta=C:\\Usu\xC3\xA1rios\n", "A", "Pasta", QStringLiteral("C:\\Usuários")},
        {"UTF-8 and Windows-1252 lines in one file", "[A]\nx=\xC3\xA1\ny=\xE1\n", "A", "y",
         QStringLiteral("á")},
    };
    test::TempDir dir;
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.file(QStringLiteral("t.ini"));
        writeBytes(path, c.file);
        EXPECT_EQ(IniFile(path).readString(c.section, c.key, QStringLiteral("<default>")), c.expected);
    }
}

TEST(IniFile, MissingFileReadsAsEmpty) {
    test::TempDir dir;
    const IniFile ini(dir.file(QStringLiteral("none.ini")));
    EXPECT_EQ(ini.readString(QStringLiteral("ZELT"), QStringLiteral("Ano"), QStringLiteral("d")), u"d");
    EXPECT_FALSE(ini.hasKey(QStringLiteral("ZELT"), QStringLiteral("Ano")));
}

struct WriteCase {
    const char* name;
    QByteArray before;  // "<none>": no file
    QString section;
    QString key;
    QString value;
    QByteArray after;
};

// Every byte that the write does not concern stays as it was.
TEST(IniFile, WritingOneKeyKeepsTheRestOfTheFile) {
    const QByteArray ansi =
        "; configura\xE7\xE3o\r\n[TCEPB]\r\n  Pasta = C:\\Sa\xED"
        "da\r\nUnidade=201001\r\n\r\n; next\r\n[Outra]\r\nx=1";
    const WriteCase cases[] = {
        {"existing key: only its value changes", ansi, "tcepb", "PASTA", QStringLiteral("D:\\Relatórios"),
         "; configura\xE7\xE3o\r\n[TCEPB]\r\n  Pasta =D:\\Relat\xF3rios\r\nUnidade=201001\r\n\r\n; next\r\n"
         "[Outra]\r\nx=1"},
        {"new key goes after the section's last key", ansi, "TCEPB", "Editor", "notepad.exe",
         "; configura\xE7\xE3o\r\n[TCEPB]\r\n  Pasta = C:\\Sa\xED"
         "da\r\nUnidade=201001\r\nEditor=notepad.exe\r\n\r\n"
         "; next\r\n[Outra]\r\nx=1"},
        {"new key in the last section, which had no final line break", ansi, "outra", "y", "2",
         "; configura\xE7\xE3o\r\n[TCEPB]\r\n  Pasta = C:\\Sa\xED"
         "da\r\nUnidade=201001\r\n\r\n; next\r\n"
         "[Outra]\r\nx=1\r\ny=2\r\n"},
        {"new section at the end, LF file stays LF", "[A]\nx=1\n", "B", "y", "2", "[A]\nx=1\n[B]\ny=2\n"},
        {"section without keys", "[A]\n; nada\n[B]\n", "A", "x", "1", "[A]\nx=1\n; nada\n[B]\n"},
        {"missing file is created, Windows-1252 and CRLF", "<none>", "TCEPB", "Pasta",
         QStringLiteral("C:\\Saída"),
         "[TCEPB]\r\nPasta=C:\\Sa\xED"
         "da\r\n"},
        {"UTF-8 file with BOM stays UTF-8", "\xEF\xBB\xBF[A]\r\nx=1\r\n", "A", "x", QStringLiteral("é"),
         "\xEF\xBB\xBF[A]\r\nx=\xC3\xA9\r\n"},
        {"a character Windows-1252 lacks is written in UTF-8, not lost", "[A]\r\nx=\xE9\r\n", "A", "y",
         QStringLiteral("Łódź"), "[A]\r\nx=\xE9\r\ny=\xC5\x81\xC3\xB3\x64\xC5\xBA\r\n"},
        {"Windows-1252 bytes that would read as UTF-8 text are written in UTF-8", "[A]\r\nx=\xE9\r\n", "A",
         "y", QStringLiteral("Ã©"), "[A]\r\nx=\xE9\r\ny=\xC3\x83\xC2\xA9\r\n"},
        {"UNC value written as given", "[A]\r\n", "A", "Dir", "\\\\srv\\ZELT_8\\",
         "[A]\r\nDir=\\\\srv\\ZELT_8\\\r\n"},
    };
    test::TempDir dir;
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.file(QStringLiteral("w.ini"));
        QFile::remove(path);
        if (c.before != "<none>") writeBytes(path, c.before);
        IniFile ini(path);
        ASSERT_TRUE(ini.writeString(c.section, c.key, c.value));
        EXPECT_EQ(readBytes(path), c.after);
        EXPECT_EQ(IniFile(path).readString(c.section, c.key), c.value);
        EXPECT_EQ(ini.readString(c.section, c.key), c.value);
    }
}

TEST(IniFile, SecondWriteSeesTheFirst) {
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("w.ini"));
    IniFile ini(path);
    ASSERT_TRUE(ini.writeString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1")));
    ASSERT_TRUE(ini.writeString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2")));
    ASSERT_TRUE(ini.writeString(QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("3")));
    EXPECT_EQ(readBytes(path), QByteArray("[A]\r\nx=2\r\ny=3\r\n"));
}

// A value (an output folder the user chose) must never add lines or keys to the file.
TEST(IniFile, RefusesWhatWouldChangeTheFileStructure) {
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("w.ini"));
    const QByteArray before = "[A]\r\nx=1\r\n";
    writeBytes(path, before);
    IniFile ini(path);
    const struct {
        QString section, key, value;
    } cases[] = {
        {"A", "x", "C:\\a\r\nAno=1999"},
        {"A", "x", "a\nb"},
        {"A", "k=v", "1"},
        {"A", ";x", "1"},
        {"A", "", "1"},
        {"A]\r\n[B", "x", "1"},
        // The next read drops a byte-order mark that opens a line: the key would read as a comment.
        {"A", QStringLiteral("\uFEFF;x"), "1"},
        {"B", QStringLiteral("\uFEFF;x"), "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.toStdString() + " / " + c.value.toStdString());
        EXPECT_FALSE(ini.writeString(c.section, c.key, c.value));
        EXPECT_EQ(readBytes(path), before);
    }
    EXPECT_EQ(ini.readString(QStringLiteral("A"), QStringLiteral("x")), u"1");
}

TEST(IniFile, FailedSaveLeavesTheObjectAsItWas) {
    test::TempDir dir;
    IniFile ini(dir.file(QStringLiteral("no-such-folder/w.ini")));
    EXPECT_FALSE(ini.writeString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1")));
    EXPECT_FALSE(ini.hasKey(QStringLiteral("A"), QStringLiteral("x")));
}

// An INI path that names a device that never ends, or a file far larger than any configuration,
// is refused with a message naming it, before it is read whole into memory.
TEST(IniFile, RefusesAFileLargerThanAnyConfiguration) {
    test::TempDir dir;
    const QString sparse = dir.file(QStringLiteral("grande.ini"));
    {
        QFile f(sparse);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(kMaxInputFileBytes + 1));  // sparse: no disk space taken
    }
    const QString normal = dir.file(QStringLiteral("ZELT.INI"));
    writeBytes(normal, "[ZELT]\r\nAno=2019\r\n");
    struct Case {
        QString path;
        bool refused;
    };
    for (const Case& c : {Case{QStringLiteral("/dev/zero"), true}, Case{sparse, true}, Case{normal, false}}) {
        SCOPED_TRACE(qPrintable(c.path));
        try {
            const IniFile ini(c.path);
            EXPECT_FALSE(c.refused) << "read whole";
            EXPECT_EQ(ini.readString(QStringLiteral("ZELT"), QStringLiteral("Ano")), QStringLiteral("2019"));
        } catch (const IniFileError& e) {
            EXPECT_TRUE(c.refused);
            EXPECT_EQ(e.path(), c.path);
            EXPECT_EQ(e.message(), QStringLiteral("O arquivo \"%1\" tem mais de 64 MB e não é um arquivo de "
                                                  "configuração válido.")
                                       .arg(c.path));
        }
    }
}

}  // namespace
}  // namespace tcepb
