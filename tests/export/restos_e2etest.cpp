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
#include "support/testsupport.h"

using namespace tcepb;

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class RestosCliTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        demoDir = new test::TempDir;
        demo::DemoOptions o;
        o.folder = demoDir->file(QStringLiteral("demo"));
        demo::createDemo(o);
    }
    static void TearDownTestSuite() {
        delete demoDir;
        demoDir = nullptr;
    }
    void SetUp() override { regional::setDecimalSeparator(QLatin1Char(',')); }
    void TearDown() override { regional::clearDecimalSeparator(); }

    QString outDir() const { return work.file(QStringLiteral("saida")); }

    int run(const QString& arguments) {
        stdoutText.clear();
        stderrText.clear();
        QTextStream out(&stdoutText);
        QTextStream err(&stderrText);
        cli::ExportEnvironment env{out, err, {}, work.file(QStringLiteral("LOG_ERROS.XML"))};
        QStringList args = arguments.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        args.replaceInStrings(QStringLiteral("@INI"),
                              demo::demoZeltIni(demoDir->file(QStringLiteral("demo"))));
        args.replaceInStrings(QStringLiteral("@OUT"), outDir());
        return cli::runExport(args, env);
    }
    // A missing golden file fails; a difference names its record and column.
    void expectGolden(const QString& name) {
        const QString golden = test::sourceDir() + QStringLiteral("/tests/data/golden/restos/") + name;
        ASSERT_TRUE(QFile::exists(golden)) << "missing golden file " << golden.toStdString();
        const QByteArray produced = readFile(outDir() + QLatin1Char('/') + name);
        ASSERT_FALSE(produced.isEmpty()) << name.toStdString() << " was not written";
        const QByteArray expected = readFile(golden);
        if (produced == expected) return;
        qsizetype at = 0;
        while (at < produced.size() && at < expected.size() && produced[at] == expected[at]) ++at;
        const qsizetype lineEnd = at > 0 ? expected.lastIndexOf("\r\n", at - 1) : -1;
        ADD_FAILURE() << name.toStdString() << " differs from its golden file at record "
                      << expected.left(at).count("\r\n") + 1 << ", column "
                      << at - (lineEnd < 0 ? 0 : lineEnd + 2) + 1;
    }
    static void execute(const QString& sql) {
        db::ConnectOptions options;
        options.database = demoDir->file(QStringLiteral("demo/ARQ2019/ZELT2019.FDB"));
        options.user = QStringLiteral("SYSDBA");
        db::Connection c = db::Connection::open(options);
        c.execute(sql);
    }

    static test::TempDir* demoDir;
    test::TempDir work;
    QString stdoutText;
    QString stderrText;
};

test::TempDir* RestosCliTest::demoDir = nullptr;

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
