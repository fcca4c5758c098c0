// Errors that escape an event handler reach the error window, which shows their messages and
// reopens a lost connection.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include "common/print_qstring.h"
#include "guitest_support.h"
#include "session/db/error.h"
#include "session/db/statement.h"
#include "session/reconexao.h"
#include "session/tdm.h"
#include "shell/frmappexception.h"
#include "support/testdb.h"

using namespace tcepb;
using namespace tcepb::gui;

namespace {

// Runs `f` from the event loop, as a slot would, and lets the loop deliver it.
void emUmSlot(std::function<void()> f) {
    QTimer::singleShot(0, &test::aplicacao(), std::move(f));
    QCoreApplication::processEvents();
}

}  // namespace

TEST(AppException, AnErrorEscapingASlotIsShownAndTheProgramGoesOn) {
    test::aplicacao();
    test::CaixasGravadas caixas;
    TfrmAppException tratador;
    test::aplicacao().setTratadorErros(&tratador);
    emUmSlot([] { throw db::Error(QStringLiteral("x"), {335544665}); });
    emUmSlot([] { throw std::runtime_error("disco cheio"); });
    bool depois = false;
    emUmSlot([&] { depois = true; });
    test::aplicacao().setTratadorErros(nullptr);
    ASSERT_EQ(caixas.caixas.size(), 2u);
    EXPECT_EQ(caixas.caixas[0].texto,
              QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado"));
    EXPECT_EQ(caixas.caixas[1].texto, QStringLiteral("O seguinte erro ocorreu...\rErro:disco cheio"));
    EXPECT_TRUE(depois);
    EXPECT_EQ(tratador.flagSessao(), 0);
}

TEST(AppException, ALostConnectionIsReopenedWithItsFlag) {
    test::aplicacao();
    test::TestInstallation inst;
    db::Connection outra = inst.openAccounting();
    outra.execute(QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1, EST) VALUES ('2019', 'T', 'PB')"));
    Tdm dm(inst.zeltIni());
    outra.execute(
        QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));

    test::CaixasGravadas caixas;
    TfrmAppException tratador;
    tratador.setSessao(&dm);
    test::aplicacao().setTratadorErros(&tratador);
    emUmSlot([&] { dm.cdsAux(QStringLiteral("SELECT * FROM CADCLI")); });
    test::aplicacao().setTratadorErros(nullptr);

    ASSERT_EQ(caixas.caixas.size(), 1u);
    EXPECT_TRUE(caixas.caixas[0].texto.startsWith(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!")));
    EXPECT_EQ(tratador.flagSessao(), kFlagReabrindoConexao);
    EXPECT_EQ(dm.cdsAux(QStringLiteral("SELECT CLNT1 FROM CADCLI")).text(0, 0), QStringLiteral("T"));
}

TEST(AppException, WithoutAHandlerTheMessagesStillShow) {
    test::aplicacao();
    test::CaixasGravadas caixas;
    emUmSlot([] { throw std::out_of_range("indice 7"); });
    ASSERT_EQ(caixas.caixas.size(), 1u);
    EXPECT_TRUE(caixas.caixas[0].texto.endsWith(QStringLiteral("indice 7")));
}
