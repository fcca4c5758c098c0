// The printed error report as a PDF, read back with pdftotext: the page header on every page, each
// error's four lines in the log's order and never split over two pages when it fits on one, a
// solution longer than a page carried whole onto the next, and "Página N de M" at each foot.
#include "reports/render/errorreport_painter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>

#include "pdf_text.h"
#include "support/testsupport.h"

using namespace tcepb;

namespace {

// Painting text needs a GUI application; offscreen, it needs no display.
class GuiEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "reports_unit_tests";
        static char* argv[] = {name, nullptr};
        m_app = new QGuiApplication(argc, argv);
    }
    void TearDown() override { delete m_app; }

  private:
    QGuiApplication* m_app = nullptr;
};
[[maybe_unused]] auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

// Error i: ID "E<i>", "CPF DO ORDENADOR INVALIDO NO EMPENHO <i>".
ErrorReport reportWith(int blocks, const QString& solucao = QStringLiteral(
                                       "INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS")) {
    ErrorReport r;
    r.title = QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES");
    r.exercise = QStringLiteral("Exercício: 2019");
    r.clientName = QStringLiteral("Município de Teste");
    r.address = QStringLiteral("Rua A, 1");
    r.taxpayer = QStringLiteral("01.234.567/0001-89");
    for (int i = 0; i < blocks; ++i)
        r.blocks.push_back({QStringLiteral("EMPENHOS"), QStringLiteral("E%1").arg(i),
                            QStringLiteral("CPF DO ORDENADOR INVALIDO NO EMPENHO %1").arg(i), solucao});
    return r;
}

// The page header as printed: the title and the exercise share the first line, the client's name,
// address and taxpayer number follow.
const QStringList kCabecalho{QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES Exercício: 2019"),
                             QStringLiteral("Município de Teste"), QStringLiteral("Rua A, 1"),
                             QStringLiteral("01.234.567/0001-89")};

// The printed lines of a page, blanks at both ends and the runs between caption and text
// squeezed to one blank.
QStringList printedLines(const QString& pageText) {
    QStringList lines;
    for (const QString& l : pageText.split(QLatin1Char('\n'))) {
        const QString s = l.simplified();
        if (!s.isEmpty()) lines << s;
    }
    return lines;
}

class ErrorReportPdf : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!test::havePdftotext()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    // Writes the report and answers the text of each page.
    QStringList write(const ErrorReport& report, const QString& name, int* painted = nullptr) {
        const QString path = dir.file(name);
        const int pages = reports::writeErrorReportPdf(report, path);
        if (painted) *painted = pages;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_EQ(f.read(5), QByteArray("%PDF-"));
        EXPECT_EQ(test::pdfPageCount(path), pages) << name.toStdString();
        QStringList texts;
        for (int p = 1; p <= pages; ++p) texts << test::pdfText(path, p);
        return texts;
    }
    test::TempDir dir;
};

TEST_F(ErrorReportPdf, OnePageShowsTheHeaderEachErrorInOrderAndItsFoot) {
    const QStringList pages = write(reportWith(3), QStringLiteral("erros3.pdf"));
    ASSERT_EQ(pages.size(), 1);
    const QStringList lines = printedLines(pages[0]);
    // The header, the errors, the foot.
    const QStringList expected =
        kCabecalho + QStringList{
                         QStringLiteral("Tipo: EMPENHOS"),
                         QStringLiteral("ID: E0"),
                         QStringLiteral("Erro: CPF DO ORDENADOR INVALIDO NO EMPENHO 0"),
                         QStringLiteral("Solução: INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS"),
                         QStringLiteral("Tipo: EMPENHOS"),
                         QStringLiteral("ID: E1"),
                         QStringLiteral("Erro: CPF DO ORDENADOR INVALIDO NO EMPENHO 1"),
                         QStringLiteral("Solução: INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS"),
                         QStringLiteral("Tipo: EMPENHOS"),
                         QStringLiteral("ID: E2"),
                         QStringLiteral("Erro: CPF DO ORDENADOR INVALIDO NO EMPENHO 2"),
                         QStringLiteral("Solução: INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS"),
                         QStringLiteral("Página 1 de 1"),
                     };
    EXPECT_EQ(lines, expected);
}

