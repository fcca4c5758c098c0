// The entity and budget-unit mappings and the entity search on a real database.
#include <gtest/gtest.h>

#include "mapping/pesqunidadeorc.h"
#include "mapping/sagreentidade.h"
#include "mapping/sagresunidade.h"
#include "mapping_fixture.h"
#include "session/db/error.h"

using namespace tcepb;

namespace {

// ---------------------------------------------------------------- entities

// Entity 1 both locks, 2 the daily lock only, 3 none. A trigger of the test's own refuses to
// change the court code of a locked entity, as the suite's lock does.
test::EditorSession entidades() {
    test::EditorSession s({
        QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TRAVA, TRAVADIARIO) VALUES "
                       "(1, 'PREFEITURA', 201001, '31.12.2018', '18.01.2019')"),
        QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TRAVA, TRAVADIARIO) VALUES "
                       "(2, 'CAMARA', 101001, NULL, '31.01.2019')"),
        QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (3, 'FUNDO', 201001)"),
        QStringLiteral("CREATE EXCEPTION E_TRAVADA 'ENTIDADE TRAVADA'"),
        QStringLiteral("GRANT USAGE ON EXCEPTION E_TRAVADA TO PUBLIC"),
    });
    // The trigger refuses a code change whenever either lock is set, so it refuses entity 2 as
    // well as entity 1 and never refuses entity 3. A save that writes the locked rows can only get
    // past it if the locks are cleared while the row is written.
    s.executa(QStringLiteral(
        "CREATE TRIGGER T_TRAVA FOR TABEMPRESA BEFORE UPDATE AS BEGIN "
        "IF (NEW.CODAUDESP IS DISTINCT FROM OLD.CODAUDESP AND "
        "(OLD.TRAVA IS NOT NULL OR OLD.TRAVADIARIO IS NOT NULL)) THEN EXCEPTION E_TRAVADA; END"));
    // Returned by move: the session owns its Tdm through a unique_ptr, so it cannot be copied.
    return s;
}

// Gives "code|TRAVA|TRAVADIARIO" with '-' for each lock that is NULL. For example, entity 2 as
// created reads "101001|-|2019-01-31", with the date cast to text in year-month-day form.
QString estado(const test::EditorSession& s, int empresa) {
    return s.valor(
        QStringLiteral("SELECT CODAUDESP || '|' || COALESCE(CAST(TRAVA AS VARCHAR(10)), '-') || '|' || "
                       "COALESCE(CAST(TRAVADIARIO AS VARCHAR(10)), '-') FROM TABEMPRESA WHERE EMPRESA = %1")
            .arg(empresa));
}

// Each row gets a new code and is saved while current. Without the locks being lifted and
// restored, the trigger would refuse entities 1 and 2.
TEST(SagreEntidade, TheLocksComeBackWithTheirOwnDatesAfterASave) {
    test::EditorSession s = entidades();
    TDM_SagreEntidade m(*s.dm);
    m._Show();
    ASSERT_EQ(m.lista().rowCount(), 3);
    for (int linha = 0; linha < 3; ++linha) {
        m.lista().define(linha, QStringLiteral("CODAUDESP"), 300000 + linha);
        // The result counts the rows written. With a save after every single edit, only one row is
        // pending each time, so every call returns 1.
        EXPECT_EQ(m._Trava_diario(linha), 1) << "row " << linha;
    }
    // Row index follows entity order, so entity n carries 300000 + (n - 1) and keeps exactly the
    // lock dates it was created with.
    EXPECT_EQ(estado(s, 1), QStringLiteral("300000|2018-12-31|2019-01-18"));
    EXPECT_EQ(estado(s, 2), QStringLiteral("300001|-|2019-01-31"));
    EXPECT_EQ(estado(s, 3), QStringLiteral("300002|-|-"));
}

