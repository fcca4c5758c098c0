#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

#include "session/configfolder.h"
#include "session/credentials.h"
#include "session/paths.h"
#include "session/zeltini.h"
#include "support/testsupport.h"

namespace tcepb {
namespace {

void writeText(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

QByteArray readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Sets (or clears) one environment variable for the life of the object.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, std::optional<QByteArray> value) : m_name(name) {
        if (qEnvironmentVariableIsSet(name)) m_old = qgetenv(name);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~ScopedEnv() {
        if (m_old)
            qputenv(m_name, *m_old);
        else
            qunsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* m_name;
    std::optional<QByteArray> m_old;
};

// ---- ZELT.INI keys and their defaults

TEST(ZeltIni, ReadsEveryKeyWithTheSuiteDefaults) {
    test::TempDir dir;
    const QString ini = dir.file(QStringLiteral("ZELT.INI"));
    writeText(
        ini,
        "[ZELT]\r\nano=2019\r\nSERVIDOR=srv\r\nCaminho_Base_Dados=/dados/Zelt_8/CLIENTE/\r\n"
        "Diretorio_Servidor=\\\\srv\\ZELT_8\\CLIENTE\\\r\nDiretorio_Servidor_TABDEF=\r\n"
        "ServidorFOTOS=fotos\r\nCaminho_Base_Fotos=/fotos/\r\nDiretorio_Servidor_FOTOS=\\\\fotos\\x\\\r\n");
    const ZeltConfig c = readZeltConfig(ini);
    EXPECT_EQ(c.ano, u"2019");
    EXPECT_EQ(c.courtTablesYear(), u"2019");
    EXPECT_EQ(c.tabdefServer(), u"srv");
    EXPECT_EQ(c.serverOs(), u"WINDOWS");
    EXPECT_EQ(c.tabdefDatabaseFolder(), u"/dados/Zelt_8");
    EXPECT_EQ(c.tabdefNetworkFolder(), u"\\\\srv\\ZELT_8\\CLIENTE\\") << "a blank key takes its default too";
    EXPECT_EQ(c.clientLibrary(ClientLibraryUse::MainConnection), u"gds32.DLL");
    EXPECT_EQ(c.clientLibrary(ClientLibraryUse::CourtTablesConnection), u"FBCLIENT.DLL");
    EXPECT_EQ(c.clientLibrary(ClientLibraryUse::ConnectionTest), u"fbclient.dll");
    EXPECT_FALSE(c.usesTerminalServices());
    EXPECT_EQ(c.servidorFotos, u"fotos");
    EXPECT_EQ(c.caminhoBaseFotos, u"/fotos/");
    EXPECT_EQ(c.diretorioServidorFotos, u"\\\\fotos\\x\\");

    writeText(
        ini,
        "[ZELT]\r\nServidor=srv\r\nServidorTABDEF=tab\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=/d/ZELT_8/"
        "\r\n"
        "Caminho_Base_Dados_TABDEF=/t/\r\nDiretorio_Servidor=\\\\a\\\r\nDiretorio_Servidor_TABDEF=\\\\b\\\r\n"
        "DLL=libfbclient.so.2\r\nTERMINAL_SERVICES= S \r\n");
    const ZeltConfig d = readZeltConfig(ini);
    EXPECT_EQ(d.courtTablesYear(), u"2007");
    EXPECT_EQ(d.tabdefServer(), u"tab");
    EXPECT_EQ(d.serverOs(), u"LINUX");
    EXPECT_EQ(d.tabdefDatabaseFolder(), u"/t/");
    EXPECT_EQ(d.tabdefNetworkFolder(), u"\\\\b\\");
    for (const auto use : {ClientLibraryUse::MainConnection, ClientLibraryUse::CourtTablesConnection,
                           ClientLibraryUse::ConnectionTest})
        EXPECT_EQ(d.clientLibrary(use), u"libfbclient.so.2");
    EXPECT_TRUE(d.usesTerminalServices());

    const ZeltConfig none = readZeltConfig(dir.file(QStringLiteral("missing.ini")));
    EXPECT_EQ(none.ano, u"");
    EXPECT_EQ(none.serverOs(), u"WINDOWS");
}

// ---- the four path kinds

struct PathCase {
    const char* name;
    ZeltConfig config;
    const char* kind;
    QString expected;
};

ZeltConfig server(QString servidor, QString so, QString caminho, QString diretorio = {}) {
    ZeltConfig c;
    c.ano = QStringLiteral("2019");
    c.servidor = std::move(servidor);
    c.soServidor = std::move(so);
    c.caminhoBaseDados = std::move(caminho);
    c.diretorioServidor = std::move(diretorio);
    return c;
}

ZeltConfig local(QString caminho) {
    return server({}, {}, std::move(caminho));
}

ZeltConfig with(ZeltConfig c, void (*edit)(ZeltConfig&)) {
    edit(c);
    return c;
}

TEST(Paths, FormedFromTheSettings) {
    const ZeltConfig linuxServer = server("srv", "LINUX", "/dados/ZELT_8/", "\\\\srv\\ZELT_8\\CLIENTE\\");
    const ZeltConfig windowsServer =
        server("srv", "WINDOWS", "C:\\ZELT_8\\CLIENTE\\", "\\\\srv\\ZELT_8\\CLIENTE\\");
    const PathCase cases[] = {
        {"database on a Linux server", linuxServer, "B", "srv:/dados/ZELT_8/ARQ2019/"},
        {"database on a Windows server", windowsServer, "B", "srv:C:\\ZELT_8\\CLIENTE\\ARQ2019\\"},
        {"SO_Servidor is LINUX in upper case only", server("srv", "linux", "/dados/ZELT_8/"), "B",
         "srv:/dados/ZELT_8/ARQ2019\\"},
        {"data folder through the network path", linuxServer, "D", "\\\\srv\\ZELT_8\\CLIENTE\\ARQ2019\\"},
        {"tables folder beside ZELT_8 of Diretorio_Servidor", linuxServer, "TD", "\\\\srv\\ZELT_8\\TABDEF\\"},
        {"tables folder from Diretorio_Servidor_TABDEF, zelt_8 in lower case",
         with(linuxServer, [](ZeltConfig& c) { c.diretorioServidorTabdef = "\\\\tab\\zelt_8\\x\\y\\"; }),
         "TD", "\\\\tab\\zelt_8\\TABDEF\\"},
        {"tables folder without ZELT_8 and without a final separator",
         with(linuxServer, [](ZeltConfig& c) { c.diretorioServidorTabdef = "\\\\tab\\zelt"; }), "TD",
         "\\\\tab\\zelt\\TABDEF\\"},
        {"court tables database on Servidor beside ZELT_8", linuxServer, "TB", "srv:/dados/ZELT_8/TABDEF/"},
        {"court tables database on a Windows server", windowsServer, "TB", "srv:C:\\ZELT_8\\TABDEF\\"},
        {"court tables database on ServidorTABDEF",
         with(linuxServer, [](ZeltConfig& c) { c.servidorTabdef = "tabsrv"; }), "TB",
         "tabsrv:/dados/ZELT_8/TABDEF/"},
        {"Caminho_Base_Dados_TABDEF without a final separator",
         with(linuxServer, [](ZeltConfig& c) { c.caminhoBaseDadosTabdef = "/tabelas"; }), "TB",
         "srv:/tabelas/TABDEF/"},
        {"Caminho_Base_Dados_TABDEF with a final separator",
         with(windowsServer, [](ZeltConfig& c) { c.caminhoBaseDadosTabdef = "D:\\tab\\"; }), "TB",
         "srv:D:\\tab\\TABDEF\\"},
        {"only the first ZELT_8 counts", server("srv", "LINUX", "/a/ZELT_8/b/zelt_8/"), "TB",
         "srv:/a/ZELT_8/TABDEF/"},
        {"local Linux installation: data", local("/tmp/demo/ZELT_8/"), "D", "/tmp/demo/ZELT_8/ARQ2019/"},
        {"local Linux installation: database", local("/tmp/demo/ZELT_8/"), "B", "/tmp/demo/ZELT_8/ARQ2019/"},
        {"local Linux installation: tables", local("/tmp/demo/ZELT_8/"), "TD", "/tmp/demo/ZELT_8/TABDEF/"},
        {"local Linux installation: court tables db", local("/tmp/demo/ZELT_8/"), "TB",
         "/tmp/demo/ZELT_8/TABDEF/"},
        {"local Windows installation: database", local("C:\\ZELT_8\\"), "B", "C:\\ZELT_8\\ARQ2019\\"},
        {"local Windows installation: tables", local("C:\\Zelt_8\\CLIENTE\\"), "TD", "C:\\Zelt_8\\TABDEF\\"},
        {"local installation ignores the server-side keys",
         with(local("/z/ZELT_8/"), [](ZeltConfig& c) { c.caminhoBaseDadosTabdef = "/elsewhere/"; }), "TB",
         "/z/ZELT_8/TABDEF/"},
        {"local path without ZELT_8", local("/dados/contab"), "TD", "/dados/contab/TABDEF/"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(systemPath(QString::fromLatin1(c.kind), c.config), c.expected);
    }
    EXPECT_THROW(systemPath(QStringLiteral("X"), linuxServer), std::invalid_argument);
}

TEST(Paths, KindForConnection) {
    EXPECT_EQ(kindForConnection(QStringLiteral("D")), u"B");
    EXPECT_EQ(kindForConnection(QStringLiteral("TD")), u"TB");
    EXPECT_EQ(kindForConnection(QStringLiteral("B")), u"B");
    EXPECT_EQ(kindForConnection(QStringLiteral("TB")), u"TB");
}

class CaminhoSistemaTest : public ::testing::Test {
  protected:
    void install(const QString& caminho) {
        writeText(ini, "[ZELT]\r\nAno=2019\r\nCaminho_Base_Dados=" + caminho.toUtf8() + "\r\n");
    }
    test::TempDir dir;
    QString ini = dir.file(QStringLiteral("ZELT.INI"));
};

TEST_F(CaminhoSistemaTest, ReadsTheFileOnEveryCallAndCreatesTheTablesFolder) {
    install(dir.path() + "/um/ZELT_8/");
    const QString tables = CaminhoSistema(QStringLiteral("TD"), ini);
    EXPECT_EQ(tables, dir.path() + "/um/ZELT_8/TABDEF/");
    EXPECT_TRUE(QFileInfo(tables).isDir());
    EXPECT_EQ(CaminhoSistema(QStringLiteral("B"), ini) + "ZELT2019.FDB",
              dir.path() + "/um/ZELT_8/ARQ2019/ZELT2019.FDB");
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("um/ZELT_8/ARQ2019"))))
        << "only the tables folder";

