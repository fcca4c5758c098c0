// The unlock dialog with real widgets on a demo installation: opened from the main window's
// utilities menu over the dimmed background, "1 dia anterior" on a fixed day clears that day's
// marks only and says so; with no day chosen nothing runs and nothing is said; "Voltar" closes it.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "common/clock.h"
#include "registries/destravar_form.h"
#include "session/db/connection.h"
#include "session/db/statement.h"
#include "session/tdm.h"
#include "shell/entradas.h"
#include "shell/frmprincipal.h"
#include "shell/guitest_support.h"
#include "support/demo_copia.h"
#include "ui/mostramodal.h"

using namespace tcepb;
using namespace tcepb::gui;

namespace {

class DestravarFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::aplicacao();
        // The month up to the 20th as a daily export leaves it: every record marked as sent.
        db::Connection c = demo.banco();
        c.execute(QStringLiteral("UPDATE DESPES SET ENVIOU_TCE = 'S' WHERE DATAE <= '20.03.2019'"));
        c.execute(QStringLiteral("UPDATE DESSUB SET ENVIOU_TCE = 'S' WHERE DATAE <= '20.03.2019'"));
    }
    QString zeltIni() const { return demo.zeltIni(); }

    test::DemoCopia demo;  // the test's own: the unlock writes into it
};

// The budget commitments of the day that the unlock concerns, still marked.
const QString kMarcadosDo20 = QStringLiteral(
    "SELECT COUNT(*) FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE A.DATAE = '20.03.2019' "
    "AND A.VADEM > 0 AND B.EXTRA = 'N' AND A.ENVIOU_TCE = 'S'");

TEST_F(DestravarFormTest, OpenedFromTheUtilitiesMenuItUnlocksTheDayBefore) {
    ASSERT_NE(demo.valor(kMarcadosDo20), QStringLiteral("0"));  // the demo has commitments on the 20th
    const QString outrosDias = demo.valor(
        QStringLiteral("SELECT COUNT(*) FROM DESPES WHERE ENVIOU_TCE = 'S' AND DATAE <> '20.03.2019'"));
    const clock::FixedToday hoje(QDate(2019, 3, 21));  // "1 dia anterior" is the 20th
    Tdm dm(zeltIni());
    TFrmPrincipal janela(dm, QStringLiteral("MARIA"));
    RegistraEntradas(janela);
    ASSERT_TRUE(janela.acao(Entrada::DestravarRegistros)->isEnabled());

    test::CaixasGravadas caixas;
    int vistos = 0;
    int niveis = 0;
    QStringList itens;
    test::AoMostrar<TDestravarRegistros> aoMostrar([&](TDestravarRegistros* f) {
        ++vistos;
        niveis = NiveisEmUso();
        for (int i = 0; i < 3; ++i) itens << f->item(i)->text();
        EXPECT_EQ(f->itemEscolhido(), -1);
        // No day chosen: nothing runs, and the form says why.
        f->btnDestravar()->click();
        ASSERT_EQ(caixas.caixas.size(), 1u);
        EXPECT_EQ(caixas.caixas[0].texto, TDestravarRegistros::kMensagemSemDia);
        caixas.caixas.clear();
        f->item(1)->click();
        f->btnDestravar()->click();
        f->btnVoltar()->click();
    });
    janela.acao(Entrada::DestravarRegistros)->trigger();

    EXPECT_EQ(vistos, 1);
    EXPECT_EQ(niveis, 1);  // over the dimmed background
    EXPECT_EQ(itens, (QStringList{QStringLiteral("Hoje"), QStringLiteral("1 dia anterior"),
                                  QStringLiteral("2 dias anteriores")}));
    ASSERT_EQ(caixas.caixas.size(), 1u);
    EXPECT_EQ(caixas.caixas[0].texto, QStringLiteral("Arquivos Destravados Com Sucesso!"));
    EXPECT_EQ(demo.valor(kMarcadosDo20), QStringLiteral("0"));
    EXPECT_EQ(demo.valor(QStringLiteral(
                  "SELECT COUNT(*) FROM DESSUB WHERE DATAE = '20.03.2019' AND ENVIOU_TCE = 'S'")),
              QStringLiteral("0"));
    // The other days keep their marks.
    EXPECT_EQ(demo.valor(QStringLiteral(
                  "SELECT COUNT(*) FROM DESPES WHERE ENVIOU_TCE = 'S' AND DATAE <> '20.03.2019'")),
              outrosDias);
    EXPECT_NE(demo.valor(QStringLiteral(
                  "SELECT COUNT(*) FROM DESSUB WHERE DATAE = '19.03.2019' AND ENVIOU_TCE = 'S'")),
              QStringLiteral("0"));
}

TEST_F(DestravarFormTest, TheFormsCaptions) {
    Tdm dm(zeltIni());
    TDestravarRegistros f(dm);
    EXPECT_EQ(f.btnDestravar()->text(), QStringLiteral("&Destravar"));
    EXPECT_EQ(f.btnVoltar()->text(), QStringLiteral("Voltar"));
    const auto titulos = f.findChildren<QLabel*>(QStringLiteral("pnlTitulo"));
    ASSERT_EQ(titulos.size(), 1);
    EXPECT_EQ(titulos[0]->text(), QStringLiteral("  Retirar Trava dos Registros"));
}

}  // namespace
