// The band renderer on PDF files, read back with pdftotext: a table over three pages repeats the
// heading and the column headers, a group header never ends a page, the no-data page, wrapping,
// and "Página N de M".
#include "reports/render/report_painter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "common/cancellation.h"
#include "pdf_text.h"
#include "support/testsupport.h"

using namespace tcepb;
using namespace tcepb::reports;

namespace {

class ReportPainter : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!test::havePdftotext()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    Report base() const {
        Report r;
        r.clientName = QStringLiteral("PREFEITURA DE TESTE");
        r.exerciseLine = QStringLiteral("PRESTAÇÃO DE CONTAS DO EXERCÍCIO DE 2019");
        r.title = QStringLiteral("RELATÓRIO DE TESTE");
        r.reference = QStringLiteral("EXERCÍCIO : 2019");
        r.entityLine = QStringLiteral("ENTIDADE: CONSOLIDADO");
        r.columns = {{QStringLiteral("NOMECOLUNA"), 4}, {QStringLiteral("VALORCOLUNA"), 1, Align::Right}};
        r.noDataText = QStringLiteral("Nada a imprimir.");
        return r;
    }
    static Band detail(const QString& a, const QString& b) {
        Band d;
        d.rows.push_back({{a}, {b, 1, Align::Right}});
        return d;
    }
    test::TempDir dir;
};

TEST_F(ReportPainter, LongTableRepeatsHeadingAndColumnHeadersOnEveryPage) {
    Report r = base();
    // Enough rows for a little over two A4 landscape pages.
    for (int i = 1; i <= 130; ++i)
        r.bands.push_back(detail(QStringLiteral("linha%1").arg(i), QString::number(i)));
    Band s;
    s.kind = BandKind::Summary;
    s.rows.push_back({{QStringLiteral("TOTAL GERAL")}, {QStringLiteral("8515"), 1, Align::Right}});
    r.bands.push_back(s);
    const QString pdf = dir.file(QStringLiteral("tabela.pdf"));
    const int pages = writeReportPdf(r, pdf);
    ASSERT_EQ(pages, 3);
    EXPECT_EQ(test::pdfPageCount(pdf), 3);
    QString all;
    for (int p = 1; p <= 3; ++p) {
        const QString t = test::pdfText(pdf, p);
        for (const char* h :
             {"PREFEITURA DE TESTE", "PRESTAÇÃO DE CONTAS DO EXERCÍCIO DE 2019", "RELATÓRIO DE TESTE",
              "EXERCÍCIO : 2019", "ENTIDADE: CONSOLIDADO", "NOMECOLUNA", "VALORCOLUNA"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(h))) << "page " << p << ": " << h;
        EXPECT_TRUE(t.contains(QStringLiteral("Página %1 de 3").arg(p))) << t.toStdString();
        all += t;
    }
    // Every row printed once, in order.
    qsizetype at = 0;
    for (int i = 1; i <= 130; ++i) {
        const qsizetype k = all.indexOf(QRegularExpression(QStringLiteral("\\blinha%1\\b").arg(i)), at);
        ASSERT_GE(k, at) << "linha" << i;
        at = k;
    }
    EXPECT_TRUE(test::pdfText(pdf, 3).contains(QStringLiteral("TOTAL GERAL")));

    // Printed in the named typeface, not in whatever the system would put in its place: the pages
    // above break where they do because of its widths.
    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), {pdf});
    ASSERT_TRUE(fonts.waitForFinished(30000));
    const QString embedded = QString::fromUtf8(fonts.readAllStandardOutput());
    EXPECT_TRUE(embedded.contains(QStringLiteral("LiberationSans"))) << embedded.toStdString();
    EXPECT_FALSE(embedded.contains(QStringLiteral("DejaVu"))) << embedded.toStdString();
}

