// The current-account definitions: the court of Paraíba's texts letter for letter, and how a
// lookup falls through for other plans, types and modes.
#include <gtest/gtest.h>

#include "pcasp/contacorrente.h"

using namespace tcepb;

namespace {

const QVariant kIntocado = QStringLiteral("<do chamador>");

QVariant definicao(const QString& plano, int ano, int tipo, const QString& modo, const QString& fonte = {}) {
    QVariant v = kIntocado;
    const bool achou = DefinicaoContaCorrente(plano, ano, tipo, modo, fonte, v);
    EXPECT_EQ(achou, v != kIntocado) << plano.toStdString() << " " << tipo << " " << modo.toStdString();
    return v;
}

struct CasoPB {
    int tipo;
    QStringList chaves;
    const char* select;
    const char* ate2016;  // "G" up to 2016
    const char* de2017;   // "G" from 2017
};

#define ISF "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"

const char* const kG4 =
    "case  when CONDIA_TCE.CODRE like '95%' then (select first 1                                        "
    "left(replace(D.CODRE, '.', ''), 8)                                         from RECORC_DEDUCOES D        "
    "                                 where D.COD_TCE = CONDIA_TCE.CODRE)  else coalesce((select first 1 "
    "RECDIS.COD_TCE                 from RECDIS                 inner join RECTAB on RECDIS.CODRE = "
    "RECTAB.CODRE                 where RECTAB.CODRENUMERO = CONDIA_TCE.CODRE), (replace(left(CONDIA_TCE.CODRE, "
    "8), '.', ''))) end || VINCODIGO.VINCODIGO_TCE || VINCODIGO.VINCODIGO_TCE";

const char* const kG5 =
    "DESCON.BANCO||RIGHT('000000'||replace(DESCON.AGENCIA, '-', ''),6)||RIGHT('0000000000000'||replace("
    "CONDIA_TCE.CONTA, '-', ''),13)||CASE DESCON_DETALHE.BALCO_TCE WHEN '111115000' THEN 2 WHEN '111115001' "
    "THEN 3 WHEN '111115002' THEN 4 WHEN '111115003' THEN 5 WHEN '111115004' THEN 6 WHEN '111115099' THEN 7 "
    "ELSE 1 END|| " ISF " ";

const CasoPB kPB[] = {
    {0, {"UG", "BALCO"}, "CONDIA_TCE.UG,CONDIA_TCE.BALCO ", "'Sem conta corrente'", nullptr},
    {1, {"UG", "BALCO", "ISF"}, "CONDIA_TCE.UG,CONDIA_TCE.BALCO, " ISF " AS ISF ", ISF, nullptr},
    {2, {"UG", "BALCO", "CODLO", "NDOC", "ANO_DOC"}, "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODLO, CONDIA_TCE.NDOC ",
     "COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')||RIGHT('0000000'||CONDIA_TCE.NDOC,7)", nullptr},
    {3, {"UG", "BALCO", "VINGRUPO", "VINCODIGO"},
     "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO ",
     "COALESCE(VINCODIGO.VINCODIGO_TCE, '00')", nullptr},
    {4, {"UG", "BALCO", "CODRE", "VINCODIGO_TCE"}, "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODRE, VINCODIGO.VINCODIGO_TCE",
     "REPLACE(CONDIA_TCE.CODRE,'.','') ", kG4},
    {5, {"UG", "BALCO", "CONTA", "ISF"}, "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CONTA," ISF " AS ISF ",
     "RIGHT('0000000000000'||CONDIA_TCE.CONTA,13)||" ISF " ", kG5},
    {6, {"UG", "BALCO", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "CDCATEC", "VINCODIGO_TCE"},
     "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, "
     "CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDCATEC, VINCODIGO.VINCODIGO_TCE ",
     "REPLACE(COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')||RIGHT('00'||CONDIA_TCE.CDFUNCAO,2)||RIGHT('000'||"
     "CONDIA_TCE.CDSUBFUNCAO,3)||RIGHT('0000'||CONDIA_TCE.CDPROGRAMA,4)||RIGHT('0000'||CONDIA_TCE.CDPROJATIV,4)||"
     "CONDIA_TCE.CDCATEC,'.','') ",
     "REPLACE(COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')||RIGHT('00'||CONDIA_TCE.CDFUNCAO,2)||RIGHT('000'||"
     "CONDIA_TCE.CDSUBFUNCAO,3)||RIGHT('0000'||CONDIA_TCE.CDPROGRAMA,4)||RIGHT('0000'||CONDIA_TCE.CDPROJATIV,4)||"
     "LEFT(CONDIA_TCE.CDCATEC,9),'.','')||VINCODIGO.VINCODIGO_TCE"},
    {7, {"UG", "BALCO", "FORN_IDENT", "ISF"}, "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.FORN_IDENT," ISF " AS ISF ",
     "COALESCE(RIGHT('00000000000000'||CONDIA_TCE.FORN_IDENT,14), '00000000000000')||" ISF " ", nullptr},
    {8, {"UG", "BALCO", "CODLO", "NDOC", "NUMLIQ", "ISF"},
     "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODLO, CONDIA_TCE.ANO_DOC, CONDIA_TCE.NDOC, CONDIA_TCE.NUMLIQ," ISF
     " AS ISF ",
     "CONDIA_TCE.ANO_DOC||COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')||RIGHT('0000000'||CONDIA_TCE.NDOC,7)||"
     "RIGHT('0000000'||CONDIA_TCE.NUMLIQ,7)||" ISF,
     nullptr},
    {9, {"UG", "BALCO", "CODLO", "NDOC", "ANO_DOC"}, "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODLO,CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC ",
     "COALESCE(RIGHT('00000'||CONDIA_TCE.CODLO,5),'XXXXX')||CONDIA_TCE.NDOC||CONDIA_TCE.ANO_DOC ", nullptr},
    {10, {"UG", "BALCO", "CDPROGRAMA", "CDPROJATIV", "EXERC_COMPET"},
     "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CDPROGRAMA,CONDIA_TCE.CDPROJATIV, CONDIA_TCE.EXERC_COMPET",
     "CONDIA_TCE.EXERC_COMPET||CONDIA_TCE.CDPROGRAMA||CONDIA_TCE.CDPROJATIV ", nullptr},
};

TEST(ContaCorrentePB, EveryTypeInEveryModeAndYear) {
    for (const CasoPB& c : kPB) {
        for (int ano : {2014, 2016, 2017, 2020}) {
            SCOPED_TRACE(testing::Message() << "tipo " << c.tipo << " ano " << ano);
            EXPECT_EQ(definicao(QStringLiteral("PB"), ano, c.tipo, QStringLiteral("A")).toStringList(), c.chaves);
            EXPECT_EQ(definicao(QStringLiteral("PB"), ano, c.tipo, QStringLiteral("S")).toString(),
                      QString::fromLatin1(c.select));
            const char* g = ano >= 2017 && c.de2017 ? c.de2017 : c.ate2016;
            EXPECT_EQ(definicao(QStringLiteral("PB"), ano, c.tipo, QStringLiteral("G")).toString(), QString::fromLatin1(g));
        }
    }
}

TEST(ContaCorrentePB, UndefinedTypesAndModesLeaveTheCallersValue) {
    for (int tipo : {-1, 11, 12, 99}) EXPECT_EQ(definicao(QStringLiteral("PB"), 2019, tipo, QStringLiteral("G")), kIntocado);
    EXPECT_EQ(definicao(QStringLiteral("PB"), 2019, 4, QStringLiteral("TCES")), kIntocado);
    EXPECT_EQ(definicao(QStringLiteral("PB"), 2019, 4, QStringLiteral("g")), kIntocado);
}

TEST(ContaCorrentePlanos, StandardPlanHasNoKeyExpression) {
    for (int tipo = 0; tipo <= 35; ++tipo) {
        EXPECT_EQ(definicao(QStringLiteral("SP"), 2019, tipo, QStringLiteral("G")), kIntocado) << tipo;
        EXPECT_NE(definicao(QStringLiteral("SP"), 2019, tipo, QStringLiteral("S")), kIntocado) << tipo;
    }
    EXPECT_EQ(definicao(QStringLiteral("SP"), 2019, 36, QStringLiteral("S")), kIntocado);
    // Type 2 adds the resource from 2018.
    EXPECT_FALSE(definicao(QStringLiteral("SP"), 2017, 2, QStringLiteral("A")).toStringList().contains(QStringLiteral("VINGRUPO")));
    EXPECT_TRUE(definicao(QStringLiteral("SP"), 2018, 2, QStringLiteral("A")).toStringList().contains(QStringLiteral("VINGRUPO")));
}

TEST(ContaCorrentePlanos, PlansWithoutRowsGetTheDefaultRowForEveryType) {
    for (const QString& plano : {QStringLiteral("RS"), QStringLiteral("GO"), QString()}) {
        for (int tipo : {0, 5, 11, 48}) {
            EXPECT_EQ(definicao(plano, 2019, tipo, QStringLiteral("A")).toStringList(), (QStringList{"UG", "BALCO", "ISF"}));
            EXPECT_EQ(definicao(plano, 2019, tipo, QStringLiteral("S")).toString(),
                      QStringLiteral("CONDIA_TCE.UG,CONDIA_TCE.BALCO, " ISF " AS ISF "));
            EXPECT_EQ(definicao(plano, 2019, tipo, QStringLiteral("G")).toString(),
                      QStringLiteral("CONDIA_TCE.UG||CONDIA_TCE.BALCO||" ISF));
        }
        EXPECT_EQ(definicao(plano, 2019, 1, QStringLiteral("TCES")), kIntocado);
    }
}

TEST(ContaCorrentePlanos, RondoniaAddsTheSourceToTypeOneFrom2017) {
    EXPECT_EQ(definicao(QStringLiteral("RO"), 2016, 1, QStringLiteral("A")).toStringList(), (QStringList{"UG", "BALCO", "ISF"}));
    EXPECT_EQ(definicao(QStringLiteral("RO"), 2017, 1, QStringLiteral("A")).toStringList(),
              (QStringList{"UG", "BALCO", "FONGRUPO", "FONCODIGO", "FONRO", "VINGRUPO", "VINCODIGO", "ISF"}));
    EXPECT_EQ(definicao(QStringLiteral("RO"), 2017, 1, QStringLiteral("S")).toString(),
              QStringLiteral("CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.FONGRUPO,CONDIA_TCE.FONCODIGO,CONDIA_TCE.FONRO,"
                             "CONDIA_TCE.VINGRUPO,CONDIA_TCE.VINCODIGO," ISF " AS ISF "));
    EXPECT_EQ(definicao(QStringLiteral("RO"), 2017, 1, QStringLiteral("G")), kIntocado);
    EXPECT_EQ(definicao(QStringLiteral("RO"), 2017, 5, QStringLiteral("A")), kIntocado);  // a gap in the plan
}

TEST(ContaCorrentePlanos, MinasGeraisGivesTheCourtsSourceInItsOwnModes) {
    const QString fonte = QStringLiteral(" CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo ");
    EXPECT_EQ(definicao(QStringLiteral("MG"), 2016, 11, QStringLiteral("TCES"), fonte).toString(),
              QStringLiteral("CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo AS FONTE," ISF
                             " AS ISF "));
    EXPECT_EQ(definicao(QStringLiteral("MG"), 2016, 28, QStringLiteral("TCEG"), fonte).toString(),
              QStringLiteral("CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo," ISF));
    EXPECT_EQ(definicao(QStringLiteral("MG"), 2016, 0, QStringLiteral("TCES"), fonte), kIntocado);
    EXPECT_EQ(definicao(QStringLiteral("MG"), 2016, 10, QStringLiteral("S"), fonte), kIntocado);
}

#undef ISF

}  // namespace
