// Sorting a registry grid by the clicked column title.
#include "session/ordenagrade.h"

#include <gtest/gtest.h>

#include "common/print_qstring.h"

using namespace tcepb;

namespace {

ClientDataSet tabela() {
    ClientDataSet ds;
    ds.addField(QStringLiteral("CODIGO"), FieldType::Int32);
    ds.addField(QStringLiteral("NOME"), FieldType::String, 20);
    ds.appendRow({2, QStringLiteral("BETA")});
    ds.appendRow({3, QStringLiteral("ALFA")});
    ds.appendRow({1, QStringLiteral("GAMA")});
    return ds;
}

QString primeiraColuna(const ClientDataSet& ds) {
    QString r;
    for (int i = 0; i < ds.rowCount(); ++i) r += ds.text(i, 0);
    return r;
}

}  // namespace

TEST(OrdenaGrade, AscendingOnANewColumnThenAlternating) {
    ClientDataSet ds = tabela();
    QString indice = OrdenaGrade(ds, QStringLiteral("CODIGO"), {});
    EXPECT_EQ(indice, QStringLiteral("idxCODIGOAsc"));
    EXPECT_EQ(primeiraColuna(ds), QStringLiteral("123"));
    indice = OrdenaGrade(ds, QStringLiteral("CODIGO"), indice);
    EXPECT_EQ(indice, QStringLiteral("idxCODIGODec"));
    EXPECT_EQ(primeiraColuna(ds), QStringLiteral("321"));
    indice = OrdenaGrade(ds, QStringLiteral("CODIGO"), indice);
    EXPECT_EQ(indice, QStringLiteral("idxCODIGOAsc"));
    EXPECT_EQ(primeiraColuna(ds), QStringLiteral("123"));
    // Another column starts ascending again, whatever the direction of the last one.
    indice = OrdenaGrade(ds, QStringLiteral("CODIGO"), indice);
    indice = OrdenaGrade(ds, QStringLiteral("NOME"), indice);
    EXPECT_EQ(indice, QStringLiteral("idxNOMEAsc"));
    EXPECT_EQ(primeiraColuna(ds), QStringLiteral("321"));  // ALFA, BETA, GAMA
}
