// The demo installation's court code tables load as data packets, and the four tables that the
// program can rebuild hold exactly its built-in rows.
#include <gtest/gtest.h>

#include "session/courttables.h"
#include "support/testsupport.h"

using namespace tcepb;

namespace {

const QString kFolder = test::sourceDir() + QStringLiteral("/demo/tabdef/");

TEST(CourtTables, EveryTableLoadsWithItsColumns) {
    struct Case {
        QString file;
        QStringList columns;
        int minRows;
    };
    const std::vector<Case> cases = {
        {courttables::kSubElementos, {"ELEMENTO", "SUB", "DESCRICAO"}, 100},
        {courttables::kElementos, {"ELEMENTO", "DESCRICAO"}, 30},
        {courttables::kReceitaOrc, {"CODIGO", "DESCRICAO", "SUPERIOR", "ESCRITURADA"}, 50},
        {courttables::kReceitaExt, {"CODIGO", "DESCRICAO"}, 4},
        {courttables::kDespesaExt, {"CODIGO", "DESCRICAO"}, 6},
        {courttables::kFonteRecurso, {"CODIGO", "DESCRICAO"}, 29},
        {courttables::kObjMilenio, {"CODIGO", "DESCRICAO"}, 9},
    };
    ASSERT_EQ(cases.size(), courttables::allTables().size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const ClientDataSet ds = courttables::load(kFolder, c.file);
        ASSERT_EQ(ds.fieldCount(), c.columns.size());
        for (int i = 0; i < ds.fieldCount(); ++i) {
            EXPECT_EQ(ds.field(i).name, c.columns[i]);
            EXPECT_EQ(ds.field(i).type, FieldType::String);  // every column of the court's tables is text
        }
        EXPECT_GE(ds.rowCount(), c.minRows);
    }
}

TEST(CourtTables, RebuildableTablesHoldExactlyTheBuiltInRows) {
    for (const QString& file : {courttables::kReceitaExt, courttables::kDespesaExt,
                                courttables::kFonteRecurso, courttables::kObjMilenio}) {
        SCOPED_TRACE(file.toStdString());
        const ClientDataSet ds = courttables::load(kFolder, file);
        const auto& rows = courttables::builtinRows(file);
        ASSERT_EQ(ds.rowCount(), static_cast<int>(rows.size()));
        for (int r = 0; r < ds.rowCount(); ++r) {
            EXPECT_EQ(ds.text(r, QStringLiteral("CODIGO")), rows[r].codigo);
            EXPECT_EQ(ds.text(r, QStringLiteral("DESCRICAO")), rows[r].descricao);
        }
    }
    EXPECT_EQ(courttables::builtinRows(courttables::kFonteRecurso).back().descricao,
              QStringLiteral("Remuneração de depósitos bancários"));
    EXPECT_TRUE(courttables::builtinRows(courttables::kElementos).empty());
}

TEST(CourtTables, SubElementsAreFoundByElementAndSub) {
    ClientDataSet ds = courttables::load(kFolder, courttables::kSubElementos);
    ds.setIndexFields(QStringLiteral("ELEMENTO;SUB"));
    EXPECT_GE(ds.findKey({QStringLiteral("39"), QStringLiteral("44")}), 0);
    EXPECT_GE(ds.findKey({QStringLiteral("30"), QStringLiteral("01")}), 0);
    EXPECT_LT(ds.findKey({QStringLiteral("14"), QStringLiteral("99")}), 0);
}

TEST(CourtTables, AMissingFileIsAnErrorNamingIt) {
    try {
        courttables::load(QStringLiteral("/nao/existe/"), courttables::kElementos);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(courttables::kElementos));
    }
}

}  // namespace
