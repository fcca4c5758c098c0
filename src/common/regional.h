#pragma once
// The regional settings the export depends on: the decimal separator of amounts and the short
// date format shown to the user. On Windows they come from the user's regional settings; elsewhere
// they default to the Brazilian ones. The environment variable TCEPB_DECIMAL_SEPARATOR (one
// character) overrides the separator, and a caller (or a test) may set both explicitly.
#include <QChar>
#include <QDate>
#include <QString>

namespace tcepb::regional {

// The explicit setting if any, else TCEPB_DECIMAL_SEPARATOR, else the system's (',' off Windows).
QChar decimalSeparator();
// Digits, signs and control characters would corrupt every amount: such a separator is ignored.
void setDecimalSeparator(QChar separator);
// Back to the environment variable and the system.
void clearDecimalSeparator();

// The thousands separator of amounts shown to the user ("#,0.00"): the explicit setting if any,
// else the system's on Windows, else "."; never the decimal separator (then "," or "." instead).
QChar thousandSeparator();
// Digits, signs and control characters are ignored, as for the decimal separator.
void setThousandSeparator(QChar separator);
void clearThousandSeparator();

// A Qt date pattern such as "dd/MM/yyyy".
QString shortDateFormat();
void setShortDateFormat(const QString& pattern);  // an empty pattern goes back to the default
QString shortDate(const QDate& date);             // empty text for an invalid date

}  // namespace tcepb::regional
