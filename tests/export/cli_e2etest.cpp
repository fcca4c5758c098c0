// "tcepb-cli export" end to end on the demo installation: exit codes, the printed status table
// and error log, LOG_ERROS.XML, and the files compared byte for byte with reviewed golden files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTextStream>

#include "common/regional.h"
#include "demo/installation.h"
#include "export/cli_export.h"
#include "session/clientdataset.h"
#include "session/db/connection.h"
#include "support/clidemo.h"

using namespace tcepb;

namespace {

class CliExportTest : public test::CliDemoTest {
  protected:
    void expectGolden(const QString& name, const QString& folder = QStringLiteral("empenhos")) {
        CliDemoTest::expectGolden(name, folder);
    }
};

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

TEST_F(CliExportTest, WithoutFilesAMonthWritesItsDefaultSelection) {
    // March ticks every monthly file but the appropriation and the forecast; of those, the ones
    // built so far are written, in the order of the files table.
    EXPECT_EQ(run(QStringLiteral("--config @INI --month 03 --entity 1 --out @OUT")), 1);
    EXPECT_EQ(
        stderrText,
        QStringLiteral("1. UNIDADE ORCAMENTARIA...\n2. PROGRAMAS...\n3. AÇÃO...\n"
                       "5. CADASTRO DE CONTA BANCÁRIA...\n"
                       "6. RELACIONAMENTO CONTA CORRENTE - FONTE PAGADORA...\n"
                       "7. RELACIONAMENTO RECEITA EXTRA...\n"
                       "8. RELACIONAMENTO DESPESA EXTRA...\n"
                       "10. ATUALIZACAO ORCAMENTARIA...\n11. DECRETOS E OFICIOS...\n"
                       "19. RECEITAORCAMENTARIA...\n20. RECEITAEXTRA...\n21. DESPESAEXTRA...\n"
                       "22. TRANSFRECEBIDA...\n23. TRANSFCONCEDIDA...\n"
                       "24. CANCELAMENTORESTO...\n25. PAGAMENTOSRESTOS...\n"
                       "26. ESTORNO PAGAMENTOS RESTO...\n27. RETENCAO RESTOS...\n"
                       "28. CONCILIACAOBANCARIA...\n29. SALDOINICIAL...\n30. SALDOMENSAL...\n"
                       "31. DIARIOFINANCEIRO...\n35. DIARIOFINANCEIRO...\n32. LANCAMENTO CONTABIL...\n"
                       "33. FORNECEDORES...\n34. ORDENADORES...\n"
                       "35. CÓDIGO AGRUPAMENTO FOLHA PAGAMENTO...\n"
                       "36. EMPENHOS OBRA...\n37. EMPENHO LICITAÇÃO...\n39. ESTORNO RETENCAO RESTOS...\n"
                       "39. LIQUIDACAORESTOS...\n40. ESTORNOLIQUIDACAORESTOS...\n"))
        << stderrText.toStdString();
}

TEST_F(CliExportTest, ExitCodesOfRunsThatDoNotFinish) {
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

// Where LOG_ERROS.XML goes when no --log is given, for a user whose program is installed: the
// program's folder when it can be written, else the user's own data folder, under a HOME of the
// user's (no XDG_DATA_HOME), never the program's folder. The program is a copy in a folder of the
// test's; for the installed case that folder is made read-only to whoever runs the test (for root,
// whom permissions do not stop, also immutable), as /usr/bin is to a user. A check run writes the
// log as a run does and changes nothing in the shared installation.
TEST_F(CliExportTest, WithoutLogTheLogGoesToTheProgramsFolderOrElseTheUsersDataFolder) {
    const QString bin = work.file(QStringLiteral("bin"));
    const QString home = work.file(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(bin) && QDir().mkpath(home));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TCEPB_CLI), bin + QStringLiteral("/tcepb-cli")));
    const QString inBin = bin + QStringLiteral("/LOG_ERROS.XML");
    const QString inHome = home + QStringLiteral("/.local/share/tcepb-cli/LOG_ERROS.XML");

    // Back to a folder the test can remove, on every way out.
    struct Writable {
        QString dir;
        void immutable(bool on) const {
            const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0) return;
            int flags = 0;
            if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
                ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            }
            ::close(fd);
        }
        ~Writable() {
            immutable(false);
            QFile::setPermissions(dir,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
    } writable{bin};

    for (const bool installed : {false, true}) {
        SCOPED_TRACE(installed ? "program folder read-only" : "program folder writable");
        QFile::remove(inBin);
        QFile::remove(inHome);
        if (installed) {
            ASSERT_TRUE(QFile::setPermissions(bin, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                       QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                       QFileDevice::ReadOther | QFileDevice::ExeOther));
            if (::geteuid() == 0) writable.immutable(true);
            if (::access(QFile::encodeName(bin).constData(), W_OK) == 0)
                GTEST_SKIP() << "this file system cannot make a folder read-only to root";
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("XDG_DATA_HOME"));
        env.insert(QStringLiteral("HOME"), home);
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(
            bin + QStringLiteral("/tcepb-cli"),
            {QStringLiteral("export"), QStringLiteral("--config"), zeltIni(), QStringLiteral("--month"),
             QStringLiteral("03"), QStringLiteral("--entity"), QStringLiteral("2"), QStringLiteral("--files"),
             QStringLiteral("12"), QStringLiteral("--out"), outDir(), QStringLiteral("--check")});
        ASSERT_TRUE(p.waitForFinished(300000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_EQ(p.exitCode(), 0) << out.toStdString() << p.readAllStandardError().toStdString();
        const QString expected = installed ? inHome : inBin;
        EXPECT_TRUE(out.endsWith(QLatin1Char('\n') + QDir::toNativeSeparators(expected) + QLatin1Char('\n')))
            << out.toStdString();
        ASSERT_TRUE(QFile::exists(expected));
        EXPECT_FALSE(QFile::exists(installed ? inBin : inHome));
        ClientDataSet log;
        log.loadFromFile(expected);
        EXPECT_EQ(log.recordCount(), 0);
        EXPECT_FALSE(QFileInfo::exists(outDir()));
    }
}

// ---------------------------------------------------------------- budget files

// The town hall's "01 - Orçamento": four files, two of them removed by the deliberate faults of
// the demo (a unit head without CPF, a programme without Millennium goal).
TEST_F(CliExportTest, TheTownHallsBudgetRunEndsWithTheFaultsOfTheRegistries) {
    EXPECT_EQ(run(QStringLiteral("--config @INI --budget --entity 1 --out @OUT")), 1);
    EXPECT_EQ(stderrText,
              QStringLiteral("1. UNIDADE ORCAMENTARIA...\n2. PROGRAMAS...\n3. AÇÃO...\n4. DOTAÇÃO...\n"));
    for (const char* line : {"201001012019UnidadeOrcamentaria.txt  Dados incorretos    8 ",
                             "201001012019Programas.txt            Dados incorretos    12 ",
                             "201001012019Acao.txt                 Gerado com Sucesso  23 ",
                             "201001012019Dotacao.txt              Gerado com Sucesso  47 "})
        EXPECT_TRUE(stdoutText.contains(QString::fromLatin1(line))) << line << "\n"
                                                                    << stdoutText.toStdString();
    EXPECT_TRUE(stdoutText.contains(QStringLiteral(
        "Log de Erros (2):\n"
        "TIPO                  CHAVE           ERRO                                                SOLUÇÃO\n"
        "UNIDADE ORCAMENTARIA  20801           CPF DO SECRETARIO DA UNIDADE ORCAMENTARIA INVALIDO  INFORME "
        "NESSE "
        "MÓDULO, NO MENU RELACIONAMENTO DAS TABELAS, RELACIONAMENTO DAS UNIDADES ORÇAMENTÁRIAS\n"
        "PROGRAMAS             CIDADE DIGITAL  OBJETIVO DO MILÊNIO INVALIDO                        INFORME "
        "NO MENU "
        "\"RELACIONAMENTO DAS TABELAS\", \"RELACIONAMENTO OBEJETIVO DO MILÊNIO / PROGRAMAS DO PPA\"\n")))
        << stdoutText.toStdString();
    expectGolden(QStringLiteral("201001012019Acao.txt"), QStringLiteral("orcamento"));
    expectGolden(QStringLiteral("201001012019Dotacao.txt"), QStringLiteral("orcamento"));
    EXPECT_FALSE(QFile::exists(outDir() + QStringLiteral("/201001012019UnidadeOrcamentaria.txt")));
    EXPECT_FALSE(QFile::exists(outDir() + QStringLiteral("/201001012019Programas.txt")));
}

// March with the eight files: the three registries with a fault are removed, the others written.
TEST_F(CliExportTest, TheTownHallsMarchBudgetFiles) {
    EXPECT_EQ(run(QStringLiteral("--config @INI --month 03 --entity 1 --out @OUT --files 1-4,9-11,19")), 1);
    EXPECT_TRUE(stdoutText.contains(QStringLiteral("Log de Erros (3):\n"))) << stdoutText.toStdString();
    EXPECT_TRUE(stdoutText.contains(
        QStringLiteral("DECRETOS              6               NUMERO DA LEI INVALIDO                         "
                       "     INFORME NO "
                       "MODULO CONTAS MENU DESPESA, 6-MANUTENCAO DE DOTACAO, 1-SUPLEMENTACAO\n")))
        << stdoutText.toStdString();
    for (const char* name :
         {"201001032019Acao.txt", "201001032019Dotacao.txt", "201001032019ReceitaPrevista.txt",
          "201001032019AtualizacaoOrcamentaria.txt", "201001032019ReceitaOrcamentaria.txt"})
        expectGolden(QString::fromLatin1(name), QStringLiteral("orcamento"));
    for (const char* name : {"201001032019UnidadeOrcamentaria.txt", "201001032019Programas.txt",
                             "201001032019DecretoseOficios.txt"})
        EXPECT_FALSE(QFile::exists(outDir() + QLatin1Char('/') + QString::fromLatin1(name))) << name;
}

// January's forecast carries the deductions from revenue (a January run also resets the
// registries' sending months, in the test's own copy of the installation).
class CliJanuaryTest : public CliExportTest {};

TEST_F(CliJanuaryTest, ForecastWithItsDeductions) {
    EXPECT_EQ(run(QStringLiteral("--config @INI --month 01 --entity 1 --out @OUT --files 9")), 0)
        << stdoutText.toStdString();
    expectGolden(QStringLiteral("201001012019ReceitaPrevista.txt"), QStringLiteral("orcamento"));
}

// The same runs after the accountant filled in what the faults lacked: every file is written, the
// three that the faults removed compared with their golden files, the others unchanged.
class CliBudgetFilledTest : public CliExportTest {
  protected:
    void SetUp() override {
        CliExportTest::SetUp();
        db::Connection c = database();
        c.execute(
            QStringLiteral("UPDATE TABUNIDADE SET SAGRES_CPF = '529.982.247-25' WHERE CODLO = '20801'"));
        c.execute(QStringLiteral("UPDATE TABPROGRAMA SET OBJ_MILENIO = 8 WHERE PROGRAMA = '0012'"));
        c.execute(QStringLiteral("UPDATE CADDECRETO SET LEI = '520' WHERE LEI = ''"));
    }
};

TEST_F(CliBudgetFilledTest, EveryBudgetFileOfMarchAndOfTheBudgetRun) {
    EXPECT_EQ(run(QStringLiteral("--config @INI --month 03 --entity 1 --out @OUT --files 1-4,9-11,19")), 0)
        << stdoutText.toStdString();
    for (const char* name : {"201001032019UnidadeOrcamentaria.txt", "201001032019Programas.txt",
                             "201001032019Acao.txt", "201001032019Dotacao.txt",
                             "201001032019ReceitaPrevista.txt", "201001032019AtualizacaoOrcamentaria.txt",
                             "201001032019DecretoseOficios.txt", "201001032019ReceitaOrcamentaria.txt"})
        expectGolden(QString::fromLatin1(name), QStringLiteral("orcamento"));

    EXPECT_EQ(run(QStringLiteral("--config @INI --budget --entity 1 --out @OUT")), 0)
        << stdoutText.toStdString();
    for (const char* name : {"201001012019UnidadeOrcamentaria.txt", "201001012019Programas.txt",
                             "201001012019Acao.txt", "201001012019Dotacao.txt"})
        expectGolden(QString::fromLatin1(name), QStringLiteral("orcamento"));
}

}  // namespace

// ---------------------------------------------------------------- treasury files

// March of the town hall's court unit (town hall and health fund): the register of the accounts
// registered in March, the relationships, the month's extra-budget movement, the transfers each
// way and the reconciliation items. Then the chamber's month, where the deliberate faults remove
// the register and both relationship files and the run ends with errors, its other files written.
TEST_F(CliExportTest, TheTreasuryFilesOfMarch) {
    EXPECT_EQ(run(QStringLiteral("--config @INI --month 03 --entity 1 --out @OUT --files 5,7,8,20-23,28")), 0)
        << stdoutText.toStdString();
    for (const char* name :
         {"201001032019CadastroContaBancaria.txt", "201001032019RelacionamentoReceitaExtra.txt",
          "201001032019RelacionamentoDespesaExtra.txt", "201001032019ReceitaExtra.txt",
          "201001032019DespesaExtra.txt", "201001032019TransfRecebida.txt", "201001032019TransfConcedida.txt",
          "201001032019ConciliacaoBancaria.txt"})
        expectGolden(QString::fromLatin1(name), QStringLiteral("tesouraria"));

    EXPECT_EQ(run(QStringLiteral("--config @INI --month 03 --entity 2 --out @OUT --files 5,7,8,20-23,28")), 1)
        << stdoutText.toStdString();
    expectGolden(QStringLiteral("101001032019TransfRecebida.txt"), QStringLiteral("tesouraria"));
    expectGolden(QStringLiteral("101001032019TransfConcedida.txt"), QStringLiteral("tesouraria"));
    for (const char* name :
         {"CadastroContaBancaria", "RelacionamentoReceitaExtra", "RelacionamentoDespesaExtra"}) {
        const QString file =
            QStringLiteral("101001032019") + QString::fromLatin1(name) + QStringLiteral(".txt");
        EXPECT_FALSE(QFile::exists(outDir() + QLatin1Char('/') + file)) << file.toStdString();
        EXPECT_TRUE(stdoutText.contains(file.leftJustified(44) + QStringLiteral("Dados incorretos")))
            << stdoutText.toStdString();
    }
    for (const char* line :
         {"CADASTRO DE CONTA BANCARIA    8151-0        NUMERO DO BANCO INVALIDO",
          "CADASTRO DE CONTA BANCARIA    8152-8        TITULO DA CONTA INVALIDO",
          "RELACIONAMENTO RECEITA EXTRA  3221.01.0099  CODIGO RELACIONADO DA RECEITA INVALIDO",
          "RELACIONAMENTO DESPESA EXTRA                CODIGO DA CONTA CONTABIL INVALIDO"})
        EXPECT_TRUE(stdoutText.contains(QString::fromLatin1(line))) << line << "\n"
                                                                    << stdoutText.toStdString();
    for (const char* name : {"ReceitaExtra", "DespesaExtra", "ConciliacaoBancaria"})
        EXPECT_TRUE(QFile::exists(outDir() + QStringLiteral("/101001032019") + QString::fromLatin1(name) +
                                  QStringLiteral(".txt")))
            << name;
}

// ---------------------------------------------------------------- journal, balances, entries

// A fresh installation of its own: the journal's court numbers come from the database sequence,
// so the golden files hold the numbers of the first run. The town hall's March writes the five
// files; the chamber's accounting entries hold the deliberate fault; a daily run of the 19th lists
// the checks' divergences before its files and keeps its exit code.
class CliJournalTest : public CliExportTest {};

TEST_F(CliJournalTest, TheJournalBalanceAndEntryFilesOfMarch) {
    EXPECT_EQ(run(QStringLiteral("--config @INI --month 03 --entity 1 --out @OUT --files 6,29-32")), 0)
        << stdoutText.toStdString();
    for (const char* name : {"201001032019RelacionamentoCCorrenteFontePagadora.txt",
                             "201001032019SaldoInicial.txt", "201001032019SaldoMensal.txt",
                             "201001032019DiarioFinanceiro.txt", "201001032019LancamentoContabil.txt"})
        expectGolden(QString::fromLatin1(name), QStringLiteral("diario"));

    EXPECT_EQ(run(QStringLiteral("--config @INI --month 03 --entity 2 --out @OUT --files 32")), 1)
        << stdoutText.toStdString();
    EXPECT_TRUE(stdoutText.contains(QStringLiteral("101001032019LancamentoContabil.txt  Dados incorretos")))
        << stdoutText.toStdString();
    EXPECT_TRUE(stdoutText.contains(QStringLiteral("DETALHAMENTO DA CONTA CONTABIL NÃO INFORMADO")))
        << stdoutText.toStdString();
    EXPECT_FALSE(QFile::exists(outDir() + QStringLiteral("/101001032019LancamentoContabil.txt")));

    EXPECT_EQ(run(QStringLiteral("--config @INI --day 19/03/2019 --entity 1 --out @OUT --files 12")), 0)
        << stdoutText.toStdString();
    EXPECT_TRUE(
        stdoutText.startsWith(QStringLiteral("Verificações:\nV004: Os Pagamentos abaixo estão com a "
                                             "Fonte Pagadora diferente da Fonte de Empenho")))
        << stdoutText.toStdString();
    for (const char* line : {"OP: 1 -- Empenho: 0000017/2019 -- Ficha: 20 -- Entidade: 1\n -- Fonte Empenho: "
                             "002.001\n -- Fonte Pagadora: 001.001\n",
                             "V006: As Contas Bancárias abaixo estão com diferença na Conciliação Bancária",
                             "Conta: 20931-4\n", "Diferença: -1.234,56\n", "Arquivos Gerados Com Sucesso!"})
        EXPECT_TRUE(stdoutText.contains(QString::fromUtf8(line))) << line << "\n" << stdoutText.toStdString();
    // The next day the reconciliation closes again; the month's payments are still listed.
    EXPECT_EQ(run(QStringLiteral("--config @INI --day 20/03/2019 --entity 1 --out @OUT --files 12")), 0);
    EXPECT_TRUE(stdoutText.contains(QStringLiteral("V004:"))) << stdoutText.toStdString();
    EXPECT_FALSE(stdoutText.contains(QStringLiteral("V006:"))) << stdoutText.toStdString();
}

// An exported extra-revenue account whose court code was never related: its relationship file
// ends before its query with the message and the account in the error log, the other files of
// the run are written as before, and the run ends with errors.
class CliUnrelatedExtraTest : public CliExportTest {
  protected:
    void SetUp() override {
        CliExportTest::SetUp();
        db::Connection c = database();
        c.execute(QStringLiteral(
            "UPDATE RECDIS SET COD_TCE = NULL WHERE FICHA = (SELECT MIN(R.FICHA) FROM RECDIS R WHERE R.EXTRA "
            "= "
            "'S' AND R.EXP_TCE = 'S' AND R.EMPRESA = 1 AND SUBSTRING(R.BALCO FROM 1 FOR 4) NOT IN ('3237', "
            "'3211'))"));
    }
};

TEST_F(CliUnrelatedExtraTest, ThePreCheckEndsOnlyItsFile) {
    EXPECT_EQ(run(QStringLiteral("--config @INI --month 03 --entity 1 --out @OUT --files 7,20")), 1)
        << stdoutText.toStdString();
    EXPECT_TRUE(
        stdoutText.contains(QStringLiteral("Existem Registro Sem Relacionamento de Receita Extra \n\nCaso "
                                           "tenha Efetuado o Relacionamento Anteriormente")))
        << stdoutText.toStdString();
    EXPECT_TRUE(
        stdoutText.contains(QStringLiteral("201001032019RelacionamentoReceitaExtra.txt  Dados incorretos")))
        << stdoutText.toStdString();
    EXPECT_TRUE(stdoutText.contains(QStringLiteral("CODIGO DA RECEITA EXTRA INVALIDO")))
        << stdoutText.toStdString();
    EXPECT_FALSE(QFile::exists(outDir() + QStringLiteral("/201001032019RelacionamentoReceitaExtra.txt")));
    expectGolden(QStringLiteral("201001032019ReceitaExtra.txt"), QStringLiteral("tesouraria"));
}
