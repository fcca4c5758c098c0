// The application-link and programme editors on a real database, and the code lookup's tables:
// the lists, the court table and its description line, typed and chosen codes, saves and
// refusals; the lookup building a missing table from its built-in rows.
#include <gtest/gtest.h>

#include <QFile>

#include "mapping/lista.h"
#include "mapping/relacionarfonte.h"
#include "mapping/relacionarprograma.h"
#include "mapping_fixture.h"
#include "session/db/error.h"
#include "support/testsupport.h"

using namespace tcepb;

namespace {

// Test view for the relationship editors. It records messages, grid refreshes and each lookup
// request as "kind|title|status", then returns the answer the test has set.
class TelaRelacionamento : public VisaoRelacionamento {
  public:
    void mensagem(const QString& texto) override { mensagens << texto; }
    void atualizaGrade() override { ++atualizacoes; }
    std::optional<CodigoEscolhido> abreLista(const QString& tipo, const QString& titulo,
                                             const QString& status) override {
        pedidos << tipo + QLatin1Char('|') + titulo + QLatin1Char('|') + status;
        // Lets a test act while the lookup is open, for example writing the court table it needs.
        if (aoAbrir) aoAbrir();
        return resposta;
    }
    QStringList mensagens;
    QStringList pedidos;
    // Empty means the user left the lookup without choosing, the "&Voltar" case.
    std::optional<CodigoEscolhido> resposta;
    std::function<void()> aoAbrir;
    int atualizacoes = 0;
};

// Path of the demo installation's copy of a court table, under the source tree.
QString demoTabela(const QString& arquivo) {
    return QStringLiteral(TCEPB_SOURCE_DIR "/demo/tabdef/") + arquivo;
}

// ---------------------------------------------------------------- TDM_Lista

TEST(Lista, AMissingTableOfAKindWithBuiltInRowsIsWrittenAsTheDemoInstallationsFile) {
    // Each kind starts in a fresh empty folder. _Show returns true only after writing the missing
    // table from its built-in rows.
    for (const char* tipo : {"01", "09", "10", "37"}) {
        test::TempDir dir;
        const QString pasta = dir.path() + QLatin1Char('/');
        TDM_Lista lista(pasta, QString::fromLatin1(tipo));
        const QString arquivo = TDM_Lista::Arquivo(QString::fromLatin1(tipo));
        ASSERT_FALSE(QFile::exists(pasta + arquivo));
        ASSERT_TRUE(lista._Show()) << tipo;
        ASSERT_TRUE(QFile::exists(pasta + arquivo)) << tipo;
        // What was written reads back as the demo installation's file, row by row.
        const ClientDataSet escrito = courttables::load(pasta, arquivo);
        ClientDataSet demo;
        demo.loadFromFile(demoTabela(arquivo));
        ASSERT_EQ(escrito.rowCount(), demo.rowCount()) << tipo;
        for (int r = 0; r < demo.rowCount(); ++r) {
            EXPECT_EQ(escrito.text(r, QStringLiteral("CODIGO")), demo.text(r, QStringLiteral("CODIGO")))
                << tipo;
            EXPECT_EQ(escrito.text(r, QStringLiteral("DESCRICAO")), demo.text(r, QStringLiteral("DESCRICAO")))
                << tipo;
        }
        EXPECT_EQ(lista.tabela().rowCount(), demo.rowCount());
    }
}

// Kind 11 has no built-in rows. _Show returns false, leaves the table empty with nothing chosen,
// and writes no file.
TEST(Lista, RevenueNaturesHaveNoBuiltInRows) {
    test::TempDir dir;
    const QString pasta = dir.path() + QLatin1Char('/');
    TDM_Lista lista(pasta, QStringLiteral("11"));
    EXPECT_FALSE(lista._Show());
    EXPECT_TRUE(lista.tabela().isEmpty());
    EXPECT_FALSE(lista.escolhido());
    EXPECT_FALSE(QFile::exists(pasta + courttables::kReceitaOrc)) << "nothing is written";
}

TEST(Lista, SearchesByCodePrefixAndDescriptionInAnyCase) {
    test::TempDir dir;
    const QString pasta = dir.path() + QLatin1Char('/');
    TDM_Lista lista(pasta, QStringLiteral("01"));
    struct Caso {
        const char* codigo;
        const char* descricao;
        QStringList esperados;
    };
    // The code matches as a prefix and the description as a substring, in any case, including
    // accented letters as in "saúde". Both empty give all 29 rows of kind 01.
    const Caso casos[] = {
        {"", "", {}},  // every row (checked by count below)
        {"1", "", {"12", "13", "14", "15", "16", "17", "18", "19"}},
        {"", "fundeb", {"18", "19"}},
        {"5", "saúde", {"51", "54"}},
        {"9", "'", {}},  // an apostrophe is text like any other
    };
    for (const Caso& c : casos) {
        ASSERT_TRUE(lista._Pesquisa(QString::fromUtf8(c.codigo), QString::fromUtf8(c.descricao)));
        QStringList achados;
        for (int r = 0; r < lista.tabela().rowCount(); ++r)
            achados << lista.tabela().text(r, QStringLiteral("CODIGO"));
        if (QByteArray(c.codigo).isEmpty() && QByteArray(c.descricao).isEmpty())
            EXPECT_EQ(achados.size(), 29);
        else
            EXPECT_EQ(achados, c.esperados) << c.codigo << " / " << c.descricao;
    }
    // The search for codes beginning with 9 leaves 90 as the chosen row, with its description.
    lista._Pesquisa(QStringLiteral("9"), {});
    ASSERT_TRUE(lista.escolhido());
    EXPECT_EQ(lista.escolhido()->codigo, QStringLiteral("90"));
    EXPECT_EQ(lista.escolhido()->descricao, QStringLiteral("Operações de Crédito Interna"));
}

// ---------------------------------------------------------------- application links

QStringList vinculos() {
    // Link 1/002 has no court code. Link 2/001 holds "1", which the court table writes as "01", so
    // only the table check can catch it.
    return {
        QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES "
                       "('1', '001', 'RECURSOS ORDINÁRIOS', '00')"),
        QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES "
                       "('2', '001', 'MDE', '1')"),
        QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES "
                       "('1', '002', 'NÃO USADO', NULL)"),
        QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES "
                       "('3', '001', 'SUS', '14')"),
    };
}