    install(dir.path() + "/dois/ZELT_8/");
    EXPECT_EQ(CaminhoSistema(QStringLiteral("D"), ini), dir.path() + "/dois/ZELT_8/ARQ2019/");
}

TEST_F(CaminhoSistemaTest, TablesFolderThatCannotBeCreated) {
    writeText(dir.file(QStringLiteral("blocker")), "a file where a folder should be");
    install(dir.path() + "/blocker/ZELT_8/");
    const QString expected = dir.path() + "/blocker/ZELT_8/TABDEF/";
    try {
        CaminhoSistema(QStringLiteral("TD"), ini);
        FAIL() << "no exception";
    } catch (const FolderCreationError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não é possível criar o diretório: ") + expected);
        EXPECT_EQ(e.path(), expected);
    }
#ifndef Q_OS_WIN
    // A Windows network path names nothing on Linux: it is not created in the current folder.
    writeText(ini, "[ZELT]\r\nServidor=srv\r\nDiretorio_Servidor=\\\\srv\\ZELT_8\\CLIENTE\\\r\n");
    EXPECT_THROW(CaminhoSistema(QStringLiteral("TD"), ini), FolderCreationError);
#endif
}

// ---- which ZELT.INI: program folder or the user's private copy

class PastaConfiguracaoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(location.programFolder));
        ASSERT_TRUE(QDir().mkpath(location.appData));
    }
    void programIni(const QByteArray& text) { writeText(location.programFolder + "/ZELT.INI", text); }
    QString userFolder() const { return location.appData + "/KESTRAVO/ZELT_8/"; }

    test::TempDir dir;
    ConfigLocation location{dir.file(QStringLiteral("programa")), dir.file(QStringLiteral("appdata"))};
    QString programFolder = location.programFolder + "/";
};

