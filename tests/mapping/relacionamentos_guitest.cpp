// The application-link and programme editors and the code lookup TFLista with real widgets on a
// copy of the demo installation: opening, colours, the description line, F2, typing, saving, a
// refused save with its message, reopening; the main window's entries.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "mapping/lista_form.h"
#include "mapping/relacionarfonte_form.h"
#include "mapping/relacionarprograma_form.h"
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

// The background the editors give a code cell whose code is not in the court table; the tests
// compare exact colour values, so a different invalid colour in the editors must be copied here.
const QColor kInvalido(0xFF, 0x80, 0x80);

// Each test gets its own copy of the demo installation, a Tdm opened on it and a recorder of the
// message boxes shown while the test runs.
class Relacionamentos : public ::testing::Test {
  protected:
    // The application object is set up before the Tdm is built on the copy's ini file, because the
    // widgets created later need it.
    Relacionamentos() {
        test::aplicacao();
        dm = std::make_unique<Tdm>(demo.zeltIni());
    }
    // The texts of the recorded boxes in the order they appeared; the tests compare the whole
    // list, so any extra box fails them.
    QStringList textos() const {
        QStringList t;
        for (const CaixaMensagem& c : caixas.caixas) t << c.texto;
        return t;
    }
    // Returns the first row whose text in the given column equals the value, scanning every row of
    // the model, or -1 when none matches; callers that go on to index the row check this with
    // ASSERT_GE first.
    static int linha(QTableView* g, int coluna, const QString& valor) {
        for (int r = 0; r < g->model()->rowCount(); ++r)
            if (g->model()->index(r, coluna).data().toString() == valor) return r;
        return -1;
    }
    // sendEvent delivers the event synchronously, so the widget has handled the key before tecla
    // returns; tipo lets a test send a key release, which is what moves the description line.
    static void tecla(QWidget* w, int k, QEvent::Type tipo = QEvent::KeyPress) {
        QKeyEvent e(tipo, k, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    // Declared first, so the copy exists before dm is opened on it and outlives it.
    test::DemoCopia demo;
    std::unique_ptr<Tdm> dm;
    // Collects every message box of the test; tests clear it between phases so that later counts
    // see only the new boxes.
    test::CaixasGravadas caixas;
};

// Both main-window entries must be enabled and must open a CodeMappingForm with exactly one modal
// level in use, reported after the "@".
TEST_F(Relacionamentos, TheEntriesOpenTheEditors) {
    TFrmPrincipal janela(*dm, QStringLiteral("DEMO"));
    RegistraEntradas(janela);
    janela.show();
    QStringList abertos;
    // Dialogs that are not mapping forms are ignored; the mapping form is rejected as soon as it
    // shows, so trigger() returns and the loop goes on to the next entry.
    test::AoMostrar<QDialog> fecha([&](QDialog* d) {
        if (!qobject_cast<CodeMappingForm*>(d)) return;
        abertos << d->windowTitle() + QStringLiteral(" @") + QString::number(NiveisEmUso());
        d->reject();
    });
    // The order of the entries fixes the order of abertos, which the assertion compares as a list.
    for (Entrada e : {Entrada::RelVinculos, Entrada::RelObjetivoMilenio}) {
        EXPECT_TRUE(janela.acao(e)->isEnabled());
        janela.acao(e)->trigger();
    }
    EXPECT_EQ(abertos, QStringList({"Relacionamento dos Vinculos de Aplicação com a Tabelas do SAGRES @1",
                                    "Informe o Objetivo do Milênio @1"}));
}

TEST_F(Relacionamentos, LinkEditorLooksUpTypesSavesAndShowsARefusal) {
    {
        TFrmRelacionarFonte form(*dm);
        form.show();
        QTableView* g = form.grade();
        EXPECT_EQ(form.titulo()->text(), QStringLiteral("   Relação de Vinculos de Aplicação"));
        EXPECT_EQ(g->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral(" SAGRES "));
        // "001 099" is a link with no court code, so its cell must be red; "002 002" has one, so
        // its cell must not be.
        const int semCodigo = linha(g, 1, QStringLiteral("001 099"));
        const int comCodigo = linha(g, 1, QStringLiteral("002 002"));
        ASSERT_GE(semCodigo, 0);
        ASSERT_GE(comCodigo, 0);
        EXPECT_EQ(g->model()->index(semCodigo, 0).data(Qt::BackgroundRole).value<QColor>(), kInvalido);
        EXPECT_NE(g->model()->index(comCodigo, 0).data(Qt::BackgroundRole).value<QColor>(), kInvalido);
        // A link that no record uses still appears, and it is red as well.
        const int semUso = linha(g, 1, QStringLiteral("006 099"));
        ASSERT_GE(semUso, 0) << "a link no record uses is listed too";
        EXPECT_EQ(g->model()->index(semUso, 0).data(Qt::BackgroundRole).value<QColor>(), kInvalido);
        // The description line follows a click and a key release.
        g->setCurrentIndex(g->model()->index(comCodigo, 2));
        // Emitting clicked directly plays the part of a mouse click on the row with a code.
        emit g->clicked(g->currentIndex());
        // The description line is the code's description preceded by 17 spaces.
        EXPECT_EQ(form.descricao()->text(),
                  QString(17, u' ') + QStringLiteral("Transferência do FUNDEB (magistério)"));
        g->setCurrentIndex(g->model()->index(semCodigo, 0));
        // Only a key release is sent, and it lands on the row without a code, so the description
        // line must become empty.
        tecla(g, Qt::Key_Down, QEvent::KeyRelease);
        EXPECT_EQ(form.descricao()->text(), QString());

        // F2: the lookup of kind "01" with its title and status line; the choice comes back.
        QString titulo;
        QString status;
        // When the lookup opens, its title and status line are captured, the row with code "92" is
        // made current and the dialog is accepted as a choice.
        test::AoMostrar<TFLista> escolhe([&](TFLista* d) {
            titulo = d->titulo()->text();
            status = d->status()->text();
            QTableView* l = d->grade();
            l->setCurrentIndex(l->model()->index(linha(l, 0, QStringLiteral("92")), 0));
            d->accept();
        });
        g->setCurrentIndex(g->model()->index(semCodigo, 0));
        tecla(g, Qt::Key_F2);
        EXPECT_EQ(titulo, QStringLiteral("01 - Relação de Vinculos de Aplicação"));
        // The status line names the row the lookup was opened from: its link followed by that
        // link's description.
        EXPECT_EQ(status, QStringLiteral("001 099 - RECURSOS A CLASSIFICAR"));
        // The chosen code goes into column 0 of the row that was current when F2 was pressed, and
        // the description line follows it.
        EXPECT_EQ(g->model()->index(semCodigo, 0).data().toString(), QStringLiteral("92"));
        EXPECT_EQ(form.descricao()->text(), QString(17, u' ') + QStringLiteral("Alienação de Bens"));
        // Typed directly.
        g->model()->setData(g->model()->index(comCodigo, 0), QStringLiteral("1"));
        EXPECT_EQ(g->model()->index(comCodigo, 0).data(Qt::BackgroundRole).value<QColor>(), kInvalido)
            << "\"1\" is not the table's \"01\"";
        g->model()->setData(g->model()->index(comCodigo, 0), QStringLiteral("18"));
        form.btnSalvar()->click();
        // One save gives exactly one box, the success message, and nothing else.
        EXPECT_EQ(textos(), QStringList{RelacionamentoCodigo::kMsgSalvo});
    }
    // Checked after the braces close, so the first form is already destroyed; the value read comes
    // from the database, not from the grid.
    EXPECT_EQ(demo.valor(QStringLiteral(
                  "SELECT VINCODIGO_TCE FROM VINCODIGO WHERE VINGRUPO = '001' AND VINCODIGO = '099'")),
              QStringLiteral("92"));
    caixas.caixas.clear();

    // The check constraint makes the database refuse "93", which produces a refused save without
    // touching the form's code.
    demo.executa(
        QStringLiteral("ALTER TABLE VINCODIGO ADD CONSTRAINT CHK_TESTE CHECK (VINCODIGO_TCE <> '93')"));
    // A new form reads the links again, so the "92" saved above must show.
    TFrmRelacionarFonte form(*dm);
    form.show();
    QTableView* g = form.grade();
    const int r = linha(g, 1, QStringLiteral("001 099"));
    EXPECT_EQ(g->model()->index(r, 0).data().toString(), QStringLiteral("92")) << "reopened with the change";
    g->model()->setData(g->model()->index(r, 0), QStringLiteral("93"));
    form.btnSalvar()->click();
    // The refusal is the only box: an error title, no success message on top of it.
    ASSERT_EQ(caixas.caixas.size(), 1u);
    EXPECT_EQ(caixas.caixas[0].titulo, kTituloErro) << "the refusal, no success message";
    EXPECT_EQ(g->model()->index(r, 0).data().toString(), QStringLiteral("93")) << "the edit stays";
    // Voltar rejects the form, and the database still holds "92", so the refused "93" was not
    // written.
    form.btnVoltar()->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(demo.valor(QStringLiteral(
                  "SELECT VINCODIGO_TCE FROM VINCODIGO WHERE VINGRUPO = '001' AND VINCODIGO = '099'")),
              QStringLiteral("92"));
}

TEST_F(Relacionamentos, ProgrammeEditorStoresTheGoalAndVoltarDiscards) {
    QFile::remove(demo.tabelas() + courttables::kObjMilenio);
    {
        TFrmRelacionarPrograma form(*dm);
        form.show();
        QTableView* g = form.grade();
        ASSERT_GT(g->model()->rowCount(), 0);
        EXPECT_EQ(g->model()->headerData(2, Qt::Horizontal).toString(),
                  QStringLiteral(" Descrição do Programa"));
        // The programme of row 0 is kept so that the saved goal can be read back by programme
        // after the save.
        const QString programa = g->model()->index(0, 1).data().toString();
        // The lookup writes the missing goal table; "9" chosen.
        test::AoMostrar<TFLista> escolhe([&](TFLista* d) {
            QTableView* l = d->grade();
            l->setCurrentIndex(l->model()->index(linha(l, 0, QStringLiteral("9")), 0));
            d->accept();
        });
        g->setCurrentIndex(g->model()->index(0, 0));
        tecla(g, Qt::Key_F2);
        EXPECT_TRUE(QFile::exists(demo.tabelas() + courttables::kObjMilenio));
        EXPECT_EQ(g->model()->index(0, 0).data().toString(), QStringLiteral("9"));
        EXPECT_EQ(form.descricao()->text(), QString(17, u' ') + QStringLiteral("Outros Objetivos"));
        // The save writes "9" to OBJ_MILENIO of that programme, as the query below confirms.
        form.btnSalvar()->click();
        EXPECT_EQ(textos(), QStringList{RelacionamentoCodigo::kMsgSalvo});
        EXPECT_EQ(
            demo.valor(
                QStringLiteral("SELECT OBJ_MILENIO FROM TABPROGRAMA WHERE PROGRAMA = '%1'").arg(programa)),
            QStringLiteral("9"));
    }
    // One string listing every programme with its goal, with -1 standing for NULL through
    // COALESCE, taken as a snapshot to compare after Voltar.
    const QString antes = demo.valor(
        QStringLiteral("SELECT LIST(PROGRAMA || ':' || COALESCE(OBJ_MILENIO, -1)) FROM TABPROGRAMA"));
    TFrmRelacionarPrograma form(*dm);
    form.show();
    QTableView* g = form.grade();
    // Every row is changed to "3" and then Voltar is clicked, so the snapshot must come back
    // unchanged.
    for (int r = 0; r < g->model()->rowCount(); ++r)
        g->model()->setData(g->model()->index(r, 0), QStringLiteral("3"));
    form.btnVoltar()->click();
    EXPECT_EQ(demo.valor(QStringLiteral(
                  "SELECT LIST(PROGRAMA || ':' || COALESCE(OBJ_MILENIO, -1)) FROM TABPROGRAMA")),
              antes);
}

TEST_F(Relacionamentos, CodeLookupSearchesAndShowsItsHelp) {
    TFLista lista(demo.tabelas(), QStringLiteral("10"), QStringLiteral("Código da Despesa Extra"),
                  QStringLiteral("s"));
    lista.show();
    EXPECT_EQ(lista.windowTitle(), QStringLiteral("LISTA"));
    QTableView* g = lista.grade();
    // Unfiltered, the kind "10" lookup lists 6 codes.
    EXPECT_EQ(g->model()->rowCount(), 6);
    EXPECT_EQ(g->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral(" Descrição"));
    lista.edDescricao()->setText(QStringLiteral("consig"));
    // Return in the description field filters the list by the typed text, and "consig" leaves one
    // row.
    tecla(lista.edDescricao(), Qt::Key_Return);
    ASSERT_EQ(g->model()->rowCount(), 1);
    EXPECT_EQ(lista.escolhido()->codigo, QStringLiteral("20000017"));
    // Return on the grid accepts the current row.
    tecla(g, Qt::Key_Return);
    EXPECT_EQ(lista.result(), QDialog::Accepted);
    // Help shows one box titled "ATENÇÃO" with kMsgAjuda.
    lista.btnAjuda()->click();
    ASSERT_EQ(caixas.caixas.size(), 1u);
    EXPECT_EQ(caixas.caixas[0].titulo, QStringLiteral("ATENÇÃO"));
    EXPECT_EQ(caixas.caixas[0].texto, TDM_Lista::kMsgAjuda);

    // With the revenue table file removed, a kind "11" lookup shows kMsgArquivoAusente, which
    // becomes the second box, and an empty grid.
    QFile::remove(demo.tabelas() + courttables::kReceitaOrc);
    TFLista natureza(demo.tabelas(), QStringLiteral("11"), QString(), QString());
    natureza.show();
    ASSERT_EQ(caixas.caixas.size(), 2u);
    EXPECT_EQ(caixas.caixas[1].texto, TDM_Lista::kMsgArquivoAusente);
    EXPECT_EQ(natureza.grade()->model()->rowCount(), 0);
}

}  // namespace
