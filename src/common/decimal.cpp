#include "common/decimal.h"

#include <QLocale>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace tcepb {
namespace {

__extension__ typedef __int128 Wide;

constexpr Wide pow10(int n) {
    Wide r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}

std::int64_t narrow(Wide v) {
    if (v > std::numeric_limits<std::int64_t>::max() || v < std::numeric_limits<std::int64_t>::min())
        throw std::overflow_error("Decimal: valor fora da faixa");
    return static_cast<std::int64_t>(v);
}

// Divides by 10^n rounding halves away from zero.
Wide divRound(Wide v, int n) {
    if (n <= 0) return v * pow10(-n);
    const Wide d = pow10(n);
    Wide q = v / d;
    Wide r = v % d;
    if (r < 0) r = -r;
    if (r * 2 >= d) q += (v < 0 ? -1 : 1);
    return q;
}

}  // namespace

std::optional<Decimal> Decimal::parse(const QString& input) {
    const QString text = input.trimmed();
    if (text.isEmpty()) return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    Wide units = 0;
    int scale = 0;
    int digits = 0;
    bool afterPoint = false;
    int exponent = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit()) {
            if (units > pow10(30)) return std::nullopt;
            units = units * 10 + (c.unicode() - '0');
            ++digits;
            if (afterPoint) ++scale;
        } else if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && !afterPoint) {
            afterPoint = true;
        } else if ((c == QLatin1Char('e') || c == QLatin1Char('E')) && digits > 0) {
            bool ok = false;
            exponent = text.mid(i + 1).toInt(&ok);
            if (!ok || exponent > 30 || exponent < -30) return std::nullopt;
            break;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) return std::nullopt;
    scale -= exponent;
    if (scale < 0) {
        units *= pow10(-scale);
        scale = 0;
    }
    while (scale > kMaxScale) {
        units = divRound(units, 1);
        --scale;
    }
    if (negative) units = -units;
    try {
        return Decimal(narrow(units), scale);
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

Decimal Decimal::fromDouble(double v) {
    if (!std::isfinite(v)) throw std::overflow_error("Decimal: valor não numérico");
    const auto parsed = parse(QString::number(v, 'g', QLocale::FloatingPointShortest));
    if (!parsed) throw std::overflow_error("Decimal: valor fora da faixa");
    return *parsed;
}

Decimal Decimal::rescaled(int scale) const {
    if (scale < 0 || scale > kMaxScale) throw std::invalid_argument("Decimal: escala inválida");
    return Decimal(narrow(divRound(static_cast<Wide>(m_units), m_scale - scale)), scale);
}

Decimal Decimal::operator+(const Decimal& o) const {
    const int s = std::max(m_scale, o.m_scale);
    return Decimal(narrow(static_cast<Wide>(m_units) * pow10(s - m_scale) +
                          static_cast<Wide>(o.m_units) * pow10(s - o.m_scale)),
                   s);
}

Decimal Decimal::operator-(const Decimal& o) const {
    return *this + (-o);
}

Decimal Decimal::operator*(const Decimal& o) const {
    Wide v = static_cast<Wide>(m_units) * o.m_units;
    int s = m_scale + o.m_scale;
    if (s > kMaxScale) {
        v = divRound(v, s - kMaxScale);
        s = kMaxScale;
    }
    return Decimal(narrow(v), s);
}

std::strong_ordering Decimal::operator<=>(const Decimal& o) const {
    const int s = std::max(m_scale, o.m_scale);
    const Wide a = static_cast<Wide>(m_units) * pow10(s - m_scale);
    const Wide b = static_cast<Wide>(o.m_units) * pow10(s - o.m_scale);
    return a < b ? std::strong_ordering::less
                 : (a > b ? std::strong_ordering::greater : std::strong_ordering::equal);
}

QString Decimal::toString(QChar separator) const {
    const bool negative = m_units < 0;
    const auto magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(m_units) : static_cast<unsigned long long>(m_units);
    QString digits = QString::number(magnitude);
    if (m_scale > 0) {
        if (digits.size() <= m_scale)
            digits = QString(m_scale - digits.size() + 1, QLatin1Char('0')) + digits;
        digits.insert(digits.size() - m_scale, separator);
    }
    return negative ? QLatin1Char('-') + digits : digits;
}

double Decimal::toDouble() const {
    return static_cast<double>(m_units) / std::pow(10.0, m_scale);
}

}  // namespace tcepb
