#pragma once
// The kinds of field of the court's fixed-width records and how each one is formed from its value.
// Every field comes out exactly as wide as its layout says: Completa is always the last step.
#include <QDate>
#include <QString>
#include <variant>

#include "common/decimal.h"

namespace tcepb {

enum class FieldKind {
    Code,           // Completa(n, FormataCodigo(text, n)): codes, document numbers
    Value,          // Completa(n, FormataValor(DecimalFixo(2, amount), n)): signed amounts
    UnsignedValue,  // Completa(n, FormataCodigo(DecimalFixo(2, amount), n)): a minus sign is lost
    Date,           // Completa(8, DataDDMMAAAA(date))
    Text,           // Completa(n, LimpaTexto(text)): names, descriptions
    LongText,       // Completa(n, LimpaTexto(TiraQuebras(text))): free texts that may hold line breaks
    Literal,        // Completa(n, text): constants and codes already formed
    ZeroFilled,     // Completa(n, StrZero(text, n)): numbers that keep every character
};

// A field's value before it is formed: text, an exact amount or a date, by kind.
using FieldValue = std::variant<QString, Decimal, QDate>;

// The width of a date field, whatever a layout writes.
inline constexpr int kDateWidth = 8;

// True when the kind takes an amount (Value, UnsignedValue), a date (Date), else a text.
bool takesAmount(FieldKind kind);
bool takesDate(FieldKind kind);

// The field's text before it is fitted to its width (Completa, the last step): what a field that
// must not be cut has to fit in. An amount is formed so (never cut: its digits are its value).
QString unfitted(FieldKind kind, int width, const FieldValue& value);

// True for a field that is never cut to fit: its value is wrong when cut (an amount).
bool neverCut(FieldKind kind);

// The field formed as its kind says, exactly `width` characters. A value of another sort than
// the kind takes is a programming error; it is still formed from its plain text form (amounts
// with two decimals, dates as ddmmyyyy) so that a record never loses its width.
QString formField(FieldKind kind, int width, const FieldValue& value);

}  // namespace tcepb
