// The program's start with a missing database: its message, and a failure status.
#include <gtest/gtest.h>

#include <QFile>

#include "common/print_qstring.h"
#include "guitest_support.h"
#include "session/argumentos.h"
#include "session/configfolder.h"
#include "session/tdm.h"
#include "shell/inicializacao.h"
#include "support/testdb.h"

using namespace tcepb;
using namespace tcepb::gui;

TEST(Inicializacao, AMissingDatabaseShowsItsMessageAndEndsTheProgram) {
    test::aplicacao();
    test::TestInstallation inst;
    ASSERT_TRUE(QFile::remove(inst.accountingPath()));
    test::CaixasGravadas caixas;
    // The program reads the configuration the environment names (no --config among the test's arguments).
    const QByteArray antes = qgetenv(kZeltIniEnv);
    qputenv(kZeltIniEnv, inst.zeltIni().toLocal8Bit());
    const int status = ExecutaAplicacao(test::aplicacao());
    qputenv(kZeltIniEnv, antes);
    EXPECT_NE(status, 0);
    ASSERT_EQ(caixas.caixas.size(), 1u);
    EXPECT_EQ(caixas.caixas[0],
              (CaixaMensagem{
                  QStringLiteral("Erro na Base de Dados"),
                  QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."),
                  IconeMensagem::Erro}));
}

TEST(Inicializacao, TheCommandLineConfigurationOpensTheSession) {
    test::aplicacao();
    test::TestInstallation inst;
    inst.openAccounting().execute(
        QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1, EST) VALUES ('2019', 'T', 'PB')"));
    test::CaixasGravadas caixas;
    const std::unique_ptr<Tdm> dm = AbreSessao(LeArgumentos({QStringLiteral("--config"), inst.zeltIni()}));
    ASSERT_TRUE(dm);
    EXPECT_EQ(dm->clienteNome(), QStringLiteral("T"));
    EXPECT_TRUE(caixas.caixas.empty());
}