// The court table is written only when a test calls tabelaEmbutida, so tests run both with and
// without it.
class RelacionarFonte : public ::testing::Test {
  protected:
    RelacionarFonte() : s(vinculos()) {}
    void tabelaEmbutida() const {
        courttables::builtinTable(courttables::kFonteRecurso)
            .saveToFile(s.tabelas() + courttables::kFonteRecurso);
    }
    // Codes are shown as "group code", for example "1 002".
    int linha(const QString& codigo) { return modulo.lista().localiza(QStringLiteral("CODIGO"), codigo); }
    QString tce(const QString& grupo, const QString& codigo) {
        return s.valor(
            QStringLiteral("SELECT VINCODIGO_TCE FROM VINCODIGO WHERE VINGRUPO = '%1' AND VINCODIGO = '%2'")
                .arg(grupo, codigo));
    }
    test::EditorSession s;
    TelaRelacionamento tela;
    // Declared after s and tela because members are built in declaration order and the module uses
    // both.
    TDM_RelacionarFonte modulo{*s.dm, tela, s.tabelas()};
};

TEST_F(RelacionarFonte, ListsEveryLinkWithTheCourtDescriptionAndValidity) {
    tabelaEmbutida();
    modulo._Show();
    QStringList codigos;
    for (int r = 0; r < modulo.lista().rowCount(); ++r)
        codigos << modulo.lista().texto(r, QStringLiteral("CODIGO"));
    // Every link is listed, used or not, ordered by group and then by code.
    EXPECT_EQ(codigos, QStringList({"1 001", "1 002", "2 001", "3 001"})) << "used or not, by group and code";
    ASSERT_TRUE(modulo.temTabela());
    struct Caso {
        const char* codigo;
        bool valido;
        const char* descricao;
    };
    const Caso casos[] = {
        {"1 001", true, "Recursos Ordinários"},
        {"1 002", false, ""},  // no code
        {"2 001", false, ""},  // "1" is not the table's "01"
        {"3 001", true, "Transferência de Recursos do SUS"},
    };
    for (const Caso& c : casos) {
        const int r = linha(QString::fromLatin1(c.codigo));
        EXPECT_EQ(modulo.codigoValido(r), c.valido) << c.codigo;
        const QString d = QString::fromUtf8(c.descricao);
        // The description line is the table's description after 17 spaces, and empty for an
        // invalid code.
        EXPECT_EQ(modulo.linhaDescricao(r), d.isEmpty() ? QString() : QString(17, u' ') + d) << c.codigo;
    }
}

