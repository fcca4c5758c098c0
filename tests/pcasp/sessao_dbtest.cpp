// The session's engine: created when the session opens, for the client's state and year.
#include <gtest/gtest.h>

#include <QFile>
#include <vector>

#include "common/print_qstring.h"
#include "pcasp/makepcasp.h"
#include "pcasp/tpcaspdatazelt.h"
#include "session/connections.h"
#include "session/db/error.h"
#include "session/tdm.h"
#include "support/testdb.h"

using namespace tcepb;

namespace {

// Each test gets its own installation for exercise year 2019, so the reference rows and the client
// row written here do not leak into other tests.
class Sessao : public ::testing::Test {
  protected:
    // The session takes the state and year of its engine from this client row: state PB, year
    // 2019.
    void SetUp() override {
        inst.openAccounting().execute(
            QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1, EST) VALUES ('2019', 'Teste', 'PB')"));
    }
    // Deletes every row of ESTADOS_PCASP in the court-tables database and leaves one row for PB.
    // Revenue and expense are 'N' and the chart flag is the one given, so a test chooses between
    // the state's own chart and the standard one.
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

// With 'N' the session reports PB. With 'S' it reports SP and the engine says it uses the standard
// chart.
TEST_F(Sessao, HoldsTheEngineOfTheClientsStateAndItsChartState) {
    planoPadrao("N");
    {
        Tdm dm(inst.zeltIni());
        ASSERT_TRUE(dm.PCASP()) << dm.erroPCASP().toStdString();
        EXPECT_EQ(dm.UFPlano(), QStringLiteral("PB"));
        EXPECT_FALSE(dm.conexaoPCASPAberta());  // the engine's query closed it again
        QVariant g;
        // ContaCorrente writes into g the text of an SQL expression, checked here only by its
        // prefix.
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
    // The uncommitted update is visible, which shows ConsultaContabil runs in the session's
    // transaction. The rollback at the end undoes it.
    EXPECT_EQ(dados.ConsultaContabil(QStringLiteral("SELECT PCASP FROM CADCLI"), {}).text(0, 0),
              QStringLiteral("S"));
    dm.ControleTransacao(QStringLiteral("ROLLBACK"));
}

TEST_F(Sessao, AMissingReferenceDatabaseEndsTheProgramAtStart) {
    // Without the court-tables file, the Tdm constructor throws StartupError carrying the window
    // title and the message shown before the program ends.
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

// The session makes its engine with the factory the program's entry point gave, once, for
// itself; without one it opens without an engine and says why.
TEST_F(Sessao, TheEngineComesFromTheFactoryTheProgramGave) {
    // Puts makePcasp back as the factory when the test ends. It also runs when an ASSERT returns
    // early, so later tests in the process get the usual factory.
    struct Restaura {
        ~Restaura() { Tdm::defineFabricaPCASP(makePcasp); }
    } restaura;
    planoPadrao("S");
    std::vector<const Tdm*> pedidas;
    // Records each session that asks for an engine, then delegates to makePcasp.
    Tdm::defineFabricaPCASP([&pedidas](Tdm& dm) {
        pedidas.push_back(&dm);
        return makePcasp(dm);
    });
    {
        Tdm dm(inst.zeltIni());
        // Building the session calls the factory exactly once, with the session itself.
        EXPECT_EQ(pedidas, std::vector<const Tdm*>{&dm});
        ASSERT_TRUE(dm.PCASP()) << dm.erroPCASP().toStdString();
        EXPECT_EQ(dm.UFPlano(), QStringLiteral("SP"));
        // The export module's own engine comes from the same factory, a new one each time.
        const IPCASPRef outro = dm.novoPCASP();
        EXPECT_EQ(pedidas.size(), 2U);
        EXPECT_NE(outro, dm.PCASP());
    }
    // With an empty factory, the session still builds. PCASP() is null, erroPCASP gives the reason
    // and UFPlano is empty.
    Tdm::defineFabricaPCASP({});
    Tdm sem(inst.zeltIni());
    EXPECT_FALSE(sem.PCASP());
    EXPECT_EQ(sem.erroPCASP(), QStringLiteral("O motor PCASP não foi configurado."));
    EXPECT_TRUE(sem.UFPlano().isEmpty());
}

}  // namespace
