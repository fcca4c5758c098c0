// TFM9 and its lookups with real widgets on a copy of the demo installation: the four entries,
// the budget revenue tab (F2, F3, a click on a row, typing, saving, a refused save), the extra
// expenditure tab's Filtrar, and TFListaOrc's refusal of a synthetic nature.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "mapping/lista_form.h"
#include "mapping/um9_form.h"
#include "session/courttables.h"
#include "session/tdm.h"
#include "shell/entradas.h"
#include "shell/frmprincipal.h"
#include "shell/guitest_support.h"
#include "support/demo_copia.h"
#include "ui/gridmodel.h"
#include "ui/mostramodal.h"

using namespace tcepb;
using namespace tcepb::gui;

namespace {

// Each test gets its own copy of the demo installation, a Tdm opened on that copy's ini, and a
// recorder of message boxes. The members are built in declaration order, so demo exists before the
// constructor reads zeltIni(). They are destroyed in reverse order, so dm goes before the copy it
// uses.
class FM9 : public ::testing::Test {
  protected:
    FM9() {
        // Runs first, before the Tdm or any widget a test creates.
        test::aplicacao();
        dm = std::make_unique<Tdm>(demo.zeltIni());
    }
    // Keeps only each recorded box's text, in the order shown, so comparisons ignore titles.
    QStringList textos() const {
        QStringList t;
        for (const CaixaMensagem& c : caixas.caixas) t << c.texto;
        return t;
    }
    // Sends one synchronous no-modifier KeyPress straight to the widget, so its handler has
    // finished when tecla returns; no key release follows.
    static void tecla(QWidget* w, int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    test::DemoCopia demo;
    std::unique_ptr<Tdm> dm;
    test::CaixasGravadas caixas;
};

// The AoMostrar hook fires while each TFM9 is shown. It records four fields joined by '|': the tab
// count, the first tab's text, the title label text (which starts with three spaces) and
// NiveisEmUso() at that moment. It then rejects the dialog so the next action can run. The list is
// compared in trigger order, and only the deductions entry expects a last field of 0.
TEST_F(FM9, TheFourEntriesOpenOneTabEach) {
    TFrmPrincipal janela(*dm, QStringLiteral("DEMO"));
    RegistraEntradas(janela);
    janela.show();
    QStringList abertos;
    test::AoMostrar<TFM9> fecha([&](TFM9* d) {
        abertos << QString::number(d->abas()->count()) + QLatin1Char('|') + d->abas()->tabText(0) +
                       QLatin1Char('|') + d->titulo()->text() + QLatin1Char('|') +
                       QString::number(NiveisEmUso());
        d->reject();
    });
    for (Entrada e : {Entrada::RelReceitaOrcamentaria, Entrada::RelReceitasDeducao, Entrada::RelReceitaExtra,
                      Entrada::RelDespesaExtra}) {
        EXPECT_TRUE(janela.acao(e)->isEnabled());
        janela.acao(e)->trigger();
    }
    EXPECT_EQ(abertos, QStringList({"1|RECEITA ORÇAMENTÁRIA|   Relacionamento da Receita Orçamentária|1",
                                    "1|RECEITA DE DEDUÇÃO|   Relacionamento das Receitas de Deduções|0",
                                    "1|FICHA DE RECEITA|   Relacionamento da Receita Extra|1",
                                    "1|FICHA DE DESPESA|   Relacionamento da Despesa Extra|1"}));
}

// The first half runs in its own block, so that form is destroyed before the second form reopens
// the same rows. ficha, taken from row 0 column 3 before any edit, is the key used to query RECDIS
// directly.
TEST_F(FM9, BudgetRevenueTabLooksUpTogglesSavesAndShowsARefusal) {
    QString ficha;
    {
        TFM9 form(*dm, AbaUM9::ReceitaOrcamentaria);
        form.show();
        QTableView* g = form.grade();
        ASSERT_GT(g->model()->rowCount(), 0);
        EXPECT_EQ(form.cbEntidade()->itemText(0), QStringLiteral("00 - CONSOLIDADO"));
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Relacionamento das Tabelas"));
        EXPECT_TRUE(
            form.lblPortaria()->text().contains(QStringLiteral("PORTARIA Nº 303, DE 28 DE ABRIL DE 2005")));
        ficha = g->model()->index(0, 3).data().toString();
        const int cod = form.colunaCodigo();
        // The second half indexes column 1 directly and relies on this value.
        ASSERT_EQ(cod, 1);
        QStringList pedidos;
        // Replaces the lookup dialogs with a callback that logs "tipo|titulo|codigo" and ignores
        // the fourth argument. A retention lookup answers code "2", described as IRRF. Any other
        // lookup answers "99999999".
        form.defineRespostaLista([&](const QString& tipo, const QString& titulo, const QString& codigo,
                                     const QString&) -> std::optional<CodigoEscolhido> {
            pedidos << tipo + QLatin1Char('|') + titulo + QLatin1Char('|') + codigo;
            if (tipo == TDM_Lista::kTipoRetencao)
                return CodigoEscolhido{QStringLiteral("2"), QStringLiteral("IRRF")};
            return CodigoEscolhido{QStringLiteral("99999999"), QString()};
        });
        // With the current cell on the code column, F2 asks for an ORC lookup carrying the cell's
        // current code, and F3 asks for a RET lookup with an empty code.
        g->setCurrentIndex(g->model()->index(0, cod));
        tecla(g, Qt::Key_F2);
        tecla(g, Qt::Key_F3);
        ASSERT_EQ(pedidos.size(), 2);
        EXPECT_TRUE(pedidos[0].startsWith(QStringLiteral("ORC|Código da Receita Orçamentária|")));
        EXPECT_EQ(pedidos[1], QStringLiteral("RET|Código do Tipo de Retenção|"));
        // The ORC answer lands in the cell, and because it is not a nature of the court's table
        // the cell turns 0xFF8080.
        EXPECT_EQ(g->model()->index(0, cod).data().toString(), QStringLiteral("99999999"));
        EXPECT_EQ(g->model()->index(0, cod).data(Qt::BackgroundRole).value<QColor>(),
                  QColor(0xFF, 0x80, 0x80))
            << "not a nature of the court's table";
        // A click on column 4 flips the check in column 0 of the same row, so the state is
        // compared with the one read before the click.
        const bool antes = g->model()->index(0, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
        emit g->clicked(g->model()->index(0, 4));
        EXPECT_EQ(g->model()->index(0, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked, !antes);
        // A code typed into the cell, then saved.
        g->model()->setData(g->model()->index(0, cod), QStringLiteral("11125001"));
        form.btnSalvar()->click();
        EXPECT_EQ(textos(), QStringList{TDM_UM9::kMsgSalvo});
        // The query concatenates COD_TCE, TIPO_RET_PB and EXP_TCE. The typed code is followed by
        // the "2" from the F3 answer and then the flag after the toggle. For example, if row 0 was
        // checked before the click, it ends unchecked and the row reads "111250012N".
        EXPECT_EQ(
            demo.valor(QStringLiteral("SELECT COD_TCE || TIPO_RET_PB || EXP_TCE FROM RECDIS WHERE FICHA = %1")
                           .arg(ficha)),
            QStringLiteral("111250012") + (antes ? QStringLiteral("N") : QStringLiteral("S")));
    }
    // Clears the first half's success box so the count below sees only this half's boxes.
    caixas.caixas.clear();
    // A CHECK constraint added to the copy makes the database refuse COD_TCE 'X', forcing the save
    // below to fail.
    demo.executa(QStringLiteral("ALTER TABLE RECDIS ADD CONSTRAINT CHK_TESTE CHECK (COD_TCE <> 'X')"));
    TFM9 form(*dm, AbaUM9::ReceitaOrcamentaria);
    form.show();
    QTableView* g = form.grade();
    EXPECT_EQ(g->model()->index(0, 1).data().toString(), QStringLiteral("11125001"))
        << "reopened with the change";
    g->model()->setData(g->model()->index(0, 1), QStringLiteral("X"));
    form.btnSalvar()->click();
    // Exactly one box, with the error title: the refusal was shown and no success message followed
    // it.
    ASSERT_EQ(caixas.caixas.size(), 1u);
    EXPECT_EQ(caixas.caixas[0].titulo, kTituloErro) << "the refusal and no success message";
    EXPECT_EQ(g->model()->index(0, 1).data().toString(), QStringLiteral("X")) << "the edit stays";
    // Leaving with Voltar after the refused save must not write the edit; the row still holds the
    // previously saved code.
    form.btnVoltar()->click();
    EXPECT_EQ(demo.valor(QStringLiteral("SELECT COD_TCE FROM RECDIS WHERE FICHA = %1").arg(ficha)),
              QStringLiteral("11125001"));
}

// Column 1 is read here without colunaCodigo.
TEST_F(FM9, ExtraExpenditureFiltersByEntityAndMarks) {
    TFM9 form(*dm, AbaUM9::DespesaExtra);
    form.show();
    QTableView* g = form.grade();
    const int todas = g->model()->rowCount();
    ASSERT_GT(todas, 0);
    EXPECT_EQ(form.abas()->tabText(0), QStringLiteral("FICHA DE DESPESA"));
    EXPECT_FALSE(g->model()->flags(g->model()->index(0, 1)) & Qt::ItemIsEditable) << "codes only through F2";
    // Picks the entity combo's last entry. Filtrar may only keep or drop rows, never add them, and
    // Marcar and Desmarcar act on every row still shown after the filter.
    form.cbEntidade()->setCurrentIndex(form.cbEntidade()->count() - 1);
    form.btnFiltrar()->click();
    EXPECT_LE(g->model()->rowCount(), todas);
    form.btnMarcar()->click();
    for (int r = 0; r < g->model()->rowCount(); ++r)
        EXPECT_EQ(g->model()->index(r, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    form.btnDesmarcar()->click();
    for (int r = 0; r < g->model()->rowCount(); ++r)
        EXPECT_EQ(g->model()->index(r, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

// Deletes the extra-expenditure table file from the copy before opening the form. The first F2
// lookup must then offer six codes, write the file back, fill the cell with the chosen code and
// leave the module holding a table again.
TEST_F(FM9, TheFirstF2WithoutTheExtraExpenditureTableWritesItsSixCodes) {
    const QString arquivo = demo.tabelas() + courttables::kDespesaExt;
    ASSERT_TRUE(QFile::remove(arquivo));
    TFM9 form(*dm, AbaUM9::DespesaExtra);
    form.show();
    QTableView* g = form.grade();
    ASSERT_GT(g->model()->rowCount(), 0);
    const int cod = form.colunaCodigo();
    EXPECT_NE(g->model()->index(0, cod).data(Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0x80, 0x80))
        << "without the table only blank codes are marked";
    int linhas = -1;
    QString titulo;
    // Chooses the second of the offered rows and accepts; "20000011" below is the code expected in
    // that row.
    test::AoMostrar<TFLista> escolhe([&](TFLista* d) {
        linhas = d->grade()->model()->rowCount();
        titulo = d->titulo()->text();
        d->grade()->setCurrentIndex(d->grade()->model()->index(1, 0));
        d->accept();
    });
    g->setCurrentIndex(g->model()->index(0, cod));
    tecla(g, Qt::Key_F2);
    EXPECT_EQ(linhas, 6);
    EXPECT_EQ(titulo, QStringLiteral("Código da Despesa Extra"));
    EXPECT_TRUE(QFile::exists(arquivo));
    EXPECT_EQ(g->model()->index(0, cod).data().toString(), QStringLiteral("20000011"));
    EXPECT_TRUE(form.modulo().temTabela()) << "the table read again after the lookup";
}

TEST_F(FM9, RevenueNatureLookupRefusesASyntheticNature) {
    // Built with code "9" and true, the code field starts disabled; it is still cleared before
    // searching.
    TFListaOrc lista(demo.tabelas(), QStringLiteral("Códigos das Receitas de Dedução"), QStringLiteral("9"),
                     true, QStringLiteral("s"));
    lista.show();
    EXPECT_FALSE(lista.edCodigo()->isEnabled());
    QTableView* g = lista.grade();
    lista.edCodigo()->setText(QString());
    lista.pesquisa();
    int sintetica = -1;
    int analitica = -1;
    // Finds the first synthetic and the first analytic row of the module's table. Row r there is
    // used as row r of the grid, so the test relies on the grid listing the table in the same
    // order.
    for (int r = 0; r < lista.modulo().tabela().rowCount(); ++r) {
        if (lista.modulo().sintetica(r) && sintetica < 0) sintetica = r;
        if (!lista.modulo().sintetica(r) && analitica < 0) analitica = r;
    }
    ASSERT_GE(sintetica, 0);
    ASSERT_GE(analitica, 0);
    EXPECT_EQ(g->model()->index(sintetica, 0).data(Qt::BackgroundRole).value<QColor>(),
              QColor(0x00, 0x80, 0x80));
    // OK on a synthetic nature shows kMsgSintetica and keeps the dialog open. OK on an analytic
    // one then accepts it.
    g->setCurrentIndex(g->model()->index(sintetica, 0));
    lista.btnOK()->click();
    EXPECT_EQ(textos(), QStringList{TDM_Lista::kMsgSintetica});
    EXPECT_TRUE(lista.isVisible()) << "the dialog stays open";
    g->setCurrentIndex(g->model()->index(analitica, 0));
    lista.btnOK()->click();
    EXPECT_EQ(lista.result(), QDialog::Accepted);
    // Lower-case text finds the natures whose description holds it.
    TFListaOrc outra(demo.tabelas(), QStringLiteral("t"), QStringLiteral("4"), false, QStringLiteral("s"));
    outra.show();
    outra.edCodigo()->clear();
    outra.edDescricao()->setText(QStringLiteral("imposto"));
    outra.pesquisa();
    EXPECT_GT(outra.grade()->model()->rowCount(), 0);

    // The retention list needs no tables path, and it holds exactly five fixed rows.
    TFListaRetencao retencao(QStringLiteral("Código do Tipo de Retenção"), QStringLiteral("s"));
    retencao.show();
    ASSERT_EQ(retencao.grade()->model()->rowCount(), 5);
    EXPECT_EQ(retencao.grade()->model()->index(3, 1).data().toString(),
              QStringLiteral("Previdência Própria"));
}

}  // namespace