TEST(SagreEntidade, ARefusedSaveLeavesLocksAndCodesAsTheyWereAndKeepsTheEdits) {
    test::EditorSession s = entidades();
    TDM_SagreEntidade m(*s.dm);
    m._Show();
    // Current entity 3; entity 1 stays locked, so its change is refused and the whole save goes.
    m.lista().define(2, QStringLiteral("CODAUDESP"), 555555);
    // Row 0 is entity 1. It is not the current row, so its locks stay in place and the trigger
    // raises E_TRAVADA on its code change.
    m.lista().define(0, QStringLiteral("CODAUDESP"), 444444);
    EXPECT_THROW(m._Trava_diario(2), db::Error);
    EXPECT_EQ(estado(s, 1), QStringLiteral("201001|2018-12-31|2019-01-18"));
    // Entity 3's edit is one the trigger allows, yet it is absent too: nothing of the refused save
    // remains in the database.
    EXPECT_EQ(estado(s, 3), QStringLiteral("201001|-|-"));
    // The edits survive in the list, and both rows stay marked as changed.
    EXPECT_EQ(m.lista().texto(0, QStringLiteral("CODAUDESP")), QStringLiteral("444444"));
    EXPECT_EQ(m.lista().linhasAlteradas(), 2);

    // The same edits with entity 1 current: its locks are lifted for the save and come back.
    m.lista().define(1, QStringLiteral("CODAUDESP"), 101001);
    // With row 0 current, entity 1's locks are lifted for the write, so both pending rows, 0 and
    // 2, are written.
    EXPECT_EQ(m._Trava_diario(0), 2);
    EXPECT_EQ(estado(s, 1), QStringLiteral("444444|2018-12-31|2019-01-18"));
    EXPECT_EQ(estado(s, 3), QStringLiteral("555555|-|-"));
    // A successful save clears the changed mark of the rows it wrote.
    EXPECT_FALSE(m.lista().alterada(0));
}

TEST(SagreEntidade, ReopeningDropsUnsavedEdits) {
    test::EditorSession s = entidades();
    TDM_SagreEntidade m(*s.dm);
    m._Show();
    m.lista().define(0, QStringLiteral("CODAUDESP"), 1);
    // A second _Show reloads from the database, so row 0 goes back from 1 to its stored 201001.
    m._Show();
    EXPECT_EQ(m.lista().texto(0, QStringLiteral("CODAUDESP")), QStringLiteral("201001"));
}

// ---------------------------------------------------------------- budget units

class TelaUnidade : public VisaoSagresUnidade {
  public:
    // Test view: it records what the editor shows and the last enable state, and ignores grid
    // refreshes.
    void mensagem(const QString& texto) override { mensagens << texto; }
    void habilitaCampos(bool h) override { habilitados = h; }
    void atualizaGrade() override {}
    QStringList mensagens;
    // Starts false, so a test sees whether _Editar enabled the fields and _Salvar or _Cancelar
    // disabled them again.
    bool habilitados = false;
};

// Sorted, so tests compare the set of unit codes without depending on the list's row order.
QStringList codigos(TDM_SagresUnidade& m) {
    QStringList c;
    for (int r = 0; r < m.lista().rowCount(); ++r) c << m.lista().texto(r, QStringLiteral("CODLO"));
    c.sort();
    return c;
}

// Units 01 to 08; only some are in use, each through one source.
test::EditorSession unidades() {
    QStringList sql;
    for (int i = 1; i <= 8; ++i)
        sql << QStringLiteral("INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('0%1', 'UNIDADE %1')").arg(i);
    // Of these sources only units 01, 04 and 05 reach the list, as ListsTheUnitsOfEachSource
    // checks. Units 02, 03 and 06 appear in rows that do not qualify, and no row refers to 07 or
    // 08.
    sql << QStringLiteral(
               "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (1, 1, '01', 'N')")  // in use
        << QStringLiteral(
               "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (2, 1, '02', 'S')")  // extra
        << QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (3, NULL, '03', 'N')")
        << QStringLiteral(
               "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (4, NULL, '', 'N', "
               "'3211.01')")
        // Previous unit of a commitment whose account has an entity.
        << QStringLiteral(
               "INSERT INTO DESPES (PKEMP, FICHA, CODLO_ANT, VADEM, DATAE) VALUES (1, 1, '04', 0, "
               "'01.02.2019')")
        // Previous unit of a commitment payable on 1 January (account without entity, 3211).
        << QStringLiteral(
               "INSERT INTO DESPES (PKEMP, FICHA, CODLO_ANT, VADEM, DATAE) VALUES (2, 4, '05', 100, "
               "'10.12.2018')")
        // Paid off: not payable.
        << QStringLiteral(
               "INSERT INTO DESPES (PKEMP, FICHA, CODLO_ANT, VADEM, DATAE) VALUES (3, 4, '06', 0, "
               "'10.12.2018')")
        // Empty previous unit: skipped.
        << QStringLiteral(
               "INSERT INTO DESPES (PKEMP, FICHA, CODLO_ANT, VADEM, DATAE) VALUES (4, 1, '', 0, "
               "'01.02.2019')");
    return test::EditorSession(sql);
}

TEST(SagresUnidade, ListsTheUnitsOfEachSource) {
    test::EditorSession s = unidades();
    TelaUnidade tela;
    TDM_SagresUnidade m(*s.dm, tela);
    m._Show();
    // Unit 02 is excluded as extra, 06 as paid off, and the empty previous unit adds no row.
    EXPECT_EQ(codigos(m), QStringList({"01", "04", "05"}));
    EXPECT_TRUE(tela.mensagens.isEmpty());
}

