// The export data correction with real widgets on a copy of the demo installation: the twelve
// references of the exercise year, an action moved to the first of the month and the others kept,
// unknown programme and unit, the missing reference and code, the code lookups, and "Colocar todas
// as Contas na Referência" moving both tables or, refused on the second, neither.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QToolButton>

#include "mapping/consulta_form.h"
#include "registries/acerto_form.h"
#include "session/tdm.h"
#include "shell/entradas.h"
#include "shell/frmprincipal.h"
#include "shell/guitest_support.h"
#include "support/demo_copia.h"

using namespace tcepb;
using namespace tcepb::gui;

namespace {

// Each test works on its own copy of the demo installation. test::aplicacao() runs before the
// session is built. The message boxes the form raises are gathered in caixas, and textos() returns
// their texts in the order they were raised.
class AcertoForm : public ::testing::Test {
  protected:
    AcertoForm() {
        test::aplicacao();
        dm = std::make_unique<Tdm>(demo.zeltIni());
    }
    QStringList textos() const {
        QStringList t;
        for (const CaixaMensagem& c : caixas.caixas) t << c.texto;
        return t;
    }

    test::DemoCopia demo;
    std::unique_ptr<Tdm> dm;
    test::CaixasGravadas caixas;
};

// Once the entries are registered, the main window's correction action is enabled. Each of the
// three reference combos, groups 0 to 2, lists the months of 2019. For m = 1, arg with width 2 and
// fill '0' gives "01.2019".
TEST_F(AcertoForm, TheReferencesAreTheTwelveMonthsOfTheExerciseYear) {
    TFrmPrincipal janela(*dm, QStringLiteral("DEMO"));
    RegistraEntradas(janela);
    EXPECT_TRUE(janela.acao(Entrada::AcertarInformacoes)->isEnabled());
    TfrmAcerto form(*dm);
    QStringList esperadas;
    // Builds the expected month list used for all three groups.
    for (int m = 1; m <= 12; ++m) esperadas << QStringLiteral("%1.2019").arg(m, 2, 10, QLatin1Char('0'));
    for (int g = 0; g < 3; ++g) {
        QStringList itens;
        for (int i = 0; i < form.cbReferencia(g)->count(); ++i) itens << form.cbReferencia(g)->itemText(i);
        EXPECT_EQ(itens, esperadas) << g;
    }
}

TEST_F(AcertoForm, AnActionMovesToTheFirstOfTheMonthAndTheOthersKeepTheirs) {
    // acao is the lowest action code. outras is a snapshot of every other action as "code=date",
    // with '-' for a null date, in code order, compared after the update.
    const QString acao = demo.valor(QStringLiteral("SELECT MIN(PROJATIV) FROM TABPROJATIV"));
    const QString outras = demo.valor(QStringLiteral(
        "SELECT LIST(PROJATIV || '=' || COALESCE(CAST(DT_INSERIR AS VARCHAR(10)), '-'), ',') FROM (SELECT "
        "PROJATIV, DT_INSERIR FROM TABPROJATIV WHERE PROJATIV <> (SELECT MIN(PROJATIV) FROM TABPROJATIV) "
        "ORDER BY PROJATIV)"));
    TfrmAcerto form(*dm);

    // Clicking with no reference selected gives the first message. With index 4 selected but no
    // code typed, the second message follows. The boxes are not cleared in between, so it is read
    // at position 1.
    form.btnExecutar(TDM_Acerto::Acao)->click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Selecione um Referência Antes de Executar ...")});
    form.cbReferencia(TDM_Acerto::Acao)->setCurrentIndex(4);
    form.btnExecutar(TDM_Acerto::Acao)->click();
    EXPECT_EQ(textos().value(1), QStringLiteral("Digite uma Ação Antes de Executar ..."));

    caixas.caixas.clear();
    // The code is padded with spaces on both sides and the update still succeeds. Index 4 is the
    // fifth month, so the action's date becomes 2019-05-01.
    form.edCodigo(TDM_Acerto::Acao)->setText(QStringLiteral(" ") + acao.trimmed() + QStringLiteral(" "));
    form.btnExecutar(TDM_Acerto::Acao)->click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Operação Efetuada Com Sucesso!")});
    EXPECT_EQ(demo.valor(QStringLiteral("SELECT DT_INSERIR FROM TABPROJATIV WHERE PROJATIV = '") + acao +
                         QStringLiteral("'")),
              QStringLiteral("2019-05-01"));
    // Only the chosen action changed; every other action keeps its date or its null.
    EXPECT_EQ(
        demo.valor(QStringLiteral(
            "SELECT LIST(PROJATIV || '=' || COALESCE(CAST(DT_INSERIR AS VARCHAR(10)), '-'), ',') FROM "
            "(SELECT "
            "PROJATIV, DT_INSERIR FROM TABPROJATIV WHERE PROJATIV <> (SELECT MIN(PROJATIV) FROM TABPROJATIV) "
            "ORDER BY PROJATIV)")),
        outras);
}

TEST_F(AcertoForm, UnknownCodesNameTheirKindAndChangeNothing) {
    // Index 1 in the loop below is February. These counts of programmes and units already dated
    // 2019-02-01 must be the same afterwards.
    const QString antes =
        demo.valor(QStringLiteral("SELECT COUNT(*) FROM TABPROGRAMA WHERE DT_INSERIR = '2019-02-01'"));
    const QString unidadesAntes =
        demo.valor(QStringLiteral("SELECT COUNT(*) FROM TABUNIDADE WHERE DT_INSERIR = '2019-02-01'"));
    TfrmAcerto form(*dm);
    struct Caso {
        int grupo;
        const char* codigo;
        const char* mensagem;
    };
    // The three cases are a programme that does not exist, a unit code with quotes that must not
    // match every row, and an action code longer than its column. Each case yields only the
    // not-found message for its kind.
    for (const Caso& c :
         {Caso{TDM_Acerto::Programa, "9999", "Programa Não Encontrada, Verifique a Existencia dessa Conta"},
          Caso{TDM_Acerto::Unidade, "X' OR '1'='1",
               "Unidade Não Encontrada, Verifique a Existencia dessa Conta"},
          Caso{TDM_Acerto::Acao, "CODIGO-MUITO-LONGO-PARA-A-COLUNA",
               "Ação Não Encontrada, Verifique a Existencia dessa Conta"}}) {
        caixas.caixas.clear();
        form.cbReferencia(c.grupo)->setCurrentIndex(1);
        form.edCodigo(c.grupo)->setText(QString::fromUtf8(c.codigo));
        form.btnExecutar(c.grupo)->click();
        EXPECT_EQ(textos(), QStringList{QString::fromUtf8(c.mensagem)}) << c.codigo;
    }
    // No programme or unit was moved to February by any of the three attempts.
    EXPECT_EQ(demo.valor(QStringLiteral("SELECT COUNT(*) FROM TABPROGRAMA WHERE DT_INSERIR = '2019-02-01'")),
              antes);
    EXPECT_EQ(demo.valor(QStringLiteral("SELECT COUNT(*) FROM TABUNIDADE WHERE DT_INSERIR = '2019-02-01'")),
              unidadesAntes);
}

TEST_F(AcertoForm, TheLookupsFillTheCodeField) {
    TfrmAcerto form(*dm);
    struct Caso {
        int grupo;
        const char* titulo;
        const char* chave;
    };
    for (const Caso& c : {Caso{TDM_Acerto::Programa, "   Localizar Programa", "PROGRAMA"},
                          Caso{TDM_Acerto::Acao, "   Localizar Ação", "PROJATIV"},
                          Caso{TDM_Acerto::Unidade, "   Localizar Unidade Orçamentária", "CODLO"}}) {
        // For each group, the search button opens TfrmCosulta. The callback runs when the dialog
        // is shown: it gathers every cell that looks like a date, the title, ComandoBase and the
        // value of the key column, then accepts the dialog.
        QString titulo, escolhido, base;
        QStringList datas;  // every cell of the list that reads as a date
        {
            test::AoMostrar<TfrmCosulta> escolhe([&](TfrmCosulta* d) {
                if (const QTableView* g = d->findChild<QTableView*>()) {
                    // The dot matches any character and the second alternative catches ISO dates.
                    // Dates in either display form are therefore collected, then required to be
                    // dd/mm/aaaa.
                    static const QRegularExpression data(
                        QStringLiteral("^\\d{2}.\\d{2}.\\d{4}$|^\\d{4}-\\d{2}-\\d{2}"));
                    for (int r = 0; r < g->model()->rowCount(); ++r)
                        for (int k = 0; k < g->model()->columnCount(); ++k)
                            if (const QString t = g->model()->index(r, k).data().toString();
                                data.match(t).hasMatch())
                                datas << t;
                }
                titulo = d->windowTitle();
                base = d->ComandoBase;
                escolhido = d->valor(QString::fromLatin1(c.chave));
                d->accept();
            });
            form.btnPesquisa(c.grupo)->click();
        }
        EXPECT_EQ(titulo, QString::fromUtf8(c.titulo));
        // Dates are shown as the accountant writes them (dd/mm/aaaa), never as 2019-01-01.
        for (const QString& d : datas) {
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$")).match(d).hasMatch())
                << d.toStdString();
        }
        // The actions' list must show at least one date, so the date check above is not empty for
        // that group.
        if (c.grupo == TDM_Acerto::Acao) {
            EXPECT_FALSE(datas.isEmpty()) << "the actions' list shows DT_INSERIR";
        }
        // The dialog's base command is the group's own comandoBase from TDM_Acerto.
        EXPECT_EQ(base, TDM_Acerto::grupo(static_cast<TDM_Acerto::Grupo>(c.grupo)).comandoBase);
        ASSERT_FALSE(escolhido.isEmpty()) << c.chave;
        EXPECT_EQ(form.edCodigo(c.grupo)->text(), escolhido);
    }
}

TEST_F(AcertoForm, EveryAccountMovesOrNoneWhenTheSecondTableRefuses) {
    // Yields "dated/total" for DESCON and for CONPLA, joined by '|'. For example, "12/12|40/40"
    // means every row of both tables carries the date given to %1.
    const QString total = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM DESCON WHERE DT_INSERIR = '%1') || '/' || (SELECT COUNT(*) FROM "
        "DESCON) || "
        "'|' || (SELECT COUNT(*) FROM CONPLA WHERE DT_INSERIR = '%1') || '/' || (SELECT COUNT(*) FROM "
        "CONPLA) "
        "FROM RDB$DATABASE");
    TfrmAcerto form(*dm);
    // Without a reference selected, no account is touched.
    form.btnTodasContas()->click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Selecione um Referência Antes de Executar ...")});

