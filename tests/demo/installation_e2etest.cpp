// "tcepb-cli demo --create" that fails on the way: nothing half-made is left. The build is made
// to fail in the middle of writing the year's database by a file-size limit on the process (the
// program then gets "file too large" from the system, as from a full disk).
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>

#include "common/print_qstring.h"
#include "support/testsupport.h"

namespace {

// Every file under the folder with its bytes, by path inside it.
QMap<QString, QByteArray> contents(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        files.insert(path.mid(folder.size()), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?"));
    }
    return files;
}

TEST(DemoCreate, AFailedBuildLeavesNothingHalfMade) {
    struct Case {
        const char* name;
        bool existing;  // over an installation, with --rebuild
    };
    for (const Case k : {Case{"new folder", false}, Case{"rebuild over an installation", true}}) {
        SCOPED_TRACE(k.name);
        tcepb::test::TempDir dir;
        const QString demo = dir.file(QStringLiteral("demo"));
        if (k.existing) {
            // What the program takes for an installation: its ZELT.INI (and here a database).
            ASSERT_TRUE(QDir().mkpath(demo + QStringLiteral("/ARQ2019")));
            QFile ini(demo + QStringLiteral("/ZELT.INI"));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write("[ZELT]\r\nAno=2019\r\nCaminho_Base_Dados=" + QFile::encodeName(demo) + "/\r\n");
            ini.close();
            QFile fdb(demo + QStringLiteral("/ARQ2019/ZELT2019.FDB"));
            ASSERT_TRUE(fdb.open(QIODevice::WriteOnly));
            fdb.write(QByteArray(4096, 'x'));
        }
        const QMap<QString, QByteArray> before = contents(demo);

        QProcess p;
        p.setChildProcessModifier([] {
            // Enough for the court tables' database, not for the year's.
            const rlimit limit{4 << 20, 4 << 20};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        QStringList args{QStringLiteral("demo"), QStringLiteral("--create"), demo};
        if (k.existing) args << QStringLiteral("--rebuild");
        p.start(QStringLiteral(TCEPB_CLI), args);
        ASSERT_TRUE(p.waitForFinished(600000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 3) << out.toStdString() << err.toStdString();
        EXPECT_TRUE(err.startsWith(QStringLiteral("Erro: "))) << err.toStdString();
        // It failed on the way: the court tables were built, the year's database was being written.
        EXPECT_TRUE(out.contains(QStringLiteral("Criando a base de dados do exercício (ZELT2019.FDB)...")))
            << out.toStdString();
        EXPECT_FALSE(out.contains(QStringLiteral("Instalação de demonstração pronta")));

        EXPECT_EQ(QFileInfo::exists(demo), k.existing);
        EXPECT_EQ(contents(demo), before);
        // Nothing beside it either: only what the test made.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  k.existing ? QStringList{QStringLiteral("demo")} : QStringList{});
    }
}

}  // namespace
