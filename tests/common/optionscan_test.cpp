// The one reading of a command's arguments: what it accepts and each reason it refuses.
#include "common/optionscan.h"

#include <gtest/gtest.h>

#include "print_qstring.h"

namespace tcepb::cli {
namespace {

const std::vector<OptionSpec> kOptions{
    {QStringLiteral("--out"), true, QStringLiteral("--out requer uma pasta.")},
    {QStringLiteral("--month"), true},
    {QStringLiteral("--check")}};

QStringList split(const char* line) {
    return QString::fromUtf8(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

TEST(OptionScan, ValuesSwitchesAndFreeArguments) {
    const auto scanned = scanOptions(split("ARQ --month 03 --check --out /tmp/x"), kOptions, 1);
    ASSERT_TRUE(std::holds_alternative<ScannedOptions>(scanned)) << std::get<QString>(scanned).toStdString();
    const ScannedOptions& a = std::get<ScannedOptions>(scanned);
    EXPECT_EQ(a.value(QStringLiteral("--month")), QStringLiteral("03"));
    EXPECT_EQ(a.value(QStringLiteral("--out")), QStringLiteral("/tmp/x"));
    EXPECT_TRUE(a.has(QStringLiteral("--check")));
    EXPECT_FALSE(a.has(QStringLiteral("--unit")));
    EXPECT_EQ(a.positional(), QStringList{QStringLiteral("ARQ")});
    // A value that looks like a negative number is a value, not an option.
    const auto negative = scanOptions(split("--month -1"), kOptions);
    ASSERT_TRUE(std::holds_alternative<ScannedOptions>(negative));
    EXPECT_EQ(std::get<ScannedOptions>(negative).value(QStringLiteral("--month")), QStringLiteral("-1"));
}

TEST(OptionScan, EachRefusalWithItsReason) {
    struct Case {
        QStringList args;
        const char* reason;
    };
    for (const Case& c : {
             Case{split("--check --check"), "A opção --check foi informada mais de uma vez."},
             Case{split("--month 03 --out a --month 04"), "A opção --month foi informada mais de uma vez."},
             Case{split("--verbose"), "Argumento desconhecido: \"--verbose\"."},
             Case{split("--out"), "--out requer uma pasta."},
             Case{split("--out --check"), "--out requer uma pasta."},
             Case{{QStringLiteral("--out"), QStringLiteral("  ")}, "--out requer uma pasta."},
             Case{split("--month"), "--month requer um valor."},
             Case{split("ARQ OUTRO"), "Argumento desconhecido: \"OUTRO\"."},
         }) {
        const auto scanned = scanOptions(c.args, kOptions, 1);
        ASSERT_TRUE(std::holds_alternative<QString>(scanned)) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(std::get<QString>(scanned), QString::fromUtf8(c.reason))
            << c.args.join(QLatin1Char(' ')).toStdString();
    }
}

}  // namespace
}  // namespace tcepb::cli
