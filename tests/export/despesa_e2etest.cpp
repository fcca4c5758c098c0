// "tcepb-cli export" of the expenditure files on the demo installation: the town hall's March and
// a day of it compared byte for byte with reviewed golden files, the broken liquidation rules of
// the month, and the liquidation mark after a monthly run only.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTextStream>

#include "common/regional.h"
#include "demo/installation.h"
#include "export/cli_export.h"
#include "session/clientdataset.h"
#include "session/db/connection.h"
#include "session/db/statement.h"
#include "session/db/transaction.h"
#include "support/clidemo.h"

using namespace tcepb;

namespace {

// Adds to the demo CLI fixture a comparison against the golden files of the despesa set and a
// reader of one value from the database.
class DespesaCliTest : public test::CliDemoTest {
  protected:
    void expectGolden(const QString& name) { CliDemoTest::expectGolden(name, QStringLiteral("despesa")); }
    // Returns the first column of the first row as text, or an empty string when the query yields
    // no row.
    QString value(const QString& sql) const {
        db::Connection c = database();
        db::Transaction t = c.begin();
        db::Cursor q = t.query(sql);
        const QString v = q.next() ? q[0].toString() : QString();
        // Drops the cursor before committing, so the commit runs with no cursor still reading from
        // the transaction.
        q = db::Cursor();
        t.commit();
        return v;
    }
};

TEST_F(DespesaCliTest, TheTownHallsMonthIsWrittenAsTheGoldenFiles) {
    // The range 36-38 stands for files 36, 37 and 38, so seven files are asked for.
    EXPECT_EQ(run(QStringLiteral("--config @INI --month 03 --entity 1 --out @OUT --files 13,15,17,18,36-38")),
              0)
        << stdoutText.toStdString();
    // Progress goes to stderr, one line per file as "number. NAME...", in the order of the file
    // numbers.
    EXPECT_EQ(stderrText,
              QStringLiteral("13. ESTORNO...\n15. ESTORNO LIQUIDACAO...\n"
                             "17. ESTORNO DE PAGAMENTO...\n18. RETENCAO...\n36. EMPENHOS OBRA...\n"
                             "37. EMPENHO LICITAÇÃO...\n38. ESTORNO RETENCAO...\n"));
    // Each name is the unit code 201001, then month 03 and year 2019, then the file's own name.
    for (const char* file :
         {"Estorno.txt", "EstornoLiquidacao.txt", "EstornoPagamento.txt", "Retencao.txt",
          "RelacionamentoEmpenhoObra.txt", "RelacionamentoEmpenhoLicitacao.txt", "EstornoRetencao.txt"})
        expectGolden(QStringLiteral("201001032019") + QString::fromLatin1(file));
}

TEST_F(DespesaCliTest, TheMonthsLiquidationsBreakTheirRulesAndCleanRunsMatchTheGoldenFiles) {
    // The town hall's March: three liquidations of the 27th break a rule each; the file goes.
    EXPECT_EQ(run(QStringLiteral("--config @INI --month 03 --entity 1 --out @OUT --files 14")), 1);
    EXPECT_FALSE(QFile::exists(outDir() + QStringLiteral("/201001032019Liquidacao.txt")));
    EXPECT_TRUE(stdoutText.contains(QStringLiteral("Log de Erros (3):\n"))) << stdoutText.toStdString();
    // Only the start of each message is matched, because each one ends with the liquidation's key
    // inside brackets.
    for (const char* erro : {"INFORME A SÉRIE DA NOTA FISCAL PARA O EMPENHO/FICHA - [",
                             "INFORME O NÚMERO DA NOTA FISCAL PARA O EMPENHO/FICHA/ELEMENTO - [",
                             "INFORME O AGRUPAMENTO DA FOLHA DE PAGAMENTO PARA O EMPENHO/FICHA - ["})
        EXPECT_TRUE(stdoutText.contains(QString::fromUtf8(erro))) << erro;
    // The chamber's March and one day of the town hall break none.
    EXPECT_EQ(run(QStringLiteral("--config @INI --month 03 --entity 2 --out @OUT --files 14")), 0);
    // The chamber's files carry its unit code 101001 in place of the town hall's.
    expectGolden(QStringLiteral("101001032019Liquidacao.txt"));
    EXPECT_EQ(run(QStringLiteral("--config @INI --day 20/03/2019 --entity 1 --out @OUT --files 14")), 0);
    // A daily file's name puts the day before the month and year: 201001, then 20, 03, 2019.
    expectGolden(QStringLiteral("20100120032019Liquidacao.txt"));
}

TEST_F(DespesaCliTest, APagamentoOnALinkWithoutCourtCodeBreaksTheRuleUntilTheLinkIsMapped) {
    EXPECT_EQ(run(QStringLiteral("--config @INI --month 03 --entity 1 --out @OUT --files 16")), 1);
    EXPECT_FALSE(QFile::exists(outDir() + QStringLiteral("/201001032019Pagamentos.txt")));
    EXPECT_TRUE(stdoutText.contains(QStringLiteral("Log de Erros (1):\n"))) << stdoutText.toStdString();
    // The payment is named by its commitment number; the rule is the missing court code of its
    // application link.
    EXPECT_TRUE(stdoutText.contains(QStringLiteral(
        "PAGAMENTOS  EMPENHO: 0000106  RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDOS")))
        << stdoutText.toStdString();
    // Mapped as the accountant would: every payment of the month, the same bytes as the golden file.
    database().execute(QStringLiteral(
        "UPDATE VINCODIGO SET VINCODIGO_TCE = '00' WHERE VINGRUPO = '001' AND VINCODIGO = '099'"));
    EXPECT_EQ(run(QStringLiteral("--config @INI --month 03 --entity 1 --out @OUT --files 16")), 0)
        << stdoutText.toStdString();
    expectGolden(QStringLiteral("201001032019Pagamentos.txt"));
}

TEST_F(DespesaCliTest, ADailyRunWritesTheEightDailyFiles) {
    // Without --files, a daily run writes the eight files listed on stderr.
    EXPECT_EQ(run(QStringLiteral("--config @INI --day 22/03/2019 --entity 1 --out @OUT")), 0)
        << stdoutText.toStdString();
    EXPECT_EQ(stderrText,
              QStringLiteral("12. EMPENHOS...\n13. ESTORNO...\n14. LIQUIDACAO...\n"
                             "15. ESTORNO LIQUIDACAO...\n16. PAGAMENTOS...\n"
                             "17. ESTORNO DE PAGAMENTO...\n18. RETENCAO...\n38. ESTORNO RETENCAO...\n"));
    QStringList files = QDir(outDir()).entryList({QStringLiteral("*.txt")}, QDir::Files);
    EXPECT_EQ(files.size(), 8);
    for (const char* file : {"Liquidacao.txt", "EstornoLiquidacao.txt", "Pagamentos.txt", "Retencao.txt"})
        expectGolden(QStringLiteral("20100122032019") + QString::fromLatin1(file));
    // Nothing of the others that day: empty files.
    for (const char* file : {"Empenhos.txt", "Estorno.txt", "EstornoPagamento.txt", "EstornoRetencao.txt"})
        EXPECT_EQ(QFileInfo(outDir() + QStringLiteral("/20100122032019") + QString::fromLatin1(file)).size(),
                  0)
            << file;
}

TEST_F(DespesaCliTest, TheLiquidationMarkFollowsAMonthlyRunOnly) {
    const QString marked =
        QStringLiteral("SELECT COUNT(*) FROM DESSUB WHERE DATAE = '28.02.2019' AND ENVIOU_TCE = 'N'");
    const QString ofTheDay = QStringLiteral("SELECT COUNT(*) FROM DESSUB WHERE DATAE = '28.02.2019'");
    // The day must have liquidations, or the equalities below would hold with zero on both sides.
    ASSERT_NE(value(ofTheDay), QStringLiteral("0"));
    // The day's liquidations as the suite leaves them once they were sent.
    database().execute(QStringLiteral("UPDATE DESSUB SET ENVIOU_TCE = 'S' WHERE DATAE = '28.02.2019'"));
    const QString before = value(marked);
    ASSERT_EQ(before, QStringLiteral("0"));
    EXPECT_EQ(run(QStringLiteral("--config @INI --day 28/02/2019 --entity 2 --out @OUT --files 14")), 0)
        << stdoutText.toStdString();
    // A daily run must leave the flag untouched.
    EXPECT_EQ(value(marked), before);
    // Its exit code is not checked; only its effect on the flag is.
    run(QStringLiteral("--config @INI --month 02 --entity 2 --out @OUT --files 14"));
    EXPECT_EQ(value(marked), value(ofTheDay));
}

}  // namespace