TEST_F(RelacionarFonte, WithoutTheCourtTableOnlyEmptyCodesAreMarked) {
    modulo._Show();
    EXPECT_FALSE(modulo.temTabela());
    // With no table to check against, 2/001's "1" counts as valid; only an empty code is marked.
    EXPECT_TRUE(modulo.codigoValido(linha(QStringLiteral("2 001"))));
    EXPECT_FALSE(modulo.codigoValido(linha(QStringLiteral("1 002"))));
    EXPECT_EQ(modulo.linhaDescricao(linha(QStringLiteral("1 001"))), QString());
}

TEST_F(RelacionarFonte, TheLookupsChoiceGoesIntoTheRowAndTheTableIsReloaded) {
    modulo._Show();
    const int r = linha(QStringLiteral("1 002"));
    // The lookup writes the missing table while it is open.
    tela.aoAbrir = [this] { tabelaEmbutida(); };
    tela.resposta =
        CodigoEscolhido{QStringLiteral("18"), QStringLiteral("Transferência do FUNDEB (magistério)")};
    modulo._Grid1KeyDown(r);
    // The lookup asks for kind 01 with the editor's title and the row shown as "code - name".
    EXPECT_EQ(tela.pedidos, QStringList{"01|01 - Relação de Vinculos de Aplicação|1 002 - NÃO USADO"});
    EXPECT_EQ(modulo.lista().texto(r, QStringLiteral("VINCODIGO_TCE")), QStringLiteral("18"));
    // The table written while the lookup was open is loaded once it closes, so the new code gets
    // its description at once.
    EXPECT_TRUE(modulo.temTabela());
    EXPECT_EQ(modulo.linhaDescricao(r),
              QString(17, u' ') + QStringLiteral("Transferência do FUNDEB (magistério)"));
    // "&Voltar" in the lookup: unchanged.
    tela.resposta.reset();
    modulo._Grid1KeyDown(r);
    EXPECT_EQ(modulo.lista().texto(r, QStringLiteral("VINCODIGO_TCE")), QStringLiteral("18"));
    EXPECT_EQ(tce(QStringLiteral("1"), QStringLiteral("002")), QStringLiteral("<null>"))
        << "nothing saved yet";
}

