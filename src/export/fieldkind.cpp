#include "export/fieldkind.h"

#include "common/funcoes.h"
#include "export/columntext.h"

namespace tcepb {
namespace {

QString asText(const FieldValue& value) {
    if (const auto* t = std::get_if<QString>(&value)) return *t;
    if (const auto* d = std::get_if<Decimal>(&value)) return DecimalFixo(2, *d, amountSeparator());
    return DataDDMMAAAA(std::get<QDate>(value));
}

Decimal asAmount(const FieldValue& value) {
    if (const auto* d = std::get_if<Decimal>(&value)) return *d;
    if (const auto* t = std::get_if<QString>(&value)) return Decimal::parse(*t).value_or(Decimal());
    return Decimal();
}

QDate asDate(const FieldValue& value) {
    if (const auto* d = std::get_if<QDate>(&value)) return *d;
    return QDate();
}

}  // namespace

bool takesAmount(FieldKind kind) {
    return kind == FieldKind::Value || kind == FieldKind::UnsignedValue;
}

bool takesDate(FieldKind kind) {
    return kind == FieldKind::Date;
}

bool neverCut(FieldKind kind) {
    return takesAmount(kind);
}

QString unfitted(FieldKind kind, int width, const FieldValue& value) {
    Q_ASSERT(takesAmount(kind) == std::holds_alternative<Decimal>(value));
    Q_ASSERT(takesDate(kind) == std::holds_alternative<QDate>(value));
    switch (kind) {
        case FieldKind::Code:
            return FormataCodigo(asText(value), width);
        case FieldKind::Value:
            return FormataValor(DecimalFixo(2, asAmount(value), amountSeparator()), width);
        case FieldKind::UnsignedValue:
            return FormataCodigo(DecimalFixo(2, asAmount(value), amountSeparator()), width);
        case FieldKind::Date:
            return DataDDMMAAAA(asDate(value));
        case FieldKind::Text:
            return LimpaTexto(asText(value));
        case FieldKind::LongText:
            return LimpaTexto(TiraQuebras(asText(value)));
        case FieldKind::Literal:
            return asText(value);
        case FieldKind::ZeroFilled:
            return StrZero(asText(value), width);
    }
    return {};
}

QString formField(FieldKind kind, int width, const FieldValue& value) {
    return Completa(width, unfitted(kind, width, value));
}

}  // namespace tcepb
