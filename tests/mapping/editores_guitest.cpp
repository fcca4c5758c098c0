// The editors and lookups with real widgets on a copy of the demo installation: opening, editing,
// saving, a refused save with its message, reopening; the main window's entries.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "mapping/consulta_form.h"
#include "mapping/listacatec_form.h"
#include "mapping/pesqunidadeorc_form.h"
#include "mapping/relacionarcatec_form.h"
#include "mapping/sagreentidade_form.h"
#include "mapping/sagresunidade_form.h"
#include "session/courttables.h"
#include "session/tdm.h"
#include "shell/abredialogo.h"
#include "shell/entradas.h"
#include "shell/frmprincipal.h"
#include "shell/guitest_support.h"
#include "support/demo_copia.h"
#include "ui/gridmodel.h"
#include "ui/mostramodal.h"

using namespace tcepb;
using namespace tcepb::gui;

namespace {

// Each test gets the Qt application, its own demo copy and a Tdm opened on that copy's ZELT.INI.
// Message boxes are recorded in caixas, with title and text, in the order they come.
class Editores : public ::testing::Test {
  protected:
    Editores() {
        test::aplicacao();
        dm = std::make_unique<Tdm>(demo.zeltIni());
    }
    // Texts of the recorded boxes, in the order they appeared.
    QStringList textos() const {
        QStringList t;
        for (const CaixaMensagem& c : caixas.caixas) t << c.texto;
        return t;
    }
    // First row whose cell in the given column shows the value as text, or -1 if none; callers
    // assert that the row exists before using it.
    static int linha(QTableView* g, int coluna, const QString& valor) {
        for (int r = 0; r < g->model()->rowCount(); ++r)
            if (g->model()->index(r, coluna).data().toString() == valor) return r;
        return -1;
    }
    // Sends a single key press, without a release, delivered synchronously to the widget.
    static void tecla(QWidget* w, int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    // Declared before dm, so it is destroyed after dm: the Tdm goes before the copy's temporary
    // folder is removed.
    test::DemoCopia demo;
    std::unique_ptr<Tdm> dm;
    test::CaixasGravadas caixas;
};

// Each of the three entries is enabled and opens its editor. The hook records the title with the
// number of levels in use at show time and rejects the dialog, so that each trigger returns.
TEST_F(Editores, TheEntriesOpenTheEditorsOverTheDimmedBackground) {
    TFrmPrincipal janela(*dm, QStringLiteral("DEMO"));
    RegistraEntradas(janela);
    janela.show();
    for (Entrada e : {Entrada::RelEntidades, Entrada::RelUnidades, Entrada::RelSubElementos})
        EXPECT_TRUE(janela.acao(e)->isEnabled());
    QStringList abertos;
    // Any other dialog shown, such as the dimmed background, passes through untouched.
    test::AoMostrar<QDialog> fecha([&](QDialog* d) {
        if (!qobject_cast<TFSagreEntidade*>(d) && !qobject_cast<TFSagresUnidade*>(d) &&
            !qobject_cast<TFrmRelacionarCATEC*>(d))
            return;
        abertos << d->windowTitle() + QStringLiteral(" @") + QString::number(NiveisEmUso());
        d->reject();
    });
    janela.acao(Entrada::RelEntidades)->trigger();
    janela.acao(Entrada::RelUnidades)->trigger();
    janela.acao(Entrada::RelSubElementos)->trigger();
    EXPECT_EQ(abertos, QStringList({"Relacionamento das Entidades Contábeis (ZELT - SAGRES) @1",
                                    "Relacionamento das Unidades Orçamentárias (ZELT - SAGRES) @1",
                                    "Relacionamento das Categorias Econômicas - SAGRES @1"}));
}

// The entity editor lists three entities with alternating row colours and a read-only column 1. It
// refuses a code with letters, naming value and column, and saves on OK while the lock dates stay
// as they were. Reopened after a constraint is added, a save the database refuses shows the error
// box, does not accept the dialog and keeps the typed value, and entity 2 keeps its stored row.
TEST_F(Editores, EntityEditorSavesKeepsTheLocksAndShowsARefusal) {
    {
        TFSagreEntidade form(*dm);
        form.show();
        QTableView* g = form.grade();
        ASSERT_EQ(g->model()->rowCount(), 3);
        EXPECT_EQ(g->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Código SAGRES"));
        EXPECT_EQ(g->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xEF, 0xEF, 0xE6));
        EXPECT_EQ(g->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xF7, 0xF7, 0xEF));
        EXPECT_FALSE(g->model()->flags(g->model()->index(0, 1)) & Qt::ItemIsEditable);
        g->setCurrentIndex(g->model()->index(0, 2));
        // Letters in the number are refused with a word, the cell keeps its value.
        const QString antes = g->currentIndex().data().toString();
        // setData returns false; the box is counted only after pending events have run.
        EXPECT_FALSE(g->model()->setData(g->currentIndex(), QStringLiteral("20A002")));
        QCoreApplication::processEvents();
        ASSERT_EQ(caixas.caixas.size(), 1u);
        EXPECT_EQ(caixas.caixas[0].texto,
                  QStringLiteral("O valor \"20A002\" não é válido para a coluna \"Código SAGRES\"."));
        EXPECT_EQ(g->currentIndex().data().toString(), antes);
        // Cleared so that the refusal later in the test is again the only recorded box.
        caixas.caixas.clear();
        g->model()->setData(g->currentIndex(), QStringLiteral("201002"));
        form.btnOK()->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    EXPECT_EQ(
        demo.valor(QStringLiteral("SELECT CODAUDESP || '|' || TRAVA || '|' || TRAVADIARIO FROM TABEMPRESA "
                                  "WHERE EMPRESA = 1")),
        QStringLiteral("201002|2018-12-31|2019-01-18"));

    // Codes from 900000 up are now refused by the database, so the 999999 typed below fails at
    // save time.
    demo.executa(
        QStringLiteral("ALTER TABLE TABEMPRESA ADD CONSTRAINT CHK_TESTE CHECK (CODAUDESP < 900000)"));
    TFSagreEntidade form(*dm);
    form.show();
    QTableView* g = form.grade();
    EXPECT_EQ(g->model()->index(0, 2).data().toString(), QStringLiteral("201002"))
        << "reopened with the change";
    g->setCurrentIndex(g->model()->index(1, 2));
    g->model()->setData(g->currentIndex(), QStringLiteral("999999"));
    form.btnOK()->click();
    ASSERT_EQ(caixas.caixas.size(), 1u);
    EXPECT_EQ(caixas.caixas[0].titulo, kTituloErro);
    EXPECT_TRUE(caixas.caixas[0].texto.startsWith(QStringLiteral("Ocorreram Problemas...\r")));
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(g->model()->index(1, 2).data().toString(), QStringLiteral("999999"));
    EXPECT_EQ(demo.valor(
                  QStringLiteral("SELECT CODAUDESP || '|' || TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 2")),
              QStringLiteral("101001|2019-01-31"));
}

// Unit 20801 has no head's CPF, so its fifth column is marked. The edit fields stay disabled until
// a double click on the row loads it. Saving writes CPF and act, disables the fields again and
// shows no box. After a constraint forbidding '0', saving '0' shows the error, keeps the fields
// open and the grid on '0'; Cancel then puts back the stored CPF.
TEST_F(Editores, BudgetUnitEditorEditsByDoubleClickAndShowsARefusal) {
    {
        TFSagresUnidade form(*dm);
        form.show();
        QTableView* g = form.grade();
        const int r = linha(g, 0, QStringLiteral("20801"));
        ASSERT_GE(r, 0);
        EXPECT_EQ(g->model()->index(r, 4).data(Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0x80, 0x80))
            << "the head's CPF is missing";
        EXPECT_FALSE(form.edCpf()->isEnabled());
        g->setCurrentIndex(g->model()->index(r, 0));
        // The signal is emitted directly, as a double click on the view would emit it.
        emit g->doubleClicked(g->currentIndex());
        EXPECT_TRUE(form.edCpf()->isEnabled());
        EXPECT_EQ(form.cbAto()->currentText(), QStringLiteral("2 Decreto"));
        EXPECT_EQ(form.cbTipo()->count(), 10);
        form.edCpf()->setText(QStringLiteral("12345678909"));
        form.cbAto()->setCurrentText(QStringLiteral("1 Lei"));
        form.btnSalvar()->click();
        EXPECT_FALSE(form.edCpf()->isEnabled());
        EXPECT_TRUE(caixas.caixas.empty()) << "a save says nothing";
    }
    EXPECT_EQ(demo.valor(QStringLiteral(
                  "SELECT SAGRES_CPF || '|' || SAGRES_ATO FROM TABUNIDADE WHERE CODLO = '20801'")),
              QStringLiteral("12345678909|1 Lei"));

    demo.executa(QStringLiteral("ALTER TABLE TABUNIDADE ADD CONSTRAINT CHK_TESTE CHECK (SAGRES_CPF <> '0')"));
    TFSagresUnidade form(*dm);
    form.show();
    QTableView* g = form.grade();
    const int r = linha(g, 0, QStringLiteral("20801"));
    EXPECT_EQ(g->model()->index(r, 4).data().toString(), QStringLiteral("12345678909"));
    g->setCurrentIndex(g->model()->index(r, 0));
    // Opens the fields for the current row without a double click.
    form.editar();
    form.edCpf()->setText(QStringLiteral("0"));
    form.btnSalvar()->click();
    ASSERT_EQ(caixas.caixas.size(), 1u);
    EXPECT_EQ(caixas.caixas[0].titulo, kTituloErro);
    EXPECT_TRUE(form.edCpf()->isEnabled()) << "the fields stay for the user to correct";
    EXPECT_EQ(g->model()->index(r, 4).data().toString(), QStringLiteral("0"));
    form.btnCancelar()->click();
    EXPECT_EQ(g->model()->index(r, 4).data().toString(), QStringLiteral("12345678909"));
}

// Category 3.3.90.39.57 has no court code, so its fifth column is marked and its first column is
// not. Classificar fills the code and its description and removes the mark. Salvar then shows the
// classified and saved messages, in that order, and the code is stored.
TEST_F(Editores, CategoryEditorClassifiesSavesAndShowsARefusal) {
    {
        TFrmRelacionarCATEC form(*dm);
        form.show();
        QTableView* g = form.grade();
        const int r = linha(g, 0, QStringLiteral("3.3.90.39.57"));
        ASSERT_GE(r, 0);
        EXPECT_EQ(g->model()->index(r, 4).data(Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0x80, 0x80));
        EXPECT_FALSE(g->model()->index(r, 0).data(Qt::BackgroundRole).isValid())
            << "colours from the fifth column";
        EXPECT_EQ(form.titulo()->text(), QStringLiteral("   Relação de Categorias Econômicas Utilizadas"));
        EXPECT_EQ(form.popup()->actions().at(0)->text(), QStringLiteral("Limpara Categoria TCE"));
        form.btnClassificar()->click();
        EXPECT_EQ(g->model()->index(r, 4).data().toString(), QStringLiteral("3.3.90.39.57"));
        EXPECT_EQ(g->model()->index(r, 5).data().toString(),
                  QStringLiteral("Serviços de Processamento de Dados"));
        EXPECT_NE(g->model()->index(r, 4).data(Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0x80, 0x80));
        form.btnSalvar()->click();
        EXPECT_EQ(textos(),
                  QStringList({TDM_RelacionarCATEC::kMsgClassificado, TDM_RelacionarCATEC::kMsgSalvo}));
    }
    EXPECT_EQ(demo.valor(QStringLiteral("SELECT COD_TCE FROM TABCATEC WHERE CATEC = '3.3.90.39.57'")),
              QStringLiteral("3.3.90.39.57"));
    caixas.caixas.clear();

    // From now on the database refuses 3.3.90.39.58, so the choice made through the lookup below
    // fails at save time.
    demo.executa(
        QStringLiteral("ALTER TABLE TABCATEC ADD CONSTRAINT CHK_TESTE CHECK (COD_TCE <> '3.3.90.39.58')"));
    TFrmRelacionarCATEC form(*dm);
    form.show();
    QTableView* g = form.grade();
    const int r = linha(g, 0, QStringLiteral("3.3.90.39.57"));
    EXPECT_EQ(g->model()->index(r, 4).data().toString(), QStringLiteral("3.3.90.39.57")) << "reopened";
    // F2 opens the lookup on the row's element, positioned on its desdobro; the choice comes back.
    g->setCurrentIndex(g->model()->index(r, 4));
    QString status;
    QString atual;
    // Runs while the lookup is shown: records its status text and starting row, picks sub-element
    // 58 in column 1 and accepts, so the grid receives the new code.
    test::AoMostrar<TFListaCATEC> escolhe([&](TFListaCATEC* d) {
        status = d->status()->text();
        atual = d->grade()->currentIndex().siblingAtColumn(1).data().toString();
        d->grade()->setCurrentIndex(
            d->grade()->model()->index(linha(d->grade(), 1, QStringLiteral("58")), 1));
        d->accept();
    });
    // F2 on the code column opens the lookup on the row's element.
    tecla(g, Qt::Key_F2);
    EXPECT_EQ(atual, QStringLiteral("57"));
    EXPECT_TRUE(status.startsWith(QStringLiteral("3.3.90.39.57 - ELEMENTO (39)  "))) << status.toStdString();
    EXPECT_EQ(g->model()->index(r, 4).data().toString(), QStringLiteral("3.3.90.39.58"));
    form.btnSalvar()->click();
    ASSERT_EQ(caixas.caixas.size(), 1u);
    EXPECT_EQ(caixas.caixas[0].titulo, kTituloErro) << "no success message";
    EXPECT_EQ(g->model()->index(r, 4).data().toString(), QStringLiteral("3.3.90.39.58")) << "the edit stays";
    // The database keeps the code saved in the first part.
    EXPECT_EQ(demo.valor(QStringLiteral("SELECT COD_TCE FROM TABCATEC WHERE CATEC = '3.3.90.39.57'")),
              QStringLiteral("3.3.90.39.57"));
}

// Opened with the tables folder, element 39, sub-element 57 and a status text, it starts on row
// 57. Each change of the code filters by prefix. A description search runs on Return. The search
// button with both fields empty lists all rows again. Help shows its fixed text. Without the
// sub-element file, opening shows the missing-file message and an empty grid.
TEST_F(Editores, SubElementLookupSearchesSortsAndReportsAMissingFile) {
    TFListaCATEC lista(demo.tabelas(), QStringLiteral("39"), QStringLiteral("57"), QStringLiteral("status"));
    lista.show();
    EXPECT_EQ(lista.windowTitle(), QStringLiteral("LISTA"));
    QTableView* g = lista.grade();
    EXPECT_EQ(g->currentIndex().siblingAtColumn(1).data().toString(), QStringLiteral("57"));
    const int todas = g->model()->rowCount();
    EXPECT_GT(todas, 3);
    lista.edCodigo()->setText(QStringLiteral("5"));  // every change of the code searches
    for (int r = 0; r < g->model()->rowCount(); ++r)
        EXPECT_TRUE(g->model()->index(r, 1).data().toString().startsWith(u'5'));
    lista.edCodigo()->clear();
    lista.edDescricao()->setText(QStringLiteral("processamento"));
    tecla(lista.edDescricao(), Qt::Key_Return);
    ASSERT_EQ(g->model()->rowCount(), 1);
    EXPECT_EQ(g->model()->index(0, 1).data().toString(), QStringLiteral("57"));
    lista.edDescricao()->clear();
    lista.btnPesquisa()->click();
    EXPECT_EQ(g->model()->rowCount(), todas);
    // The header signal is emitted directly twice; afterwards the first row's code sorts after the
    // last row's.
    g->horizontalHeader()->sectionClicked(1);
    g->horizontalHeader()->sectionClicked(1);
    EXPECT_GT(g->model()->index(0, 1).data().toString(), g->model()->index(todas - 1, 1).data().toString());
    lista.btnAjuda()->click();
    ASSERT_EQ(caixas.caixas.size(), 1u);
    EXPECT_EQ(caixas.caixas[0].titulo, QStringLiteral("ATENÇÃO"));
    EXPECT_EQ(caixas.caixas[0].texto, TDM_ListaCATEC::kMsgAjuda);

    // Only this test's copy loses the file; the next test gets a fresh copy.
    QFile::remove(demo.tabelas() + courttables::kSubElementos);
    TFListaCATEC semArquivo(demo.tabelas(), QStringLiteral("39"), QString(), QString());
    semArquivo.show();
    ASSERT_EQ(caixas.caixas.size(), 2u);
    EXPECT_EQ(caixas.caixas[1].texto, TDM_ListaCATEC::kMsgArquivoAusente);
    EXPECT_EQ(semArquivo.grade()->model()->rowCount(), 0);
}

// Three entities, with the status line counting from 1; the last-row button moves it to 3.
// Changing the search option clears the typed text. A code search with a quote finds no row, and
// the answered entity is then empty.
TEST_F(Editores, EntitySearchOptionsNavigationAndAnswer) {
    TFrmPesqUnidadeOrc p(*dm);
    p.show();
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Pesquisa Entidade Contábil"));
    EXPECT_EQ(p.grade()->model()->rowCount(), 3);
    EXPECT_EQ(p.barraStatus()->text(), QStringLiteral(" Registro 1 de 3"));
    p.findChild<QPushButton*>(QStringLiteral("btnUltimo"))->click();
    EXPECT_EQ(p.barraStatus()->text(), QStringLiteral(" Registro 3 de 3"));
    p.opcao(OpcaoPesquisaEntidade::ComecaCom)->click();
    // Lower-case input with an accented letter still finds the upper-case name of entity 2.
    p.edPesquisa()->setText(QStringLiteral("c\u00e2mara;serena"));
    tecla(p.edPesquisa(), Qt::Key_Return);
    EXPECT_EQ(p.grade()->model()->rowCount(), 1);
    EXPECT_EQ(p.empresa(), QStringLiteral("2"));
    EXPECT_TRUE(p.nome().startsWith(QStringLiteral("CÂMARA MUNICIPAL")));
    p.opcao(OpcaoPesquisaEntidade::Contem)->click();
    EXPECT_TRUE(p.edPesquisa()->text().isEmpty());
    p.edPesquisa()->setText(QStringLiteral("lagoa serena"));
    p.btnPesquisar()->click();
    EXPECT_EQ(p.barraStatus()->text(), QStringLiteral(" Registro 1 de 3"));
    p.opcao(OpcaoPesquisaEntidade::Codigo)->click();
    p.edPesquisa()->setText(QStringLiteral("1'"));
    p.btnPesquisar()->click();
    EXPECT_EQ(p.grade()->model()->rowCount(), 0);
    EXPECT_EQ(p.empresa(), QString());
}

// The code lookup, set up with the same three SQL pieces as the action lookup. Return in the code
// field searches and moves focus to the description field. OK accepts, and valor then reads the
// key of the current row.
TEST_F(Editores, CodeLookupSearchesOnEnterAndAnswersTheKey) {
    TfrmCosulta c(*dm);
    c.setWindowTitle(QStringLiteral("   Localizar Ação"));
    c.ComandoBase = QStringLiteral(" SELECT DISTINCT PROJATIV, NOME, DT_INSERIR  FROM TABPROJATIV ");
    c.FiltroCodigo = QStringLiteral(" where UPPER(PROJATIV) LIKE ");
    c.FiltroDescricao = QStringLiteral(" And UPPER(NOME) LIKE ");
    // Starts with a marker, so the test sees that exec returned Accepted and the key was read.
    QString escolhida = QStringLiteral("inalterada");
    {
        test::AoMostrar<TfrmCosulta> usa([&](TfrmCosulta* d) {
            const int todas = d->DBGrid1()->model()->rowCount();
            EXPECT_GT(todas, 1);
            EXPECT_EQ(d->DBGrid1()->model()->headerData(0, Qt::Horizontal).toString(),
                      QStringLiteral("PROJATIV"));
            d->EdCodigo()->setFocus();
            d->EdCodigo()->setText(d->DBGrid1()->model()->index(0, 0).data().toString());
            tecla(d->EdCodigo(), Qt::Key_Return);
            EXPECT_EQ(d->focusWidget(), d->EdDescricao());
            EXPECT_LT(d->DBGrid1()->model()->rowCount(), todas);
            d->btnOK()->click();
        });
        // exec runs the dialog's own loop; the hook acts inside it before it returns.
        if (c.exec() == QDialog::Accepted) escolhida = c.valor(QStringLiteral("PROJATIV"));
    }
    EXPECT_NE(escolhida, QStringLiteral("inalterada"));
    EXPECT_FALSE(escolhida.isEmpty());

    // A description with an apostrophe that matches nothing, then OK: the dialog is accepted, the
    // key is empty and no box is shown.
    TfrmCosulta vazia(*dm);
    vazia.ComandoBase = c.ComandoBase;
    vazia.FiltroCodigo = c.FiltroCodigo;
    vazia.FiltroDescricao = c.FiltroDescricao;
    test::AoMostrar<TfrmCosulta> nada([&](TfrmCosulta* d) {
        d->EdDescricao()->setText(QStringLiteral("d'agua que não existe"));
        d->BitProcurar()->click();
        d->btnOK()->click();
    });
    ASSERT_EQ(vazia.exec(), QDialog::Accepted);
    EXPECT_EQ(vazia.valor(QStringLiteral("PROJATIV")), QString());
    EXPECT_TRUE(caixas.caixas.empty());
}

}  // namespace

namespace {

// The program's --abrir NOME, with which the pictures of the dialogs are taken.
TEST_F(Editores, EachDialogOpensByItsName) {
    // Every name in DialogosPorNome opens and an unknown name returns false. The hook rejects each
    // dialog it knows by name, and after all of them no level remains in use.
    TFrmPrincipal janela(*dm, QStringLiteral("DEMO"));
    RegistraEntradas(janela);
    janela.show();
    QStringList abertos;
    test::AoMostrar<QDialog> fecha([&](QDialog* d) {
        // Only the dialogs themselves, not their dimmed backgrounds.
        const QString classe =
            QString::fromLatin1(d->metaObject()->className()).section(QStringLiteral("::"), -1);
        if (!DialogosPorNome().contains(classe)) return;
        abertos << classe;
        d->reject();
    });
    for (const QString& nome : DialogosPorNome())
        EXPECT_TRUE(AbreDialogo(janela, *dm, nome)) << nome.toStdString();
    EXPECT_FALSE(AbreDialogo(janela, *dm, QStringLiteral("TFNaoExiste")));
    EXPECT_TRUE(abertos.contains(QStringLiteral("TFSagreEntidade")));
    EXPECT_TRUE(abertos.contains(QStringLiteral("TFSagresUnidade")));
    EXPECT_TRUE(abertos.contains(QStringLiteral("TFrmPesqUnidadeOrc")));
    EXPECT_TRUE(abertos.contains(QStringLiteral("TfrmCosulta")));
    EXPECT_EQ(abertos.count(QStringLiteral("TFrmRelacionarCATEC")), 2) << "its own and the lookup's editor";
    EXPECT_EQ(NiveisEmUso(), 0);
}

}  // namespace