    caixas.caixas.clear();
    // Index 5 is June. Every row of both tables moves to 2019-06-01, and neither table is empty.
    form.cbReferencia(TDM_Acerto::Programa)->setCurrentIndex(5);
    form.btnTodasContas()->click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Operação Efetuada Com Sucesso!")});
    const QStringList junho = demo.valor(total.arg(QStringLiteral("2019-06-01"))).split(u'|');
    ASSERT_EQ(junho.size(), 2);
    for (const QString& t : junho) {
        const QStringList n = t.split(u'/');
        EXPECT_EQ(n[0], n[1]) << t.toStdString();
        EXPECT_NE(n[0], QStringLiteral("0"));
    }

    // The check constraint rejects CONPLA dates from September onwards. Index 10 is November, so
    // the CONPLA update fails.
    demo.executa(
        QStringLiteral("ALTER TABLE CONPLA ADD CONSTRAINT CHK_TESTE CHECK (DT_INSERIR < '2019-09-01')"));
    caixas.caixas.clear();
    form.cbReferencia(TDM_Acerto::Programa)->setCurrentIndex(10);
    form.btnTodasContas()->click();
    // The failure is reported and DESCON still reads June. This shows the DESCON update was undone
    // together with the failed CONPLA one.
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Ocorreram Alguns Erros, Operação Cancelada")});
    EXPECT_EQ(demo.valor(total.arg(QStringLiteral("2019-06-01"))).split(u'|'), junho)
        << "the bank accounts kept June";
}

}  // namespace
