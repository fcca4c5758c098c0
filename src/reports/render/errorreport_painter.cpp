/*
 * Paints an error report. Each page has a header with the title, the exercise, the client name,
 * the address and the taxpayer, then the body, then "Página n de m". Each report block becomes
 * body lines for its four captioned fields, wrapped to the text column. The blocks are then spread
 * over pages so that a block fitting on one page is not split. All pages are laid out before
 * drawing, so every footer can name the page count. writeErrorReportPdf sets A4 portrait with 15
 * mm margins and paints through the shared writePdf.
 */
#include "reports/render/errorreport_painter.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <stdexcept>
#include <vector>

#include "reports/render/report_painter.h"
#include "reports/render/reportfont.h"

namespace tcepb::reports {
namespace {

// One line of the report body: a caption (on a block's first line of a field) and its text.
struct BodyLine {
    QString caption;
    QString text;
    bool blockStart = false;  // a rule is drawn above the first line of each block
};

struct ErrorReportFonts {
    QFont title = reportFont(12, true);
    QFont header = reportFont(9);
    QFont caption = reportFont(9, true);
    QFont text = reportFont(9);
};

// The text cut into lines that fit `width`, breaking at word boundaries (anywhere in a word too
// long for a line). An empty text is one empty line.
std::vector<QString> wrapWords(const QString& text, const QFont& font, qreal width, QPaintDevice* device) {
    std::vector<QString> lines;
    // Line breaks become spaces, so the layout breaks lines only at the column width, never at
    // breaks in the text.
    const QString oneLine = QString(text)
                                .replace(QLatin1Char('\r'), QLatin1Char(' '))
                                .replace(QLatin1Char('\n'), QLatin1Char(' '));
    QTextLayout layout(oneLine, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // Each created line takes as much of the remaining text as fits the width; trimming drops
        // the spaces at the break points.
        lines.push_back(oneLine.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    // Every field yields at least one line, so its caption is always drawn, even for empty text.
    if (lines.empty()) lines.emplace_back();
    return lines;
}

}  // namespace

int paintErrorReport(const ErrorReport& report, QPagedPaintDevice& device) {
    const ErrorReportFonts fonts;
    QPainter painter;
    // A device that cannot be painted raises an error before any layout is done.
    if (!painter.begin(&device)) throw std::runtime_error("Não foi possível desenhar o relatório.");

    const QRectF page(QPointF(0, 0), QSizeF(device.width(), device.height()));
    const QFontMetricsF textMetrics(fonts.text, &device);
    const QFontMetricsF titleMetrics(fonts.title, &device);
    const qreal line = textMetrics.lineSpacing();
    // The caption column is as wide as the kSolucaoCaption text plus one line of gap. The text
    // column takes the rest of the page.
    const qreal captionWidth =
        QFontMetricsF(fonts.caption, &device).horizontalAdvance(kSolucaoCaption) + line;
    const qreal textWidth = page.width() - captionWidth;
    // The header reserves the title row and four text lines: the three header rows and one line
    // around the rule.
    const qreal headerHeight = titleMetrics.lineSpacing() + 4 * line;
    // The footer reserves two lines; the page number sits on the last one.
    const qreal footerHeight = 2 * line;
    const qreal bodyHeight = page.height() - headerHeight - footerHeight;

    // Body lines, block by block, then cut into pages.
    std::vector<std::vector<BodyLine>> blocks;
    for (const ErrorReportBlock& b : report.blocks) {
        std::vector<BodyLine> lines;
        const std::pair<QString, QString> fields[] = {
            {kTipoCaption, b.tipo}, {kIdCaption, b.id}, {kErroCaption, b.erro}, {kSolucaoCaption, b.solucao}};
        for (const auto& [caption, text] : fields) {
            bool first = true;
            for (const QString& part : wrapWords(text.trimmed(), fonts.text, textWidth, &device)) {
                // lines collects all four fields, so only the block's very first line is marked
                // blockStart.
                lines.push_back({first ? caption : QString(), part, lines.empty()});
                first = false;
            }
        }
        blocks.push_back(std::move(lines));
    }
    // A block that fits on a page is never split; a longer one runs on over the pages.
    const auto height = [line](const BodyLine& l) { return l.blockStart ? line * 1.5 : line; };
    // Pagination starts with one page, so a report with no blocks still paints one page with its
    // header and "Página 1 de 1".
    std::vector<std::vector<BodyLine>> pages(1);
    qreal used = 0;
    for (auto& block : blocks) {
        qreal blockHeight = 0;
        for (const BodyLine& l : block) blockHeight += height(l);
        // A block moves to a new page only when it does not fit the space left but fits a whole
        // page. With a body of 50, 40 used and a block of 15, it starts a new page; a block of 60
        // starts here and runs on.
        if (used > 0 && blockHeight > bodyHeight - used && blockHeight <= bodyHeight) {
            pages.emplace_back();
            used = 0;
        }
        for (BodyLine& l : block) {
            // A new page starts only when the current one has content, so each page takes at least
            // one line, even a line taller than the body.
            if (used > 0 && used + height(l) > bodyHeight) {
                pages.emplace_back();
                used = 0;
            }
            used += height(l);
            pages.back().push_back(std::move(l));
        }
    }

    const int pageCount = static_cast<int>(pages.size());
    for (int p = 0; p < pageCount; ++p) {
        if (p > 0) device.newPage();
        qreal y = 0;
        painter.setFont(fonts.title);
        painter.drawText(QRectF(0, y, page.width(), titleMetrics.lineSpacing()),
                         Qt::AlignLeft | Qt::AlignVCenter, report.title);
        painter.setFont(fonts.header);
        painter.drawText(QRectF(0, y, page.width(), titleMetrics.lineSpacing()),
                         Qt::AlignRight | Qt::AlignVCenter, report.exercise);
        y += titleMetrics.lineSpacing();
        for (const QString& h : {report.clientName, report.address, report.taxpayer}) {
            painter.drawText(QRectF(0, y, page.width(), line), Qt::AlignLeft | Qt::AlignVCenter, h);
            y += line;
        }
        y += line / 2;
        painter.drawLine(QPointF(0, y), QPointF(page.width(), y));
        // The body always starts at headerHeight, the same height the pagination reserved.
        y = headerHeight;

        for (const BodyLine& l : pages[static_cast<std::size_t>(p)]) {
            if (l.blockStart) {
                // The rule is drawn a quarter line down, inside the half line its block start
                // reserved.
                painter.drawLine(QPointF(0, y + line / 4), QPointF(page.width(), y + line / 4));
                y += line / 2;
            }
            painter.setFont(fonts.caption);
            painter.drawText(QRectF(0, y, captionWidth, line), Qt::AlignLeft | Qt::AlignVCenter, l.caption);
            painter.setFont(fonts.text);
            painter.drawText(QRectF(captionWidth, y, textWidth, line), Qt::AlignLeft | Qt::AlignVCenter,
                             l.text);
            y += line;
        }

        painter.setFont(fonts.header);
        painter.drawText(QRectF(0, page.height() - line, page.width(), line),
                         Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("Página %1 de %2").arg(p + 1).arg(pageCount));
    }
    painter.end();
    return pageCount;
}

int writeErrorReportPdf(const ErrorReport& report, const QString& path) {
    // The answer is the page count from paintErrorReport, passed back through writePdf.
    return writePdf(path, report.title, [&report](QPdfWriter& writer) {
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        return paintErrorReport(report, writer);
    });
}

}  // namespace tcepb::reports
