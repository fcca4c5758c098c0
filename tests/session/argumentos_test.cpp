// The command line the suite's launcher gives the desktop program.
#include "session/argumentos.h"

#include <gtest/gtest.h>

#include "common/print_qstring.h"

using namespace tcepb;

TEST(LeArgumentos, ConfigurationAndUser) {
    const ArgumentosPrograma a =
        LeArgumentos({QStringLiteral("--config"), QStringLiteral("/x/ZELT.INI"), QStringLiteral("--usuario"),
                      QStringLiteral("MARIA"), QStringLiteral("--outra")});
    EXPECT_EQ(a.zeltIni, QStringLiteral("/x/ZELT.INI"));
    EXPECT_EQ(a.usuario, QStringLiteral("MARIA"));
    EXPECT_TRUE(a.erros.isEmpty());
}

TEST(LeArgumentos, TheUserFallsBackToTheEnvironment) {
    const QByteArray user = qgetenv("USER"), username = qgetenv("USERNAME");
    qputenv("USER", "");
    qputenv("USERNAME", "JOSE");
    EXPECT_EQ(LeArgumentos({}).usuario, QStringLiteral("JOSE"));
    qputenv("USER", "ANA");
    EXPECT_EQ(LeArgumentos({}).usuario, QStringLiteral("ANA"));
    // Given on the command line, even empty, it wins.
    EXPECT_EQ(LeArgumentos({QStringLiteral("--usuario"), QString()}).usuario, QString());
    qputenv("USER", user);
    qputenv("USERNAME", username);
}

TEST(LeArgumentos, AnOptionWithoutItsValueIsReported) {
    const ArgumentosPrograma a = LeArgumentos({QStringLiteral("--config")});
    EXPECT_TRUE(a.zeltIni.isEmpty());
    EXPECT_EQ(a.erros, QStringList{QStringLiteral("--config")});
}
