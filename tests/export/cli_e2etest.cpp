// "tcepb-cli export" end to end on the demo installation: exit codes, the printed status table
// and error log, LOG_ERROS.XML, and the files compared byte for byte with reviewed golden files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTextStream>

#include "common/regional.h"
#include "demo/installation.h"
#include "export/cli_export.h"
#include "session/clientdataset.h"
#include "support/testsupport.h"

using namespace tcepb;

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class CliExportTest : public ::testing::Test {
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

    static QString zeltIni() { return demo::demoZeltIni(demoDir->file(QStringLiteral("demo"))); }
    QString outDir() const { return work.file(QStringLiteral("saida")); }
    QString logPath() const { return work.file(QStringLiteral("LOG_ERROS.XML")); }

    // Runs the command; stdout and stderr are kept.
    int run(const QString& arguments, std::function<bool()> cancelado = {}) {
        stdoutText.clear();
        stderrText.clear();
        QTextStream out(&stdoutText);
        QTextStream err(&stderrText);
        cli::ExportEnvironment env{out, err, std::move(cancelado), logPath()};
        QStringList args = arguments.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        args.replaceInStrings(QStringLiteral("@INI"), zeltIni());
        args.replaceInStrings(QStringLiteral("@OUT"), outDir());
        return cli::runExport(args, env);
    }
    // The file produced, compared with its golden file; a missing golden file fails.
    void expectGolden(const QString& name) {
        const QString golden = test::sourceDir() + QStringLiteral("/tests/data/golden/empenhos/") + name;
        ASSERT_TRUE(QFile::exists(golden)) << "missing golden file " << golden.toStdString();
        const QByteArray produced = readFile(outDir() + QLatin1Char('/') + name);
        ASSERT_FALSE(produced.isEmpty()) << name.toStdString() << " was not written";
        const QByteArray expected = readFile(golden);
        if (produced == expected) return;
        // Where they part: the record and its column, so the field is found in the record table.
        qsizetype at = 0;
        while (at < produced.size() && at < expected.size() && produced[at] == expected[at]) ++at;
        const qsizetype record = expected.left(at).count("\r\n");
        const qsizetype lineEnd = at > 0 ? expected.lastIndexOf("\r\n", at - 1) : -1;
        const qsizetype column = at - (lineEnd < 0 ? 0 : lineEnd + 2) + 1;
        ADD_FAILURE() << name.toStdString() << " differs from its golden file at record " << record + 1
                      << ", column " << column << " (" << produced.size() << " bytes against "
                      << expected.size() << ")";
    }

    static test::TempDir* demoDir;
    test::TempDir work;
    QString stdoutText;
    QString stderrText;
};

test::TempDir* CliExportTest::demoDir = nullptr;

TEST_F(CliExportTest, TheChambersMonthIsWrittenAsTheGoldenFile) {
    EXPECT_EQ(run(QStringLiteral("--config @INI --month 03 --entity 2 --out @OUT --files 12")), 0)
        << stderrText.toStdString();
    expectGolden(QStringLiteral("101001032019Empenhos.txt"));
    const QString path = QDir::toNativeSeparators(outDir() + QStringLiteral("/101001032019Empenhos.txt"));
    EXPECT_EQ(
        stdoutText,
        QStringLiteral("Arquivos Gerados Com Sucesso!\n"
                       "\n"
                       "Arquivos:\n"
                       "Arquivo Gerado            Situação            Linhas  Tamanho  Arquivo Gerado em...\n"
                       "101001032019Empenhos.txt  Gerado com Sucesso  6       3,76 Kb  ") +
            path +
            QStringLiteral("\n"
                           "\n"
                           "Log de Erros (0):\n"
                           "\n") +
            QDir::toNativeSeparators(logPath()) + QLatin1Char('\n') +
            QDir::toNativeSeparators(outDir() + QStringLiteral("/LOG_ERROS.XML")) + QLatin1Char('\n'));
    EXPECT_EQ(stderrText, QStringLiteral("12. EMPENHOS...\n"));
    // The log, and its copy beside the files of the run.
    for (const QString& file : {logPath(), outDir() + QStringLiteral("/LOG_ERROS.XML")}) {
        ClientDataSet log;
        log.loadFromFile(file);
        EXPECT_EQ(log.recordCount(), 0);
    }
}

