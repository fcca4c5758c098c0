// "tcepb-cli export --files 33-35" on the demo installation: the chamber's March written whole and
// compared with reviewed golden files; the town hall's March ends with the supplier faults in the
// status, the printed log and LOG_ERROS.XML, its suppliers' file removed, the other two written.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "session/clientdataset.h"
#include "support/clidemo.h"

using namespace tcepb;

namespace {

// Fixture over the demo CLI run whose golden files for these tests live in the "cadastros" folder;
// file() gives the path of an output file under outDir().
class CadastrosCliTest : public test::CliDemoTest {
  protected:
    void expectGolden(const QString& name) { CliDemoTest::expectGolden(name, QStringLiteral("cadastros")); }
    QString file(const char* name) const { return outDir() + QLatin1Char('/') + QString::fromLatin1(name); }
};

// The solution text every supplier fault must carry, both in the XML log's SOLUCAO field and at
// the end of its printed log line.
const QString kSolucao = QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES");

TEST_F(CadastrosCliTest, TheChambersMarchMatchesTheGoldenFiles) {
    EXPECT_EQ(run(QStringLiteral("--config @INI --month 03 --entity 2 --out @OUT --files 33-35")), 0)
        << stdoutText.toStdString();
    // One progress line per file on stderr, in the order 33, 34, 35, even though 34 writes
    // nothing.
    EXPECT_EQ(stderrText, QStringLiteral("33. FORNECEDORES...\n34. ORDENADORES...\n"
                                         "35. CÓDIGO AGRUPAMENTO FOLHA PAGAMENTO...\n"));
    EXPECT_TRUE(stdoutText.contains(QStringLiteral("Log de Erros (0):"))) << stdoutText.toStdString();
    expectGolden(QStringLiteral("101001032019Fornecedores.txt"));
    expectGolden(QStringLiteral("101001032019CodigoAgrupamentoFolhaPagamento.txt"));
    // No authoriser of the chamber began a term in March: an empty file.
    EXPECT_TRUE(QFileInfo::exists(file("101001032019Ordenador.txt")));
    EXPECT_EQ(QFileInfo(file("101001032019Ordenador.txt")).size(), 0);
    // The status table pads each name to the longest name plus two spaces:
    // "101001032019CodigoAgrupamentoFolhaPagamento.txt" is 47 characters, so the status label
    // starts at column 49.
    EXPECT_TRUE(stdoutText.contains(QStringLiteral("101001032019Ordenador.txt").leftJustified(49) +
                                    QStringLiteral("Nenhuma Informação")))
        << stdoutText.toStdString();
}

TEST_F(CadastrosCliTest, TheTownHallsMarchListsTheFornecedorFaults) {
    // Exit code 1 means the run finished but with errors; the other two files are still written.
    EXPECT_EQ(run(QStringLiteral("--config @INI --month 03 --entity 1 --out @OUT --files 33-35")), 1)
        << stdoutText.toStdString();
    EXPECT_TRUE(stdoutText.contains(QStringLiteral("201001032019Fornecedores.txt").leftJustified(49) +
                                    QStringLiteral("Dados incorretos")))
        << stdoutText.toStdString();
    // A file with faulty records is removed rather than left partly written.
    EXPECT_FALSE(QFileInfo::exists(file("201001032019Fornecedores.txt")));
    expectGolden(QStringLiteral("201001032019Ordenador.txt"));
    expectGolden(QStringLiteral("201001032019CodigoAgrupamentoFolhaPagamento.txt"));

    // The log: one error per faulty supplier, under its code.
    EXPECT_TRUE(stdoutText.contains(QStringLiteral("Log de Erros (4):"))) << stdoutText.toStdString();
    ClientDataSet log;
    log.loadFromFile(logPath());
    // Keyed by supplier code, so four distinct codes must each appear once; a repeated ID would be
    // dropped by emplace and the comparison below would fail.
    std::map<QString, QString> errors;
    for (int r = 0; r < log.recordCount(); ++r) {
        // 42 is the supplier layout's errorSeq, the same value the layout test checks on
        // FornecedoresLayout::kIdentity.
        EXPECT_EQ(log.recordValue(r, log.fieldByName(QStringLiteral("SEQ"))).toLongLong(), 42);
        EXPECT_EQ(log.recordValue(r, log.fieldByName(QStringLiteral("TIPO"))).toString(),
                  QStringLiteral("FORNECEDORES"));
        EXPECT_EQ(log.recordValue(r, log.fieldByName(QStringLiteral("SOLUCAO"))).toString(), kSolucao);
        errors.emplace(log.recordValue(r, log.fieldByName(QStringLiteral("ID"))).toString(),
                       log.recordValue(r, log.fieldByName(QStringLiteral("ERRO"))).toString());
    }
    EXPECT_EQ(errors, (std::map<QString, QString>{
                          {QStringLiteral("35"), QStringLiteral("CPF/CNPJ DO FORNECEDOR INVALIDO")},
                          {QStringLiteral("65"), QStringLiteral("NOME DO FORNECEDOR INVALIDO")},
                          {QStringLiteral("66"), QStringLiteral("CPF/CNPJ DO FORNECEDOR INVALIDO")},
                          {QStringLiteral("67"), QStringLiteral("TIPO DO FORNECEDOR INVALIDO")},
                      }));
    // Printed columns are as wide as their widest entry plus two: CHAVE's header is 5 wide, so
    // "66" gets five spaces; the longest error, "CPF/CNPJ DO FORNECEDOR INVALIDO", is 31
    // characters, so two spaces follow it.
    EXPECT_TRUE(stdoutText.contains(QStringLiteral("FORNECEDORES  66     CPF/CNPJ DO FORNECEDOR INVALIDO  ") +
                                    kSolucao))
        << stdoutText.toStdString();
}

}  // namespace
