// The statements of the registries and tools prepare against the schema (the template is the demo
// schema), and the registry list writes deletions, changes and insertions with bound values.
#include <gtest/gtest.h>

#include "../mapping/mapping_fixture.h"
#include "registries/acerto.h"
#include "registries/agpoliticoordenador.h"
#include "registries/contacorrentepi.h"
#include "registries/tipofolha.h"
#include "session/db/error.h"
#include "session/editlist.h"

using namespace tcepb;

namespace {

// Collects every statement the four registry modules expose and prepares each one in a single
// read-only transaction, so a table or column the schema lacks fails here at prepare time;
// EXPECT_NO_THROW reports the failing text and the loop still tries the rest.
TEST(Instrucoes, EveryStatementOfTheRegistriesPrepares) {
    test::EditorSession s;
    const QStringList todas = TDM_TipoFolha::instrucoes() + Tdm_AgPoliticoOrdenador::instrucoes() +
                              TDM_ContaCorrentePI::instrucoes() + TDM_Acerto::instrucoes();
    db::Connection c = s.inst.openAccounting();
    db::Transaction t = c.begin({.readOnly = true});
    for (const QString& sql : todas) EXPECT_NO_THROW(t.prepare(sql)) << sql.toStdString();
    t.commit();
}

// The table starts with codes 1, 2 and 3, and the first save mixes a deletion, a change and an
// insertion of the deleted code '1'. The second half shows that a repeated code is refused, so
// that insertion can only go through if the deletion reaches the database before it.
TEST(EditList, DeletesChangesAndInsertsInOneSaveOrNoneWhenRefused) {
    test::EditorSession s({QStringLiteral("INSERT INTO TCEPB_TIPOFOLHA VALUES ('1', 'UM', NULL)"),
                           QStringLiteral("INSERT INTO TCEPB_TIPOFOLHA VALUES ('2', 'DOIS', NULL)"),
                           QStringLiteral("INSERT INTO TCEPB_TIPOFOLHA VALUES ('3', 'TRES', NULL)")});
    const EditTarget destino = TDM_TipoFolha::destino();
    auto estado = [&] {
        return s.valor(
            QStringLiteral("SELECT LIST(CODIGO || '=' || DESCRICAO, ',') FROM (SELECT * FROM "
                           "TCEPB_TIPOFOLHA ORDER BY CODIGO)"));
    };
    EditList lista(s.dm->cdsAux(QStringLiteral("SELECT * FROM TCEPB_TIPOFOLHA ORDER BY CODIGO")));
    ASSERT_EQ(lista.rowCount(), 3);
    EXPECT_FALSE(lista.pendente());
    // Deleting row 0 shifts the rows up, so index 0 now addresses code '2'; the quote in O'DOIS
    // has to reach the table intact through the bound values.
    lista.exclui(0);                                                         // '1' goes
    lista.define(0, QStringLiteral("DESCRICAO"), QStringLiteral("O'DOIS"));  // '2' changes
    const int nova = lista.acrescenta();
    lista.define(nova, QStringLiteral("CODIGO"), QStringLiteral("1"));  // the deleted key, typed again
    lista.define(nova, QStringLiteral("DESCRICAO"), QStringLiteral("NOVO UM"));
    EXPECT_TRUE(lista.pendente());
    // Three operations were pending and the save reports 3; afterwards nothing is left pending.
    EXPECT_EQ(saveEditList(s.dm->transacoes(), lista, destino), 3);
    EXPECT_EQ(estado(), QStringLiteral("1=NOVO UM,2=O'DOIS,3=TRES"));
    EXPECT_FALSE(lista.pendente());

    // A refused insertion undoes the change before it; the list keeps both.
    lista.define(0, QStringLiteral("DESCRICAO"), QStringLiteral("MUDOU"));
    const int repetida = lista.acrescenta();
    lista.define(repetida, QStringLiteral("CODIGO"), QStringLiteral("3"));
    // Code '3' already exists, so the insertion throws. The change of row 0, written before it in
    // the same save, is undone, as the unchanged table shows, while the list keeps both edits
    // pending until descarta drops them.
    EXPECT_THROW(saveEditList(s.dm->transacoes(), lista, destino), db::Error);
    EXPECT_EQ(estado(), QStringLiteral("1=NOVO UM,2=O'DOIS,3=TRES"));
    EXPECT_TRUE(lista.pendente());
    EXPECT_EQ(lista.rowCount(), 4);
    lista.descarta();
    EXPECT_EQ(lista.rowCount(), 3);
    EXPECT_FALSE(lista.pendente());
}

}  // namespace
