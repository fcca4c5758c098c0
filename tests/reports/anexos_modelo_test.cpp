// The annexes' report model without painting: amount format, the split of annex V by action type,
// the entity item and heading line, the texts of the decree page, and the grouping with sums.
#include <gtest/gtest.h>

#include "common/print_qstring.h"
#include "common/regional.h"
#include "reports/anexo.h"
#include "reports/anexodecretos.h"
#include "reports/anexosdiversos.h"
#include "reports/report.h"

using namespace tcepb;
using namespace tcepb::reports;

namespace {

// The literals always use a point as the decimal mark, whatever the regional separators are: under
// the fixture's comma, "999.999" still parses as 999.999, which money rounds to "1.000,00". The
// parse result is dereferenced unchecked, so every literal passed here must parse.
Decimal dec(const char* t) {
    return *Decimal::parse(QString::fromLatin1(t));
}

// Each test starts with a comma as the decimal mark and a point between thousands, and both are
// cleared afterwards, so a test that changes them cannot leak into the next one.
class Separadores : public ::testing::Test {
  protected:
    void SetUp() override {
        regional::setDecimalSeparator(QLatin1Char(','));
        regional::setThousandSeparator(QLatin1Char('.'));
    }
    void TearDown() override {
        regional::clearDecimalSeparator();
        regional::clearThousandSeparator();
    }
};

// The cases trace rounding to two places and grouping by three digits. -0.004 rounds to zero and
// loses its minus sign. 999.999 carries into a new group and becomes "1.000,00".
TEST_F(Separadores, MoneyIsHashCommaZeroDotZeroZero) {
    const struct {
        const char* value;
        const char* text;
    } cases[] = {{"0", "0,00"},
                 {"-0.004", "0,00"},
                 {"-5", "-5,00"},
                 {"999.999", "1.000,00"},
                 {"1234567.5", "1.234.567,50"},
                 {"-1234567.89", "-1.234.567,89"},
                 {"100", "100,00"}};
    // The streamed value names the failing case in the message.
    for (const auto& c : cases) EXPECT_EQ(money(dec(c.value)), QString::fromLatin1(c.text)) << c.value;
}

TEST_F(Separadores, MoneyFollowsTheRegionalSeparators) {
    // This swaps the fixture's separators inside the test only; TearDown still clears them.
    regional::setDecimalSeparator(QLatin1Char('.'));
    regional::setThousandSeparator(QLatin1Char(','));
    EXPECT_EQ(money(dec("-1234567.5")), QStringLiteral("-1,234,567.50"));
}

TEST(AnexoModelo, FourDigitAndDateFormats) {
    // zeros4 pads on the left with zeros to four characters. Longer text is kept whole, as "12345"
    // shows, and an invalid QDate gives an empty string.
    EXPECT_EQ(zeros4(QStringLiteral("1")), QStringLiteral("0001"));
    EXPECT_EQ(zeros4(QStringLiteral("123")), QStringLiteral("0123"));
    EXPECT_EQ(zeros4(QStringLiteral("12345")), QStringLiteral("12345"));
    EXPECT_EQ(dayMonthYear(QDate(2019, 3, 5)), QStringLiteral("05/03/2019"));
    EXPECT_EQ(dayMonthYear(QDate()), QString());
}

// divideTipo answers three amounts and puts the value in at most one of them. Type "1" goes to
// column 0, "2" to column 1, and both "3" and "4" share column 2. "5", "0" and the empty type
// leave all three at zero.
TEST(AnexoModelo, ActionTypeSplit) {
    const Decimal v = dec("150.25");
    const Decimal z(0, 2);
    const struct {
        const char* tipo;
        int column;  // -1: in no column, only in the total
    } cases[] = {{"1", 0}, {"2", 1}, {"3", 2}, {"4", 2}, {"5", -1}, {"", -1}, {"0", -1}};
    for (const auto& c : cases) {
        const auto s = divideTipo(QString::fromLatin1(c.tipo), v);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(s[static_cast<std::size_t>(i)], i == c.column ? v : z)
                << "tipo " << c.tipo << " coluna " << i;
    }
}

// codigoDoItem takes the digits before the first " - ", so "12 - Câmara - Anexo" gives "12". The
// heading keeps the rest, " - Anexo" included. empresa() is that code as a number ("00" is 0).
// linhaEntidade upper-cases the name, accents included.
TEST(AnexoModelo, EntityItemAndHeadingLine) {
    const struct {
        const char* item;
        const char* codigo;
        int empresa;
        const char* linha;
    } cases[] = {{"00 - CONSOLIDADO", "00", 0, "ENTIDADE: CONSOLIDADO"},
                 {"01 - Prefeitura Municipal", "01", 1, "ENTIDADE: PREFEITURA MUNICIPAL"},
                 // Three digits: the number before " - ", not the first two characters.
                 {"100 - Fundo de Saúde", "100", 100, "ENTIDADE: FUNDO DE SAÚDE"},
                 {"12 - Câmara - Anexo", "12", 12, "ENTIDADE: CÂMARA - ANEXO"}};
    for (const auto& c : cases) {
        AnexoParameters p;
        p.itemEntidade = QString::fromUtf8(c.item);
        p.codEmp = codigoDoItem(p.itemEntidade);
        EXPECT_EQ(p.codEmp, QString::fromLatin1(c.codigo)) << c.item;
        EXPECT_EQ(p.empresa(), c.empresa) << c.item;
        EXPECT_EQ(linhaEntidade(p), QString::fromUtf8(c.linha)) << c.item;
    }
}

// When entrada is false, both cases give " especial ", even with "OR". When it is true, a positive
// dotação gives " suplementar " even with "ES". With zero dotação the code decides: "OR" gives
// suplementar, "EX" gives extraordinário, and "ES" or empty give especial. A negative dotação with
// an unknown code gives especial. Every result has a blank at each end so it can be spliced into
// sentences.
TEST(AnexoDecretos, KindOfCredit) {
    const struct {
        bool entrada;
        const char* dotac;
        const char* credito;
        const char* tipo;
    } cases[] = {{false, "0", "", " especial "},        {false, "5000", "OR", " especial "},
                 {true, "0.01", "ES", " suplementar "}, {true, "0", "OR", " suplementar "},
                 {true, "0", "EX", " extraordinário "}, {true, "0", "ES", " especial "},
                 {true, "0", "", " especial "},         {true, "-10", "XX", " especial "}};
    for (const auto& c : cases)
        EXPECT_EQ(tipoCredito(c.entrada, dec(c.dotac), QString::fromLatin1(c.credito)),
                  QString::fromUtf8(c.tipo))
            << c.entrada << " " << c.dotac << " " << c.credito;
}

TEST(AnexoDecretos, TitleOfTheDecreePage) {
    // The flag picks DECRETO or PORTARIA. The day is padded to two digits and the month is spelt
    // in capitals. The law number is upper-cased ("12/a" becomes "12/A"), and an empty one leaves
    // "LEI N." bare.
    EXPECT_EQ(PPLABELDECRETOPrint(true, QStringLiteral("4"), QDate(2019, 3, 21), QStringLiteral("512")),
              QStringLiteral("DECRETO Nº 4 , DE 21 DE MARÇO DE 2019 - LEI N.512"));
    EXPECT_EQ(PPLABELDECRETOPrint(false, QStringLiteral("17"), QDate(2019, 2, 5), QStringLiteral("12/a")),
              QStringLiteral("PORTARIA Nº 17 , DE 05 DE FEVEREIRO DE 2019 - LEI N.12/A"));
    EXPECT_EQ(PPLABELDECRETOPrint(true, QStringLiteral("9"), QDate(2019, 12, 31), QString()),
              QStringLiteral("DECRETO Nº 9 , DE 31 DE DEZEMBRO DE 2019 - LEI N."));
}

TEST(AnexoDecretos, WordingOfDecreeAndPortaria) {
    // The memo texts break lines with a lone carriage return, not "\r\n".
    const QString cr = QStringLiteral("\r");
    EXPECT_EQ(
        ppMemo2Print(true, QStringLiteral("LAGOA SERENA")),
        QStringLiteral("O(A) PREFEITO(A) MUNICIPAL DE LAGOA SERENA, no uso de suas atribuições legais.") +
            cr + cr + QStringLiteral(" DECRETA:") + cr);
    // The portaria wording ends in a lower-case " resolve:" where the decree has " DECRETA:".
    EXPECT_TRUE(ppMemo2Print(false, QStringLiteral("X")).endsWith(QStringLiteral(" resolve:\r")));
    EXPECT_EQ(ppMemo5Print(true),
              QStringLiteral("Artigo 3o.- Este decreto entra em vigor na data de sua publicação.\r\r"));
    EXPECT_EQ(ppMemo5Print(false),
              QStringLiteral("Artigo 3o.- Esta portaria entra em vigor na data de sua publicação.\r\r"));
    EXPECT_EQ(ppMemo1Print(QStringLiteral(" suplementar ")),
              QStringLiteral(
                  "Abre no orçamento vigente crédito adicional suplementar e da outras providências\r\r"));
    // Here the month is lower case, unlike the page title, and the day is still zero-padded.
    EXPECT_EQ(ppdataPrint(QStringLiteral("LAGOA SERENA"), QDate(2019, 3, 8)),
              QStringLiteral("LAGOA SERENA, 08 de março de 2019"));
    EXPECT_EQ(ppprefPrint(QStringLiteral("MARIA")), QStringLiteral("MARIA"));
    EXPECT_EQ(ppcargoPrint(QStringLiteral("PREFEITA")), QStringLiteral("PREFEITA"));
}

// The amount is formatted with money and then padded on the left with blanks to 17 characters.
// "0,00" gets 13 blanks and "180.000,00" gets 7.
TEST_F(Separadores, FirstArticleAmountRightAlignedTo17AndNeverCut) {
    const QString inicio = QStringLiteral(
        "Artigo 1o.- Fica aberto no orçamento vigente, um crédito adicional especial "
        "na importância de R$");
    const QString fim = QStringLiteral(" distribuídos as seguintes dotações:\r\r");
    const struct {
        const char* valor;
        const char* campo;
    } cases[] = {{"0", "             0,00"},
                 {"180000", "       180.000,00"},
                 {"12345678901234.56", "12.345.678.901.234,56"}};  // 21 characters: written whole
    for (const auto& c : cases)
        EXPECT_EQ(ppMemo3Print(QStringLiteral(" especial "), dec(c.valor)),
                  inicio + QString::fromLatin1(c.campo) + fim)
            << c.valor;
}

// Groups run while their key stays the same; header and footer get the group's sums, the rows
// in between keep their order.
TEST(AnexoModelo, GroupsWithSums) {
    // Field A is the outer group key, B the inner one, and V the amount that is summed.
    std::vector<Record> rows;
    const auto add = [&](const char* a, const char* b, const char* v) {
        Record r;
        r.names = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("V")};
        r.values = {QString::fromLatin1(a), QString::fromLatin1(b), QVariant::fromValue(dec(v))};
        rows.push_back(r);
    };
    add("1", "x", "1.10");
    add("1", "x", "2.20");
    add("1", "y", "3.00");
    add("2", "y", "-0.50");
    // banda builds a one-row band: the caption in the first cell, and the first sum, or an empty
    // text when there are no sums, in the second.
    const auto banda = [](const QString& t, const std::vector<Decimal>& s) {
        Band b;
        b.rows.push_back({{t}, {s.empty() ? QString() : s[0].toString()}});
        return b;
    };
    // The outer level groups by A with a header and a footer. The inner level groups by B and has
    // a header only, since an empty footer function means no footer.
    std::vector<GroupLevel> levels{
        {[](const Record& r) { return r.text(QStringLiteral("A")); },
         [&](const Record& r, const std::vector<Decimal>& s) {
             return banda(QStringLiteral("A") + r.text(QStringLiteral("A")), s);
         },
         [&](const Record&, const std::vector<Decimal>& s) { return banda(QStringLiteral("fim A"), s); }},
        {[](const Record& r) { return r.text(QStringLiteral("B")); },
         [&](const Record& r, const std::vector<Decimal>& s) {
             return banda(QStringLiteral("B") + r.text(QStringLiteral("B")), s);
         },
         {}}};
    std::vector<Band> out;
    appendGroups(
        rows, {QStringLiteral("V")}, levels,
        [&](const Record& r) { return banda(QStringLiteral("linha"), {r.amount(QStringLiteral("V"))}); },
        out);
    QStringList got;
    for (const Band& b : out)
        got << QString::number(static_cast<int>(b.kind)) + QLatin1Char(':') + b.rows[0][0].text +
                   QLatin1Char('=') + b.rows[0][1].text + (b.keepWithNext ? QStringLiteral("+") : QString());
    // Kind 1 marks headers, 2 rows and 3 footers, and only headers keep with the next band. A1
    // sums 1.10 + 2.20 + 3.00 = 6.30. "By" opens again under A2 although B is still "y", because a
    // change of the outer key restarts the inner group.
    EXPECT_EQ(got, (QStringList{"1:A1=6.30+", "1:Bx=3.30+", "2:linha=1.10", "2:linha=2.20", "1:By=3.00+",
                                "2:linha=3.00", "3:fim A=6.30", "1:A2=-0.50+", "1:By=-0.50+", "2:linha=-0.50",
                                "3:fim A=-0.50"}));
}

// A report with no bands is empty, and its dump writes "SEM DADOS: " followed by noDataText.
TEST(AnexoModelo, DumpOfAnEmptyReportNamesTheNoDataText) {
    Report r;
    r.title = QStringLiteral("BENS INCORPORADOS");
    r.noDataText = noDataMessage();
    EXPECT_TRUE(r.empty());
    EXPECT_TRUE(r.dump().contains(QStringLiteral("SEM DADOS: ") + noDataMessage()));
}

}  // namespace
