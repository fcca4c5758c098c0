#include "common/regional.h"

#include <gtest/gtest.h>

#include "common/decimal.h"
#include "common/funcoes_numero.h"

namespace tcepb {
namespace {

// Each test starts from no explicit setting and no environment variable, and leaves them so.
class Regional : public ::testing::Test {
  protected:
    void SetUp() override {
        m_saved = qgetenv(kVar);
        m_wasSet = qEnvironmentVariableIsSet(kVar);
        qunsetenv(kVar);
        regional::clearDecimalSeparator();
        regional::setShortDateFormat(QString());
    }
    void TearDown() override {
        regional::clearDecimalSeparator();
        regional::clearThousandSeparator();
        regional::setShortDateFormat(QString());
        if (m_wasSet)
            qputenv(kVar, m_saved);
        else
            qunsetenv(kVar);
    }
    static constexpr const char* kVar = "TCEPB_DECIMAL_SEPARATOR";
    QByteArray m_saved;
    bool m_wasSet = false;
};

TEST_F(Regional, DecimalSeparatorFromEnvironmentAndSetter) {
#ifndef Q_OS_WIN
    EXPECT_EQ(regional::decimalSeparator(), QLatin1Char(','));
#endif
    const QChar system = regional::decimalSeparator();
    qputenv(kVar, ".");
    EXPECT_EQ(regional::decimalSeparator(), QLatin1Char('.'));
    EXPECT_EQ(DecimalFixo(2, Decimal(-150, 0)), QStringLiteral("-150.00")) << "read on every use";
    // A setting that would corrupt amounts is ignored.
    for (const char* bad : {"", "..", "5", "-", " "}) {
        qputenv(kVar, bad);
        EXPECT_EQ(regional::decimalSeparator(), system) << '"' << bad << '"';
    }
    qputenv(kVar, ".");
    regional::setDecimalSeparator(QLatin1Char(','));
    EXPECT_EQ(regional::decimalSeparator(), QLatin1Char(','));
    regional::setDecimalSeparator(QLatin1Char('7'));
    EXPECT_EQ(regional::decimalSeparator(), QLatin1Char(','));
    regional::clearDecimalSeparator();
    EXPECT_EQ(regional::decimalSeparator(), QLatin1Char('.'));
}

TEST_F(Regional, ThousandSeparatorNeverEqualsTheDecimalOne) {
#ifndef Q_OS_WIN
    EXPECT_EQ(regional::thousandSeparator(), QLatin1Char('.'));
#endif
    regional::setDecimalSeparator(QLatin1Char(','));
    regional::setThousandSeparator(QLatin1Char(' '));  // refused, as a control character would be
    EXPECT_NE(regional::thousandSeparator(), QLatin1Char(' '));
    regional::setThousandSeparator(QLatin1Char('\''));
    EXPECT_EQ(regional::thousandSeparator(), QLatin1Char('\''));
    regional::setThousandSeparator(QLatin1Char(','));
    EXPECT_EQ(regional::thousandSeparator(), QLatin1Char('.'));
    regional::setDecimalSeparator(QLatin1Char('.'));
    regional::setThousandSeparator(QLatin1Char('.'));
    EXPECT_EQ(regional::thousandSeparator(), QLatin1Char(','));
    regional::clearThousandSeparator();
}

TEST_F(Regional, ShortDate) {
#ifndef Q_OS_WIN
    EXPECT_EQ(regional::shortDateFormat(), QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(regional::shortDate(QDate(2019, 1, 5)), QStringLiteral("05/01/2019"));
#endif
    EXPECT_EQ(regional::shortDate(QDate()), QString());
    regional::setShortDateFormat(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(regional::shortDate(QDate(2019, 1, 5)), QStringLiteral("2019-01-05"));
}

}  // namespace
}  // namespace tcepb
