#pragma once
// The model of a printed report: a heading repeated on every page, column headers, and a list of
// bands (group headers and footers, detail rows, summary, free text). Built by the annex modules
// and tested without painting; the painter in reports/render/ lays it out on pages.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "common/decimal.h"

namespace tcepb::reports {

enum class Align { Left, Right, Center };
enum class Paper { A4, Letter };
enum class Orientation { Landscape, Portrait };

struct Column {
    QString caption;
    double width = 1;  // share of the page width
    Align align = Align::Left;
};

// One cell of a row: it covers `span` columns from where the previous cell ended.
struct Cell {
    QString text;
    int span = 1;
    Align align = Align::Left;
};
using Row = std::vector<Cell>;

enum class BandKind { Title, GroupHeader, Detail, GroupFooter, Summary, Text };

struct Band {
    BandKind kind = BandKind::Detail;
    std::vector<Row> rows;  // one or more lines
    int level = 0;          // group depth (0 outermost)
    bool bold = false;
    bool newPage = false;       // begins a new page (unless the page is still empty)
    bool keepWithNext = false;  // never the last band of a page
    bool wrap = false;          // long cell texts break into lines (CR is a line break)
    QString pageTitle;          // from this band on, the title of the pages (empty: unchanged)
};

struct Report {
    QString clientName;    // CLNT1
    QString exerciseLine;  // "PRESTAÇÃO DE CONTAS DO EXERCÍCIO DE " + MEXER
    QString title;
    QString reference;
    QString entityLine;
    Paper paper = Paper::A4;
    Orientation orientation = Orientation::Landscape;
    std::vector<Column> columns;  // no captions: no column header row
    std::vector<Band> bands;
    QString noDataText;  // printed on the single page of a report without bands

    bool empty() const { return bands.empty(); }
    // The report as plain text, one line per row, cells separated by " | ": what the golden
    // files of the annexes hold.
    QString dump() const;
};

// The text a report prints when its query found nothing.
QString noDataMessage();

// Amounts as "#,0.00;-#,0.00" with the regional separators.
QString money(const Decimal& value);
// An amount as a cell of a column of amounts (aligned right).
inline Cell dinheiro(const Decimal& d) {
    return {money(d), 1, Align::Right};
}
// "0000": a number with leading zeros up to four digits.
QString zeros4(const QString& number);
// "dd/mm/yyyy".
QString dayMonthYear(const QDate& date);

// Rows of a query: column name (upper case) -> value (Decimal for NUMERIC columns).
struct Record {
    QStringList names;
    std::vector<QVariant> values;
    QVariant value(const QString& name) const;
    QString text(const QString& name) const;    // trailing blanks removed; "" for null
    Decimal amount(const QString& name) const;  // 0 for null
    QDate date(const QString& name) const;
};

// Sums of the named amount columns over rows [begin, end).
std::vector<Decimal> sums(const std::vector<Record>& rows, std::size_t begin, std::size_t end,
                          const QStringList& columns);

// One level of grouping: a group runs while `key` stays the same from one row to the next. The
// header and footer get the group's first row and its sums (an empty band is left out).
struct GroupLevel {
    std::function<QString(const Record&)> key;
    std::function<Band(const Record&, const std::vector<Decimal>&)> header;
    std::function<Band(const Record&, const std::vector<Decimal>&)> footer;
};

// Appends to `out` the groups, each with its header, its rows (or inner groups) and its footer.
void appendGroups(const std::vector<Record>& rows, const QStringList& summed,
                  const std::vector<GroupLevel>& levels, const std::function<Band(const Record&)>& detail,
                  std::vector<Band>& out);

}  // namespace tcepb::reports
