// The arguments of "tcepb-cli export".
#include "export/cli_options.h"

#include <gtest/gtest.h>

using namespace tcepb;
using namespace tcepb::cli;

namespace {

// Splits on single spaces and drops empty parts, so no test argument can itself contain a space.
QStringList args(const char* line) {
    return QString::fromUtf8(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

TEST(CliOptionsTest, AcceptsEachPeriodAndTheFileList) {
    // The parser returns either the options or the message to show; each check first asserts which
    // one it got.
    auto r = parseExportOptions(args("--month 3 --entity 1 --out /tmp/x --files 12"));
    ASSERT_TRUE(std::holds_alternative<ExportOptions>(r)) << std::get<QString>(r).toStdString();
    ExportOptions o = std::get<ExportOptions>(r);
    EXPECT_EQ(o.periodo, Periodo::Mes);
    EXPECT_EQ(o.mes, 3);
    EXPECT_EQ(o.entidade, QStringLiteral("1"));
    EXPECT_EQ(o.pasta, QStringLiteral("/tmp/x"));
    // Files are numbered from 1 on the command line but kept from 0: file 12 becomes 11.
    EXPECT_EQ(o.arquivos, std::vector<int>{11});
    // Options not given stay empty rather than taking a default here.
    EXPECT_TRUE(o.config.isEmpty());
    EXPECT_TRUE(o.unidade.isEmpty());

    r =
        parseExportOptions(args("--config /z/ZELT.INI --budget --entity 2 --unit 101001 --out o --files all "
                                "--consolidated --valid-only"));
    ASSERT_TRUE(std::holds_alternative<ExportOptions>(r)) << std::get<QString>(r).toStdString();
    o = std::get<ExportOptions>(r);
    EXPECT_EQ(o.periodo, Periodo::Orcamento);
    EXPECT_EQ(o.config, QStringLiteral("/z/ZELT.INI"));
    EXPECT_EQ(o.unidade, QStringLiteral("101001"));
    EXPECT_TRUE(o.todos);
    EXPECT_TRUE(o.consolidado);
    EXPECT_TRUE(o.apenasValidos);

    // A repeated file number is kept once: "12,12" gives just {11}.
    r = parseExportOptions(args("--day 15/03/2019 --entity 1 --out o --files 12,12"));
    ASSERT_TRUE(std::holds_alternative<ExportOptions>(r)) << std::get<QString>(r).toStdString();
    o = std::get<ExportOptions>(r);
    EXPECT_EQ(o.periodo, Periodo::Dia);
    EXPECT_EQ(o.dia, QDate(2019, 3, 15));
    EXPECT_EQ(o.arquivos, std::vector<int>{11});

    // The journal and balance files.
    r = parseExportOptions(args("--month 03 --entity 1 --out o --files 31,6,29-30"));
    ASSERT_TRUE(std::holds_alternative<ExportOptions>(r)) << std::get<QString>(r).toStdString();
    EXPECT_EQ(std::get<ExportOptions>(r).arquivos, (std::vector<int>{5, 28, 29, 30}));
    // The registry files.
    r = parseExportOptions(args("--month 03 --entity 2 --out o --files 33-35"));
    ASSERT_TRUE(std::holds_alternative<ExportOptions>(r)) << std::get<QString>(r).toStdString();
    EXPECT_EQ(std::get<ExportOptions>(r).arquivos, (std::vector<int>{32, 33, 34}));
}

TEST(CliOptionsTest, RefusesWhatCannotRun) {
    struct Case {
        const char* line;
        const char* message;
    };
    for (const Case& c : {
             // No period and two periods give the same message, since exactly one of --month,
             // --budget or --day is required.
             Case{"--entity 1 --out o", "Informe um período: --month, --budget ou --day (apenas um)."},
             Case{"--month 3 --budget --entity 1 --out o",
                  "Informe um período: --month, --budget ou --day (apenas um)."},
             Case{"--month 13 --entity 1 --out o", "--month requer um mês de 01 a 12."},
             Case{"--month 03 --out o", "Informe a entidade contábil (--entity)."},
             Case{"--month 03 --entity 1", "Informe a pasta de saída (--out)."},
             Case{"--day 31/02/2019 --entity 1 --out o", "Data inválida: \"31/02/2019\" (use DD/MM/AAAA)."},
             Case{"--month 03 --entity --out o", "--entity requer o número da entidade contábil."},
             Case{"--month 03 --entity 1 --out o --files 0", "Os arquivos são numerados de 1 a 41: \"0\"."},
             Case{"--month 03 --entity 1 --out o --files 12-42",
                  "Os arquivos são numerados de 1 a 41: \"12-42\"."},
             Case{"--month 03 --entity 1 --out o --files 12;13", "Lista de arquivos inválida: \"12;13\"."},
             Case{"--month 03 --entity 1 --out o --verbose", "Argumento desconhecido: \"--verbose\"."},
         }) {
        // Each line is parsed on its own; none of them may yield options, and the message must
        // match exactly, the offending token quoted as typed (a whole range such as "12-42" when
        // its end passes 41).
        const auto r = parseExportOptions(args(c.line));
        ASSERT_TRUE(std::holds_alternative<QString>(r)) << c.line;
        EXPECT_EQ(std::get<QString>(r), QString::fromUtf8(c.message)) << c.line;
    }
}

}  // namespace
