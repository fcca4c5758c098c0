// The annex dialog on the offscreen platform: its controls and list, the message without month or
// period, a click that opens the maximised preview at 100 % and frees the wait window, and the
// decree annex's warning.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <QTreeWidget>

#include "common/print_qstring.h"
#include "reports/anexodecretos.h"
#include "reports/anexostce_form.h"
#include "session/tdm.h"
#include "shell/guitest_support.h"
#include "support/testdb.h"
#include "ui/frmaguardevista.h"

using namespace tcepb;
using namespace tcepb::gui;

namespace {

// Visto is the observer's snapshot of one preview dialog. zoom and paginas stay 0 if the dialog
// holds no QPrintPreviewWidget.
struct Visto {
    QString titulo;
    bool maximizada = false;
    qreal zoom = 0;
    int paginas = 0;
    bool aguardeAberto = true;
};

class AnexosForm : public ::testing::Test {
  protected:
    void SetUp() override {
        test::aplicacao();
        // The client row and entities 1 and 100 are inserted before dm and form are built, and the
        // entity list the tests expect is built from them.
        db::Connection c = inst.openAccounting();
        for (const char* sql :
             {"INSERT INTO CADCLI (MEXER, CLNT1, EST, EMPRESA) VALUES ('2019', 'MUNICIPIO DE TESTE', 'PB', "
              "1)",
              "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'Prefeitura de Teste', 1)",
              "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (100, 'Fundo Cem', 3)"})
            c.execute(QString::fromLatin1(sql));
        dm = std::make_unique<Tdm>(inst.zeltIni());
        form = std::make_unique<TfrmAnexosTCE>(*dm);
        form->show();
        // The zero-delay timer takes the snapshot only once the event loop runs with the dialog
        // open. Rejecting the dialog then returns control to the test. Because the dialog is the
        // timer's context, the call is dropped if the dialog is destroyed first.
        TfrmAnexosTCE::defineObservadorVisualizacao([this](QPrintPreviewDialog& d) {
            QTimer::singleShot(0, &d, [this, &d] {
                Visto v;
                v.titulo = d.windowTitle();
                v.maximizada = d.isMaximized();
                if (auto* w = d.findChild<QPrintPreviewWidget*>()) {
                    v.zoom = w->zoomFactor();
                    v.paginas = w->pageCount();
                }
                // This tells whether a wait window is still a child of the form while the preview
                // is up.
                v.aguardeAberto = form->findChild<TfrmAguardeVista*>() != nullptr;
                vistos.push_back(v);
                d.reject();
            });
        });
    }
    // Clearing the observer keeps later tests from calling into this destroyed fixture.
    void TearDown() override { TfrmAnexosTCE::defineObservadorVisualizacao({}); }
    void clica(int linha) {
        QTreeWidgetItem* item = form->lstMunicipais()->topLevelItem(linha);
        // Emitting itemClicked directly stands for a mouse click. The row is the annex's position
        // in the list: 0 is annex I, 3 is IV and 7 is VIII.
        emit form->lstMunicipais()->itemClicked(item, 0);
    }

    test::TestInstallation inst;
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<TfrmAnexosTCE> form;
    // caixas collects the message boxes the form raises; the tests read their title, text and
    // icon.
    test::CaixasGravadas caixas;
    std::vector<Visto> vistos;
};

TEST_F(AnexosForm, ControlsAndTheListOfAnnexes) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Impressão de Anexos"));
    QTreeWidget* l = form->lstMunicipais();
    EXPECT_EQ(l->headerItem()->text(0), QStringLiteral("ANEXOS"));
    EXPECT_EQ(l->headerItem()->text(1), QStringLiteral("DEMONSTRATIVOS"));
    const QStringList esperado{
        "ANEXO I|Relação de Empenhos Emitidos no Exercício",
        "ANEXO II|Relação dos Restos a Pagar no Exercício",
        "ANEXO III|Relação dos Restos a Pagar por Fornecedor",
        "ANEXO IV|Bens Incorporados",
        "ANEXO V|Quadro de Detalhamento da Despesa",
        "ANEXO VI|Demons. Origem e Apli. Rec. não Consignados no Orçamento",
        "ANEXO VII|Demons. Origem e Apli. Rec. não Consignados no Orçamento (Detalhado)",
        "ANEXO VIII|Emissão dos Decretos"};
    QStringList linhas;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        linhas << l->topLevelItem(i)->text(0) + QLatin1Char('|') + l->topLevelItem(i)->text(1);
    EXPECT_EQ(linhas, esperado);
    QStringList entidades;
    for (int i = 0; i < form->cboEnt()->count(); ++i) entidades << form->cboEnt()->itemText(i);
    EXPECT_EQ(entidades, (QStringList{"00 - CONSOLIDADO", "01 - Prefeitura de Teste", "100 - Fundo Cem"}));
    EXPECT_EQ(form->cboEnt()->currentIndex(), 0);
    EXPECT_EQ(form->modulo().CodEmp, QStringLiteral("00"));
    EXPECT_EQ(form->CBMES()->count(), 12);
    // No month is chosen at first, so a click without a period warns, as the next test shows.
    EXPECT_EQ(form->CBMES()->currentIndex(), -1);
    EXPECT_FALSE(form->GVin()->isVisible());
    // Entity 100 keeps its three digits; January starts on the 2nd.
    form->cboEnt()->setCurrentIndex(2);
    EXPECT_EQ(form->modulo().CodEmp, QStringLiteral("100"));
    form->CBMES()->setCurrentIndex(0);
    EXPECT_EQ(form->modulo().DtIni, QDate(2019, 1, 2));
    EXPECT_EQ(form->modulo().DtFim, QDate(2019, 1, 31));
    // sDtFim is the end date written as dd.MM.yyyy between single quotes.
    EXPECT_EQ(form->modulo().sDtFim, QStringLiteral("'31.01.2019'"));
}