TEST_F(PastaConfiguracaoTest, WithoutTerminalServicesTheProgramFolder) {
    EXPECT_EQ(PastaConfiguracao(QStringLiteral("ZELT.INI"), location), programFolder) << "no file at all";
    programIni("[ZELT]\r\nTERMINAL_SERVICES=N\r\n");
    EXPECT_EQ(PastaConfiguracao(QStringLiteral("ZELT.INI"), location), programFolder);
    EXPECT_FALSE(QFileInfo::exists(userFolder()));
}

TEST_F(PastaConfiguracaoTest, FirstStartCopiesAndLaterEditsDoNotReachTheUser) {
    programIni("[ZELT]\r\nTERMINAL_SERVICES = S \r\nAno=2019\r\n");
    EXPECT_EQ(PastaConfiguracao(QStringLiteral("ZELT.INI"), location), userFolder());
    EXPECT_EQ(readZeltConfig(userFolder() + "ZELT.INI").ano, u"2019");

    programIni("[ZELT]\r\nTERMINAL_SERVICES=S\r\nAno=2020\r\n");
    const QString folder = PastaConfiguracao(QStringLiteral("ZELT.INI"), location);
    EXPECT_EQ(folder, userFolder());
    EXPECT_EQ(readZeltConfig(folder + "ZELT.INI").ano, u"2019");
}