// A unit exists but nothing uses it, so the list is empty and the message is shown exactly once.
TEST(SagresUnidade, ADatabaseWithoutUnitsInUseShowsTheMessageAndAnEmptyList) {
    test::EditorSession s({QStringLiteral("INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('01', 'A')")});
    TelaUnidade tela;
    TDM_SagresUnidade m(*s.dm, tela);
    m._Show();
    EXPECT_TRUE(m.lista().isEmpty());
    EXPECT_EQ(
        tela.mensagens,
        QStringList{QStringLiteral("Nenhuma Unidade Orçamentária foi Encontrada Nessa Base de Dados!")});
}

TEST(SagresUnidade, SavesTheWholeItemsAndClearedFieldsAsNull) {
    test::EditorSession s = unidades();
    // A CPF is stored first, so that clearing it below can be seen to write NULL rather than keep
    // the old value.
    s.executa(QStringLiteral("UPDATE TABUNIDADE SET SAGRES_CPF = '12345678909' WHERE CODLO = '01'"));
    TelaUnidade tela;
    TDM_SagresUnidade m(*s.dm, tela);
    m._Show();
    // The row is found by code because row order is not fixed.
    const int r = m.lista().localiza(QStringLiteral("CODLO"), QStringLiteral("01"));
    // _Editar returns the row's fields for editing and enables the view's fields.
    CamposUnidade c = m._Editar(r);
    EXPECT_TRUE(tela.habilitados);
    EXPECT_EQ(c.cpf, QStringLiteral("12345678909"));
    c.codaudesp = QStringLiteral("77");
    // The second entry of itensTipo() is stored whole, as "2 Prefeitura Municipal/Secretarias"
    // (checked below), not as its number alone.
    c.codtce = TDM_SagresUnidade::itensTipo().at(1);
    c.ato = QStringLiteral("1 Lei");
    // The apostrophe is stored as typed, so the save does not break on quotes.
    c.nome = QStringLiteral("JOANA D'ARC");
    // A cleared field is written as NULL, which valor reports as "<null>", not as an empty string.
    c.cpf.clear();
    m._Salvar(r, c);
    EXPECT_FALSE(tela.habilitados);
    EXPECT_TRUE(tela.mensagens.isEmpty()) << "a save says nothing";
    EXPECT_EQ(s.valor(QStringLiteral("SELECT SAGRES_ATO FROM TABUNIDADE WHERE CODLO = '01'")),
              QStringLiteral("1 Lei"));
    EXPECT_EQ(s.valor(QStringLiteral("SELECT CODTCE FROM TABUNIDADE WHERE CODLO = '01'")),
              QStringLiteral("2 Prefeitura Municipal/Secretarias"));
    EXPECT_EQ(s.valor(QStringLiteral("SELECT SAGRES_NOME FROM TABUNIDADE WHERE CODLO = '01'")),
              QStringLiteral("JOANA D'ARC"));
    EXPECT_EQ(s.valor(QStringLiteral("SELECT SAGRES_CPF FROM TABUNIDADE WHERE CODLO = '01'")),
              QStringLiteral("<null>"));
}

TEST(SagresUnidade, ARefusedSaveKeepsTheEditsAndTheFieldsAndCancelDropsThem) {
    test::EditorSession s = unidades();
    // The constraint makes the database itself refuse the code 999.
    s.executa(QStringLiteral("ALTER TABLE TABUNIDADE ADD CONSTRAINT CHK_TESTE CHECK (CODAUDESP <> '999')"));
    TelaUnidade tela;
    TDM_SagresUnidade m(*s.dm, tela);
    m._Show();
    CamposUnidade c = m._Editar(0);
    c.codaudesp = QStringLiteral("999");
    EXPECT_THROW(m._Salvar(0, c), db::Error);
    // After a refused save the fields stay enabled and the edit stays in the list, so the user can
    // correct it and save again.
    EXPECT_TRUE(tela.habilitados);
    EXPECT_EQ(m.lista().texto(0, QStringLiteral("CODAUDESP")), QStringLiteral("999"));
    // No transaction is left open after the failure.
    EXPECT_FALSE(s.dm->transacoes().isActive());
    // _Cancelar drops the pending edit and disables the fields.
    m._Cancelar();
    EXPECT_FALSE(tela.habilitados);
    EXPECT_EQ(m.lista().linhasAlteradas(), 0);
}

// ---------------------------------------------------------------- entity search

