#include "common/funcoes_numero.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "common/funcoes_texto.h"
#include "common/regional.h"
#include "print_qstring.h"

namespace tcepb {
namespace {

Decimal dec(const char* text) {
    return *Decimal::parse(QString::fromLatin1(text));
}

class FuncoesNumero : public ::testing::Test {
  protected:
    void SetUp() override { regional::setDecimalSeparator(QLatin1Char(',')); }
    void TearDown() override { regional::clearDecimalSeparator(); }
};

TEST_F(FuncoesNumero, DecimalFixoOfExactAmounts) {
    const struct {
        int decimals;
        Decimal number;
        const char* expected;
    } cases[] = {
        {2, dec("1234.56"), "1234,56"},
        {2, dec("-1234.56"), "-1234,56"},
        {2, dec("0.005"), "0,01"},
        {2, dec("1.005"), "1,01"},
        {2, dec("-1.005"), "-1,01"},
        {2, dec("1.0049"), "1,00"},
        {2, dec("0.0005"), "0,00"},
        {2, dec("9.995"), "10,00"},
        {0, dec("2.5"), "3"},
        {0, dec("-2.5"), "-3"},
        {3, dec("7"), "7,000"},
        // An amount that rounds to zero carries no sign.
        {2, dec("-0.004"), "0,00"},
        {2, dec("-0.00"), "0,00"},
        {2, Decimal(), "0,00"},
        // Up to 18 significant digits are kept; beyond them the digits round to zeros.
        {2, dec("1234567890123456.78"), "1234567890123456,78"},
        {2, dec("12345678901234567.85"), "12345678901234567,90"},
        {2, Decimal(std::numeric_limits<std::int64_t>::max(), 0), "9223372036854775810,00"},
        {2, Decimal(std::numeric_limits<std::int64_t>::min(), 2), "-92233720368547758,10"},
        // Decimals outside 0..18 are brought into that range; any scale is accepted.
        {20, dec("1.5"), "1,500000000000000000"},
        {-1, dec("1.5"), "2"},
        {18, Decimal(1, 18), "0,000000000000000001"},
        {2, Decimal(12, -3), "12000,00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecimalFixo(c.decimals, c.number), QString::fromLatin1(c.expected))
            << c.number.toString().toStdString();
}

TEST_F(FuncoesNumero, DecimalFixoOfDoublesUsesTheirShortestDecimalForm) {
    const struct {
        int decimals;
        double number;
        const char* expected;
    } cases[] = {
        {2, 1.005, "1,01"},  // the binary value is 1.00499999999999989...
        {2, 0.005, "0,01"},
        {2, 2.675, "2,68"},
        {2, 0.1 + 0.2, "0,30"},
        {2, -0.0, "0,00"},
        {2, -0.004, "0,00"},
        {2, 1.5e-7, "0,00"},
        {0, 1e-300, "0"},
        {2, 1e25, "10000000000000000000000000,00"},
        {2, 123456789012345678.0, "123456789012345680,00"},
        {2, std::nan(""), "NAN"},
        {2, HUGE_VAL, "INF"},
        {2, -HUGE_VAL, "-INF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecimalFixo(c.decimals, c.number), QString::fromLatin1(c.expected)) << c.number;
    const QString biggest = DecimalFixo(2, DBL_MAX);
    EXPECT_TRUE(biggest.startsWith(QStringLiteral("179769313486231570000"))) << biggest.toStdString();
    EXPECT_EQ(biggest.size(), 309 + 3);
}

TEST_F(FuncoesNumero, DecimalFixoOfIntegers) {
    EXPECT_EQ(DecimalFixo(2, 5), QStringLiteral("5,00"));
    EXPECT_EQ(DecimalFixo(2, -7LL), QStringLiteral("-7,00"));
    EXPECT_EQ(DecimalFixo(0, 42u), QStringLiteral("42"));
}

TEST_F(FuncoesNumero, ValueFieldFollowsTheRegionalSeparator) {
    const auto valueField = [](const Decimal& amount) {
        return Completa(16, FormataValor(DecimalFixo(2, amount), 16));
    };
    EXPECT_EQ(valueField(dec("1234.56")), QStringLiteral("0000000001234,56"));
    EXPECT_EQ(valueField(dec("-1234.56")), QStringLiteral("-000000001234,56"));
    EXPECT_EQ(valueField(dec("-0.001")), QStringLiteral("0000000000000,00"));
    regional::setDecimalSeparator(QLatin1Char('.'));
    EXPECT_EQ(DecimalFixo(2, dec("-1234.5")), QStringLiteral("-1234.50"));
    EXPECT_EQ(valueField(dec("1234.56")), QStringLiteral("0000000000123456"));
    EXPECT_EQ(valueField(dec("-1234.56")), QStringLiteral("-000000000123456"));
}

// "#,0.00;-#,0.00": groups of three integer digits, the sign in front, no "-0,00".
TEST_F(FuncoesNumero, DecimalMilharGroupsTheThousands) {
    regional::setThousandSeparator(QLatin1Char('.'));
    const struct {
        Decimal number;
        const char* expected;
    } cases[] = {
        {dec("0"), "0,00"},
        {dec("999.994"), "999,99"},
        {dec("999.995"), "1.000,00"},
        {dec("1000"), "1.000,00"},
        {dec("-1000"), "-1.000,00"},
        {dec("-100"), "-100,00"},
        {dec("-0.004"), "0,00"},
        {dec("1234567.5"), "1.234.567,50"},
        {dec("-123456789.01"), "-123.456.789,01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecimalMilhar(2, c.number), QString::fromLatin1(c.expected))
            << c.number.toString().toStdString();
    EXPECT_EQ(DecimalMilhar(0, dec("-1234567")), QStringLiteral("-1.234.567"));
    // The other way round, as an English system writes it.
    regional::setDecimalSeparator(QLatin1Char('.'));
    regional::setThousandSeparator(QLatin1Char(','));
    EXPECT_EQ(DecimalMilhar(2, dec("-1234567.5")), QStringLiteral("-1,234,567.50"));
    regional::clearThousandSeparator();
}

TEST_F(FuncoesNumero, ArredondaOfDecimals) {
    const struct {
        int decimals;
        Decimal number;
        Decimal expected;
    } cases[] = {
        {2, dec("1.005"), Decimal(101, 2)},
        {2, dec("0.005"), Decimal(1, 2)},
        {2, dec("-1.005"), Decimal(-101, 2)},
        {2, dec("-0.004"), Decimal(0, 2)},
        {0, dec("2.5"), Decimal(3, 0)},
        {2, dec("7"), Decimal(700, 2)},
        {2, dec("12345678901234567.85"), Decimal(1234567890123456790, 2)},
    };
    for (const auto& c : cases) {
        const Decimal r = Arredonda(c.decimals, c.number);
        EXPECT_EQ(r, c.expected) << c.number.toString().toStdString();
        EXPECT_EQ(r.scale(), std::clamp(c.decimals, 0, 18));
        EXPECT_FALSE(r.isNegative() && r.isZero());
    }
    EXPECT_EQ(Arredonda(2, 3), Decimal(300, 2));
    // A carry past the 64-bit range cannot be held: the amount stays as it came.
    const Decimal top(std::numeric_limits<std::int64_t>::max(), 0);
    EXPECT_EQ(Arredonda(2, top), top);
}

TEST_F(FuncoesNumero, ArredondaOfDoubles) {
    EXPECT_EQ(Arredonda(2, 1.005), 1.01);
    EXPECT_EQ(Arredonda(2, -0.004), 0.0);
    EXPECT_FALSE(std::signbit(Arredonda(2, -0.004)));
    EXPECT_TRUE(std::isnan(Arredonda(2, std::nan(""))));
    EXPECT_EQ(Arredonda(2, HUGE_VAL), HUGE_VAL);
    // A running sum rounded after every addition does not drift.
    double sum = 0;
    for (int i = 0; i < 10; ++i) sum = Arredonda(2, sum + 0.1);
    EXPECT_EQ(sum, 1.0);
    // The regional separator does not change the number.
    regional::setDecimalSeparator(QLatin1Char('.'));
    EXPECT_EQ(Arredonda(2, 2.675), 2.68);
    EXPECT_EQ(Arredonda(2, dec("2.675")), Decimal(268, 2));
}

}  // namespace
}  // namespace tcepb