TEST_F(AnexosForm, WithoutMonthOrPeriodTheMessageAndNothingPrinted) {
    form->evDataIni()->setDate(QDate(2019, 3, 1));  // one date alone is no period
    clica(0);
    // This is an ASSERT so that caixas[0] is never read from an empty list.
    ASSERT_EQ(caixas.caixas.size(), 1u);
    EXPECT_EQ(caixas.caixas[0].titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(caixas.caixas[0].texto, QStringLiteral("Escolha o Mês de Referência ou Informe um Período !"));
    EXPECT_TRUE(vistos.empty());
}

TEST_F(AnexosForm, AClickOpensTheMaximisedPreviewAtFullSize) {
    // Index 2 is March, which gives "032019" in the PDF name. With a period instead of a month,
    // the name carries both dates as ddMMyyyy.
    form->CBMES()->setCurrentIndex(2);
    clica(3);  // annex IV: no assets here, its no-data page
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_TRUE(vistos[0].maximizada);
    EXPECT_DOUBLE_EQ(vistos[0].zoom, 1.0);
    EXPECT_EQ(vistos[0].paginas, 1);
    EXPECT_TRUE(vistos[0].titulo.contains(QStringLiteral("BENS INCORPORADOS")));
    EXPECT_FALSE(vistos[0].aguardeAberto);
    EXPECT_TRUE(caixas.caixas.empty());
    // "Salvar como PDF" proposes the name the command line gives the same annex.
    EXPECT_EQ(form->nomePdf(), QStringLiteral("ANEXO_IV_00_032019.pdf"));
    // A period alone, without month, prints as well.
    form->CBMES()->setCurrentIndex(-1);
    form->evDataIni()->setDate(QDate(2019, 3, 1));
    form->evDataFim()->setDate(QDate(2019, 3, 31));
    clica(0);
    EXPECT_EQ(vistos.size(), 2u);
    EXPECT_TRUE(caixas.caixas.empty());
    EXPECT_EQ(form->nomePdf(), QStringLiteral("ANEXO_I_00_01032019_31032019.pdf"));
}

TEST(AnexosFormPdf, TheSavedNameEndsInPdf) {
    // ".pdf" is added only when the name does not already end in it, in any letter case. An empty
    // name stays empty.
    for (const auto& [typed, saved] :
         {std::pair{"/tmp/anexo", "/tmp/anexo.pdf"}, std::pair{"/tmp/anexo.pdf", "/tmp/anexo.pdf"},
          std::pair{"/tmp/ANEXO.PDF", "/tmp/ANEXO.PDF"},
          std::pair{"/tmp/anexo.pdf.txt", "/tmp/anexo.pdf.txt.pdf"}, std::pair{"", ""}})
        EXPECT_EQ(TfrmAnexosTCE::comExtensaoPdf(QString::fromLatin1(typed)), QString::fromLatin1(saved))
            << typed;
}

TEST_F(AnexosForm, DecreeAnnexWithoutDecreesWarns) {
    // The seeded database has no decrees, so annex VIII shows a warning instead of a preview, and
    // no wait window is left behind.
    form->CBMES()->setCurrentIndex(2);
    clica(7);
    EXPECT_TRUE(vistos.empty());
    ASSERT_EQ(caixas.caixas.size(), 1u);
    EXPECT_EQ(caixas.caixas[0].texto, reports::kNenhumDecreto);
    EXPECT_EQ(caixas.caixas[0].icone, IconeMensagem::Aviso);
    EXPECT_EQ(form->findChild<TfrmAguardeVista*>(), nullptr);
}

}  // namespace
