// The session's engine: created when the session opens, for the client's state and year.
#include <gtest/gtest.h>

#include <QFile>

#include "common/print_qstring.h"
#include "pcasp/tpcaspdatazelt.h"
#include "session/connections.h"
#include "session/db/error.h"
#include "session/tdm.h"
#include "support/testdb.h"

using namespace tcepb;

namespace {

class Sessao : public ::testing::Test {
  protected:
    void SetUp() override {
        inst.openAccounting().execute(
            QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1, EST) VALUES ('2019', 'Teste', 'PB')"));
    }
    void planoPadrao(const char* flag) {
        db::ConnectOptions o;
        o.database = inst.courtTablesPath();
        o.user = QStringLiteral("SYSDBA");
        o.charset = QStringLiteral("WIN1252");
        db::Connection c = db::Connection::open(o);
        c.execute(QStringLiteral("DELETE FROM ESTADOS_PCASP"));
        c.execute(
            QStringLiteral("INSERT INTO ESTADOS_PCASP (UF, UTILIZA_RECEITA_PADRAO, UTILIZA_DESPESA_PADRAO, "
                           "UTILIZA_PLANO_PADRAO) VALUES ('PB', 'N', 'N', ?)"),
            {QString::fromLatin1(flag)});
    }
    test::TestInstallation inst{2019};
};

TEST_F(Sessao, HoldsTheEngineOfTheClientsStateAndItsChartState) {
    planoPadrao("N");
    {
        Tdm dm(inst.zeltIni());
        ASSERT_TRUE(dm.PCASP()) << dm.erroPCASP().toStdString();
        EXPECT_EQ(dm.UFPlano(), QStringLiteral("PB"));
        EXPECT_FALSE(dm.conexaoPCASPAberta());  // the engine's query closed it again
        QVariant g;
        dm.PCASP()->ContaCorrente(2, QStringLiteral("G"), g);
        EXPECT_TRUE(g.toString().startsWith(QStringLiteral("COALESCE(LEFT(CONDIA_TCE.CODLO")));
    }
    planoPadrao("S");
    Tdm dm(inst.zeltIni());
    EXPECT_EQ(dm.UFPlano(), QStringLiteral("SP"));
    EXPECT_TRUE(dm.PCASP()->UtilizaPlanoPadrao());
}

TEST_F(Sessao, QueriesOnTheSessionDisconnectTheReferenceDatabaseAlsoOnError) {
    planoPadrao("N");
    Tdm dm(inst.zeltIni());
    TPCASPDataZELT dados(dm);
    EXPECT_EQ(dados.ConsultaPCASP(QStringLiteral("SELECT UF FROM ESTADOS_PCASP"), {}).rowCount(), 1);
    EXPECT_FALSE(dm.conexaoPCASPAberta());
    dm.ConexaoPCASP();
    EXPECT_THROW(dados.ConsultaPCASP(QStringLiteral("SELECT * FROM NAO_EXISTE"), {}), db::Error);
    EXPECT_FALSE(dm.conexaoPCASPAberta());
    // The accounting queries run inside the session's open transaction.
    dm.ControleTransacao(QStringLiteral("BEGIN"));
    dm.qrAux(QStringLiteral("UPDATE CADCLI SET PCASP = 'S'"));
    EXPECT_EQ(dados.ConsultaContabil(QStringLiteral("SELECT PCASP FROM CADCLI"), {}).text(0, 0),
              QStringLiteral("S"));
    dm.ControleTransacao(QStringLiteral("ROLLBACK"));
}

TEST_F(Sessao, AMissingReferenceDatabaseEndsTheProgramAtStart) {
    QFile::remove(inst.courtTablesPath());
    try {
        Tdm dm(inst.zeltIni());
        FAIL() << "the session started without the court-tables database";
    } catch (const StartupError& e) {
        EXPECT_EQ(e.title(), QStringLiteral("Erro na Base de Dados"));
        EXPECT_EQ(e.message(),
                  QStringLiteral(
                      "Base de Dados do sistema não encontrada TCE_PCASP.FDB!!! O Sistema será finalizado."));
    }
}

}  // namespace
