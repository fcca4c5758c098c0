// The current-account definitions: which plan, type, year and mode has a definition and its key
// columns, and how a lookup falls through for other plans, types and modes.
#include "pcasp/contacorrente.h"

#include <gtest/gtest.h>

using namespace tcepb;

namespace {

// A value DefinicaoContaCorrente is not expected to write, placed in the out-parameter first so
// that an untouched result can be told apart from any written one.
const QVariant kIntocado = QStringLiteral("<do chamador>");

// Besides returning the out-value, each call checks that the returned flag agrees with whether the
// value changed. A true return must write it, and a false return must leave the sentinel.
QVariant definicao(const QString& plano, int ano, int tipo, const QString& modo, const QString& fonte = {}) {
    QVariant v = kIntocado;
    const bool achou = DefinicaoContaCorrente(plano, ano, tipo, modo, fonte, v);
    EXPECT_EQ(achou, v != kIntocado) << plano.toStdString() << " " << tipo << " " << modo.toStdString();
    return v;
}

// The key columns of each of Paraíba's types; what the select lists and key expressions give on
// journal entries is checked on a database (fragmentos_dbtest.cpp).
struct CasoPB {
    int tipo;
    // The exact key columns expected in mode "A", in order.
    QStringList chaves;
};

// Types 0 to 10, each list starting with UG and BALCO.
const CasoPB kPB[] = {
    {0, {"UG", "BALCO"}},
    {1, {"UG", "BALCO", "ISF"}},
    {2, {"UG", "BALCO", "CODLO", "NDOC", "ANO_DOC"}},
    {3, {"UG", "BALCO", "VINGRUPO", "VINCODIGO"}},
    {4, {"UG", "BALCO", "CODRE", "VINCODIGO_TCE"}},
    {5, {"UG", "BALCO", "CONTA", "ISF"}},
    {6,
     {"UG", "BALCO", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "CDCATEC",
      "VINCODIGO_TCE"}},
    {7, {"UG", "BALCO", "FORN_IDENT", "ISF"}},
    {8, {"UG", "BALCO", "CODLO", "NDOC", "NUMLIQ", "ISF"}},
    {9, {"UG", "BALCO", "CODLO", "NDOC", "ANO_DOC"}},
    {10, {"UG", "BALCO", "CDPROGRAMA", "CDPROJATIV", "EXERC_COMPET"}},
};

// Every type has its keys, a select list and a key expression in every year.
TEST(ContaCorrentePB, EveryTypeInEveryModeAndYear) {
    // Mode "A" must give exactly the listed keys in each year tried, while "S" and "G" need only
    // write something.
    for (const CasoPB& c : kPB) {
        for (int ano : {2014, 2016, 2017, 2020}) {
            SCOPED_TRACE(testing::Message() << "tipo " << c.tipo << " ano " << ano);
            EXPECT_EQ(definicao(QStringLiteral("PB"), ano, c.tipo, QStringLiteral("A")).toStringList(),
                      c.chaves);
            EXPECT_NE(definicao(QStringLiteral("PB"), ano, c.tipo, QStringLiteral("S")), kIntocado);
            EXPECT_NE(definicao(QStringLiteral("PB"), ano, c.tipo, QStringLiteral("G")), kIntocado);
        }
    }
}

// Types outside 0 to 10 find nothing, and neither does "TCES". A lower-case "g" also finds
// nothing, so the mode is matched case-sensitively.
TEST(ContaCorrentePB, UndefinedTypesAndModesLeaveTheCallersValue) {
    for (int tipo : {-1, 11, 12, 99})
        EXPECT_EQ(definicao(QStringLiteral("PB"), 2019, tipo, QStringLiteral("G")), kIntocado);
    EXPECT_EQ(definicao(QStringLiteral("PB"), 2019, 4, QStringLiteral("TCES")), kIntocado);
    EXPECT_EQ(definicao(QStringLiteral("PB"), 2019, 4, QStringLiteral("g")), kIntocado);
}

// For SP, types 0 to 35 write in "S" but never in "G", and type 36 writes nothing even in "S".
// Type 2's keys gain VINGRUPO from 2018, not in 2017.
TEST(ContaCorrentePlanos, StandardPlanHasNoKeyExpression) {
    for (int tipo = 0; tipo <= 35; ++tipo) {
        EXPECT_EQ(definicao(QStringLiteral("SP"), 2019, tipo, QStringLiteral("G")), kIntocado) << tipo;
        EXPECT_NE(definicao(QStringLiteral("SP"), 2019, tipo, QStringLiteral("S")), kIntocado) << tipo;
    }
    EXPECT_EQ(definicao(QStringLiteral("SP"), 2019, 36, QStringLiteral("S")), kIntocado);
    // Type 2 adds the resource from 2018.
    EXPECT_FALSE(definicao(QStringLiteral("SP"), 2017, 2, QStringLiteral("A"))
                     .toStringList()
                     .contains(QStringLiteral("VINGRUPO")));
    EXPECT_TRUE(definicao(QStringLiteral("SP"), 2018, 2, QStringLiteral("A"))
                    .toStringList()
                    .contains(QStringLiteral("VINGRUPO")));
}

// RS, GO and an empty plan all fall through to the same default. Even types outside PB's range,
// such as 11 and 48, get UG, BALCO and ISF in "A" and write in "S" and "G", while "TCES" still
// writes nothing.
TEST(ContaCorrentePlanos, PlansWithoutRowsGetTheDefaultRowForEveryType) {
    for (const QString& plano : {QStringLiteral("RS"), QStringLiteral("GO"), QString()}) {
        for (int tipo : {0, 5, 11, 48}) {
            EXPECT_EQ(definicao(plano, 2019, tipo, QStringLiteral("A")).toStringList(),
                      (QStringList{"UG", "BALCO", "ISF"}));
            EXPECT_NE(definicao(plano, 2019, tipo, QStringLiteral("S")), kIntocado);
            EXPECT_NE(definicao(plano, 2019, tipo, QStringLiteral("G")), kIntocado);
        }
        EXPECT_EQ(definicao(plano, 2019, 1, QStringLiteral("TCES")), kIntocado);
    }
}

// For RO, type 1 keeps the default keys in 2016 and has eight key columns from 2017. In 2017 that
// definition writes in "S" but not in "G".
TEST(ContaCorrentePlanos, RondoniaAddsTheSourceToTypeOneFrom2017) {
    EXPECT_EQ(definicao(QStringLiteral("RO"), 2016, 1, QStringLiteral("A")).toStringList(),
              (QStringList{"UG", "BALCO", "ISF"}));
    EXPECT_EQ(definicao(QStringLiteral("RO"), 2017, 1, QStringLiteral("A")).toStringList(),
              (QStringList{"UG", "BALCO", "FONGRUPO", "FONCODIGO", "FONRO", "VINGRUPO", "VINCODIGO", "ISF"}));
    EXPECT_NE(definicao(QStringLiteral("RO"), 2017, 1, QStringLiteral("S")), kIntocado);
    EXPECT_EQ(definicao(QStringLiteral("RO"), 2017, 1, QStringLiteral("G")), kIntocado);
    EXPECT_EQ(definicao(QStringLiteral("RO"), 2017, 5, QStringLiteral("A")), kIntocado);  // a gap in the plan
}

// What the court's source gives in those modes is checked on a database (fragmentos_dbtest.cpp).
TEST(ContaCorrentePlanos, MinasGeraisGivesTheCourtsSourceInItsOwnModes) {
    // The fifth argument carries the source expression. MG type 11 gets a FONTE key column, and
    // both "TCES" (type 11) and "TCEG" (type 28) write. Type 0 in "TCES" and type 10 in "S" write
    // nothing.
    const QString fonte = QStringLiteral(" CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo ");
    EXPECT_EQ(definicao(QStringLiteral("MG"), 2016, 11, QStringLiteral("A"), fonte).toStringList(),
              (QStringList{"UG", "BALCO", "FONTE", "ISF"}));
    EXPECT_NE(definicao(QStringLiteral("MG"), 2016, 11, QStringLiteral("TCES"), fonte), kIntocado);
    EXPECT_NE(definicao(QStringLiteral("MG"), 2016, 28, QStringLiteral("TCEG"), fonte), kIntocado);
    EXPECT_EQ(definicao(QStringLiteral("MG"), 2016, 0, QStringLiteral("TCES"), fonte), kIntocado);
    EXPECT_EQ(definicao(QStringLiteral("MG"), 2016, 10, QStringLiteral("S"), fonte), kIntocado);
}

}  // namespace