TEST_F(RelacionarFonte, SaveWritesTheChangedRowsOnly) {
    modulo._Show();
    // _Salvar returns the number of rows written: 0 here, though the saved message is still shown.
    EXPECT_EQ(modulo._Salvar(), 0) << "no change: nothing written";
    EXPECT_EQ(tela.mensagens, QStringList{RelacionamentoCodigo::kMsgSalvo}) << "the message all the same";
    // A row changed behind the editor's back stays as it is when the editor did not change it.
    s.executa(QStringLiteral("UPDATE VINCODIGO SET VINCODIGO_TCE = '92' WHERE VINGRUPO = '3'"));
    modulo._AlteraCodigo(linha(QStringLiteral("2 001")), QStringLiteral("01"));
    // An emptied code is written as NULL (checked below).
    modulo._AlteraCodigo(linha(QStringLiteral("1 001")), QString());
    modulo._AlteraCodigo(linha(QStringLiteral("1 002")), QStringLiteral("9'"));
    // Only the three edited rows are written. Group 3 keeps the '92' set outside the editor,
    // because its row was never edited.
    EXPECT_EQ(modulo._Salvar(), 3);
    EXPECT_EQ(tce(QStringLiteral("2"), QStringLiteral("001")), QStringLiteral("01"));
    EXPECT_EQ(tce(QStringLiteral("1"), QStringLiteral("001")), QStringLiteral("<null>"));
    EXPECT_EQ(tce(QStringLiteral("1"), QStringLiteral("002")), QStringLiteral("9'"));
    EXPECT_EQ(tce(QStringLiteral("3"), QStringLiteral("001")), QStringLiteral("92"));
    EXPECT_EQ(modulo.lista().linhasAlteradas(), 0);
}

TEST_F(RelacionarFonte, ARefusedSaveRollsEveryRowBackAndKeepsTheEdits) {
    s.executa(QStringLiteral("ALTER TABLE VINCODIGO ADD CONSTRAINT CHK_TESTE CHECK (VINCODIGO_TCE <> '99')"));
    modulo._Show();
    modulo._AlteraCodigo(linha(QStringLiteral("1 001")), QStringLiteral("02"));
    modulo._AlteraCodigo(linha(QStringLiteral("3 001")), QStringLiteral("99"));
    // The save runs as one transaction: 1/001's valid edit is rolled back with the refused one,
    // and no message is shown.
    EXPECT_THROW(modulo._Salvar(), db::Error);
    EXPECT_TRUE(tela.mensagens.isEmpty());
    EXPECT_EQ(tce(QStringLiteral("1"), QStringLiteral("001")), QStringLiteral("00"));
    EXPECT_EQ(modulo.lista().texto(linha(QStringLiteral("1 001")), QStringLiteral("VINCODIGO_TCE")),
              QStringLiteral("02"));
    // Corrected, it saves.
    modulo._AlteraCodigo(linha(QStringLiteral("3 001")), QStringLiteral("98"));
    // Only the two edited rows are still pending, so exactly 2 are written.
    EXPECT_EQ(modulo._Salvar(false), 2);
    EXPECT_EQ(tce(QStringLiteral("1"), QStringLiteral("001")), QStringLiteral("02"));
}

// ---------------------------------------------------------------- programmes

QStringList programas() {
    // Programme 0001 has goal 9, 0002 has none, and 0003 has goal 12.
    return {
        QStringLiteral("INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJ_MILENIO) VALUES ('0001', 'GESTÃO', 9)"),
        QStringLiteral(
            "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJ_MILENIO) VALUES ('0002', 'SAÚDE', NULL)"),
        QStringLiteral(
            "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJ_MILENIO) VALUES ('0003', 'EDUCAÇÃO', 12)"),
    };
}

class RelacionarPrograma : public ::testing::Test {
  protected:
    // The built-in goal table is written before each test, so every goal is checked against it.
    RelacionarPrograma() : s(programas()) {
        courttables::builtinTable(courttables::kObjMilenio)
            .saveToFile(s.tabelas() + courttables::kObjMilenio);
    }
    int linha(const QString& programa) {
        return modulo.lista().localiza(QStringLiteral("PROGRAMA"), programa);
    }
    QString objetivo(const QString& programa) {
        return s.valor(
            QStringLiteral("SELECT OBJ_MILENIO FROM TABPROGRAMA WHERE PROGRAMA = '%1'").arg(programa));
    }
    test::EditorSession s;
    TelaRelacionamento tela;
    TDM_RelacionarPrograma modulo{*s.dm, tela, s.tabelas()};
};

