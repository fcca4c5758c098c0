// The annexes of March on the demo installation: each annex's model (entity 1 and consolidated)
// against its reviewed text dump in tests/data/golden/anexos, and "tcepb-cli annex" as a separate
// program: the eight PDFs, the totals of the dumps and the page count in their text, the decree
// annex's warning and the exit codes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include "common/print_qstring.h"
#include "common/regional.h"
#include "pdf_text.h"
#include "reports/anexostce.h"
#include "reports/cli_annex.h"
#include "support/clidemo.h"

using namespace tcepb;
using namespace tcepb::reports;

namespace {

QString goldenDir() {
    return test::sourceDir() + QStringLiteral("/tests/data/golden/anexos/");
}

class AnexosDemo : public test::CliDemoTest {
  protected:
    void SetUp() override {
        CliDemoTest::SetUp();
        regional::setThousandSeparator(QLatin1Char('.'));
    }
    void TearDown() override {
        regional::clearThousandSeparator();
        CliDemoTest::TearDown();
    }
    // The model of annex `indice` of March.
    Report modelo(int indice, const QString& item) {
        db::Connection c = database();
        AnexoParameters p;
        p.itemEntidade = item;
        p.codEmp = codigoDoItem(item);
        p.mes = 3;
        p.dtIni = QDate(2019, 3, 1);
        p.dtFim = QDate(2019, 3, 31);
        return makeAnexo(indice, c, p)->monta();
    }
    // Runs the command line as its own process.
    int cli(const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral(TCEPB_CLI), QStringList{QStringLiteral("annex")} + args);
        p.waitForFinished(300000);
        cliOut = QString::fromUtf8(p.readAllStandardOutput());
        cliErr = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    QString cliOut, cliErr;
};

const QString kEntidade1 = QStringLiteral("01 - PREFEITURA MUNICIPAL DE LAGOA SERENA");
const QString kConsolidado = QStringLiteral("00 - CONSOLIDADO");

QString dumpName(int indice, const QString& entidade) {
    return QStringLiteral("ANEXO_%1_%2_032019.txt")
        .arg(listaAnexos()[static_cast<std::size_t>(indice)].romano, entidade);
}

// The amounts of the summary lines of the reviewed dump of March ("RESUMO0: TOTAL | a | b ..."),
// in order; empty when the dump is missing (the dump test reports it).
QStringList resumoDeMarco(int indice, const QString& entidade) {
    QFile g(goldenDir() + dumpName(indice, entidade));
    if (!g.open(QIODevice::ReadOnly)) return {};
    QStringList cells;
    for (const QString& line : QString::fromUtf8(g.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("RESUMO0: ")))
            cells << line.mid(9).split(QStringLiteral(" | ")).mid(1);
    return cells;
}

int indiceDoAnexo(const QString& romano) {
    for (std::size_t k = 0; k < listaAnexos().size(); ++k)
        if (listaAnexos()[k].romano == romano) return static_cast<int>(k);
    return -1;
}

TEST_F(AnexosDemo, ModelsOfMarchAsTheReviewedDumps) {
    const QString actualDir = QDir::temp().filePath(QStringLiteral("tcepb-anexos-atual"));
    for (int i = 0; i < 8; ++i)
        for (const auto& [item, code] :
             {std::pair{kEntidade1, QStringLiteral("01")}, std::pair{kConsolidado, QStringLiteral("00")}}) {
            const QString name = dumpName(i, code);
            const Report r = modelo(i, item);
            EXPECT_FALSE(r.empty()) << name.toStdString();
            const QByteArray produced = r.dump().toUtf8();
            QFile g(goldenDir() + name);
            const bool exists = g.open(QIODevice::ReadOnly);
            const QByteArray expected = exists ? g.readAll() : QByteArray();
            if (exists && produced == expected) continue;
            // The dump produced, for review, beside the message.
            QDir().mkpath(actualDir);
            QFile a(actualDir + QLatin1Char('/') + name);
            if (a.open(QIODevice::WriteOnly)) a.write(produced);
            ADD_FAILURE() << (exists ? "differs from its golden file: " : "missing golden file: ")
                          << name.toStdString() << " (produced: " << a.fileName().toStdString() << ")";
        }
}

TEST_F(AnexosDemo, CommandLineWritesTheEightAnnexes) {
    if (!test::havePdftotext()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    for (const auto& [flag, code] : {std::pair{QStringLiteral("--entity"), QStringLiteral("01")},
                                     std::pair{QStringLiteral("--consolidated"), QStringLiteral("00")}}) {
        QStringList args{QStringLiteral("--config"), zeltIni(),
                         QStringLiteral("--month"),  QStringLiteral("03"),
                         QStringLiteral("--out"),    outDir()};
        if (flag == QLatin1String("--consolidated"))
            args << flag;
        else
            args << QStringLiteral("--entity") << QStringLiteral("1");
        ASSERT_EQ(cli(args), 0) << cliErr.toStdString();
        for (int i = 0; i < 8; ++i) {
            const QString romano = listaAnexos()[static_cast<std::size_t>(i)].romano;
            const QString pdf = outDir() + QStringLiteral("/ANEXO_%1_%2_032019.pdf").arg(romano, code);
            ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
            EXPECT_TRUE(
                cliOut.contains(QRegularExpression(QStringLiteral("ANEXO %1  \\d+ página").arg(romano))))
                << cliOut.toStdString();
            const QString texto = test::pdfText(pdf);
            EXPECT_TRUE(texto.contains(QStringLiteral("Página 1 de "))) << pdf.toStdString();
            // Every amount of the dump's summary line is printed.
            for (const QString& cell : resumoDeMarco(i, code))
                EXPECT_TRUE(texto.contains(cell)) << romano.toStdString() << " " << cell.toStdString();
        }
    }
}

TEST_F(AnexosDemo, DecreeAnnexWithoutDecreesAndExitCodes) {
    const QStringList base{QStringLiteral("--config"), zeltIni(), QStringLiteral("--out"), outDir()};
    // No decree from the 1st to the 7th of March: the warning, no file, exit 0.
    ASSERT_EQ(cli(base + QStringList{"--from", "01/03/2019", "--to", "07/03/2019", "--entity", "1", "--annex",
                                     "VIII,IV"}),
              0)
        << cliErr.toStdString();
    EXPECT_TRUE(
        cliOut.contains(QStringLiteral("ANEXO VIII: Nenhum Decreto encontrado no período selecionado!")))
        << cliOut.toStdString();
    EXPECT_FALSE(QFile::exists(outDir() + QStringLiteral("/ANEXO_VIII_01_01032019_07032019.pdf")));
    EXPECT_TRUE(QFile::exists(outDir() + QStringLiteral("/ANEXO_IV_01_01032019_07032019.pdf")));
    // Bad arguments: usage and 2.
    for (const QStringList& bad :
         {QStringList{"--month", "03", "--out", "x"},
          QStringList{"--month", "13", "--entity", "1", "--out", "x"},
          QStringList{"--entity", "1", "--out", "x"},
          QStringList{"--month", "03", "--entity", "1", "--consolidated", "--out", "x"},
          QStringList{"--month", "03", "--entity", "1", "--out", "x", "--annex", "IX"},
          QStringList{"--from", "01/03/2019", "--entity", "1", "--out", "x"}}) {
        EXPECT_EQ(cli(QStringList{"--config", zeltIni()} + bad), 2) << bad.join(' ').toStdString();
        EXPECT_TRUE(cliErr.contains(QStringLiteral("tcepb-cli annex"))) << cliErr.toStdString();
    }
    // A configuration that leads to no database: 3.
    EXPECT_EQ(cli({QStringLiteral("--config"), outDir() + QStringLiteral("/NADA.INI"),
                   QStringLiteral("--month"), QStringLiteral("03"), QStringLiteral("--entity"),
                   QStringLiteral("1"), QStringLiteral("--out"), outDir()}),
              3);
}

// With a period, annexes I, II, III and V are monthly sums: without --month they take the month
// of --to (a period from February to March prints March's sums, the amounts of the reviewed dumps
// of March), with --month that month (February), while annex VI reads the period's two dates.
TEST_F(AnexosDemo, WithAPeriodTheMonthlyAnnexesTakeTheMonthOfItsEndUnlessOneIsGiven) {
    if (!test::havePdftotext()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QStringList base{QStringLiteral("--config"), zeltIni(),
                           QStringLiteral("--entity"), QStringLiteral("1"),
                           QStringLiteral("--out"),    outDir()};
    const auto pdf = [&](const QString& romano, const QString& periodo) {
        return outDir() + QStringLiteral("/ANEXO_%1_01_%2.pdf").arg(romano, periodo);
    };

    // Only a period, from February to March: the month of its end.
    ASSERT_EQ(cli(base + QStringList{"--from", "01/02/2019", "--to", "31/03/2019", "--annex", "I,II,III,V"}),
              0)
        << cliErr.toStdString();
    for (const QString romano : {"I", "II", "III", "V"}) {
        SCOPED_TRACE("period only, annex " + romano.toStdString());
        const QString path = pdf(romano, QStringLiteral("01022019_31032019"));
        ASSERT_TRUE(QFile::exists(path)) << cliOut.toStdString();
        const QString texto = test::pdfText(path);
        const QStringList resumo = resumoDeMarco(indiceDoAnexo(romano), QStringLiteral("01"));
        ASSERT_FALSE(resumo.isEmpty());
        for (const QString& cell : resumo) EXPECT_TRUE(texto.contains(cell)) << cell.toStdString();
    }
    EXPECT_TRUE(test::pdfText(pdf(QStringLiteral("I"), QStringLiteral("01022019_31032019")))
                    .contains(QStringLiteral("MARÇO DE 2019")));

    // February asked for, with the period of March: the monthly annexes are February's, annex VI
    // is the period's (March's amounts).
    ASSERT_EQ(cli(base + QStringList{"--month", "02", "--from", "01/03/2019", "--to", "31/03/2019", "--annex",
                                     "I,II,III,V,VI"}),
              0)
        << cliErr.toStdString();
    for (const QString romano : {"I", "II", "III", "V"}) {
        SCOPED_TRACE("February with the period of March, annex " + romano.toStdString());
        const QString path = pdf(romano, QStringLiteral("01032019_31032019"));
        ASSERT_TRUE(QFile::exists(path)) << cliOut.toStdString();
        const QStringList resumo = resumoDeMarco(indiceDoAnexo(romano), QStringLiteral("01"));
        ASSERT_FALSE(resumo.isEmpty());
        // The grand total of March is not February's.
        EXPECT_FALSE(test::pdfText(path).contains(resumo.last())) << resumo.last().toStdString();
    }
    const QString primeiro = test::pdfText(pdf(QStringLiteral("I"), QStringLiteral("01032019_31032019")));
    EXPECT_TRUE(primeiro.contains(QStringLiteral("FEVEREIRO DE 2019")));
    EXPECT_FALSE(primeiro.contains(QStringLiteral("MARÇO DE 2019")));
    const QString sexto = test::pdfText(pdf(QStringLiteral("VI"), QStringLiteral("01032019_31032019")));
    for (const QString& cell : resumoDeMarco(indiceDoAnexo(QStringLiteral("VI")), QStringLiteral("01")))
        EXPECT_TRUE(sexto.contains(cell)) << "VI " << cell.toStdString();
}

// An entity the installation does not have: the message, exit 2, and nothing written (the output
// folder is not even created).
TEST_F(AnexosDemo, AnUnknownEntityIsRefused) {
    EXPECT_EQ(cli({QStringLiteral("--config"), zeltIni(), QStringLiteral("--month"), QStringLiteral("03"),
                   QStringLiteral("--entity"), QStringLiteral("9"), QStringLiteral("--out"), outDir()}),
              2);
    EXPECT_TRUE(cliErr.contains(QStringLiteral("Entidade 9 não encontrada."))) << cliErr.toStdString();
    EXPECT_TRUE(cliOut.isEmpty()) << cliOut.toStdString();
    EXPECT_FALSE(QFileInfo::exists(outDir()));
}

}  // namespace
