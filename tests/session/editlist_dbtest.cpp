// The editing list on a real database: what a save writes, and a refused save.
#include <gtest/gtest.h>

#include "../mapping/mapping_fixture.h"
#include "session/db/error.h"
#include "session/editlist.h"

using namespace tcepb;

namespace {

const EditTarget kUnidades{QStringLiteral("TABUNIDADE"),
                           {QStringLiteral("CODLO")},
                           {QStringLiteral("CODAUDESP"), QStringLiteral("SAGRES_NOME")}};

test::EditorSession unidadesComCodigo() {
    return test::EditorSession({
        QStringLiteral(
            "INSERT INTO TABUNIDADE (CODLO, NOME, CODAUDESP, SAGRES_NOME) VALUES ('01', 'A', '1', 'ANA')"),
        QStringLiteral(
            "INSERT INTO TABUNIDADE (CODLO, NOME, CODAUDESP, SAGRES_NOME) VALUES ('02', 'B', '2', 'BIA')"),
        QStringLiteral(
            "INSERT INTO TABUNIDADE (CODLO, NOME, CODAUDESP, SAGRES_NOME) VALUES ('03', 'C', '3', 'CAIO')"),
    });
}

EditList leUnidades(test::EditorSession& s) {
    return EditList(s.dm->cdsAux(QStringLiteral("SELECT * FROM TABUNIDADE ORDER BY CODLO")));
}

TEST(EditList, WritesOnlyTheChangedColumnsOfTheChangedRows) {
    test::EditorSession s = unidadesComCodigo();
    EditList lista = leUnidades(s);
    // Written by someone else after the list was read: a save must not put back what it read.
    s.executa(QStringLiteral("UPDATE TABUNIDADE SET SAGRES_NOME = 'OUTRO' WHERE CODLO IN ('01', '03')"));
    s.executa(QStringLiteral("UPDATE TABUNIDADE SET CODAUDESP = '20' WHERE CODLO = '02'"));

    lista.define(0, QStringLiteral("CODAUDESP"), QStringLiteral("D'AGUA"));  // bound, never pasted
    lista.define(1, QStringLiteral("SAGRES_NOME"), QStringLiteral("BEATRIZ"));
    lista.define(2, QStringLiteral("SAGRES_NOME"), QStringLiteral("CAIO"));  // as read: no change
    EXPECT_EQ(lista.linhasAlteradas(), 2);
    EXPECT_TRUE(lista.alterada(0, QStringLiteral("CODAUDESP")));
    EXPECT_FALSE(lista.alterada(0, QStringLiteral("SAGRES_NOME")));

    EXPECT_EQ(saveEditList(s.dm->transacoes(), lista, kUnidades), 2);
    EXPECT_EQ(
        s.valor(QStringLiteral("SELECT CODAUDESP || '|' || SAGRES_NOME FROM TABUNIDADE WHERE CODLO = '01'")),
        QStringLiteral("D'AGUA|OUTRO"));
    EXPECT_EQ(
        s.valor(QStringLiteral("SELECT CODAUDESP || '|' || SAGRES_NOME FROM TABUNIDADE WHERE CODLO = '02'")),
        QStringLiteral("20|BEATRIZ"));
    EXPECT_EQ(s.valor(QStringLiteral("SELECT SAGRES_NOME FROM TABUNIDADE WHERE CODLO = '03'")),
              QStringLiteral("OUTRO"));
    EXPECT_EQ(lista.linhasAlteradas(), 0) << "after the commit the list is what the database holds";
}

TEST(EditList, ARefusedRowRollsBackEveryRowAndKeepsTheEdits) {
    test::EditorSession s = unidadesComCodigo();
    s.executa(QStringLiteral("ALTER TABLE TABUNIDADE ADD CONSTRAINT CHK_TESTE CHECK (CODAUDESP <> '999')"));
    EditList lista = leUnidades(s);
    lista.define(0, QStringLiteral("CODAUDESP"), QStringLiteral("100"));
    lista.define(1, QStringLiteral("CODAUDESP"), QStringLiteral("999"));
    lista.define(2, QStringLiteral("SAGRES_NOME"), QVariant());  // cleared: NULL

    EXPECT_THROW(saveEditList(s.dm->transacoes(), lista, kUnidades), db::Error);
    EXPECT_FALSE(s.dm->transacoes().isActive());
    EXPECT_EQ(s.valor(QStringLiteral("SELECT CODAUDESP FROM TABUNIDADE WHERE CODLO = '01'")),
              QStringLiteral("1"))
        << "the row before the refused one is rolled back";
    EXPECT_EQ(s.valor(QStringLiteral("SELECT SAGRES_NOME FROM TABUNIDADE WHERE CODLO = '03'")),
              QStringLiteral("CAIO"));
    EXPECT_EQ(lista.texto(0, QStringLiteral("CODAUDESP")), QStringLiteral("100"));
    EXPECT_EQ(lista.linhasAlteradas(), 3);

    // Corrected, the same list saves.
    lista.define(1, QStringLiteral("CODAUDESP"), QStringLiteral("200"));
    EXPECT_EQ(saveEditList(s.dm->transacoes(), lista, kUnidades), 3);
    EXPECT_EQ(s.valor(QStringLiteral("SELECT CODAUDESP FROM TABUNIDADE WHERE CODLO = '02'")),
              QStringLiteral("200"));
    EXPECT_EQ(s.valor(QStringLiteral("SELECT SAGRES_NOME FROM TABUNIDADE WHERE CODLO = '03'")),
              QStringLiteral("<null>"));
}

TEST(EditList, SortingKeepsEachEditWithItsRow) {
    test::EditorSession s = unidadesComCodigo();
    EditList lista = leUnidades(s);
    lista.define(0, QStringLiteral("SAGRES_NOME"), QStringLiteral("ZECA"));  // row '01'
    EXPECT_EQ(lista.ordena(QStringLiteral("SAGRES_NOME")), QStringLiteral("idxSAGRES_NOMEAsc"));
    EXPECT_EQ(lista.texto(2, QStringLiteral("CODLO")), QStringLiteral("01"));
    EXPECT_EQ(lista.ordena(QStringLiteral("SAGRES_NOME")), QStringLiteral("idxSAGRES_NOMEDec"));
    EXPECT_EQ(lista.texto(0, QStringLiteral("CODLO")), QStringLiteral("01"));
    EXPECT_TRUE(lista.alterada(0));
    EXPECT_FALSE(lista.alterada(1));
    saveEditList(s.dm->transacoes(), lista, kUnidades);
    EXPECT_EQ(s.valor(QStringLiteral("SELECT SAGRES_NOME FROM TABUNIDADE WHERE CODLO = '01'")),
              QStringLiteral("ZECA"));
    EXPECT_EQ(s.valor(QStringLiteral("SELECT SAGRES_NOME FROM TABUNIDADE WHERE CODLO = '02'")),
              QStringLiteral("BIA"));
}

TEST(EditList, DiscardGoesBackToWhatWasRead) {
    test::EditorSession s = unidadesComCodigo();
    EditList lista = leUnidades(s);
    lista.define(1, QStringLiteral("CODAUDESP"), QStringLiteral("77"));
    lista.descarta();
    EXPECT_EQ(lista.texto(1, QStringLiteral("CODAUDESP")), QStringLiteral("2"));
    EXPECT_EQ(saveEditList(s.dm->transacoes(), lista, kUnidades), 0);
}

TEST(EditList, ADateReadsAsTheFormsShowItAndDiscardingKeepsTheOrderInUse) {
    test::EditorSession s({QStringLiteral("INSERT INTO TCEPB_TIPOFOLHA VALUES ('1', 'UM', '2019-03-04')"),
                           QStringLiteral("INSERT INTO TCEPB_TIPOFOLHA VALUES ('2', 'DOIS', NULL)"),
                           QStringLiteral("INSERT INTO TCEPB_TIPOFOLHA VALUES ('3', 'TRES', NULL)")});
    EditList lista(s.dm->cdsAux(QStringLiteral("SELECT * FROM TCEPB_TIPOFOLHA ORDER BY CODIGO")));
    EXPECT_EQ(lista.texto(0, QStringLiteral("DATACAD")), QStringLiteral("04/03/2019"));
    EXPECT_EQ(lista.texto(1, QStringLiteral("DATACAD")), QString());
    EXPECT_EQ(lista.localiza(QStringLiteral("DATACAD"), QStringLiteral("04/03/2019")), 0);

    lista.ordena(QStringLiteral("CODIGO"));
    EXPECT_EQ(lista.ordena(QStringLiteral("CODIGO")), QStringLiteral("idxCODIGODec"));  // 3, 2, 1
    lista.exclui(1);                                                                    // '2'
    lista.define(lista.acrescenta(), QStringLiteral("CODIGO"), QStringLiteral("9"));
    ASSERT_EQ(lista.rowCount(), 3);
    lista.descarta();
    QStringList codigos;
    for (int r = 0; r < lista.rowCount(); ++r) codigos << lista.texto(r, QStringLiteral("CODIGO"));
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_EQ(lista.indice(), QStringLiteral("idxCODIGODec"));
    EXPECT_FALSE(lista.pendente());
}

}  // namespace
