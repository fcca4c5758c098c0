// The bank accounts' sending month with real widgets on a copy of the demo installation: the
// entity drop-down and "Aplicar" (consolidated and one entity), "Alterar Todas" with and without a
// date, a date typed in the grid, the empty date painted light red, "&Salvar" and a refused save
// with the changes kept, "&Voltar" writing nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "registries/contacorrentepi_form.h"
#include "session/tdm.h"
#include "shell/entradas.h"
#include "shell/frmprincipal.h"
#include "shell/guitest_support.h"
#include "support/demo_copia.h"

using namespace tcepb;
using namespace tcepb::gui;

namespace {

class ContaCorrenteForm : public ::testing::Test {
  protected:
    ContaCorrenteForm() {
        test::aplicacao();
        dm = std::make_unique<Tdm>(demo.zeltIni());
    }
    QStringList textos() const {
        QStringList t;
        for (const CaixaMensagem& c : caixas.caixas) t << c.texto;
        return t;
    }
    // Counts accounts whose entity exists in TABEMPRESA, with onde appended after WHERE. The inner
    // join drops accounts of unknown entities, which the grid count below must match.
    QString contas(const QString& onde = QStringLiteral("1 = 1")) const {
        return demo.valor(
            QStringLiteral("SELECT COUNT(*) FROM DESCON C INNER JOIN TABEMPRESA E ON E.EMPRESA = "
                           "C.EMPRESA WHERE ") +
            onde);
    }
    // Finds the column headed "Data", or returns -1 if there is none, so the tests do not depend
    // on column order.
    static int colunaData(QTableView* g) {
        for (int c = 0; c < g->model()->columnCount(); ++c)
            if (g->model()->headerData(c, Qt::Horizontal).toString() == u"Data") return c;
        return -1;
    }

