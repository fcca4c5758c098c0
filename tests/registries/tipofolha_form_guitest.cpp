// The payroll grouping codes with real widgets on a copy of the demo installation: the main
// window's entry, inserting with an empty date, the two messages of "&Ok", "&Excluir" without a
// loaded row, a duplicate code refused with the edit kept, and a double-clicked code changed and
// deleted.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "registries/tipofolha_form.h"
#include "session/tdm.h"
#include "shell/entradas.h"
#include "shell/frmprincipal.h"
#include "shell/guitest_support.h"
#include "support/demo_copia.h"

using namespace tcepb;
using namespace tcepb::gui;

namespace {

// Each test gets its own copy of the demo installation, a Tdm over it, and a CaixasGravadas that
// collects the message boxes the form raises, so tests can assert on them.
class TipoFolhaForm : public ::testing::Test {
  protected:
    TipoFolhaForm() {
        test::aplicacao();
        dm = std::make_unique<Tdm>(demo.zeltIni());
    }
    // Message texts come in the order they were raised; tests read the n-th with value(n), which
    // yields an empty string when fewer were raised.
    QStringList textos() const {
        QStringList t;
        for (const CaixaMensagem& c : caixas.caixas) t << c.texto;
        return t;
    }
    QString linhaDe(const QString& codigo) const {
        return demo.valor(QStringLiteral("SELECT CODIGO || '|' || COALESCE(DESCRICAO, '-') || '|' || "
                                         "COALESCE(CAST(DATACAD AS VARCHAR(10)), '-') FROM TCEPB_TIPOFOLHA "
                                         "WHERE CODIGO = '") +
                          codigo + QStringLiteral("'"));
    }
    QString total() const { return demo.valor(QStringLiteral("SELECT COUNT(*) FROM TCEPB_TIPOFOLHA")); }
    // Scans column 0 of the grid's model in order and returns -1 when the code is not listed,
    // which lets a test check that a deleted row has left the grid.
    static int linha(QTableView* g, const QString& codigo) {
        for (int r = 0; r < g->model()->rowCount(); ++r)
            if (g->model()->index(r, 0).data().toString() == codigo) return r;
        return -1;
    }

    test::DemoCopia demo;
    std::unique_ptr<Tdm> dm;
    test::CaixasGravadas caixas;
};

TEST_F(TipoFolhaForm, TheEntryOpensItAndANewCodeIsSavedWithAnEmptyDate) {
    TFrmPrincipal janela(*dm, QStringLiteral("DEMO"));
    RegistraEntradas(janela);
    ASSERT_TRUE(janela.acao(Entrada::CodigoAgrupFolha)->isEnabled());
    QString titulo;
    // The callback runs when the dialog is shown and rejects it, so trigger() returns and only the
    // window title is kept.
    test::AoMostrar<TFrmTipoFolha> fecha([&](TFrmTipoFolha* f) {
        titulo = f->windowTitle();
        f->reject();
    });
    janela.acao(Entrada::CodigoAgrupFolha)->trigger();
    EXPECT_EQ(titulo, QStringLiteral("Cadastro do Código do Agrupamento da Folha"));

    const QString antes = total();
    {
        // Scoped so the form is destroyed before the row is read back and a second form reopens
        // the table, proving the save reached the database.
        TFrmTipoFolha form(*dm);
        EXPECT_EQ(form.grade()->model()->rowCount(), antes.toInt());
        EXPECT_FALSE(form.edCodigo()->isEnabled()) << "browse mode at opening";
        form.btnInserir()->click();
        EXPECT_TRUE(form.edCodigo()->isEnabled());
        EXPECT_FALSE(form.btnVoltar()->isEnabled());
        form.edCodigo()->setText(QStringLiteral("77"));
        form.edDescricao()->setText(QStringLiteral("FOLHA DOS ESTAGIÁRIOS"));
        form.btnOK()->click();
        // No message box means every check passed and the insert went through; on failure the
        // joined texts are printed.
        EXPECT_TRUE(caixas.caixas.empty()) << textos().join(u'|').toStdString();
        EXPECT_FALSE(form.edCodigo()->isEnabled());
        EXPECT_GE(linha(form.grade(), QStringLiteral("77")), 0) << "the list read again";
    }
    // The date field was never filled, so DATACAD is stored as null, shown here as '-', and the
    // reopened grid gives an empty string for column 2.
    EXPECT_EQ(linhaDe(QStringLiteral("77")), QStringLiteral("77|FOLHA DOS ESTAGIÁRIOS|-"));
    TFrmTipoFolha reaberto(*dm);
    const int r = linha(reaberto.grade(), QStringLiteral("77"));
    ASSERT_GE(r, 0);
    EXPECT_EQ(reaberto.grade()->model()->index(r, 1).data().toString(),
              QStringLiteral("FOLHA DOS ESTAGIÁRIOS"));
    EXPECT_EQ(reaberto.grade()->model()->index(r, 2).data().toString(), QString());
}

// Three failed attempts in check order: a code of only spaces counts as empty, then a missing
// description, then 31/02/2019 as a date that does not exist. Each leaves the form in Insercao
// with the typed values kept and the table total unchanged.
TEST_F(TipoFolhaForm, OkChecksTheCodeFirstThenTheDescriptionAndKeepsTheRowInEdit) {
    const QString antes = total();
    TFrmTipoFolha form(*dm);
    form.btnInserir()->click();
    form.edCodigo()->setText(QStringLiteral("   "));
    form.btnOK()->click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("O Campo Código não pode Ficar Vázio!")});
    EXPECT_EQ(form.modulo().estado(), TDM_TipoFolha::Estado::Insercao);
    EXPECT_TRUE(form.edCodigo()->isEnabled());

    form.edCodigo()->setText(QStringLiteral("78"));
    form.btnOK()->click();
    EXPECT_EQ(textos().value(1), QStringLiteral("O Campo Descrição não pode Ficar Vázio!"));
    EXPECT_EQ(form.modulo().estado(), TDM_TipoFolha::Estado::Insercao);
    EXPECT_EQ(form.edCodigo()->text(), QStringLiteral("78"));
    EXPECT_EQ(total(), antes);

    form.edData()->setText(QStringLiteral("31/02/2019"));
    form.edDescricao()->setText(QStringLiteral("X"));
    form.btnOK()->click();
    EXPECT_EQ(textos().value(2), QStringLiteral("Data Inválida!"));
    EXPECT_EQ(total(), antes);

    // Enter goes to the next field and never closes the form.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // The Return key is consumed by the code field, and result() staying 0 shows the dialog was
    // not accepted.
    EXPECT_TRUE(QApplication::sendEvent(form.edCodigo(), &enter));
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(form.result(), 0);
}

