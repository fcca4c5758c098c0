// The session on a real local installation made of the template databases.
#include <gtest/gtest.h>

#include <QFile>

#include "session/connections.h"
#include "session/db/error.h"
#include "session/tdm.h"
#include "support/testdb.h"

using namespace tcepb;

namespace {

class TdmTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db::Connection c = inst.openAccounting();
        c.execute(QStringLiteral(
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 201001, 1)"));
        c.execute(QStringLiteral(
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CAMARA', 201002, 2)"));
        c.execute(
            QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1, EST, ENDERE, CGC, EMPRESA) "
                           "VALUES ('2019', 'Município de Teste', 'PB', 'Rua A', '01.234.567/0001-89', 1)"));
    }
    test::TestInstallation inst;
};

TEST_F(TdmTest, OpensTheSessionAndReadsTheClient) {
    Tdm dm(inst.zeltIni());
    EXPECT_EQ(dm.exercicio(), QStringLiteral("2019"));
    EXPECT_EQ(dm.uf(), QStringLiteral("PB"));
    EXPECT_EQ(dm.clienteNome(), QStringLiteral("Município de Teste"));
    const ClientDataSet& c = dm.CdsCliente();
    ASSERT_EQ(c.rowCount(), 1);
    EXPECT_EQ(c.text(0, QStringLiteral("ENTIDADENOME")), QStringLiteral("PREFEITURA"));
    EXPECT_EQ(c.text(0, QStringLiteral("END_CGC")),
              QStringLiteral("Rua A     -     CNPJ:01.234.567/0001-89"));
    EXPECT_EQ(c.text(0, QStringLiteral("ANO")),
              QStringLiteral("Orçamento Programa     -     Exercício de  2019"));
    const ClientDataSet e = dm.cdsempresa();
    ASSERT_EQ(e.rowCount(), 2);
    EXPECT_EQ(e.text(1, QStringLiteral("NOME")), QStringLiteral("CAMARA"));
}

TEST_F(TdmTest, ConnectionTestAnswersForBothDatabases) {
    EXPECT_TRUE(TestaConexao(QStringLiteral("ZELT2019.FDB"), QStringLiteral("D"), inst.zeltIni()));
    EXPECT_TRUE(TestaConexao(QStringLiteral("TCE_PCASP.FDB"), QStringLiteral("TD"), inst.zeltIni()));
    EXPECT_FALSE(TestaConexao(QStringLiteral("ZELT2018.FDB"), QStringLiteral("D"), inst.zeltIni()));
}

TEST_F(TdmTest, AMissingDatabaseEndsTheProgramWithItsMessage) {
    QFile::remove(inst.accountingPath());
    try {
        Tdm dm(inst.zeltIni());
        FAIL() << "the session opened without its database";
    } catch (const StartupError& e) {
        EXPECT_EQ(e.title(), QStringLiteral("Erro na Base de Dados"));
        EXPECT_EQ(e.message(),
                  QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
    }
}

TEST_F(TdmTest, CourtTablesConnectionServesTheEngineQueries) {
    Tdm dm(inst.zeltIni());
    dm.QrPcasp(QStringLiteral("INSERT INTO ESTADOS_PCASP (UF, UTILIZA_PLANO_PADRAO) VALUES (?, ?)"),
               {QStringLiteral("PB"), QStringLiteral("N")});
    const ClientDataSet s =
        dm.cdsPCASP(QStringLiteral("SELECT UTILIZA_PLANO_PADRAO FROM ESTADOS_PCASP WHERE UF = ?"),
                    {QStringLiteral("PB")});
    ASSERT_EQ(s.rowCount(), 1);
    EXPECT_EQ(s.text(0, 0).trimmed(), QStringLiteral("N"));
}

TEST_F(TdmTest, TransactionControlCommitsOrRollsBackTheWholeSave) {
    Tdm dm(inst.zeltIni());
    auto count = [&] {
        return dm.cdsAux(QStringLiteral("SELECT COUNT(*) AS N FROM TCEPB_ORDENADOR"))
            .value(0, 0)
            .toLongLong();
    };
    const QString insert =
        QStringLiteral("INSERT INTO TCEPB_ORDENADOR (CODIGO, NOME, UNIDADE) VALUES (?, ?, ?)");
    dm.ControleTransacao(QStringLiteral("BEGIN"));
    dm.qrAux(insert, {QStringLiteral("11111111111"), QStringLiteral("ANA"), QStringLiteral("1")});
    dm.ControleTransacao(QStringLiteral("BEGIN"));  // already active: the same transaction goes on
    dm.qrAux(insert, {QStringLiteral("22222222222"), QStringLiteral("BIA"), QStringLiteral("1")});
    EXPECT_EQ(count(), 2);  // reads inside the transaction see its work
    dm.ControleTransacao(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(count(), 0);

    dm.ControleTransacao(QStringLiteral("BEGIN"));
    dm.qrAux(insert, {QStringLiteral("33333333333"), QStringLiteral("CAIO"), QStringLiteral("1")});
    dm.ControleTransacao(QStringLiteral("COMMIT"));
    dm.ControleTransacao(QStringLiteral("ROLLBACK"));  // nothing active: nothing happens
    EXPECT_EQ(count(), 1);

    // Outside a transaction a statement is committed at once.
    dm.qrAux(insert, {QStringLiteral("44444444444"), QStringLiteral("DUDA"), QStringLiteral("1")});
    Tdm other(inst.zeltIni());
    EXPECT_EQ(other.cdsAux(QStringLiteral("SELECT COUNT(*) FROM TCEPB_ORDENADOR")).value(0, 0).toLongLong(),
              2);
}

TEST_F(TdmTest, AuthoriserQueryBindsWhatWasTyped) {
    Tdm dm(inst.zeltIni());
    dm.qrAux(QStringLiteral(
        "INSERT INTO TCEPB_ORDENADOR (CODIGO, NOME, UNIDADE) VALUES ('11111111111', 'ANA', '1')"));
    const ClientDataSet ok = dm.cdsORDENADOR(QStringLiteral("11111111111"), QStringLiteral("1"));
    ASSERT_EQ(ok.rowCount(), 1);
    EXPECT_EQ(ok.text(0, QStringLiteral("DESCRICAO")), QStringLiteral("PREFEITURA"));
    EXPECT_EQ(dm.cdsORDENADOR(QStringLiteral("1' OR '1'='1"), QStringLiteral("1")).rowCount(), 0);
}

}  // namespace