    test::DemoCopia demo;
    std::unique_ptr<Tdm> dm;
    test::CaixasGravadas caixas;
};

TEST_F(ContaCorrenteForm, TheItemNumberBeforeTheDashChoosesTheEntity) {
    struct Caso {
        const char* item;
        int entidade;
    };
    // The number before the dash is the entity: "00" gives 0 (consolidated) and "100" gives 100.
    // An empty item, or letters before the dash, give -1.
    for (const Caso& c : {Caso{"00 - CONSOLIDADO", 0}, Caso{"02 - CAMARA", 2}, Caso{"100 - FUNDO", 100},
                          Caso{"", -1}, Caso{"AB - X", -1}})
        EXPECT_EQ(TDM_ContaCorrentePI::EntidadeDoItem(QString::fromLatin1(c.item)), c.entidade) << c.item;
}

TEST_F(ContaCorrenteForm, ConsolidatedAndOneEntityAndTheEmptyDateInLightRed) {
    TFrmPrincipal janela(*dm, QStringLiteral("DEMO"));
    RegistraEntradas(janela);
    EXPECT_TRUE(janela.acao(Entrada::ContasCorrentes)->isEnabled());

    // Empties the date of the account with the lowest CONTA, so at least one grid row has an empty
    // date.
    demo.executa(
        QStringLiteral("UPDATE DESCON SET DT_INSERIR = NULL WHERE CONTA = (SELECT MIN(CONTA) FROM DESCON)"));
    TfrmContaCorrentePI form(*dm);
    ASSERT_GE(form.cbEntidade()->count(), 3);
    EXPECT_EQ(form.cbEntidade()->itemText(0), QStringLiteral("00 - CONSOLIDADO"));
    EXPECT_TRUE(form.cbEntidade()->itemText(1).startsWith(QStringLiteral("01 - ")));
    const int todas = contas().toInt();
    ASSERT_GT(todas, 0);
    EXPECT_EQ(form.grade()->model()->rowCount(), todas);

    const int c = colunaData(form.grade());
    ASSERT_GE(c, 0);
    int vazia = -1;
    // vazia ends on the last row with an empty date.
    for (int r = 0; r < form.grade()->model()->rowCount(); ++r)
        if (form.grade()->model()->index(r, c).data().toString().isEmpty()) vazia = r;
    ASSERT_GE(vazia, 0);
    // Only the empty date cell is painted (255, 128, 128); the cell to its left is not.
    EXPECT_EQ(form.grade()->model()->index(vazia, c).data(Qt::BackgroundRole).value<QColor>(),
              QColor(255, 128, 128));
    EXPECT_NE(form.grade()->model()->index(vazia, c - 1).data(Qt::BackgroundRole).value<QColor>(),
              QColor(255, 128, 128));

    // Choosing item 2 filters nothing until Aplicar is clicked. The grid then holds that entity's
    // accounts, and item 0 with Aplicar restores all of them.
    form.cbEntidade()->setCurrentIndex(2);
    const int entidade = TDM_ContaCorrentePI::EntidadeDoItem(form.cbEntidade()->currentText());
    form.btnAplicar()->click();
    EXPECT_EQ(form.grade()->model()->rowCount(),
              contas(QStringLiteral("C.EMPRESA = ") + QString::number(entidade)).toInt());
    form.cbEntidade()->setCurrentIndex(0);
    form.btnAplicar()->click();
    EXPECT_EQ(form.grade()->model()->rowCount(), todas);
    EXPECT_TRUE(caixas.caixas.empty());
}

TEST_F(ContaCorrenteForm, AlterarTodasThenSalvarOrVoltar) {
    const QString abril = QStringLiteral("DT_INSERIR = '2019-04-01'");
    {
        TfrmContaCorrentePI form(*dm);
        // Without a date, Alterar Todas is refused with "Data Inválida!".
        form.btnAlterarTodas()->click();
        EXPECT_EQ(textos(), QStringList{QStringLiteral("Data Inválida!")});
        form.edData()->setText(QStringLiteral("01/04/2019"));
        form.btnAlterarTodas()->click();
        EXPECT_EQ(form.grade()->model()->index(0, colunaData(form.grade())).data().toString(),
                  QStringLiteral("01/04/2019"));
        // Voltar after the change in the grid: the check below finds no April dates written.
        form.btnVoltar()->click();
    }
    EXPECT_EQ(demo.valor(QStringLiteral("SELECT COUNT(*) FROM DESCON WHERE ") + abril), QStringLiteral("0"))
        << "Voltar writes nothing";

    caixas.caixas.clear();
    TfrmContaCorrentePI form(*dm);
    // Item 2 and Aplicar first, so that Alterar Todas touches only that entity's rows.
    form.cbEntidade()->setCurrentIndex(2);
    const int entidade = TDM_ContaCorrentePI::EntidadeDoItem(form.cbEntidade()->currentText());
    form.btnAplicar()->click();
    form.edData()->setText(QStringLiteral("01/04/2019"));
    form.btnAlterarTodas()->click();
    // One account typed back to another month in the grid.
    const int c = colunaData(form.grade());
    ASSERT_GT(form.grade()->model()->rowCount(), 1);
    // setData on the model stands for typing in the grid: row 0 gets May and the other rows keep
    // April.
    EXPECT_TRUE(
        form.grade()->model()->setData(form.grade()->model()->index(0, c), QStringLiteral("01/05/2019")));
    form.btnSalvar()->click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Informações Salvas Com Sucesso!")});
    const QString daEntidade = QStringLiteral(" AND EMPRESA = ") + QString::number(entidade);
    // After the save, all rows but one have April, one has May, and no other entity got April.
    EXPECT_EQ(demo.valor(QStringLiteral("SELECT COUNT(*) FROM DESCON WHERE ") + abril + daEntidade),
              QString::number(form.grade()->model()->rowCount() - 1));
    EXPECT_EQ(demo.valor(QStringLiteral("SELECT COUNT(*) FROM DESCON WHERE DT_INSERIR = '2019-05-01'") +
                         daEntidade),
              QStringLiteral("1"));
    EXPECT_EQ(demo.valor(QStringLiteral("SELECT COUNT(*) FROM DESCON WHERE ") + abril +
                         QStringLiteral(" AND EMPRESA <> ") + QString::number(entidade)),
              QStringLiteral("0"));

    // Refused: the message, the database unchanged, the change still pending.
    demo.executa(
        QStringLiteral("ALTER TABLE DESCON ADD CONSTRAINT CHK_TESTE CHECK (DT_INSERIR < '2019-06-01')"));
    caixas.caixas.clear();
    form.edData()->setText(QStringLiteral("01/07/2019"));
    form.btnAlterarTodas()->click();
    // salvar() fails with an error box, and the July change stays pending in cdsConta and in the
    // grid. The May row is still in the database, so the failed save wrote nothing.
    EXPECT_FALSE(form.salvar());
    ASSERT_FALSE(caixas.caixas.empty());
    EXPECT_EQ(caixas.caixas[0].titulo, kTituloErro);
    EXPECT_TRUE(form.modulo().cdsConta().pendente());
    EXPECT_EQ(form.grade()->model()->index(0, c).data().toString(), QStringLiteral("01/07/2019"));
    EXPECT_EQ(demo.valor(QStringLiteral("SELECT COUNT(*) FROM DESCON WHERE DT_INSERIR = '2019-05-01'") +
                         daEntidade),
              QStringLiteral("1"));
}

}  // namespace
