// The budget files' record tables and the values they derive: change type, forecast kind, kind of
// revenue entry, decree number, programme texts, and the filters their queries are built with.
#include <gtest/gtest.h>

#include "export/layouts/dotacao.h"
#include "export/layouts/estrutura.h"
#include "export/layouts/orcamento_comum.h"
#include "export/layouts/receitaorcamentaria.h"
#include "export/runparameters.h"
#include "record_check.h"

using namespace tcepb;

namespace {

// The parse result is taken without a check, so every literal the tests pass here has to be one
// Decimal::parse accepts, such as "500.00", "-0.01" or "0".
Decimal amount(const char* text) {
    return *Decimal::parse(QString::fromLatin1(text));
}

// Each of the eight budget record tables is held to one fixed width, for example 66 characters for
// Dotacao and 287 for Acao; a field added to or resized in a table changes its sum and fails here.
TEST(OrcamentoLayoutsTest, EachRecordTableHasItsStatedLength) {
    EXPECT_TRUE(test::hasStatedLength(UnidadeOrcamentariaLayout::record(), 140));
    EXPECT_TRUE(test::hasStatedLength(ProgramasLayout::record(), 238));
    EXPECT_TRUE(test::hasStatedLength(AcaoLayout::record(), 287));
    EXPECT_TRUE(test::hasStatedLength(DotacaoLayout::record(), 66));
    EXPECT_TRUE(test::hasStatedLength(ReceitaPrevistaLayout::record(), 45));
    EXPECT_TRUE(test::hasStatedLength(AtualizacaoOrcamentariaLayout::record(), 77));
    EXPECT_TRUE(test::hasStatedLength(DecretoseOficiosLayout::record(), 41));
    EXPECT_TRUE(test::hasStatedLength(ReceitaOrcamentariaLayout::record(), 48));
}

TEST(OrcamentoLayoutsTest, IdentitiesOfTheEightFiles) {
    // The identity is taken by reference to each layout's kIdentity, so the loop reads the
    // layouts' own objects rather than copies.
    struct Expected {
        const LayoutIdentity& identity;
        const char* file;
        const char* label;
        const char* tipo;
        int seq;
        int box;
    };
    // Labels keep their trailing spaces where given ("9. RECEITA PREVISTA "), tags can differ from
    // the file name ("DECRETOS" for DecretoseOficios.txt), and Acao and Dotacao share error
    // sequence 4 but have check boxes 2 and 3.
    for (const Expected& e : {
             Expected{UnidadeOrcamentariaLayout::kIdentity, "UnidadeOrcamentaria.txt",
                      "1. UNIDADE ORCAMENTARIA", "UNIDADE ORCAMENTARIA", 2, 0},
             Expected{ProgramasLayout::kIdentity, "Programas.txt", "2. PROGRAMAS", "PROGRAMAS", 3, 1},
             Expected{AcaoLayout::kIdentity, "Acao.txt", "3. AÇÃO", "ACAO", 4, 2},
             Expected{DotacaoLayout::kIdentity, "Dotacao.txt", "4. DOTAÇÃO", "DOTACAO", 4, 3},
             Expected{ReceitaPrevistaLayout::kIdentity, "ReceitaPrevista.txt", "9. RECEITA PREVISTA ",
                      "RECEITA PREVISTA", 9, 8},
             Expected{AtualizacaoOrcamentariaLayout::kIdentity, "AtualizacaoOrcamentaria.txt",
                      "10. ATUALIZACAO ORCAMENTARIA ", "ATUALIZACAO ORCAMENTARIA", 10, 9},
             Expected{DecretoseOficiosLayout::kIdentity, "DecretoseOficios.txt", "11. DECRETOS E OFICIOS",
                      "DECRETOS", 14, 10},
             Expected{ReceitaOrcamentariaLayout::kIdentity, "ReceitaOrcamentaria.txt",
                      "19. RECEITAORCAMENTARIA", "RECEITA ORCAMENTARIA", 19, 18},
         }) {
        EXPECT_EQ(e.identity.fileName, QString::fromLatin1(e.file));
        // The label is read as UTF-8 because some labels carry accents, such as "3. AÇÃO", while
        // file names and tags are plain Latin-1.
        EXPECT_EQ(e.identity.statusLabel, QString::fromUtf8(e.label));
        EXPECT_EQ(e.identity.errorTag, QString::fromLatin1(e.tipo));
        EXPECT_EQ(e.identity.errorSeq, e.seq);
        EXPECT_EQ(e.identity.checkBox, e.box);
        // None of the eight files honours the valid-only option; the file name is streamed so that
        // a failure names its row.
        EXPECT_FALSE(e.identity.honoursValidOnly) << e.file;
    }
}

// The change type depends on the IE code, the amount's sign and whether there is an appropriation:
// IE 1 with 500.00 gives "4" with one and "8" without, while -500.00 gives "11" either way; IE 5
// gives "2" both ways; for IE 8 and 9 only the sign counts, so 0.01 gives "13" and -0.01 gives
// "12" whatever the flag.
TEST(OrcamentoLayoutsTest, ChangeTypeOfEachKindAndSign) {
    struct Case {
        const char* ie;
        const char* valor;
        bool dotacao;
        const char* expected;
    };
    for (const Case& c : {
             Case{"1", "500.00", true, "4"},
             Case{"1", "-500.00", true, "11"},
             Case{"1", "500.00", false, "8"},
             Case{"1", "-500.00", false, "11"},
             Case{"2", "500.00", true, "3"},
             Case{"2", "500.00", false, "9"},
             Case{"3", "-500.00", true, "2"},
             Case{"3", "-500.00", false, "7"},
             Case{"4", "500.00", true, "1"},
             Case{"4", "500.00", false, "6"},
             Case{"5", "500.00", true, "2"},
             Case{"5", "500.00", false, "2"},
             Case{"8", "500.00", true, "13"},
             Case{"8", "-500.00", false, "12"},
             Case{"9", "0.01", false, "13"},
             Case{"9", "-0.01", true, "12"},
             // Kinds the court has no type for: "00" on every such row.
             Case{"6", "500.00", true, "00"},
             Case{"7", "-500.00", false, "00"},
             Case{"", "500.00", true, "00"},
             Case{"10", "500.00", true, "00"},
         }) {
        // The message names the IE code, the amount and the appropriation flag, so a failing row
        // can be found in the table.
        EXPECT_EQ(tipoAlteracao(QString::fromLatin1(c.ie), amount(c.valor), c.dotacao),
                  QString::fromLatin1(c.expected))
            << "IE " << c.ie << " " << c.valor << (c.dotacao ? " with" : " without") << " appropriation";
    }
}

// A positive forecast with a blank second argument gives "1"; zero or a negative amount with a
// null second argument gives "5"; and a "3" passed in comes back as "3" for either sign.
TEST(OrcamentoLayoutsTest, ForecastKindAndRevenueEntryKind) {
    EXPECT_EQ(tipoPrevisao(amount("10.00"), QStringLiteral(" ")), QStringLiteral("1"));
    EXPECT_EQ(tipoPrevisao(amount("0"), QString()), QStringLiteral("5"));
    EXPECT_EQ(tipoPrevisao(amount("-0.01"), QString()), QStringLiteral("5"));
    EXPECT_EQ(tipoPrevisao(amount("-2000.00"), QStringLiteral("3")), QStringLiteral("3"));
    EXPECT_EQ(tipoPrevisao(amount("2000.00"), QStringLiteral("3")), QStringLiteral("3"));

    // The sign travels in the kind, reversed for deductions.
    EXPECT_EQ(tipoLancamentoReceita(QStringLiteral("11"), amount("0.01")), QStringLiteral("1"));
    // Zero falls on the negative side for kind "11", giving "2", but on the positive side for the
    // deduction kind "95", giving "1".
    EXPECT_EQ(tipoLancamentoReceita(QStringLiteral("11"), amount("0")), QStringLiteral("2"));
    EXPECT_EQ(tipoLancamentoReceita(QStringLiteral("17"), amount("-30.00")), QStringLiteral("2"));
    EXPECT_EQ(tipoLancamentoReceita(QStringLiteral("95"), amount("-200.00")), QStringLiteral("1"));
    EXPECT_EQ(tipoLancamentoReceita(QStringLiteral("95"), amount("0")), QStringLiteral("1"));
    EXPECT_EQ(tipoLancamentoReceita(QStringLiteral("95"), amount("200.00")), QStringLiteral("2"));
}

// The number is left-filled with zeros to four digits and followed by the year, so "12" gives
// "0012" plus "2019"; the result is held to eight characters, so "12345" keeps only "201" of the
// year, and text is uppercased with its space and slash gone.
TEST(OrcamentoLayoutsTest, DecreeAndLawNumbers) {
    const QString y = QStringLiteral("2019");
    EXPECT_EQ(numeroDecreto(QStringLiteral("12"), y), QStringLiteral("00122019"));
    EXPECT_EQ(numeroDecreto(QStringLiteral("1234"), y), QStringLiteral("12342019"));
    EXPECT_EQ(numeroDecreto(QStringLiteral("12345"), y), QStringLiteral("12345201"));
    EXPECT_EQ(numeroDecreto(QStringLiteral("Lei 5/2018"), y), QStringLiteral("LEI52018"));
    // An empty number becomes "0000" before the year.
    EXPECT_EQ(numeroDecreto(QString(), y), QStringLiteral("00002019"));
}

// Programme names are uppercased, stripped of accents and line breaks ("Saúde\r\nMais Perto" gives
// "SAUDEMAIS PERTO") and cut to 69 characters; objectives are cut to 150, and empty or
// whitespace-only text becomes "NADA INFORMADO".
TEST(OrcamentoLayoutsTest, ProgrammeNameAndObjectives) {
    EXPECT_EQ(nomePrograma(QString(80, QLatin1Char('a'))), QString(69, QLatin1Char('A')));
    EXPECT_EQ(nomePrograma(QStringLiteral("Saúde\r\nMais Perto")), QStringLiteral("SAUDEMAIS PERTO"));
    EXPECT_EQ(objetivosPrograma(QString()), QStringLiteral("NADA INFORMADO"));
    EXPECT_EQ(objetivosPrograma(QStringLiteral(" \r\n ")), QStringLiteral("NADA INFORMADO"));
    EXPECT_EQ(objetivosPrograma(QString(200, QLatin1Char('x'))), QString(150, QLatin1Char('X')));
}

// filtroCadastroMes returns nothing for a January run and, for March, a range on the given column
// with dates written as dd.MM.yyyy; the expected text is compared character for character, spacing
// included.
TEST(OrcamentoLayoutsTest, FiltersOfTheBudgetQueries) {
    RunParameters p;
    p.entities = {1, 3};
    p.firstDay = QDate(2019, 1, 1);
    p.lastDay = QDate(2019, 1, 31);
    EXPECT_EQ(filtroCadastroMes(p, QStringLiteral("A.DT_INSERIR")), QString());
    p.firstDay = QDate(2019, 3, 1);
    p.lastDay = QDate(2019, 3, 31);
    EXPECT_EQ(filtroCadastroMes(p, QStringLiteral("A.DT_INSERIR")),
              QStringLiteral(" AND (A.DT_INSERIR >= '01.03.2019' AND A.DT_INSERIR<= '31.03.2019')"));

    // With neither flag set, the run's entities are listed against the given alias's EMPRESA
    // column.
    EXPECT_EQ(filtroEntidadeOrcamento(p, QStringLiteral("D")), QStringLiteral(" AND (D.EMPRESA IN(1,3)) "));
    p.mainEntity = true;
    // For the main entity the filter switches to E.TIPO IN (1,2) and no longer uses the alias "D".
    EXPECT_EQ(filtroEntidadeOrcamento(p, QStringLiteral("D")), QStringLiteral(" AND E.TIPO IN (1,2) "));
    p.consolidated = true;
    // A consolidated run adds no entity filter, even with mainEntity still set.
    EXPECT_EQ(filtroEntidadeOrcamento(p, QStringLiteral("D")), QString());
}

}  // namespace
