// The printed error report as a PDF: written, non-empty, and as many pages as the errors need.
#include "reports/render/errorreport_painter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>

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

ErrorReport reportWith(int blocks, const QString& solucao = QStringLiteral(
                                       "INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS")) {
    ErrorReport r;
    r.title = QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES");
    r.exercise = QStringLiteral("Exercício: 2019");
    r.clientName = QStringLiteral("Município de Teste");
    r.address = QStringLiteral("Rua A, 1");
    r.taxpayer = QStringLiteral("01.234.567/0001-89");
    for (int i = 0; i < blocks; ++i)
        r.blocks.push_back({QStringLiteral("EMPENHOS"), QString::number(i),
                            QStringLiteral("CPF DO ORDENADOR INVALIDO"), solucao});
    return r;
}

// Page objects of the file, counted independently of the painter's own answer.
int pdfPages(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QString pdf = QString::fromLatin1(f.readAll());
    return static_cast<int>(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

TEST(ErrorReportPdfTest, WritesOnePageForAFewErrorsAndMoreForMany) {
    test::TempDir dir;
    const struct {
        int blocks;
        QString solucao;
        int minPages;
        int maxPages;
    } cases[] = {
        {0, QString(), 1, 1},
        {3, QStringLiteral("INFORME NO MODULO CONTAS"), 1, 1},
        {120, QStringLiteral("INFORME NO MODULO CONTAS"), 2, 40},
        {2, QString(6000, QLatin1Char('S')), 2, 10},  // a solution longer than a page runs on to the next
    };
    for (const auto& c : cases) {
        const QString path = dir.file(QStringLiteral("erros%1.pdf").arg(c.blocks));
        const int pages = reports::writeErrorReportPdf(reportWith(c.blocks, c.solucao), path);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.blocks;
        EXPECT_EQ(f.read(5), QByteArray("%PDF-"));
        EXPECT_EQ(pdfPages(path), pages) << c.blocks;
        EXPECT_GE(pages, c.minPages) << c.blocks;
        EXPECT_LE(pages, c.maxPages) << c.blocks;
    }
}

TEST(ErrorReportPdfTest, AnUnwritablePathIsAnError) {
    test::TempDir dir;
    EXPECT_THROW(
        reports::writeErrorReportPdf(reportWith(1), dir.file(QStringLiteral("no/such/folder/erros.pdf"))),
        std::runtime_error);
}

}  // namespace