TEST_F(TipoFolhaForm, ADuplicateCodeIsRefusedWithItsMessageAndTheEditKept) {
    // MIN(CODIGO) gives an existing code; "<null>" would mean an empty table, where no duplicate
    // could be built.
    const QString existente = demo.valor(QStringLiteral("SELECT MIN(CODIGO) FROM TCEPB_TIPOFOLHA"));
    ASSERT_NE(existente, QStringLiteral("<null>"));
    const QString antes = total();
    TFrmTipoFolha form(*dm);

    // "&Excluir" before any double click: nothing to delete.
    form.btnExcluir()->click();
    EXPECT_TRUE(caixas.caixas.empty());
    EXPECT_EQ(total(), antes);

    form.btnInserir()->click();
    form.edCodigo()->setText(existente);
    form.edDescricao()->setText(QStringLiteral("REPETIDO"));
    form.btnOK()->click();
    ASSERT_FALSE(caixas.caixas.empty());
    // The refused insert shows a box with the error title and leaves the mode, the typed code and
    // description and the enabled field as they were, so the user can correct the code and retry.
    EXPECT_EQ(caixas.caixas[0].titulo, kTituloErro);
    EXPECT_EQ(form.modulo().estado(), TDM_TipoFolha::Estado::Insercao);
    EXPECT_EQ(form.edCodigo()->text(), existente);
    EXPECT_EQ(form.edDescricao()->text(), QStringLiteral("REPETIDO"));
    EXPECT_TRUE(form.edCodigo()->isEnabled());
    EXPECT_EQ(total(), antes);

    // Corrected, the same insertion goes through.
    form.edCodigo()->setText(QStringLiteral("79"));
    // Calling ok() directly returns true once the code is free, and the description typed earlier
    // is saved with it.
    ASSERT_TRUE(form.ok());
    EXPECT_EQ(linhaDe(QStringLiteral("79")), QStringLiteral("79|REPETIDO|-"));
}

TEST_F(TipoFolhaForm, ADoubleClickedCodeIsChangedThenDeleted) {
    demo.executa(QStringLiteral(
        "INSERT INTO TCEPB_TIPOFOLHA (CODIGO, DESCRICAO, DATACAD) VALUES ('80', 'ANTIGA', '2019-03-05')"));
    TFrmTipoFolha form(*dm);
    const int r = linha(form.grade(), QStringLiteral("80"));
    ASSERT_GE(r, 0);
    form.grade()->setCurrentIndex(form.grade()->model()->index(r, 0));
    // Selecting the row and calling carrega loads it into the fields, with the stored date shown
    // as dd/MM/yyyy.
    form.carrega();
    EXPECT_EQ(form.edDescricao()->text(), QStringLiteral("ANTIGA"));
    EXPECT_EQ(form.edData()->text(), QStringLiteral("05/03/2019"));
    form.btnAlterar()->click();
    form.edDescricao()->setText(QStringLiteral("NOVA"));
    form.edData()->setText(QStringLiteral("01/04/2019"));
    form.btnOK()->click();
    EXPECT_TRUE(caixas.caixas.empty()) << textos().join(u'|').toStdString();
    // The new date is stored as 2019-04-01, read back through the CAST to VARCHAR.
    EXPECT_EQ(linhaDe(QStringLiteral("80")), QStringLiteral("80|NOVA|2019-04-01"));

    // Deletion acts on the loaded row 80, which then leaves both the table and the grid.
    form.btnExcluir()->click();
    EXPECT_EQ(linhaDe(QStringLiteral("80")), QStringLiteral("<none>"));
    EXPECT_LT(linha(form.grade(), QStringLiteral("80")), 0);
}

}  // namespace