// A group header that would be the last line of a page moves to the next page with its row.
TEST_F(ReportPainter, GroupHeaderNeverEndsAPage) {
    Report r = base();
    // First find how many rows fill page 1.
    for (int i = 1; i <= 200; ++i) r.bands.push_back(detail(QStringLiteral("linha%1").arg(i), QString()));
    const QString probe = dir.file(QStringLiteral("sonda.pdf"));
    writeReportPdf(r, probe);
    const QString first = test::pdfText(probe, 1);
    int perPage = 0;
    while (first.contains(QRegularExpression(QStringLiteral("\\blinha%1\\b").arg(perPage + 1)))) ++perPage;
    ASSERT_GT(perPage, 5);

    Report g = base();
    for (int i = 1; i < perPage; ++i) g.bands.push_back(detail(QStringLiteral("linha%1").arg(i), QString()));
    Band h;
    h.kind = BandKind::GroupHeader;
    h.keepWithNext = true;
    h.bold = true;
    h.rows.push_back({{QStringLiteral("CABECALHOGRUPO"), 2}});
    g.bands.push_back(h);  // the last line that fits on page 1
    g.bands.push_back(detail(QStringLiteral("linhadogrupo"), QStringLiteral("1")));
    const QString pdf = dir.file(QStringLiteral("grupo.pdf"));
    ASSERT_EQ(writeReportPdf(g, pdf), 2);
    EXPECT_FALSE(test::pdfText(pdf, 1).contains(QStringLiteral("CABECALHOGRUPO")));
    const QString second = test::pdfText(pdf, 2);
    EXPECT_TRUE(second.contains(QStringLiteral("CABECALHOGRUPO")));
    EXPECT_TRUE(second.contains(QStringLiteral("linhadogrupo")));
    EXPECT_LT(second.indexOf(QStringLiteral("CABECALHOGRUPO")),
              second.indexOf(QStringLiteral("linhadogrupo")));
}

TEST_F(ReportPainter, ReportWithoutRowsIsOnePageWithTheNoDataText) {
    Report r = base();
    const QString pdf = dir.file(QStringLiteral("vazio.pdf"));
    ASSERT_EQ(writeReportPdf(r, pdf), 1);
    EXPECT_EQ(test::pdfPageCount(pdf), 1);
    const QString t = test::pdfText(pdf, 1);
    EXPECT_TRUE(t.contains(QStringLiteral("Nada a imprimir.")));
    EXPECT_TRUE(t.contains(QStringLiteral("RELATÓRIO DE TESTE")));
    EXPECT_TRUE(t.contains(QStringLiteral("Página 1 de 1")));
}

// Free text wraps at the page width and breaks at CR; a text longer than a page runs on to the
// next one; a band marked newPage starts a page with its own title.
TEST_F(ReportPainter, WrappedTextLineBreaksAndNewPages) {
    Report r = base();
    r.paper = Paper::Letter;
    r.orientation = Orientation::Portrait;
    Band t;
    t.kind = BandKind::Text;
    t.wrap = true;
    QString longo;
    for (int i = 1; i <= 60; ++i) longo += QStringLiteral("palavra%1 ").arg(i);
    t.rows.push_back({{QStringLiteral("primeira\rsegunda ") + longo, 2}});
    r.bands.push_back(t);
    Band novo = detail(QStringLiteral("depois"), QString());
    novo.newPage = true;
    novo.pageTitle = QStringLiteral("OUTRO TITULO");
    r.bands.push_back(novo);
    const QString pdf = dir.file(QStringLiteral("texto.pdf"));
    ASSERT_EQ(writeReportPdf(r, pdf), 2);
    const QString p1 = test::pdfText(pdf, 1);
    const QStringList lines = p1.split(QLatin1Char('\n'));
    const auto lineOf = [&](const QString& w) {
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(w)))) return i;
        return qsizetype(-1);
    };
    ASSERT_GE(lineOf(QStringLiteral("primeira")), 0);
    EXPECT_LT(lineOf(QStringLiteral("primeira")), lineOf(QStringLiteral("segunda")));    // CR breaks the line
    EXPECT_LT(lineOf(QStringLiteral("palavra1")), lineOf(QStringLiteral("palavra60")));  // wrapped
    for (int i = 1; i <= 60; ++i) EXPECT_GE(lineOf(QStringLiteral("palavra%1").arg(i)), 0) << i;
    EXPECT_FALSE(p1.contains(QStringLiteral("OUTRO TITULO")));
    const QString p2 = test::pdfText(pdf, 2);
    EXPECT_TRUE(p2.contains(QStringLiteral("OUTRO TITULO")));
    EXPECT_TRUE(p2.contains(QStringLiteral("depois")));
}

// A stop request is honoured between pages: the PDF being written is discarded, an older file of
// that name stays as it was and no temporary file is left.
TEST_F(ReportPainter, AStopRequestLeavesTheOlderFileAndNoTemporaryFile) {
    Report r = base();
    for (int i = 1; i <= 130; ++i)
        r.bands.push_back(detail(QStringLiteral("linha%1").arg(i), QString::number(i)));
    const QString pdf = dir.file(QStringLiteral("anexo.pdf"));
    {
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an earlier annex");
    }
    cancellation::request();
    struct Reset {
        ~Reset() { cancellation::reset(); }
    } reset;
    EXPECT_THROW(writeReportPdf(r, pdf), cancellation::Cancelled);
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("an earlier annex"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("anexo.pdf")});
}

}  // namespace
