#include "reports/render/report_painter.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "common/atomicfile.h"
#include "common/cancellation.h"
#include "reports/render/reportfont.h"

namespace tcepb::reports {
namespace {

struct Fonts {
    QFont client = reportFont(11, true);
    QFont heading = reportFont(9);
    QFont title = reportFont(10, true);
    QFont body = reportFont(7.5);
    QFont bodyBold = reportFont(7.5, true);
};

// The text cut into lines that fit `width`: CR (or CR LF, LF) breaks a line, words wrap, a word
// too long for a line breaks anywhere. An empty text is one empty line.
std::vector<QString> wrap(const QString& text, const QFont& font, qreal width, QPaintDevice* device) {
    std::vector<QString> lines;
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = t.split(QLatin1Char('\n'));
    for (const QString& p : paragraphs) {
        QTextLayout layout(p, font, device);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        bool any = false;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max<qreal>(width, 1));
            QString part = p.mid(line.textStart(), line.textLength());
            while (part.endsWith(QLatin1Char(' '))) part.chop(1);
            lines.push_back(part);
            any = true;
        }
        layout.endLayout();
        if (!any) lines.emplace_back();
    }
    if (lines.empty()) lines.emplace_back();
    return lines;
}

Qt::Alignment qtAlign(Align a) {
    switch (a) {
        case Align::Right:
            return Qt::AlignRight | Qt::AlignTop;
        case Align::Center:
            return Qt::AlignHCenter | Qt::AlignTop;
        case Align::Left:
            break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

// A placed cell: its rectangle across the columns and its lines.
struct PlacedCell {
    qreal x = 0, width = 0;
    Align align = Align::Left;
    std::vector<QString> lines;
};

// The smallest piece that goes on a page: one row of a band (or one line of a wrapped text).
struct Unit {
    std::vector<PlacedCell> cells;
    int lineCount = 1;
    bool bold = false;
    bool newPage = false;
    bool keepWithNext = false;
    bool ruleAbove = false;
    QString title;  // the page title in effect
};

class Layout {
  public:
    Layout(const Report& r, QPagedPaintDevice& device) : m_r(r), m_device(device) {
        m_page = QRectF(0, 0, device.width(), device.height());
        m_line = QFontMetricsF(m_fonts.body, &device).lineSpacing();
        const qreal gap = m_line * 0.4;  // blank between columns
        double total = 0;
        for (const Column& c : r.columns) total += c.width;
        qreal x = 0;
        for (const Column& c : r.columns) {
            const qreal w = total > 0 ? m_page.width() * c.width / total : 0;
            m_colX.push_back(x);
            m_colW.push_back(w);
            x += w;
        }
        m_gap = gap;
    }

    // The cells of a row placed over the columns; the last cell takes what is left of the row.
    std::vector<PlacedCell> place(const Row& row, const QFont& font) const {
        std::vector<PlacedCell> out;
        std::size_t col = 0;
        const std::size_t n = m_colX.size();
        for (std::size_t i = 0; i < row.size() && col < std::max<std::size_t>(n, 1); ++i) {
            const Cell& c = row[i];
            const std::size_t span = std::max(1, c.span);
            const std::size_t last = (i + 1 == row.size()) ? std::max(n, col + 1) : std::min(n, col + span);
            PlacedCell p;
            p.x = n ? m_colX[col] : 0;
            p.width =
                n ? (m_colX[std::min(last, n) - 1] + m_colW[std::min(last, n) - 1] - p.x) : m_page.width();
            if (i + 1 == row.size() && col + span < n && c.align == Align::Right) {
                // A right-aligned last cell stays in its own columns.
                p.width = m_colX[col + span - 1] + m_colW[col + span - 1] - p.x;
            }
            p.align = c.align;
            p.lines = wrap(c.text, font, p.width - m_gap, &m_device);
            out.push_back(std::move(p));
            col += span;
        }
        return out;
    }

    std::vector<Unit> units() const {
        std::vector<Unit> out;
        QString title = m_r.title;
        for (const Band& b : m_r.bands) {
            if (!b.pageTitle.isEmpty()) title = b.pageTitle;
            const QFont& font = b.bold ? m_fonts.bodyBold : m_fonts.body;
            bool first = true;
            for (const Row& row : b.rows) {
                std::vector<PlacedCell> cells = place(row, font);
                const bool single = cells.size() == 1;
                if (b.wrap && single) {
                    // A text band: each line is a unit of its own, so a long text runs on.
                    for (const QString& l : cells[0].lines) {
                        Unit u;
                        PlacedCell c = cells[0];
                        c.lines = {l};
                        u.cells.push_back(c);
                        u.bold = b.bold;
                        u.newPage = first && b.newPage;
                        u.keepWithNext = b.keepWithNext;
                        u.title = title;
                        out.push_back(std::move(u));
                        first = false;
                    }
                    continue;
                }
                Unit u;
                for (const PlacedCell& c : cells)
                    u.lineCount = std::max<int>(u.lineCount, static_cast<int>(c.lines.size()));
                u.cells = std::move(cells);
                u.bold = b.bold;
                u.newPage = first && b.newPage;
                // The rows of one band stay together: only its last row may end a page, and not
                // even that one when the band is kept with the next.
                u.keepWithNext = b.keepWithNext || &row != &b.rows.back();
                u.ruleAbove = first && (b.kind == BandKind::Summary || b.kind == BandKind::GroupFooter);
                u.title = title;
                out.push_back(std::move(u));
                first = false;
            }
        }
        return out;
    }

    qreal height(const Unit& u) const { return u.lineCount * m_line + (u.ruleAbove ? m_line * 0.3 : 0); }

    const Fonts& fonts() const { return m_fonts; }
    qreal line() const { return m_line; }
    const QRectF& page() const { return m_page; }
    qreal gap() const { return m_gap; }

  private:
    const Report& m_r;
    QPagedPaintDevice& m_device;
    Fonts m_fonts;
    QRectF m_page;
    qreal m_line = 0;
    qreal m_gap = 0;
    std::vector<qreal> m_colX, m_colW;
};

bool hasCaptions(const Report& r) {
    return std::any_of(r.columns.begin(), r.columns.end(),
                       [](const Column& c) { return !c.caption.isEmpty(); });
}

}  // namespace

void setUpPage(const Report& report, QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(
        QPageSize(report.paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4),
        report.orientation == Orientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
        QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
}

int paintReport(const Report& report, QPagedPaintDevice& device, const std::function<void()>& beforePage) {
    const Layout layout(report, device);
    const Fonts& f = layout.fonts();
    const qreal line = layout.line();
    const QRectF page = layout.page();
    const QFontMetricsF clientM(f.client, &device), headM(f.heading, &device), titleM(f.title, &device);

    // The heading's height: the longest title of the report decides it, so every page has the
    // same body height.
    const std::vector<Unit> units = report.empty() ? std::vector<Unit>() : layout.units();
    int titleLines = static_cast<int>(wrap(report.title, f.title, page.width(), &device).size());
    for (const Unit& u : units)
        titleLines =
            std::max(titleLines, static_cast<int>(wrap(u.title, f.title, page.width(), &device).size()));
    const bool captions = hasCaptions(report) && !report.empty();
    const Row captionRow = [&] {
        Row row;
        for (const Column& c : report.columns) row.push_back({c.caption, 1, c.align});
        return row;
    }();
    const std::vector<PlacedCell> captionCells =
        captions ? layout.place(captionRow, f.bodyBold) : std::vector<PlacedCell>();
    int captionLines = 0;
    for (const PlacedCell& c : captionCells)
        captionLines = std::max(captionLines, static_cast<int>(c.lines.size()));
    const qreal headingHeight = clientM.lineSpacing() + headM.lineSpacing() +
                                titleLines * titleM.lineSpacing() + headM.lineSpacing() + line * 0.6 +
                                (captions ? captionLines * line + line * 0.5 : 0);
    const qreal footerHeight = 2 * line;
    const qreal body = page.height() - headingHeight - footerHeight;

    // Pages: each a list of units.
    std::vector<std::vector<const Unit*>> pages(1);
    qreal used = 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const Unit& u = units[i];
        if (u.newPage && !pages.back().empty()) {
            pages.emplace_back();
            used = 0;
        }
        qreal need = layout.height(u);
        for (std::size_t j = i; units[j].keepWithNext && j + 1 < units.size() && !units[j + 1].newPage; ++j)
            need += layout.height(units[j + 1]);
        need = std::min(need, body);
        if (used > 0 && used + need > body) {
            pages.emplace_back();
            used = 0;
        }
        pages.back().push_back(&u);
        used += layout.height(u);
    }

    if (beforePage) beforePage();
    QPainter painter;
    if (!painter.begin(&device)) throw std::runtime_error("Não foi possível desenhar o relatório.");
    const int pageCount = static_cast<int>(pages.size());
    for (int p = 0; p < pageCount; ++p) {
        if (p > 0) {
            if (beforePage) beforePage();
            device.newPage();
        }
        const auto& content = pages[static_cast<std::size_t>(p)];
        const QString title = content.empty() ? report.title : content.front()->title;
        qreal y = 0;
        painter.setPen(Qt::black);
        painter.setFont(f.client);
        painter.drawText(QRectF(0, y, page.width(), clientM.lineSpacing()),
                         Qt::AlignHCenter | Qt::AlignVCenter, report.clientName);
        y += clientM.lineSpacing();
        painter.setFont(f.heading);
        painter.drawText(QRectF(0, y, page.width(), headM.lineSpacing()), Qt::AlignHCenter | Qt::AlignVCenter,
                         report.exerciseLine);
        y += headM.lineSpacing();
        painter.setFont(f.title);
        for (const QString& l : wrap(title, f.title, page.width(), &device)) {
            painter.drawText(QRectF(0, y, page.width(), titleM.lineSpacing()),
                             Qt::AlignHCenter | Qt::AlignVCenter, l);
            y += titleM.lineSpacing();
        }
        y = clientM.lineSpacing() + headM.lineSpacing() + titleLines * titleM.lineSpacing();
        painter.setFont(f.heading);
        painter.drawText(QRectF(0, y, page.width(), headM.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter,
                         report.reference);
        painter.drawText(QRectF(0, y, page.width(), headM.lineSpacing()), Qt::AlignRight | Qt::AlignVCenter,
                         report.entityLine);
        y += headM.lineSpacing() + line * 0.3;
        painter.drawLine(QPointF(0, y), QPointF(page.width(), y));
        y += line * 0.3;
        if (captions) {
            painter.setFont(f.bodyBold);
            for (const PlacedCell& c : captionCells)
                for (std::size_t k = 0; k < c.lines.size(); ++k)
                    painter.drawText(
                        QRectF(c.x, y + static_cast<qreal>(k) * line, c.width - layout.gap(), line),
                        qtAlign(c.align), c.lines[k]);
            y += captionLines * line + line * 0.25;
            painter.drawLine(QPointF(0, y), QPointF(page.width(), y));
            y += line * 0.25;
        }
        y = headingHeight;

        if (report.empty()) {
            painter.setFont(f.heading);
            painter.drawText(QRectF(0, y, page.width(), body / 2), Qt::AlignCenter, report.noDataText);
        }
        for (const Unit* u : content) {
            if (u->ruleAbove) {
                y += line * 0.15;
                painter.drawLine(QPointF(0, y), QPointF(page.width(), y));
                y += line * 0.15;
            }
            painter.setFont(u->bold ? f.bodyBold : f.body);
            for (const PlacedCell& c : u->cells)
                for (std::size_t k = 0; k < c.lines.size(); ++k)
                    painter.drawText(
                        QRectF(c.x, y + static_cast<qreal>(k) * line, c.width - layout.gap(), line),
                        qtAlign(c.align), c.lines[k]);
            y += u->lineCount * line;
        }

        painter.setFont(f.heading);
        const qreal footY = page.height() - headM.lineSpacing();
        painter.drawLine(QPointF(0, footY - line * 0.3), QPointF(page.width(), footY - line * 0.3));
        painter.drawText(QRectF(0, footY, page.width(), headM.lineSpacing()),
                         Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("Página %1 de %2").arg(p + 1).arg(pageCount));
    }
    painter.end();
    return pageCount;
}

int writePdf(const QString& path, const QString& title, const std::function<int(QPdfWriter&)>& paint) {
    AtomicFile file(path);
    AtomicFileDevice device(file);
    int pages = 0;
    {
        // The writer finishes the document when the painting ends; it is gone before the file is
        // checked and named.
        QPdfWriter writer(&device);
        writer.setResolution(300);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("SAGRES"));
        pages = paint(writer);
    }
    device.check();
    file.commit();
    return pages;
}

int writeReportPdf(const Report& report, const QString& path) {
    return writePdf(path, report.title, [&report](QPdfWriter& writer) {
        setUpPage(report, writer);
        return paintReport(report, writer, [] { cancellation::throwIfRequested(); });
    });
}

}  // namespace tcepb::reports