TEST_F(RelacionarPrograma, GoalsAreCheckedAgainstTheGoalTable) {
    modulo._Show();
    ASSERT_EQ(modulo.lista().rowCount(), 3);
    EXPECT_TRUE(modulo.codigoValido(linha(QStringLiteral("0001"))));
    EXPECT_EQ(modulo.linhaDescricao(linha(QStringLiteral("0001"))),
              QString(17, u' ') + QStringLiteral("Outros Objetivos"));
    EXPECT_FALSE(modulo.codigoValido(linha(QStringLiteral("0002")))) << "no goal";
    // Goal 12 is not in the built-in table, so it is invalid and has no description line.
    EXPECT_FALSE(modulo.codigoValido(linha(QStringLiteral("0003")))) << "no goal 12";
    EXPECT_EQ(modulo.linhaDescricao(linha(QStringLiteral("0003"))), QString());
    // Saved unchanged unless the user sets one.
    modulo._Salvar(false);
    EXPECT_EQ(objetivo(QStringLiteral("0002")), QStringLiteral("<null>"));
}

TEST_F(RelacionarPrograma, TheChosenOrTypedGoalIsStoredAsAnInteger) {
    modulo._Show();
    tela.resposta = CodigoEscolhido{QStringLiteral("9"), QStringLiteral("Outros Objetivos")};
    // Opens kind 37 with the row shown as "programme - name" and puts the chosen 9 into row 0002.
    modulo._Abrir_Pesquisa(linha(QStringLiteral("0002")));
    EXPECT_EQ(tela.pedidos, QStringList{"37|37 - Tipos de Objetivo do Milênio|0002 - SAÚDE"});
    // "4 " with a trailing space is stored as the integer 4.
    modulo._AlteraCodigo(linha(QStringLiteral("0003")), QStringLiteral("4 "));
    modulo._AlteraCodigo(linha(QStringLiteral("0001")), QString());
    EXPECT_EQ(modulo._Salvar(), 3);
    EXPECT_EQ(objetivo(QStringLiteral("0002")), QStringLiteral("9"));
    EXPECT_EQ(objetivo(QStringLiteral("0003")), QStringLiteral("4"));
    EXPECT_EQ(objetivo(QStringLiteral("0001")), QStringLiteral("<null>"));
    // The count compares the stored goals as integers and finds 9 and 4.
    EXPECT_EQ(
        s.valor(QStringLiteral("SELECT COUNT(*) FROM TABPROGRAMA WHERE OBJ_MILENIO = 9 OR OBJ_MILENIO = 4")),
        QStringLiteral("2"))
        << "integers, compared as such";
}

TEST_F(RelacionarPrograma, VoltarAfterSeveralChangesLeavesTheDatabaseUntouched) {
    modulo._Show();
    modulo._AlteraCodigo(linha(QStringLiteral("0001")), QStringLiteral("1"));
    modulo._AlteraCodigo(linha(QStringLiteral("0002")), QStringLiteral("2"));
    // _Cancelar drops both edits, so the save after it writes nothing and the stored goals stay as
    // they were.
    modulo._Cancelar();
    EXPECT_EQ(modulo.lista().linhasAlteradas(), 0);
    EXPECT_EQ(modulo._Salvar(false), 0);
    EXPECT_EQ(objetivo(QStringLiteral("0001")), QStringLiteral("9"));
    EXPECT_EQ(objetivo(QStringLiteral("0002")), QStringLiteral("<null>"));
}

// Each statement of both editors is prepared read-only against the template schema, so a wrong
// table or column fails here without needing any data.
TEST(RelacionamentosInstrucoes, EveryStatementPreparesAgainstTheSchema) {
    test::EditorSession s;
    db::Connection c = s.inst.openAccounting();
    db::Transaction t = c.begin({.readOnly = true});
    QStringList todas = TDM_RelacionarFonte::instrucoes();
    todas << TDM_RelacionarPrograma::instrucoes();
    for (const QString& sql : todas) EXPECT_NO_THROW(t.prepare(sql)) << sql.toStdString();
    t.commit();
}

}  // namespace