TEST(PesqUnidadeOrc, ConditionsOfEachOption) {
    // One search option with the typed text, the WHERE suffix expected after
    // kSqlPesquisaEntidades, and the bound parameters written as text.
    struct Caso {
        OpcaoPesquisaEntidade opcao;
        const char* texto;
        const char* condicao;
        QStringList params;
    };
    // Terms are split at ';' and upper-cased. With ComecaCom, "pref;lagoa" binds "PREF%" and
    // "%LAGOA%". Contem with the single term "lagoa" binds "%", which matches every name, in the
    // first slot. Empty text under Codigo adds no condition.
    const Caso casos[] = {
        {OpcaoPesquisaEntidade::Codigo, "", "", {}},
        {OpcaoPesquisaEntidade::Codigo, "2", " WHERE EMPRESA = ?", {"2"}},
        {OpcaoPesquisaEntidade::ComecaCom,
         "pref;lagoa",
         " WHERE UPPER(NOME) LIKE CAST(? AS VARCHAR(1000)) AND UPPER(NOME) LIKE CAST(? AS VARCHAR(1000))",
         {"PREF%", "%LAGOA%"}},
        {OpcaoPesquisaEntidade::Contem,
         "lagoa",
         " WHERE UPPER(NOME) LIKE CAST(? AS VARCHAR(1000)) AND UPPER(NOME) LIKE CAST(? AS VARCHAR(1000))",
         {"%", "%LAGOA%"}},
    };
    for (const Caso& c : casos) {
        // The typed text only ever reaches the SQL as bound parameters; the statement is the fixed
        // base plus the condition.
        const ConsultaEntidades q = ComandoPesquisaEntidades(c.opcao, QString::fromUtf8(c.texto));
        EXPECT_EQ(q.sql, kSqlPesquisaEntidades + QString::fromUtf8(c.condicao)) << c.texto;
        QStringList p;
        // A code may be bound as text or as an int64; both render as "2" here. Any other type
        // becomes "?", so the comparison fails.
        for (const db::Value& v : q.params)
            p << std::visit(
                [](const auto& x) -> QString {
                    using T = std::decay_t<decltype(x)>;
                    if constexpr (std::is_same_v<T, QString>)
                        return x;
                    else if constexpr (std::is_same_v<T, std::int64_t>)
                        return QString::number(x);
                    else
                        return QStringLiteral("?");
                },
                v.data());
        EXPECT_EQ(p, c.params) << c.texto;
    }
    // Code text that is not a number, such as "1'" or "A", marks the query empty instead of
    // building a condition.
    EXPECT_TRUE(ComandoPesquisaEntidades(OpcaoPesquisaEntidade::Codigo, QStringLiteral("1'")).vazia);
    EXPECT_TRUE(ComandoPesquisaEntidades(OpcaoPesquisaEntidade::Codigo, QStringLiteral("A")).vazia);
}

TEST(PesqUnidadeOrc, SearchesByNumberBeginningAndContents) {
    test::EditorSession s({
        QStringLiteral(
            "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA MUNICIPAL DE LAGOA SERENA')"),
        QStringLiteral(
            "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CAMARA MUNICIPAL DE LAGOA SERENA')"),
        QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (3, 'PREFEITURA DE OUTRA CIDADE')"),
    });
    // Runs the real search and returns the sorted EMPRESA values it finds.
    auto achadas = [&](OpcaoPesquisaEntidade o, const char* texto) {
        const ClientDataSet ds = PesquisaEntidades(*s.dm, o, QString::fromUtf8(texto));
        QStringList e;
        for (int r = 0; r < ds.rowCount(); ++r) e << ds.text(r, QStringLiteral("EMPRESA"));
        e.sort();
        return e;
    };
    EXPECT_EQ(achadas(OpcaoPesquisaEntidade::Codigo, ""), QStringList({"1", "2", "3"}));
    EXPECT_EQ(achadas(OpcaoPesquisaEntidade::Codigo, "2"), QStringList({"2"}));
    // Not a number, so the search returns no rows rather than every row.
    EXPECT_EQ(achadas(OpcaoPesquisaEntidade::Codigo, "2 OR 1=1"), QStringList());
    // Entity 3 also begins with PREF but lacks LAGOA; case does not matter in either term.
    EXPECT_EQ(achadas(OpcaoPesquisaEntidade::ComecaCom, "pref;Lagoa"), QStringList({"1"}));
    EXPECT_EQ(achadas(OpcaoPesquisaEntidade::ComecaCom, "lagoa"), QStringList());
    EXPECT_EQ(achadas(OpcaoPesquisaEntidade::Contem, "lagoa"), QStringList({"1", "2"}));
    // Each term must occur: MUNICIPAL and SERENA are both in entities 1 and 2 only.
    EXPECT_EQ(achadas(OpcaoPesquisaEntidade::Contem, "municipal;serena"), QStringList({"1", "2"}));
    // The apostrophe is bound as data: it finds nothing and raises no error.
    EXPECT_EQ(achadas(OpcaoPesquisaEntidade::Contem, "d'agua"), QStringList());
}

}  // namespace
