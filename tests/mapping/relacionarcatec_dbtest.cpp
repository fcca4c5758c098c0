// The economic-category mapping on a real database with a court sub-element table of the test's
// own: the list, the classification, a typed code, the save keyed on element and desdobro.
#include <gtest/gtest.h>

#include "mapping/relacionarcatec.h"
#include "mapping_fixture.h"
#include "session/db/error.h"

using namespace tcepb;

namespace {

// Implements the editor's view without widgets: it keeps each message, counts grid refreshes, and
// logs each lookup request as element/desdobro/status before returning resposta, which stays
// empty, as a cancelled lookup does, until a test sets it.
class TelaCATEC : public VisaoRelacionarCATEC {
  public:
    void mensagem(const QString& texto) override { mensagens << texto; }
    void atualizaGrade() override { ++atualizacoes; }
    std::optional<SubElementoEscolhido> abreLista(const QString& elemento, const QString& desdobro,
                                                  const QString& status) override {
        pedidos << elemento + QLatin1Char('/') + desdobro + QLatin1Char('/') + status;
        return resposta;
    }
    QStringList mensagens;
    QStringList pedidos;
    std::optional<SubElementoEscolhido> resposta;
    int atualizacoes = 0;
};

// Each category used by a commitment (CATEC or CATEC_ANT), and one that no commitment uses.
QStringList categorias() {
    // A single DESDIS row with FICHA 1, which every DESPES row below points to.
    QStringList sql{QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 1, 'N')")};
    struct C {
        const char* catec;
        const char* codigo;
        bool usada;
    };
    // Each entry is a category, its COD_TCE (nullptr writes NULL) and whether a commitment uses
    // it; the element and desdobro are cut from the category itself.
    const C cs[] = {
        {"3.3.90.30.02", nullptr, true},          // one court sub-element begins with its desdobro
        {"3.3.90.14.07", nullptr, true},          // element with a single sub-element
        {"3.3.90.30.05", "3.3.90.30.99", true},   // several, none equal: keeps its code
        {"3.3.90.39.57", nullptr, true},          // listed through CATEC_ANT only
        {"3.1.90.11.01", nullptr, true},          // two categories sharing element and desdobro,
        {"3.3.90.11.01", nullptr, true},          // the second one listed last
        {"3.3.91.30.02", "3.3.91.30.01", false},  // not listed, shares 30/02 with the first
        {"3.3.90.52.01", "3.3.90.52.01", false},  // not listed, nothing shared
    };
    // Counts only the categories that are used, so the DESPES keys run 1 to 6 with no gaps.
    int pkemp = 1;
    for (const C& c : cs) {
        const QString catec = QString::fromLatin1(c.catec);
        // mid(7, 2) gives the element and mid(10, 2) the desdobro, so "3.3.90.30.02" is stored
        // with ELEMENTO "30" and DESDOBRO "02".
        sql << QStringLiteral(
                   "INSERT INTO TABCATEC (CATEC, ELEMENTO, DESDOBRO, NOME, COD_TCE) VALUES "
                   "('%1', '%2', '%3', 'CATEGORIA %1', %4)")
                   .arg(catec, catec.mid(7, 2), catec.mid(10, 2),
                        c.codigo ? QStringLiteral("'%1'").arg(QString::fromLatin1(c.codigo))
                                 : QStringLiteral("NULL"));
        // Categories that are not used get a TABCATEC row and no commitment, so the editor does
        // not list them, but a save can still reach them through a shared element and desdobro.
        if (!c.usada) continue;
        // 3.3.90.39.57 goes into CATEC_ANT with CATEC left NULL, and every other category the
        // other way round, so the list must be built from both columns.
        const bool anterior = catec == u"3.3.90.39.57";
        sql << QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, CATEC, CATEC_ANT) VALUES (%1, 1, %2, %3)")
                   .arg(pkemp++)
                   .arg(anterior ? QStringLiteral("NULL") : QLatin1Char('\'') + catec + QLatin1Char('\''),
                        anterior ? QLatin1Char('\'') + catec + QLatin1Char('\'') : QStringLiteral("NULL"));
    }
    return sql;
}