TEST_F(ErrorReportPdf, AnEmptyLogPrintsTheHeaderAlone) {
    const QStringList pages = write(reportWith(0), QStringLiteral("erros0.pdf"));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(printedLines(pages[0]), kCabecalho + QStringList{QStringLiteral("Página 1 de 1")});
}

// Many errors: every page repeats the header and numbers itself; the errors come in the log's
// order, each once, with its four lines on one page.
TEST_F(ErrorReportPdf, ManyErrorsRunOverPagesEachWholeOnOnePage) {
    const int blocks = 120;
    int painted = 0;
    const QStringList pages = write(reportWith(blocks, QStringLiteral("INFORME NO MODULO CONTAS")),
                                    QStringLiteral("erros120.pdf"), &painted);
    ASSERT_GE(pages.size(), 2);
    ASSERT_LE(pages.size(), 40);
    QStringList ids;
    for (int p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const QStringList lines = printedLines(pages[p]);
        ASSERT_GE(lines.size(), 5);
        EXPECT_EQ(lines.mid(0, 4), kCabecalho);
        EXPECT_EQ(lines.last(), QStringLiteral("Página %1 de %2").arg(p + 1).arg(pages.size()));
        const QStringList body = lines.mid(4, lines.size() - 5);
        ASSERT_EQ(body.size() % 4, 0) << body.join(QLatin1Char('\n')).toStdString();
        for (int i = 0; i < body.size(); i += 4) {
            const QString id = body[i + 1].mid(4);
            EXPECT_EQ(body[i], QStringLiteral("Tipo: EMPENHOS"));
            EXPECT_EQ(body[i + 1], QStringLiteral("ID: ") + id);
            EXPECT_EQ(body[i + 2], QStringLiteral("Erro: CPF DO ORDENADOR INVALIDO NO EMPENHO ") + id.mid(1));
            EXPECT_EQ(body[i + 3], QStringLiteral("Solução: INFORME NO MODULO CONTAS"));
            ids << id;
        }
    }
    QStringList expected;
    for (int i = 0; i < blocks; ++i) expected << QStringLiteral("E%1").arg(i);
    EXPECT_EQ(ids, expected);
}

// A solution longer than a page runs on to the next pages: all of it is printed, in lines under
// the caption, and the second error follows it.
TEST_F(ErrorReportPdf, ASolutionLongerThanAPageRunsOnWhole) {
    const QString longa = QString(6000, QLatin1Char('S'));
    const QStringList pages = write(reportWith(2, longa), QStringLiteral("longa.pdf"));
    ASSERT_GE(pages.size(), 2);
    ASSERT_LE(pages.size(), 10);
    const QRegularExpression linhaDeS(QStringLiteral("^(?:Solução: )?(S+)$"));
    qsizetype printed = 0;
    QStringList ids;
    for (int p = 0; p < pages.size(); ++p) {
        const QStringList lines = printedLines(pages[p]);
        EXPECT_EQ(lines.last(), QStringLiteral("Página %1 de %2").arg(p + 1).arg(pages.size()));
        EXPECT_EQ(lines.mid(0, 4), kCabecalho);
        for (const QString& l : lines) {
            const QRegularExpressionMatch m = linhaDeS.match(l);
            if (m.hasMatch()) printed += m.captured(1).size();
            if (l.startsWith(QLatin1String("ID: "))) ids << l.mid(4);
        }
    }
    EXPECT_EQ(printed, 2 * longa.size());
    EXPECT_EQ(ids, (QStringList{QStringLiteral("E0"), QStringLiteral("E1")}));
}

TEST(ErrorReportPdfTest, AnUnwritablePathIsAnError) {
    test::TempDir dir;
    EXPECT_THROW(
        reports::writeErrorReportPdf(reportWith(1), dir.file(QStringLiteral("no/such/folder/erros.pdf"))),
        std::runtime_error);
}

}  // namespace
