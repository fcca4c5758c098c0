#pragma once
// Fixed-point formatting and rounding of amounts for the court's value fields. Amounts are
// rounded on their exact decimal digits, halves away from zero: a Decimal as it is, a double
// through its shortest decimal form (the double nearest 1.005 rounds to 1.01, not 1.00).
#include <QChar>
#include <QString>
#include <concepts>
#include <cstdint>

#include "common/decimal.h"

namespace tcepb {

// Fixed-point text with exactly `decimals` decimals (0 to 18), at most 18 significant digits (the
// rest rounded to zeros), "-" in front of a negative amount, no thousands separator, and the
// regional decimal separator. An amount that rounds to zero has no sign: -0.004 gives "0,00".
// A double that is not a number gives "NAN", "INF" or "-INF".
QString DecimalFixo(int decimals, const Decimal& number);
// The same with a given separator: a run writes its amounts with the one it read at its start.
QString DecimalFixo(int decimals, const Decimal& number, QChar separator);
QString DecimalFixo(int decimals, double number);
template <std::integral T>
requires(!std::same_as<T, bool>) QString DecimalFixo(int decimals, T number) {
    return DecimalFixo(decimals, Decimal::fromInt(static_cast<std::int64_t>(number)));
}

// The same text with the regional thousands separator between groups of three digits, as the
// pattern "#,0.00;-#,0.00" shows an amount to the user: -1234567.5 gives "-1.234.567,50".
QString DecimalMilhar(int decimals, const Decimal& number);

// The number DecimalFixo would print, read back: the amount rounded to `decimals` decimals.
Decimal Arredonda(int decimals, const Decimal& number);
double Arredonda(int decimals, double number);  // not-a-number and infinities come back unchanged
template <std::integral T>
requires(!std::same_as<T, bool>) Decimal Arredonda(int decimals, T number) {
    return Arredonda(decimals, Decimal::fromInt(static_cast<std::int64_t>(number)));
}

}  // namespace tcepb