// The court sub-elements as element, desdobro and description: element 30 has three, 39 and 11
// have two each, and 14 has one.
const std::vector<test::SubElemento> kCorte = {
    {"14", "14", "Diárias - Civil"},
    {"30", "01", "Combustíveis"},
    {"30", "02", "Gás"},
    {"30", "99", "Outros Materiais"},
    {"39", "57", "Serviços de Processamento de Dados"},
    {"39", "58", "Serviços de Telecomunicações"},
    {"11", "01", "Vencimentos"},
    {"11", "04", "Adicional Noturno"},
};

// s must come before modulo, because modulo is built from s.dm and s.tabelas() and members are
// initialized in declaration order; the sub-element table is written before any test opens the
// module.
class RelacionarCATEC : public ::testing::Test {
  protected:
    RelacionarCATEC() : s(categorias()) { s.subElementos(kCorte); }
    int linha(const QString& catec) { return modulo.lista().localiza(QStringLiteral("CATEC"), catec); }
    // Reads the stored code straight from the database; a NULL column comes back as "<null>",
    // which is what the tests compare against.
    QString codigo(const QString& catec) {
        return s.valor(QStringLiteral("SELECT COD_TCE FROM TABCATEC WHERE CATEC = '%1'").arg(catec));
    }
    test::EditorSession s;
    TelaCATEC tela;
    TDM_RelacionarCATEC modulo{*s.dm, tela, s.tabelas()};
};

TEST_F(RelacionarCATEC, ListsTheCategoriesOfEmpenhosWithTheCourtDescription) {
    modulo._Show();
    QStringList listadas;
    for (int r = 0; r < modulo.lista().rowCount(); ++r)
        listadas << modulo.lista().texto(r, QStringLiteral("CATEC"));
    // Sorted by CATEC and only categories a commitment uses, including 39.57, which is reached
    // through CATEC_ANT alone.
    EXPECT_EQ(listadas, QStringList({"3.1.90.11.01", "3.3.90.11.01", "3.3.90.14.07", "3.3.90.30.02",
                                     "3.3.90.30.05", "3.3.90.39.57"}));
    EXPECT_EQ(modulo.lista().texto(linha(QStringLiteral("3.3.90.30.05")), QStringLiteral("NDESDO_TCE")),
              QStringLiteral("Outros Materiais"));
    // 30.05 is valid because its stored code 30.99 is in the court table; 39.57 is not, because
    // its code is NULL.
    EXPECT_TRUE(modulo.codigoValido(linha(QStringLiteral("3.3.90.30.05"))));
    EXPECT_FALSE(modulo.codigoValido(linha(QStringLiteral("3.3.90.39.57"))));
}