TEST_F(PastaConfiguracaoTest, ExistingCopyIsNeverOverwritten) {
    programIni("[ZELT]\r\nTERMINAL_SERVICES=S\r\nAno=2020\r\n");
    ASSERT_TRUE(QDir().mkpath(userFolder()));
    writeText(userFolder() + "ZELT.INI", "[ZELT]\r\nAno=2018\r\n");
    EXPECT_EQ(PastaConfiguracao(QStringLiteral("ZELT.INI"), location), userFolder());
    EXPECT_EQ(readText(userFolder() + "ZELT.INI"), "[ZELT]\r\nAno=2018\r\n");
}

TEST_F(PastaConfiguracaoTest, UnusableUserFolderFallsBackToTheProgramFolder) {
    programIni("[ZELT]\r\nTERMINAL_SERVICES=S\r\n");
    writeText(dir.file(QStringLiteral("afile")), "x");
    ConfigLocation blocked = location;
    blocked.appData = dir.file(QStringLiteral("afile"));
    EXPECT_EQ(PastaConfiguracao(QStringLiteral("ZELT.INI"), blocked), programFolder) << "cannot be created";

    blocked.appData.clear();
    EXPECT_EQ(PastaConfiguracao(QStringLiteral("ZELT.INI"), blocked), programFolder) << "no APPDATA";

    EXPECT_EQ(PastaConfiguracao(QStringLiteral("OUTRO.INI"), location), programFolder) << "nothing to copy";
#ifndef Q_OS_WIN
    blocked.appData = QStringLiteral("C:\\Users\\ana\\AppData\\Roaming");
    EXPECT_EQ(PastaConfiguracao(QStringLiteral("ZELT.INI"), blocked), programFolder)
        << "Windows path on Linux";
#endif
}

TEST_F(PastaConfiguracaoTest, ExplicitFileWinsOverEnvironmentAndLocation) {
    programIni("[ZELT]\r\n");
    {
        ScopedEnv env(kZeltIniEnv, std::nullopt);
        EXPECT_EQ(zeltIniPath({}, location), programFolder + "ZELT.INI");
        EXPECT_EQ(zeltIniPath(QStringLiteral("/etc/zelt/ZELT.INI"), location), u"/etc/zelt/ZELT.INI");
    }
    ScopedEnv env(kZeltIniEnv, "/opt/demo/ZELT.INI");
    EXPECT_EQ(zeltIniPath({}, location), u"/opt/demo/ZELT.INI");
    EXPECT_EQ(zeltIniPath(QStringLiteral("/etc/zelt/ZELT.INI"), location), u"/etc/zelt/ZELT.INI");
}

// ---- database credentials

TEST(Credentials, SuiteValuesUnlessTheEnvironmentGivesOthers) {
    {
        ScopedEnv u("TCEPB_DB_USER", std::nullopt), p("TCEPB_DB_PASSWORD", std::nullopt),
            r("TCEPB_DB_ROLE", std::nullopt);
        const DbCredentials c = credentials();
        EXPECT_EQ(c.user, u"SPYNYNR1");
        EXPECT_TRUE(c.password == u"mubo");  // compared without printing it on failure
        EXPECT_EQ(c.role, u"RoleName");
    }
    ScopedEnv u("TCEPB_DB_USER", "SYSDBA"), p("TCEPB_DB_PASSWORD", "s3gr3d0"), r("TCEPB_DB_ROLE", "");
    const DbCredentials c = credentials();
    EXPECT_EQ(c.user, u"SYSDBA");
    EXPECT_TRUE(c.password == u"s3gr3d0");
    EXPECT_EQ(c.role, u"RoleName") << "an empty variable does not blank the setting";
}

}  // namespace
}  // namespace tcepb
