#include "common/funcoes_numero.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "common/regional.h"

namespace tcepb {
namespace {

constexpr int kMaxDecimals = 18;
constexpr int kSignificantDigits = 18;

// An exact decimal as digits: value = (negative ? -1 : 1) * digits * 10^-scale. Working on the
// digit string keeps any magnitude exact (a double of 1e25 included) with no overflow.
struct Digits {
    bool negative = false;
    std::string digits;  // no leading zeros; empty for zero
    int scale = 0;
};

void stripLeadingZeros(std::string& d) {
    const auto first = d.find_first_not_of('0');
    d.erase(0, first == std::string::npos ? d.size() : first);
}

Digits fromDecimal(const Decimal& number) {
    Digits r;
    r.negative = number.isNegative();
    const std::int64_t u = number.units();
    const auto magnitude =
        u < 0 ? 0ULL - static_cast<unsigned long long>(u) : static_cast<unsigned long long>(u);
    r.digits = std::to_string(magnitude);
    r.scale = number.scale();
    if (r.scale < 0) {
        r.digits.append(static_cast<std::size_t>(-r.scale), '0');
        r.scale = 0;
    }
    stripLeadingZeros(r.digits);
    return r;
}

// From the shortest text that reads back as the same double, "1.005e+00" for 1.005.
Digits fromDouble(double number) {
    const QByteArray text = QString::number(number, 'e', QLocale::FloatingPointShortest).toLatin1();
    Digits r;
    int fraction = 0;
    bool afterPoint = false;
    qsizetype i = 0;
    if (i < text.size() && text.at(i) == '-') {
        r.negative = true;
        ++i;
    }
    for (; i < text.size() && text.at(i) != 'e'; ++i) {
        if (text.at(i) == '.') {
            afterPoint = true;
        } else {
            r.digits.push_back(text.at(i));
            if (afterPoint) ++fraction;
        }
    }
    const int exponent = i < text.size() ? text.mid(i + 1).toInt() : 0;
    r.scale = fraction - exponent;
    if (r.scale < 0) {
        r.digits.append(static_cast<std::size_t>(-r.scale), '0');
        r.scale = 0;
    }
    stripLeadingZeros(r.digits);
    return r;
}

// Adds one to a string of decimal digits.
void increment(std::string& d) {
    for (auto it = d.rbegin(); it != d.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    d.insert(d.begin(), '1');
}

// Rounds to `decimals` decimals (kept at most 18 significant digits), halves away from zero, in
// one step so that no digit is rounded twice. The result has scale == decimals.
Digits rounded(Digits v, int decimals) {
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    if (v.digits.empty()) return {false, {}, decimals};
    // Power of ten of the leading digit; the 18th significant digit is 17 places below it.
    const int leading = static_cast<int>(v.digits.size()) - v.scale - 1;
    const int keep = std::min(decimals, kSignificantDigits - 1 - leading);
    if (v.scale > keep) {
        const auto cut = static_cast<std::size_t>(v.scale - keep);
        const bool up = cut <= v.digits.size() && v.digits[v.digits.size() - cut] >= '5';
        v.digits.erase(v.digits.size() - std::min(cut, v.digits.size()));
        if (up) increment(v.digits);
        v.scale = keep;
    }
    // Back to `decimals` decimals: the dropped places (if any) and the missing ones are zeros.
    v.digits.append(static_cast<std::size_t>(decimals - v.scale), '0');
    v.scale = decimals;
    stripLeadingZeros(v.digits);
    if (v.digits.empty()) v.negative = false;  // never "-0,00"
    return v;
}

QString toText(const Digits& v, QChar separator) {
    std::string d = v.digits;
    if (d.size() <= static_cast<std::size_t>(v.scale))
        d.insert(0, static_cast<std::size_t>(v.scale) + 1 - d.size(), '0');
    QString out = QString::fromLatin1(d.data(), static_cast<qsizetype>(d.size()));
    if (v.scale > 0) out.insert(out.size() - v.scale, separator);
    if (v.negative) out.prepend(QLatin1Char('-'));
    return out;
}

QString nonFinite(double number) {
    if (std::isnan(number)) return QStringLiteral("NAN");
    return number < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

}  // namespace

QString DecimalFixo(int decimals, const Decimal& number) {
    return DecimalFixo(decimals, number, regional::decimalSeparator());
}

QString DecimalFixo(int decimals, const Decimal& number, QChar separator) {
    return toText(rounded(fromDecimal(number), decimals), separator);
}

QString DecimalFixo(int decimals, double number) {
    if (!std::isfinite(number)) return nonFinite(number);
    return toText(rounded(fromDouble(number), decimals), regional::decimalSeparator());
}

Decimal Arredonda(int decimals, const Decimal& number) {
    const Digits r = rounded(fromDecimal(number), decimals);
    std::int64_t units = 0;
    if (!r.digits.empty()) {
        const char* end = r.digits.data() + r.digits.size();
        const auto [ptr, ec] = std::from_chars(r.digits.data(), end, units);
        // Only a carry at the very top of the 64-bit range fails to fit: the amount stays as it was.
        if (ec != std::errc() || ptr != end) return number;
    }
    return Decimal(r.negative ? -units : units, r.scale);
}

QString DecimalMilhar(int decimals, const Decimal& number) {
    const Digits r = rounded(fromDecimal(number), decimals);
    QString text = toText(r, regional::decimalSeparator());
    const QChar thousands = regional::thousandSeparator();
    const qsizetype begin = r.negative ? 1 : 0;
    qsizetype end = text.size() - (r.scale > 0 ? r.scale + 1 : 0);  // the integer digits
    for (end -= 3; end > begin; end -= 3) text.insert(end, thousands);
    return text;
}

double Arredonda(int decimals, double number) {
    if (!std::isfinite(number)) return number;
    return toText(rounded(fromDouble(number), decimals), QLatin1Char('.')).toDouble();
}

}  // namespace tcepb
