#include "reports/report.h"

#include "common/funcoes_numero.h"

namespace tcepb::reports {
namespace {

QString kindName(BandKind k) {
    switch (k) {
        case BandKind::Title:
            return QStringLiteral("TITULO");
        case BandKind::GroupHeader:
            return QStringLiteral("GRUPO");
        case BandKind::Detail:
            return QStringLiteral("LINHA");
        case BandKind::GroupFooter:
            return QStringLiteral("RODAPE");
        case BandKind::Summary:
            return QStringLiteral("RESUMO");
        case BandKind::Text:
            return QStringLiteral("TEXTO");
    }
    return {};
}

}  // namespace

QString Report::dump() const {
    QString out;
    out += QStringLiteral("CLIENTE: ") + clientName + QLatin1Char('\n');
    out += exerciseLine + QLatin1Char('\n');
    out += QStringLiteral("TITULO: ") + title + QLatin1Char('\n');
    out += QStringLiteral("REFERENCIA: ") + reference + QLatin1Char('\n');
    out += entityLine + QLatin1Char('\n');
    QStringList captions;
    for (const Column& c : columns) captions << c.caption;
    out += QStringLiteral("COLUNAS: ") + captions.join(QStringLiteral(" | ")) + QLatin1Char('\n');
    if (bands.empty()) out += QStringLiteral("SEM DADOS: ") + noDataText + QLatin1Char('\n');
    for (const Band& b : bands) {
        if (b.newPage) out += QStringLiteral("--- NOVA PAGINA ---\n");
        if (!b.pageTitle.isEmpty()) out += QStringLiteral("TITULO: ") + b.pageTitle + QLatin1Char('\n');
        for (const Row& r : b.rows) {
            QStringList cells;
            for (const Cell& c : r)
                cells << QString(c.text).replace(QLatin1Char('\r'), QStringLiteral("\\r"));
            out += kindName(b.kind) + QString::number(b.level) + QStringLiteral(": ") +
                   cells.join(QStringLiteral(" | ")) + QLatin1Char('\n');
        }
    }
    return out;
}

QString noDataMessage() {
    return QStringLiteral("Nenhum registro encontrado para os parâmetros informados.");
}

QString money(const Decimal& value) {
    return DecimalMilhar(2, value);
}

QString zeros4(const QString& number) {
    const QString t = number.trimmed();
    return t.size() >= 4 ? t : QString(4 - t.size(), QLatin1Char('0')) + t;
}

QString dayMonthYear(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QVariant Record::value(const QString& name) const {
    const qsizetype i = names.indexOf(name.toUpper());
    return i < 0 ? QVariant() : values[static_cast<std::size_t>(i)];
}

QString Record::text(const QString& name) const {
    const QVariant v = value(name);
    if (!v.isValid()) return {};
    if (v.canConvert<Decimal>() && v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().toString();
    QString t = v.toString();
    while (t.endsWith(QLatin1Char(' '))) t.chop(1);
    return t;
}

Decimal Record::amount(const QString& name) const {
    const QVariant v = value(name);
    if (!v.isValid()) return {};
    if (v.metaType() == QMetaType::fromType<Decimal>()) return v.value<Decimal>();
    if (v.metaType() == QMetaType::fromType<qlonglong>() || v.metaType() == QMetaType::fromType<int>())
        return Decimal::fromInt(v.toLongLong());
    return Decimal::parse(v.toString()).value_or(Decimal());
}

QDate Record::date(const QString& name) const {
    const QVariant v = value(name);
    if (v.metaType() == QMetaType::fromType<QDateTime>()) return v.toDateTime().date();
    return v.toDate();
}

std::vector<Decimal> sums(const std::vector<Record>& rows, std::size_t begin, std::size_t end,
                          const QStringList& columns) {
    std::vector<Decimal> s(static_cast<std::size_t>(columns.size()), Decimal(0, 2));
    for (std::size_t i = begin; i < end; ++i)
        for (qsizetype c = 0; c < columns.size(); ++c)
            s[static_cast<std::size_t>(c)] += rows[i].amount(columns[c]);
    return s;
}

namespace {

void appendLevel(const std::vector<Record>& rows, std::size_t begin, std::size_t end,
                 const QStringList& summed, const std::vector<GroupLevel>& levels, std::size_t level,
                 const std::function<Band(const Record&)>& detail, std::vector<Band>& out) {
    if (level == levels.size()) {
        for (std::size_t i = begin; i < end; ++i) out.push_back(detail(rows[i]));
        return;
    }
    const GroupLevel& g = levels[level];
    std::size_t start = begin;
    while (start < end) {
        const QString key = g.key(rows[start]);
        std::size_t stop = start + 1;
        while (stop < end && g.key(rows[stop]) == key) ++stop;
        const std::vector<Decimal> s = sums(rows, start, stop, summed);
        if (g.header) {
            Band h = g.header(rows[start], s);
            if (!h.rows.empty()) {
                h.kind = BandKind::GroupHeader;
                h.level = static_cast<int>(level);
                h.keepWithNext = true;
                out.push_back(std::move(h));
            }
        }
        appendLevel(rows, start, stop, summed, levels, level + 1, detail, out);
        if (g.footer) {
            Band f = g.footer(rows[start], s);
            if (!f.rows.empty()) {
                f.kind = BandKind::GroupFooter;
                f.level = static_cast<int>(level);
                out.push_back(std::move(f));
            }
        }
        start = stop;
    }
}

}  // namespace

void appendGroups(const std::vector<Record>& rows, const QStringList& summed,
                  const std::vector<GroupLevel>& levels, const std::function<Band(const Record&)>& detail,
                  std::vector<Band>& out) {
    appendLevel(rows, 0, rows.size(), summed, levels, 0, detail, out);
}

}  // namespace tcepb::reports
