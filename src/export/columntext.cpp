#include "export/columntext.h"

#include <QLocale>

#include "common/regional.h"

namespace tcepb {
namespace {

thread_local QChar t_runSeparator;  // null: no run is writing on this thread

}  // namespace

QChar amountSeparator() {
    return t_runSeparator.isNull() ? regional::decimalSeparator() : t_runSeparator;
}

RunSeparator::RunSeparator(QChar separator) : m_previous(t_runSeparator) {
    t_runSeparator = separator;
}

RunSeparator::~RunSeparator() {
    t_runSeparator = m_previous;
}

QString regionalNumber(const Decimal& amount) {
    const QChar sep = amountSeparator();
    QString text = amount.toString(sep);
    if (amount.scale() > 0) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(sep)) text.chop(1);
    }
    if (text == QLatin1String("-0")) return QStringLiteral("0");
    return text;
}

QString columnText(const db::Field& field) {
    if (field.isNull()) return {};
    switch (field.type()) {
        case db::FieldType::Decimal:
            return regionalNumber(field.toDecimal());
        case db::FieldType::Double: {
            QString text = QString::number(field.toDouble(), 'g', QLocale::FloatingPointShortest);
            return text.replace(QLatin1Char('.'), amountSeparator());
        }
        case db::FieldType::Date:
            return regional::shortDate(field.toDate());
        case db::FieldType::Timestamp: {
            // The time is shown only when there is one, as the suite's grids do.
            const QDateTime dt = field.toDateTime();
            QString text = regional::shortDate(dt.date());
            if (dt.time() != QTime(0, 0))
                text += QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm:ss"));
            return text;
        }
        case db::FieldType::Time:
            return QTime::fromString(field.toString(), Qt::ISODateWithMs)
                .toString(QStringLiteral("HH:mm:ss"));
        case db::FieldType::Boolean:
            return field.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        default:
            return field.toString();
    }
}

}  // namespace tcepb
