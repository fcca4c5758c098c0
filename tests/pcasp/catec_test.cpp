// Category and revenue-code keys, the per-state constants and the free-resource conditions.
#include "pcasp/catec.h"

#include <gtest/gtest.h>

#include "pcasp/recursolivre.h"

using namespace tcepb;

namespace {

// Only an exact two-letter upper-case code maps to a state; lower case, wrong length, unknown
// pairs and the empty string give a false result. The loop checks that every enum value from 0 to
// kQuantidadeUF-1 round-trips through SiglaUF.
TEST(PCASPUF, OnlyTheTwentySevenCodesAreStates) {
    EXPECT_EQ(PCASPUF(QStringLiteral("AC")), TPCASPUF::UfAC);
    EXPECT_EQ(PCASPUF(QStringLiteral("PB")), TPCASPUF::UfPB);
    EXPECT_EQ(PCASPUF(QStringLiteral("RS")), TPCASPUF::UfRS);
    EXPECT_EQ(PCASPUF(QStringLiteral("TO")), TPCASPUF::UfTO);
    for (const char* outro : {"", "pb", "P", "PBX", "ZZ", "XX"})
        EXPECT_FALSE(PCASPUF(QString::fromLatin1(outro))) << outro;
    for (int i = 0; i < kQuantidadeUF; ++i) {
        const auto uf = static_cast<TPCASPUF>(i);
        EXPECT_EQ(PCASPUF(SiglaUF(uf)), uf);
    }
}

// The pieces after Desdobro are joined without dots into Subdesdobro ("02" and "3" give "023"), so
// the dotted ToString has six groups. A four-part code round-trips unchanged.
TEST(TCatec, SplitsTheDottedCode) {
    const TCatec c(QStringLiteral("3.3.90.30.01.02.3"));
    EXPECT_EQ(c.Categoria, QStringLiteral("3"));
    EXPECT_EQ(c.Modalidade, QStringLiteral("90"));
    EXPECT_EQ(c.Desdobro, QStringLiteral("01"));
    EXPECT_EQ(c.Subdesdobro, QStringLiteral("023"));
    EXPECT_EQ(c.ToString(), QStringLiteral("3.3.90.30.01.023"));
    EXPECT_EQ(TCatec(QStringLiteral("3.3.90.30")).ToString(), QStringLiteral("3.3.90.30"));
}

// ToString(uf, ano) drops the dots and, when no subdetail is given, pads zeros by state. For
// "3.3.90.30.01", PB adds "00" to get 10 digits, MT 4 zeros to get 12, RS 6 to get 14 and AL 8 to
// get 16. A given subdetail such as "07" is used as is, even for RS. The MT key is two adjacent
// literals joined by the compiler.
TEST(TCatec, KeyWithoutDotsTakesTheStatesDefaultSubDetail) {
    struct Caso {
        const char* codigo;
        TPCASPUF uf;
        const char* chave;
    } casos[] = {
        {"3.3.90.30", TPCASPUF::UfPB, "33903000"},
        {"3.3.90.30.01", TPCASPUF::UfPB, "3390300100"},
        {"3.3.90.30.01", TPCASPUF::UfRS, "33903001000000"},
        {"3.3.90.30.01", TPCASPUF::UfAL, "3390300100000000"},
        {"3.3.90.30.01", TPCASPUF::UfMT,
         "33903001"
         "0000"},
        {"3.3.90.30.01.07", TPCASPUF::UfRS, "3390300107"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TCatec(QString::fromLatin1(c.codigo)).ToString(c.uf, QStringLiteral("2019")),
                  QString::fromLatin1(c.chave))
            << c.codigo;
}

// The dotted code gives 14 digits, "11125001001234", which the state and year cut down. PB and SP
// 2018 keep 8, SP 2019 and AC 2018 keep 10, BA 2018 and PR 2017 keep 12, and AL keeps all 14. A
// code shorter than the cut, as on the last check, is returned whole.
TEST(TCodre, CutsTheCodeToTheStatesLengthForTheYear) {
    struct Caso {
        TPCASPUF uf;
        const char* ano;
        const char* chave;
    } casos[] = {
        {TPCASPUF::UfPB, "2019", "11125001"},       {TPCASPUF::UfPB, "2017", "11125001"},
        {TPCASPUF::UfSP, "2018", "11125001"},       {TPCASPUF::UfSP, "2019", "1112500100"},
        {TPCASPUF::UfAC, "2017", "11125001"},       {TPCASPUF::UfAC, "2018", "1112500100"},
        {TPCASPUF::UfAL, "2017", "11125001001234"},  // 16, but the code is shorter
        {TPCASPUF::UfAL, "2018", "11125001001234"}, {TPCASPUF::UfBA, "2018", "111250010012"},
        {TPCASPUF::UfPR, "2017", "111250010012"},   {TPCASPUF::UfMT, "2017", "1112500100"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(
            TCodre(QStringLiteral("1.1.1.2.50.0.1.00.12.34")).ToString(c.uf, QString::fromLatin1(c.ano)),
            QString::fromLatin1(c.chave))
            << SiglaUF(c.uf).toStdString() << " " << c.ano;
    EXPECT_EQ(TCodre(QStringLiteral("1.1.1.2.50.0.1.00")).ToString(TPCASPUF::UfPB, QStringLiteral("2019")),
              QStringLiteral("11125001"));
}

// The condition text must match exactly, spacing included, with the alias prefixed to each column.
// States with no condition, and the unknown "XX", give an empty string.
TEST(FiltroRecursoLivre, EveryStatesCondition) {
    const std::pair<const char*, const char*> casos[] = {
        {"BA", " ( CAST(R.FONCODIGO AS INTEGER) IN (0,01) ) "},
        {"CE", " ( CAST(R.FONCODIGO AS INTEGER) IN (1) ) "},
        {"GO",
         " ((CAST(R.FONCODIGO AS INTEGER) IN (0,5,16,17,89)) OR  (CAST(R.FONCODIGO AS INTEGER) IN "
         "(90,91,92,93) AND R.VINGRUPO IN ('024','028','032'))) "},
        {"MT", " ( CAST(R.FONCODIGO AS INTEGER) IN (0,1) ) "},
        {"MS", " ( CAST(R.FONCODIGO AS INTEGER) IN (0,1) ) "},
        {"PA", " ( CAST(R.FONGRUPO AS INTEGER) IN (1,3) ) "},
        {"PI", " ( CAST(R.FONGRUPO AS INTEGER) IN (1,901) ) "},
        {"RR", " ( CAST(R.FONGRUPO AS INTEGER) IN (1,901) ) "},
        {"SP", " ( CAST(R.FONGRUPO AS INTEGER) IN (1,4,91,94) ) "},
        {"RS", " ( CAST(R.FONCODIGO AS INTEGER) IN (0001,0020) ) "},
        {"MG", " ( CAST(R.VINGRUPO AS INTEGER) IN (000,001) ) "},
        {"AM", " ( CAST(R.FONCODIGO AS INTEGER) IN (010) ) "},
        {"AP", " ( CAST(R.FONCODIGO AS INTEGER) IN (00,01) ) "},
        {"MA", " ( CAST(R.FONCODIGO AS INTEGER) IN (00,01) ) "},
        {"RO", " ( CAST(R.FONCODIGO AS INTEGER) IN (00,01) ) "},
        {"RN", " ( CAST(R.FONCODIGO AS INTEGER) IN (00,000) ) "},
        {"PB", " ( CAST(R.FONCODIGO AS INTEGER) IN (00,001,111) ) "},
        {"RJ", " ( CAST(R.FONCODIGO AS INTEGER) IN (0,00,11) ) "},
        {"TO", " ( CAST(R.FONCODIGO AS INTEGER) IN (00) ) "},
        {"AC", ""},
        {"AL", ""},
        {"DF", ""},
        {"ES", ""},
        {"PE", ""},
        {"PR", ""},
        {"SC", ""},
        {"SE", ""},
        {"XX", ""},
    };
    for (const auto& [uf, texto] : casos)
        EXPECT_EQ(FiltroRecursoLivre(QString::fromLatin1(uf), QStringLiteral("R")),
                  QString::fromLatin1(texto))
            << uf;
    // An alias carrying a parenthesis, spaces and OR is refused with std::invalid_argument rather
    // than pasted into the condition.
    EXPECT_THROW(FiltroRecursoLivre(QStringLiteral("PB"), QStringLiteral("R.X) OR (1=1")),
                 std::invalid_argument);
}

}  // namespace
