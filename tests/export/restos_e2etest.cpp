// "tcepb-cli export" of the prior-year commitment files on the demo installation: the town hall's
// March, its status table and the liquidation error of the reversal whose invoice lacks its
// series, every file compared byte for byte with reviewed golden files (the deleted one from the
// run after the series is typed).
#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>
#include <algorithm>

#include "common/regional.h"
#include "demo/installation.h"
#include "export/cli_export.h"
#include "session/db/connection.h"
#include "support/clidemo.h"

using namespace tcepb;

namespace {

class RestosCliTest : public test::CliDemoTest {
  protected:
    void expectGolden(const QString& name) { CliDemoTest::expectGolden(name, QStringLiteral("restos")); }
    void execute(const QString& sql) const { database().execute(sql); }
};

const char* const kArquivos[] = {"CancelamentoRestos",     "PagamentosRestos",      "EstornoPagamentoRestos",
                                 "RetencaoRestos",         "EstornoRetencaoRestos", "LiquidacaoRestos",
                                 "EstornoLiquidacaoRestos"};

QString nome(const char* arquivo) {
    return QStringLiteral("201001032019") + QString::fromLatin1(arquivo) + QStringLiteral(".txt");
}

TEST_F(RestosCliTest, TheTownHallsMarchListsTheLiquidationErrorAndMatchesTheGoldenFiles) {
    EXPECT_EQ(run(QStringLiteral("--config @INI --month 03 --entity 1 --out @OUT --files 24-27,39-41")), 1)
        << stdoutText.toStdString();
    EXPECT_EQ(stderrText, QStringLiteral("24. CANCELAMENTORESTO...\n25. PAGAMENTOSRESTOS...\n"
                                         "26. ESTORNO PAGAMENTOS RESTO...\n27. RETENCAO RESTOS...\n"
                                         "39. ESTORNO RETENCAO RESTOS...\n39. LIQUIDACAORESTOS...\n"
                                         "40. ESTORNOLIQUIDACAORESTOS...\n"));
    // The status of the seven files, in the order of the files table.
    qsizetype at = stdoutText.indexOf(QStringLiteral("Arquivos:\n"));
    for (const char* arquivo : kArquivos) {
        const bool broken = QLatin1String(arquivo) == QLatin1String("EstornoLiquidacaoRestos");
        const QString line =
            nome(arquivo).leftJustified(41) +
            (broken ? QStringLiteral("Dados incorretos") : QStringLiteral("Gerado com Sucesso"));
        const qsizetype found = stdoutText.indexOf(line, at);
        EXPECT_GT(found, at) << line.toStdString() << "\n" << stdoutText.toStdString();
        at = std::max(at, found);
    }
    EXPECT_TRUE(stdoutText.contains(QStringLiteral("Log de Erros (1):\n"))) << stdoutText.toStdString();
    EXPECT_TRUE(stdoutText.contains(QStringLiteral(
        "\nLIQUIDACAO  1800517  INFORME A SÉRIE DA NOTA FISCAL PARA O EMPENHO/FICHA - [1800517/8001]   "
        "INFORME NO MODULO CONTAS MENU \"DESPESA\", 2-LIQUIDAÇÃO\n")))
        << stdoutText.toStdString();
    EXPECT_FALSE(QFile::exists(outDir() + QLatin1Char('/') + nome("EstornoLiquidacaoRestos")));
    for (const char* arquivo : kArquivos)
        if (QLatin1String(arquivo) != QLatin1String("EstornoLiquidacaoRestos")) expectGolden(nome(arquivo));

    // The series typed as the accountant would: the reversal's file is written too.
    execute(
        QStringLiteral("UPDATE NOTA SET SERIE = 'A1' WHERE NUMSUB = 2 AND PKEMP = "
                       "(SELECT PKEMP FROM DESPES WHERE NEMPG = '1800517')"));
    EXPECT_EQ(run(QStringLiteral("--config @INI --month 03 --entity 1 --out @OUT --files 41")), 0)
        << stdoutText.toStdString();
    expectGolden(nome("EstornoLiquidacaoRestos"));
}

}  // namespace
