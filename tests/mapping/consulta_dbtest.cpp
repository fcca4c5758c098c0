// The code lookup's data module with the three lookups of the export-data correction tool, on a
// real database: opening, searches by code and by description, rows with null columns, typed
// apostrophes, and the key read on OK. Every statement of the editors prepares on the schema.
#include <gtest/gtest.h>

#include "mapping/consulta.h"
#include "mapping/pesqunidadeorc.h"
#include "mapping/relacionarcatec.h"
#include "mapping/sagreentidade.h"
#include "mapping/sagresunidade.h"
#include "mapping_fixture.h"
#include "session/db/error.h"

using namespace tcepb;

namespace {

// One lookup as the correction tool sets it up: window title, base SELECT, the WHERE fragment put
// before the code pattern, the fragment put before the description pattern, and the key column
// read back.
struct Busca {
    const char* titulo;
    const char* base;
    const char* filtroCodigo;
    const char* filtroDescricao;
    const char* chave;
};

// Action lookup over TABPROJATIV; its description fragment is spelled "And", which SQL reads the
// same as AND.
const Busca kAcao{"   Localizar Ação", " SELECT DISTINCT PROJATIV, NOME, DT_INSERIR  FROM TABPROJATIV ",
                  " where UPPER(PROJATIV) LIKE ", " And UPPER(NOME) LIKE ", "PROJATIV"};
// Program lookup; the LEFT JOIN keeps programs that have no row in PPATABPROGRAMAS, such as 0001
// below.
const Busca kPrograma{
    "   Localizar Programa",
    " SELECT DISTINCT A.PROGRAMA, A.NOME, B.OBJETIVOS, DT_INSERIR  FROM TABPROGRAMA A  LEFT JOIN "
    "PPATABPROGRAMAS B ON B.PROGRAMA = A.PROGRAMA ",
    " where UPPER(A.PROGRAMA) LIKE ", " AND UPPER(A.NOME) LIKE ", "PROGRAMA"};
// Unit lookup; the code filter qualifies CODLO with the table name because the joined DESORC also
// has a CODLO column.
const Busca kUnidade{
    "   Localizar Unidade Orçamentária",
    " SELECT DISTINCT TABUNIDADE.CODLO AS CODLO, TABUNIDADE.NOME, TABUNIDADE.DT_INSERIR  FROM "
    "TABUNIDADE  LEFT JOIN DESORC ON DESORC.CODLO = TABUNIDADE.CODLO ",
    " where UPPER(TABUNIDADE.CODLO) LIKE ", " AND UPPER(NOME) LIKE ", "CODLO"};

// Four actions (one name with a doubled apostrophe, one null name), two programs of which only
// 0012 has objectives, and two units. The counts the test checks after _Show (4 actions, 2 of each
// other kind) are exactly these rows.
test::EditorSession sessao() {
    return test::EditorSession({
        QStringLiteral(
            "INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('1012', 'CONSTRUÇÃO DA CAIXA D''AGUA')"),
        QStringLiteral("INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('2120', 'Distribuição de Agua')"),
        QStringLiteral("INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('2001', 'MANUTENÇÃO DO GABINETE')"),
        QStringLiteral("INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('2012', NULL)"),
        QStringLiteral("INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0001', 'GESTÃO')"),
        QStringLiteral("INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0012', 'AGUA PARA TODOS')"),
        QStringLiteral("INSERT INTO PPATABPROGRAMAS (PROGRAMA, OBJETIVOS) VALUES ('0012', 'ABASTECER')"),
        QStringLiteral("INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('02012', 'SECRETARIA DE AGUAS')"),
        QStringLiteral("INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('02001', 'GABINETE')"),
    });
}

// Reads the key column of every row and sorts the result, so the comparison does not depend on the
// order the query returns rows in.
QStringList chaves(const TDM_Consulta& m, const char* coluna) {
    QStringList c;
    for (int r = 0; r < m.cds().rowCount(); ++r) c << m.valor(r, QString::fromLatin1(coluna));
    c.sort();
    return c;
}

// Copies the three SQL pieces into the module; the title is used only in failure messages.
void prepara(TDM_Consulta& m, const Busca& b) {
    m.ComandoBase = QString::fromUtf8(b.base);
    m.FiltroCodigo = QString::fromUtf8(b.filtroCodigo);
    m.FiltroDescricao = QString::fromUtf8(b.filtroDescricao);
}

TEST(Consulta, SearchesOfTheThreeLookups) {
    test::EditorSession s = sessao();
    struct Caso {
        const Busca* busca;
        const char* codigo;
        const char* descricao;
        QStringList esperadas;
    };
    // The last two unit cases show that a quote typed in the code is matched as text of the
    // pattern: the quoted OR finds nothing, while the plain code finds its one row.
    const Caso casos[] = {
        {&kAcao, "", "", {"1012", "2001", "2012", "2120"}},  // both empty: every row, null name included
        {&kAcao, "12", "", {"1012", "2120"}},                // 2012 has no name: a filtered search drops it
        {&kAcao, "", "agua", {"1012", "2120"}},              // any case of a to z
        {&kAcao, "", "d'agua", {"1012"}},                    // an apostrophe is text like any other
        {&kAcao, "20", "gab", {"2001"}},
        {&kAcao, "", "uma descrição mais longa que qualquer nome do cadastro de ações do orçamento", {}},
        {&kPrograma, "12", "", {"0012"}},
        {&kPrograma, "", "gest", {"0001"}},
        {&kUnidade, "020", "agua", {"02012"}},
        {&kUnidade, "x' OR '1'='1", "", {}},  // longer than the column, too
        {&kUnidade, "02012", "", {"02012"}},
    };
    // A fresh module for each case, so no search starts from the previous case's filter or rows.
    for (const Caso& c : casos) {
        TDM_Consulta m(*s.dm);
        prepara(m, *c.busca);
        m._Show();
        // Opening, with no search yet, lists every row of the lookup.
        EXPECT_EQ(m.cds().rowCount(), c.busca == &kAcao ? 4 : 2) << c.busca->titulo;
        m._Procurar(QString::fromUtf8(c.codigo), QString::fromUtf8(c.descricao));
        EXPECT_EQ(chaves(m, c.busca->chave), c.esperadas)
            << c.busca->titulo << " / " << c.codigo << " / " << c.descricao;
    }
}

// A search that matches nothing leaves an empty set whose key still reads as an empty string at
// row 0. A code filter naming an unknown column makes the search throw the database error, after
// which the module reports itself closed and has no rows.
TEST(Consulta, TheKeyOfAnEmptyListIsEmptyAndARefusedQueryLeavesItClosed) {
    test::EditorSession s = sessao();
    TDM_Consulta m(*s.dm);
    prepara(m, kAcao);
    m._Show();
    m._Procurar(QStringLiteral("9999"), {});
    EXPECT_TRUE(m.cds().isEmpty());
    EXPECT_EQ(m.valor(0, QStringLiteral("PROJATIV")), QString());
    m.FiltroCodigo = QStringLiteral(" where UPPER(NAO_EXISTE) LIKE ");
    EXPECT_THROW(m._Procurar(QStringLiteral("1"), {}), db::Error);
    EXPECT_FALSE(m.aberto());
    EXPECT_EQ(m.cds().rowCount(), 0);
}

// The statements of every module prepare against the schema (the template is the demo schema).
TEST(Instrucoes, EveryStatementOfTheEditorsPrepares) {
    // No seed rows: the statements are only prepared and never run.
    test::EditorSession s;
    // The fixed statements of the three editors, then the entity search for each option with two
    // codes separated by ';', then each lookup's base statement and its full search statement.
    QStringList todas =
        TDM_SagreEntidade::instrucoes() + TDM_SagresUnidade::instrucoes() + TDM_RelacionarCATEC::instrucoes();
    for (OpcaoPesquisaEntidade o :
         {OpcaoPesquisaEntidade::Codigo, OpcaoPesquisaEntidade::ComecaCom, OpcaoPesquisaEntidade::Contem})
        todas << ComandoPesquisaEntidades(o, QStringLiteral("1;2")).sql;
    for (const Busca* b : {&kAcao, &kPrograma, &kUnidade}) {
        TDM_Consulta m(*s.dm);
        prepara(m, *b);
        todas << m.ComandoBase << m.comandoPesquisa();
    }
    db::Connection c = s.inst.openAccounting();
    // Preparing needs every table and column a statement names to exist, so a statement out of
    // step with the schema fails here with its SQL in the message.
    db::Transaction t = c.begin({.readOnly = true});
    for (const QString& sql : todas) EXPECT_NO_THROW(t.prepare(sql)) << sql.toStdString();
    t.commit();
}

}  // namespace
