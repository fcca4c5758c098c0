// Field kinds and record tables: each kind formed as the court's layouts expect, every field
// exactly its width, and the record length computed from the table.
#include "export/record.h"

#include <gtest/gtest.h>

#include "common/regional.h"
#include "export/columntext.h"
#include "export/errorlog.h"
#include "export/exportrun.h"
#include "export/layout.h"
#include "export/runparameters.h"
#include "export/statuslist.h"
#include "record_check.h"
#include "recording_view.h"

using namespace tcepb;

namespace {

class RegionalComma : public ::testing::Test {
  protected:
    void SetUp() override { regional::setDecimalSeparator(QLatin1Char(',')); }
    void TearDown() override { regional::clearDecimalSeparator(); }
};

struct KindCase {
    FieldKind kind;
    int width;
    FieldValue value;
    QString expected;
};

Decimal dec(const char* text) {
    return *Decimal::parse(QString::fromLatin1(text));
}

using FieldKindTest = RegionalComma;

TEST_F(FieldKindTest, EachKindFormsItsFieldToTheExactWidth) {
    const KindCase cases[] = {
        {FieldKind::Code, 4, QStringLiteral("123456"),
         QStringLiteral("1234")},  // a long code keeps its first characters
        {FieldKind::Code, 5, QStringLiteral("1.2.3"), QStringLiteral("00123")},
        {FieldKind::Code, 8, QStringLiteral("12-34/5"), QStringLiteral("00012345")},
        {FieldKind::Code, 8, QStringLiteral("3.3.90.39"), QStringLiteral("00339039")},
        {FieldKind::Code, 4, QString(), QStringLiteral("0000")},
        {FieldKind::Value, 16, dec("1234.56"), QStringLiteral("0000000001234,56")},
        {FieldKind::Value, 16, dec("-1234.56"), QStringLiteral("-000000001234,56")},
        {FieldKind::Value, 16, dec("-0.5"), QStringLiteral("-000000000000,50")},
        {FieldKind::Value, 16, dec("7"), QStringLiteral("0000000000007,00")},
        {FieldKind::UnsignedValue, 16, dec("-0.50"), QStringLiteral("0000000000000,50")},  // the sign is lost
        {FieldKind::UnsignedValue, 6, dec("1234.5"), QStringLiteral("1234,5")},            // cut on the right
        {FieldKind::Date, kDateWidth, QDate(2019, 3, 15), QStringLiteral("15032019")},
        {FieldKind::Date, kDateWidth, QDate(), QStringLiteral("30121899")},
        {FieldKind::Text, 26, QStringLiteral("Conceição d'Água - nº 5/6"),
         QStringLiteral("CONCEICAO D AGUA  N  5 6  ")},
        {FieldKind::Text, 12, QStringLiteral("linha1\r\nlinha2"), QStringLiteral("LINHA1 \nLINH")},
        {FieldKind::LongText, 12, QStringLiteral("linha1\r\nlinha2"), QStringLiteral("LINHA1LINHA2")},
        {FieldKind::Literal, 10, QStringLiteral("ABC"), QStringLiteral("ABC       ")},
        {FieldKind::Literal, 2, QStringLiteral("ABCD"), QStringLiteral("AB")},
        {FieldKind::Literal, 6, QStringLiteral("Ação"), QStringLiteral("Ação  ")},  // no cleaning
        {FieldKind::ZeroFilled, 6, QStringLiteral("1.2A"), QStringLiteral("001.2A")},
        {FieldKind::ZeroFilled, 4, QStringLiteral("123456"), QStringLiteral("1234")},
    };
    for (const KindCase& c : cases) {
        const QString got = formField(c.kind, c.width, c.value);
        EXPECT_EQ(got, c.expected) << "kind " << int(c.kind) << " width " << c.width;
        EXPECT_EQ(got.size(), c.width);
    }
}

TEST(FieldKindPointTest, UnderAPointSeparatorTheSeparatorLeavesTheValueField) {
    regional::setDecimalSeparator(QLatin1Char('.'));
    EXPECT_EQ(formField(FieldKind::Value, 16, dec("1234.56")), QStringLiteral("0000000000123456"));
    EXPECT_EQ(formField(FieldKind::Value, 16, dec("-1234.56")), QStringLiteral("-000000000123456"));
    regional::clearDecimalSeparator();
}

struct Row {
    QString code;
    QDate day;
    Decimal amount;
    QString name;
};

using F = Fields<Row>;
const Record<Row> kRecord{
    F::code(5, [](const Row& r) { return r.code; }),
    F::date([](const Row& r) { return r.day; }),
    F::value(10, [](const Row& r) { return r.amount; }),
    F::text(8, [](const Row& r) { return r.name; }),
    F::constant(6, QStringLiteral("000000")),
};

using RecordTest = RegionalComma;

TEST_F(RecordTest, LengthIsTheSumOfTheWidthsAndEveryFormedRecordHasIt) {
    EXPECT_TRUE(test::hasStatedLength(kRecord, 37));
    const auto wrong = test::hasStatedLength(kRecord, 36);
    EXPECT_FALSE(wrong);
    EXPECT_NE(std::string(wrong.message()).find("#3@14/10"), std::string::npos) << wrong.message();

    const Row shortValues{QStringLiteral("1"), QDate(2019, 1, 31), dec("-2.5"), QStringLiteral("Zé")};
    EXPECT_EQ(kRecord.form(shortValues), QStringLiteral("0000131012019-000002,50ZE      000000"));
    const Row longValues{QStringLiteral("123456789"), QDate(2019, 12, 1), dec("123456789.99"),
                         QStringLiteral("Um nome bem mais longo")};
    EXPECT_EQ(kRecord.form(longValues), QStringLiteral("1234501122019123456789,UM NOME 000000"));
}

// An amount is never cut: one that does not fit its field is a broken rule under the record's id,
// named by the field's label, and the record is not formed at all.
TEST_F(RecordTest, AnAmountTooLongForItsFieldIsABrokenRuleNeverACutNumber) {
    struct Amounts {
        Decimal signedAmount, unsignedAmount;
    };
    using A = Fields<Amounts>;
    const QString solucao = QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS");
    const Record<Amounts> record{
        A::value(
            16, "Valor do Empenho", [](const Amounts& a) { return a.signedAmount; }, solucao),
        A::unsignedValue(
            16, "Valor Estornado", [](const Amounts& a) { return a.unsignedAmount; }, solucao),
        A::constant(6, QStringLiteral("000000")),
    };
    const struct {
        const char* signedAmount;
        const char* unsignedAmount;
        QStringList erros;  // none: the record is formed
    } cases[] = {
        {"9999999999999.99", "-9999999999999.99", {}},  // the largest that fit
        {"-999999999999.99", "0", {}},
        {"1000000000000000",
         "1",
         {QStringLiteral("CAMPO VALOR DO EMPENHO COM 19 POSIÇÕES, O LAYOUT ADMITE 16")}},
        {"-99999999999999.99",
         "1",
         {QStringLiteral("CAMPO VALOR DO EMPENHO COM 18 POSIÇÕES, O LAYOUT ADMITE 16")}},
        {"-9999999999999.99",
         "1",
         {QStringLiteral("CAMPO VALOR DO EMPENHO COM 17 POSIÇÕES, O LAYOUT ADMITE 16")}},
        {"1",
         "-99999999999999.99",
         {QStringLiteral("CAMPO VALOR ESTORNADO COM 17 POSIÇÕES, O LAYOUT ADMITE 16")}},
        // Both too long: the log keeps the first broken rule of a key.
        {"55555555555555.55",
         "55555555555555.55",
         {QStringLiteral("CAMPO VALOR DO EMPENHO COM 17 POSIÇÕES, O LAYOUT ADMITE 16")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.signedAmount) + " / " + c.unsignedAmount);
        db::Connection connection;
        RunParameters parameters;
        test::RecordingView view;
        StatusList status;
        ErrorLog log;
        ExportRun run(connection, parameters, view, status, log);
        const LayoutIdentity identity{QStringLiteral("Empenhos.txt"),
                                      QStringLiteral("12. EMPENHOS "),
                                      QStringLiteral("EMPENHOS"),
                                      15,
                                      11,
                                      false};
        RowErrors errors(run, identity);
        const std::optional<QString> formed = record.formChecked({dec(c.signedAmount), dec(c.unsignedAmount)},
                                                                 errors, QStringLiteral("0000123"));
        EXPECT_EQ(formed.has_value(), c.erros.isEmpty());
        if (formed) {
            EXPECT_EQ(formed->size(), record.length());
        }
        EXPECT_EQ(errors.failed(), !c.erros.isEmpty());
        ASSERT_EQ(log.count(), static_cast<int>(c.erros.size()));
        for (int i = 0; i < log.count(); ++i) {
            const ErrorRecord e = log.record(i);
            EXPECT_EQ(e.seq, 15);
            EXPECT_EQ(e.tipo, QStringLiteral("EMPENHOS"));
            EXPECT_EQ(e.id, QStringLiteral("0000123"));
            EXPECT_EQ(e.erro, c.erros[i]);
            EXPECT_EQ(e.solucao, solucao);
        }
    }
}

TEST_F(RecordTest, AmountsReadAsColumnTextUseTheRegionalFormWithoutTrailingZeros) {
    const std::pair<const char*, const char*> cases[] = {{"1234.50", "1234,5"}, {"2.00", "2"},
                                                         {"-0.10", "-0,1"},     {"0.00", "0"},
                                                         {"15", "15"},          {"-3.25", "-3,25"}};
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(regionalNumber(dec(amount)), QString::fromLatin1(text)) << amount;
}

}  // namespace
