#include "session/fieldvalue.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <charconv>
#include <cmath>
#include <limits>

#include "session/dataseterror.h"

namespace tcepb::fieldvalue {
namespace {

bool isDecimal(const QVariant& v) {
    return v.metaType() == QMetaType::fromType<Decimal>();
}
bool isString(const QVariant& v) {
    return v.metaType().id() == QMetaType::QString;
}

// The cell holds a QString (coerce made sure of it): no copy for the hot paths of sort and search.
const QString& str(const QVariant& v) {
    return *static_cast<const QString*>(v.constData());
}

bool isInteger(FieldType t) {
    return t == FieldType::Int8 || t == FieldType::Int16 || t == FieldType::Int32 || t == FieldType::Int64 ||
           t == FieldType::AutoInc;
}

bool inRange(FieldType t, qint64 v) {
    switch (t) {
        case FieldType::Int8:
            return v >= -128 && v <= 127;
        case FieldType::Int16:
            return v >= std::numeric_limits<qint16>::min() && v <= std::numeric_limits<qint16>::max();
        case FieldType::Int32:
        case FieldType::AutoInc:
            return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
        default:
            return true;
    }
}

std::optional<qint64> parseInteger(FieldType t, const QString& text) {
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok || !inRange(t, v)) return std::nullopt;
    return v;
}

// "8.", "0.", "2679.849999999999", "1e-5", "-3,5"; never the locale's idea of a number.
std::optional<double> parseDouble(const QString& input) {
    QString text = input.trimmed();
    if (!text.contains(QLatin1Char('.'))) text.replace(QLatin1Char(','), QLatin1Char('.'));
    if (text.startsWith(QLatin1Char('+'))) text.remove(0, 1);
    const QByteArray b = text.toLatin1();
    if (b.isEmpty()) return std::nullopt;
    double v = 0;
    const auto [end, ec] = std::from_chars(b.constData(), b.constData() + b.size(), v);
    if (ec != std::errc() || end != b.constData() + b.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

int digitsAt(QStringView s, qsizetype pos, qsizetype count) {
    if (pos + count > s.size()) return -1;
    int v = 0;
    for (qsizetype i = pos; i < pos + count; ++i) {
        if (!s[i].isDigit() || s[i].unicode() > '9') return -1;
        v = v * 10 + (s[i].unicode() - '0');
    }
    return v;
}

// "19791104" as the packets write it, or "1979-11-04". Returns the length read, 0 when none.
qsizetype parseDatePart(QStringView s, QDate* out) {
    int y, m, d;
    qsizetype len;
    if (s.size() >= 10 && s[4] == QLatin1Char('-') && s[7] == QLatin1Char('-')) {
        y = digitsAt(s, 0, 4), m = digitsAt(s, 5, 2), d = digitsAt(s, 8, 2), len = 10;
    } else {
        y = digitsAt(s, 0, 4), m = digitsAt(s, 4, 2), d = digitsAt(s, 6, 2), len = 8;
    }
    if (y < 1 || m < 0 || d < 0) return 0;
    *out = QDate(y, m, d);
    return out->isValid() ? len : 0;
}

// "12:00:00000" (milliseconds right after the seconds), "12:00:00", "12:00:00.5".
std::optional<QTime> parseTime(QStringView s) {
    const int h = digitsAt(s, 0, 2), m = digitsAt(s, 3, 2), sec = digitsAt(s, 6, 2);
    if (s.size() < 8 || h < 0 || m < 0 || sec < 0 || s[2] != QLatin1Char(':') || s[5] != QLatin1Char(':'))
        return std::nullopt;
    qsizetype pos = 8;
    if (pos < s.size() && (s[pos] == QLatin1Char('.') || s[pos] == QLatin1Char(':'))) ++pos;
    const qsizetype fraction = s.size() - pos;
    if (fraction > 3 || (fraction == 0 && pos != 8)) return std::nullopt;
    int ms = fraction > 0 ? digitsAt(s, pos, fraction) : 0;
    if (ms < 0) return std::nullopt;
    for (qsizetype i = fraction; i < 3; ++i) ms *= 10;
    const QTime t(h, m, sec, ms);
    if (!t.isValid()) return std::nullopt;
    return t;
}

std::optional<QDateTime> parseDateTime(QStringView s) {
    QDate date;
    const qsizetype len = parseDatePart(s, &date);
    if (len == 0) return std::nullopt;
    if (len == s.size()) return QDateTime(date, QTime(0, 0), Qt::UTC);
    if (s[len] != QLatin1Char('T') && s[len] != QLatin1Char(' ')) return std::nullopt;
    const auto time = parseTime(s.mid(len + 1));
    if (!time) return std::nullopt;
    return QDateTime(date, *time, Qt::UTC);
}

bool yearWritable(const QDate& d) {
    return d.isValid() && d.year() >= 1 && d.year() <= 9999;
}

[[noreturn]] void reject(const FieldDef& def, const QVariant& value) {
    const QString shown = isDecimal(value) ? value.value<Decimal>().toString() : value.toString();
    throw DataSetError(QStringLiteral("Valor inválido para o campo \"%1\": \"%2\"").arg(def.name, shown));
}

QVariant coerceNumber(const FieldDef& def, const QVariant& value) {
    const FieldType t = def.type;
    if (isInteger(t)) {
        std::optional<qint64> v;
        if (isString(value)) {
            v = parseInteger(t, str(value));
        } else if (isDecimal(value)) {
            const Decimal d = value.value<Decimal>();
            if (d.rescaled(0) == d) v = d.rescaled(0).units();
        } else if (value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float) {
            const double d = value.toDouble();
            if (std::isfinite(d) && std::trunc(d) == d && std::abs(d) < 9.2e18) v = static_cast<qint64>(d);
        } else {
            bool ok = false;
            const qint64 n = value.toLongLong(&ok);
            if (ok) v = n;
        }
        if (!v || !inRange(t, *v)) reject(def, value);
        return QVariant::fromValue<qint64>(*v);
    }
    if (t == FieldType::Float || t == FieldType::Money) {
        std::optional<double> v;
        if (isString(value)) {
            v = parseDouble(str(value));
        } else if (isDecimal(value)) {
            v = value.value<Decimal>().toDouble();
        } else {
            bool ok = false;
            const double d = value.toDouble(&ok);
            if (ok && std::isfinite(d)) v = d;
        }
        if (!v) reject(def, value);
        return *v;
    }
    // Fixed and FixedFmt.
    std::optional<Decimal> v;
    try {
        if (isDecimal(value)) {
            v = value.value<Decimal>();
        } else if (isString(value)) {
            v = Decimal::parse(str(value));
        } else if (value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float) {
            v = Decimal::fromDouble(value.toDouble());
        } else {
            bool ok = false;
            const qint64 n = value.toLongLong(&ok);
            if (ok) v = Decimal::fromInt(n);
        }
    } catch (const std::exception&) {
        v.reset();
    }
    if (!v) reject(def, value);
    return QVariant::fromValue(*v);
}

QVariant coerceTemporal(const FieldDef& def, const QVariant& value) {
    const int id = value.metaType().id();
    switch (def.type) {
        case FieldType::Date: {
            QDate d;
            if (id == QMetaType::QDate)
                d = value.toDate();
            else if (id == QMetaType::QDateTime)
                d = value.toDateTime().date();
            else if (isString(value) && parseDatePart(str(value), &d) != str(value).size())
                d = QDate();
            if (!yearWritable(d)) reject(def, value);
            return d;
        }
        case FieldType::Time: {
            std::optional<QTime> t;
            if (id == QMetaType::QTime)
                t = value.toTime();
            else if (id == QMetaType::QDateTime)
                t = value.toDateTime().time();
            else if (isString(value))
                t = parseTime(str(value));
            if (!t || !t->isValid()) reject(def, value);
            return *t;
        }
        default: {  // DateTime and SqlDateTime: keep the wall clock, whatever the given time spec.
            std::optional<QDateTime> dt;
            if (id == QMetaType::QDateTime) {
                const QDateTime given = value.toDateTime();
                dt = QDateTime(given.date(), given.time(), Qt::UTC);
            } else if (id == QMetaType::QDate) {
                dt = QDateTime(value.toDate(), QTime(0, 0), Qt::UTC);
            } else if (isString(value)) {
                dt = parseDateTime(str(value));
            }
            if (!dt || !yearWritable(dt->date()) || !dt->time().isValid()) reject(def, value);
            return *dt;
        }
    }
}

}  // namespace

QVariant coerce(const FieldDef& def, const QVariant& value) {
    if (!value.isValid()) return {};
    switch (def.type) {
        case FieldType::String:
        case FieldType::WideString:
        case FieldType::Memo: {
            QString text = isString(value)    ? str(value)
                           : isDecimal(value) ? value.value<Decimal>().toString()
                                              : value.toString();
            if (text.isNull()) text = QLatin1String("");  // an empty text is a value, not null
            // A string field holds at most its width, as the grids' string fields do.
            if (def.type == FieldType::String && def.size > 0 && text.size() > def.size)
                text.truncate(def.size);
            return text;
        }
        case FieldType::Boolean: {
            if (value.metaType().id() == QMetaType::Bool) return value.toBool();
            if (isString(value)) {
                const QString t = str(value).trimmed();
                if (t.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1"))
                    return true;
                if (t.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0 || t == QLatin1String("0"))
                    return false;
                reject(def, value);
            }
            bool ok = false;
            const qint64 n = value.toLongLong(&ok);
            if (!ok) reject(def, value);
            return n != 0;
        }
        case FieldType::Date:
        case FieldType::DateTime:
        case FieldType::SqlDateTime:
        case FieldType::Time:
            return coerceTemporal(def, value);
        default:
            return coerceNumber(def, value);
    }
}

int compare(FieldType type, const QVariant& a, const QVariant& b, bool caseInsensitive) {
    const bool na = !a.isValid(), nb = !b.isValid();
    if (na || nb) return nb - na;
    const auto sign = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (type) {
        case FieldType::String:
        case FieldType::WideString:
        case FieldType::Memo:
            return QString::compare(str(a), str(b),
                                    caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
        case FieldType::Float:
        case FieldType::Money:
            return sign(a.toDouble(), b.toDouble());
        case FieldType::Fixed:
        case FieldType::FixedFmt:
            return sign(a.value<Decimal>(), b.value<Decimal>());
        case FieldType::Date:
            return sign(a.toDate(), b.toDate());
        case FieldType::DateTime:
        case FieldType::SqlDateTime:
            return sign(a.toDateTime(), b.toDateTime());
        case FieldType::Time:
            return sign(a.toTime(), b.toTime());
        case FieldType::Boolean:
            return sign(a.toBool(), b.toBool());
        default:
            return sign(a.toLongLong(), b.toLongLong());
    }
}

QString toPacketText(const FieldDef& def, const QVariant& value) {
    switch (def.type) {
        case FieldType::String:
        case FieldType::WideString:
        case FieldType::Memo:
            return value.toString();
        case FieldType::Float:
        case FieldType::Money:
            return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        case FieldType::Fixed:
        case FieldType::FixedFmt: {
            // At least the field's decimals, as "646.00"; a value too large to widen stays as it is.
            Decimal d = value.value<Decimal>();
            try {
                if (d.scale() < def.decimals) d = d.rescaled(def.decimals);
            } catch (const std::exception&) {
            }
            return d.toString();
        }
        case FieldType::Date:
            return value.toDate().toString(QStringLiteral("yyyyMMdd"));
        case FieldType::DateTime:
        case FieldType::SqlDateTime: {
            const QDateTime dt = value.toDateTime();
            QString text = dt.date().toString(QStringLiteral("yyyyMMdd"));
            if (dt.time() != QTime(0, 0)) text += dt.time().toString(QStringLiteral("'T'hh:mm:sszzz"));
            return text;
        }
        case FieldType::Time:
            return value.toTime().toString(QStringLiteral("hh:mm:sszzz"));
        case FieldType::Boolean:
            return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        default:
            return QString::number(value.toLongLong());
    }
}

std::optional<QVariant> fromPacketText(FieldType type, const QString& text) {
    switch (type) {
        case FieldType::String:
        case FieldType::WideString:
        case FieldType::Memo:
            return text.isNull() ? QVariant(QLatin1String("")) : QVariant(text);
        case FieldType::Float:
        case FieldType::Money:
            if (const auto v = parseDouble(text)) return *v;
            return std::nullopt;
        case FieldType::Fixed:
        case FieldType::FixedFmt:
            if (const auto v = Decimal::parse(text)) return QVariant::fromValue(*v);
            return std::nullopt;
        case FieldType::Date: {
            QDate d;
            if (parseDatePart(text, &d) == text.size() && !text.isEmpty()) return d;
            return std::nullopt;
        }
        case FieldType::DateTime:
        case FieldType::SqlDateTime:
            if (const auto v = parseDateTime(text)) return *v;
            return std::nullopt;
        case FieldType::Time:
            if (const auto v = parseTime(text)) return *v;
            return std::nullopt;
        case FieldType::Boolean:
            if (text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0) return true;
            if (text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) return false;
            return std::nullopt;
        default:
            if (const auto v = parseInteger(type, text)) return QVariant::fromValue<qint64>(*v);
            return std::nullopt;
    }
}

QString toText(const FieldDef& def, const QVariant& value) {
    if (!value.isValid()) return QString();
    switch (def.type) {
        case FieldType::Date:
            return value.toDate().toString(Qt::ISODate);
        case FieldType::DateTime:
        case FieldType::SqlDateTime:
            return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        case FieldType::Time:
            return value.toTime().toString(QStringLiteral("hh:mm:ss"));
        case FieldType::Boolean:
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        default:
            return toPacketText(def, value);
    }
}

QString cellText(const FieldDef& def, const QVariant& value) {
    if (value.isValid() && def.type == FieldType::Date)
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return toText(def, value);
}

}  // namespace tcepb::fieldvalue