TEST_F(CliExportTest, DailyRunsAreWrittenAsTheGoldenFiles) {
    EXPECT_EQ(run(QStringLiteral("--config @INI --day 18/03/2019 --entity 1 --out @OUT")), 0)
        << stderrText.toStdString();
    expectGolden(QStringLiteral("20100118032019Empenhos.txt"));
    EXPECT_EQ(run(QStringLiteral("--config @INI --day 08/03/2019 --entity 1 --out @OUT --files 12")), 0);
    expectGolden(QStringLiteral("20100108032019Empenhos.txt"));
}

TEST_F(CliExportTest, TheTownHallsMonthEndsWithItsErrors) {
    EXPECT_EQ(run(QStringLiteral("--config @INI --month 3 --entity 1 --out @OUT --files 12")), 1);
    EXPECT_TRUE(stdoutText.startsWith(
        QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!\n")));
    EXPECT_TRUE(stdoutText.contains(QStringLiteral("201001032019Empenhos.txt  Dados incorretos  ")))
        << stdoutText.toStdString();
    EXPECT_TRUE(stdoutText.contains(QStringLiteral(
        "Log de Erros (2):\n"
        "TIPO      CHAVE      ERRO                               SOLUÇÃO\n"
        "EMPENHOS  3.3.90.39  SUB ELEMENTO DO TCE NÃO INFORMADO  INFORME NESSE MODULO, MENU "
        "RELACIONAMENTO DAS TABELAS, >RELACIONAMENTO DE SUBELEMENTOS\n"
        "EMPENHOS  35         CPF/CNPJ DO CREDOR INVALIDO        INFORME NO MODULO CONTAS MENU "
        "CADASTROS AUXILIARES, 3-FORNECEDORES\n")))
        << stdoutText.toStdString();
    EXPECT_FALSE(QFile::exists(outDir() + QStringLiteral("/201001032019Empenhos.txt")));
    ClientDataSet log;
    log.loadFromFile(logPath());
    EXPECT_EQ(log.recordCount(), 2);
}

TEST_F(CliExportTest, ExitCodesOfRunsThatDoNotFinish) {
    // A month's own files are not written yet: nothing is ticked, a check stops the run.
    EXPECT_EQ(run(QStringLiteral("--config @INI --month 03 --entity 1 --out @OUT")), 2);
    EXPECT_TRUE(stdoutText.startsWith(QStringLiteral("Selecione pelo menos um Arquivo para Gerar!\n")));
    // A check's message with the dialog's line breaks, shown on lines of its own.
    EXPECT_EQ(run(QStringLiteral("--config @INI --month 03 --entity 1 --unit 999999 --out @OUT --files 12")),
              2);
    EXPECT_TRUE(stdoutText.startsWith(QStringLiteral(
        "Nenhuma Entidade Contábil Está Relacionada à Unidade Gestora 999999!\nAcesse o Menu")));
    // Bad arguments: the reason and the usage.
    EXPECT_EQ(run(QStringLiteral("--config @INI --month 03 --out @OUT")), 2);
    EXPECT_TRUE(stderrText.startsWith(QStringLiteral("Informe a entidade contábil (--entity).\nuso:\n")));
    EXPECT_TRUE(stdoutText.isEmpty());
    // Ctrl-C: the run stops where the window would see "Cancelar".
    EXPECT_EQ(
        run(QStringLiteral("--config @INI --month 03 --entity 2 --out @OUT --files 12"), [] { return true; }),
        4);
    EXPECT_TRUE(stdoutText.startsWith(QStringLiteral("Operação Cancelada!!\n")));
    EXPECT_FALSE(QFile::exists(outDir() + QStringLiteral("/101001032019Empenhos.txt")));
    // A configuration that does not exist, and a folder that cannot be made: database and file errors.
    EXPECT_EQ(run(QStringLiteral("--config ") + work.file(QStringLiteral("NADA.INI")) +
                  QStringLiteral(" --month 03 --entity 2 --out @OUT --files 12")),
              3);
    EXPECT_FALSE(stderrText.isEmpty());
    QFile blocker(work.file(QStringLiteral("arquivo")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(run(QStringLiteral("--config @INI --month 03 --entity 2 --files 12 --out ") +
                  blocker.fileName() + QStringLiteral("/sub")),
              3);
    EXPECT_TRUE(stderrText.contains(QStringLiteral("Não é possível criar a pasta")))
        << stderrText.toStdString();
}

}  // namespace