TEST_F(RelacionarCATEC, ClassificationAssignsOnlyWhereExactlyOneSubElementMatches) {
    modulo._Show();
    // Five rows change: 30.02, 14.07, 39.57 and both 11.01 rows; 30.05 has three candidates and
    // none is 05, so it keeps 30.99.
    const std::vector<MudancaCATEC> mudancas = modulo._Classificar();
    struct Caso {
        const char* catec;
        const char* esperado;
    };
    const Caso casos[] = {
        {"3.3.90.30.02", "3.3.90.30.02"},  // the desdobro's sub-element
        {"3.3.90.14.07", "3.3.90.14.14"},  // the element's only sub-element, whatever the desdobro
        {"3.3.90.30.05", "3.3.90.30.99"},  // several, none equal to 05: unchanged
        {"3.3.90.39.57", "3.3.90.39.57"}, {"3.1.90.11.01", "3.1.90.11.01"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(modulo.lista().texto(linha(QString::fromLatin1(c.catec)), QStringLiteral("COD_TCE")),
                  QString::fromLatin1(c.esperado))
            << c.catec;
    EXPECT_EQ(mudancas.size(), 5u);
    EXPECT_EQ(tela.mensagens, QStringList{TDM_RelacionarCATEC::kMsgClassificado});
    // Classification only edits the list; the database stays NULL until a save.
    EXPECT_EQ(codigo(QStringLiteral("3.3.90.30.02")), QStringLiteral("<null>"))
        << "nothing written before Save";
}

TEST_F(RelacionarCATEC, SaveWritesEveryListedRowByElementAndDesdobro) {
    modulo._Show();
    modulo._AlteraCodigo(linha(QStringLiteral("3.3.90.30.02")), QStringLiteral("3.3.90.30.02"));
    modulo._AlteraCodigo(linha(QStringLiteral("3.3.90.14.07")),
                         QStringLiteral(" . .  .  ."));                                   // untouched mask
    modulo._AlteraCodigo(linha(QStringLiteral("3.3.90.30.05")), QStringLiteral("...."));  // Qt's empty mask
    modulo._AlteraCodigo(linha(QStringLiteral("3.1.90.11.01")), QStringLiteral("3.1.90.11.01"));
    modulo._AlteraCodigo(linha(QStringLiteral("3.3.90.11.01")), QStringLiteral("3.3.90.11.04"));
    ASSERT_TRUE(modulo._Salvar());

    EXPECT_EQ(codigo(QStringLiteral("3.3.90.30.02")), QStringLiteral("3.3.90.30.02"));
    // The save's update is keyed on ELEMENTO and DESDOBRO, so the unlisted 3.3.91.30.02, which
    // shares 30/02, receives the code as well.
    EXPECT_EQ(codigo(QStringLiteral("3.3.91.30.02")), QStringLiteral("3.3.90.30.02"))
        << "an unlisted category with the same element and desdobro gets the code";
    EXPECT_EQ(codigo(QStringLiteral("3.3.90.14.07")), QStringLiteral("<null>"));
    EXPECT_EQ(codigo(QStringLiteral("3.3.90.30.05")), QStringLiteral("<null>"));
    // Both 11.01 categories share element 11 and desdobro 01; each row writes to both, so the
    // value of 3.3.90.11.01, which is listed last, ends up in both.
    EXPECT_EQ(codigo(QStringLiteral("3.1.90.11.01")), QStringLiteral("3.3.90.11.04"))
        << "the row listed last wins";
    EXPECT_EQ(codigo(QStringLiteral("3.3.90.11.01")), QStringLiteral("3.3.90.11.04"));
    // No listed row shares 52/01, so the category keeps the code it started with.
    EXPECT_EQ(codigo(QStringLiteral("3.3.90.52.01")), QStringLiteral("3.3.90.52.01"));
    EXPECT_EQ(tela.mensagens, QStringList{TDM_RelacionarCATEC::kMsgSalvo});
    // Read again from the database.
    EXPECT_EQ(modulo.lista().texto(linha(QStringLiteral("3.1.90.11.01")), QStringLiteral("COD_TCE")),
              QStringLiteral("3.3.90.11.04"));
    // After the save the list is read again from the database, so no row counts as changed.
    EXPECT_EQ(modulo.lista().linhasAlteradas(), 0);
}

TEST_F(RelacionarCATEC, ATypedCodeNotInTheCourtTableIsKeptAndReported) {
    modulo._Show();
    const int r = linha(QStringLiteral("3.3.90.30.02"));
    modulo._AlteraCodigo(r, QStringLiteral("3.3.90.30.77"));
    modulo._AlteraCodigo(r, QStringLiteral("3.3.90.30.78"));
    // A code missing from the court table is reported once for each change, and the typed text is
    // kept anyway.
    EXPECT_EQ(tela.mensagens,
              QStringList({TDM_RelacionarCATEC::kMsgNaoEncontrada, TDM_RelacionarCATEC::kMsgNaoEncontrada}))
        << "at each change";
    EXPECT_EQ(modulo.lista().texto(r, QStringLiteral("COD_TCE")), QStringLiteral("3.3.90.30.78"));
    EXPECT_FALSE(modulo.codigoValido(r));
    modulo._AlteraCodigo(r, QStringLiteral("3.3.90.30.01"));
    EXPECT_TRUE(modulo.codigoValido(r));
    // A code that is in the table becomes valid and fills the court description of its
    // sub-element.
    EXPECT_EQ(modulo.lista().texto(r, QStringLiteral("NDESDO_TCE")), QStringLiteral("Combustíveis"));
    // An apostrophe is a value like any other.
    modulo._AlteraCodigo(r, QStringLiteral("3.3.90.30'1"));
    ASSERT_TRUE(modulo._Salvar(false));
    // The apostrophe is stored exactly as it was typed.
    EXPECT_EQ(codigo(QStringLiteral("3.3.90.30.02")), QStringLiteral("3.3.90.30'1"));
}

TEST_F(RelacionarCATEC, ARefusedSaveRollsBackEveryRowWithoutTheSuccessMessage) {
    // The constraint makes the database refuse 39.58, the last edit in list order.
    s.executa(
        QStringLiteral("ALTER TABLE TABCATEC ADD CONSTRAINT CHK_TESTE CHECK (COD_TCE <> '3.3.90.39.58')"));
    modulo._Show();
    modulo._Classificar(false);  // 30.02 and 14.07 change, listed before 39.57
    modulo._AlteraCodigo(linha(QStringLiteral("3.3.90.39.57")), QStringLiteral("3.3.90.39.58"));
    // The save throws, and the rows written before the refused one, 30.02 and 14.07, are still
    // NULL in the database, so the whole save was rolled back.
    EXPECT_THROW(modulo._Salvar(), db::Error);
    // No message at all: the false passed to _Classificar showed none, and the failed save shows
    // none either.
    EXPECT_TRUE(tela.mensagens.isEmpty());
    EXPECT_EQ(codigo(QStringLiteral("3.3.90.30.02")), QStringLiteral("<null>"));
    EXPECT_EQ(codigo(QStringLiteral("3.3.90.14.07")), QStringLiteral("<null>"));
    EXPECT_EQ(modulo.lista().texto(linha(QStringLiteral("3.3.90.14.07")), QStringLiteral("COD_TCE")),
              QStringLiteral("3.3.90.14.14"))
        << "the edits stay";
}

TEST_F(RelacionarCATEC, LookupAndClear) {
    modulo._Show();
    const int r = linha(QStringLiteral("3.3.90.30.05"));
    tela.resposta = SubElementoEscolhido{QStringLiteral("01"), QStringLiteral("Combustíveis")};
    // The request carries element, desdobro and a status line made of the category, its element
    // and its name; the chosen desdobro "01" then gives 3.3.90.30.01.
    modulo._Abrir_Pesqusia(r);
    EXPECT_EQ(tela.pedidos,
              QStringList{QStringLiteral("30/05/3.3.90.30.05 - ELEMENTO (30)  CATEGORIA 3.3.90.30.05")});
    EXPECT_EQ(modulo.lista().texto(r, QStringLiteral("COD_TCE")), QStringLiteral("3.3.90.30.01"));
    tela.resposta.reset();
    // With resposta empty, the lookup opened by _Editar returns nothing and the code stays as it
    // was.
    modulo._Editar(r);  // "&Voltar": unchanged
    EXPECT_EQ(modulo.lista().texto(r, QStringLiteral("COD_TCE")), QStringLiteral("3.3.90.30.01"));
    // _Limpar sets both the code and the description to NULL, not to empty text.
    modulo._Limpar(r);
    EXPECT_TRUE(modulo.lista().valor(r, QStringLiteral("COD_TCE")).isNull());
    EXPECT_TRUE(modulo.lista().valor(r, QStringLiteral("NDESDO_TCE")).isNull());
}

TEST(RelacionarCATECSemTabela, WorksWithoutDescriptionsAndClassifiesNothing) {
    test::EditorSession s(categorias());
    TelaCATEC tela;
    TDM_RelacionarCATEC modulo(*s.dm, tela, s.tabelas());
    modulo._Show();
    // Without a sub-element table nothing is checked: classification changes nothing, and a typed
    // unknown code raises no not-found message, so the only message is the one from _Classificar.
    EXPECT_FALSE(modulo.temTabela());
    EXPECT_TRUE(modulo._Classificar().empty());
    const int r = modulo.lista().localiza(QStringLiteral("CATEC"), QStringLiteral("3.3.90.30.02"));
    modulo._AlteraCodigo(r, QStringLiteral("3.3.90.30.77"));
    EXPECT_EQ(tela.mensagens, QStringList{TDM_RelacionarCATEC::kMsgClassificado})
        << "no check without the table";
}

}  // namespace
