#pragma once
// A record of a court file described as its layout table: one field per line, each with its
// width, its kind and where its value comes from. The record's length is the sum of the widths,
// so a layout's stated length can be checked against its table.
//
//   using F = Fields<Row>;
//   const Record<Row> kRecord{
//       F::code(5, [](const Row& r) { return r.unidade; }),
//       F::date([](const Row& r) { return r.data; }),
//       F::value(16, [](const Row& r) { return r.valor; }),
//       F::constant(6, QStringLiteral("000000")),
//   };
//
// `Row` is whatever a layout forms a record from: the query's cursor itself, or a small struct of
// the row's derived values.
#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "export/fieldkind.h"

namespace tcepb {

template <class Row>
struct Field {
    FieldKind kind = FieldKind::Literal;
    int width = 0;
    std::function<FieldValue(const Row&)> source;

    QString form(const Row& row) const { return formField(kind, width, source(row)); }
};

// Typed constructors: a text kind takes a text source, a value kind an amount, a date a date.
template <class Row>
struct Fields {
    using Text = std::function<QString(const Row&)>;
    using Amount = std::function<Decimal(const Row&)>;
    using Day = std::function<QDate(const Row&)>;

    static Field<Row> code(int width, Text s) { return make(FieldKind::Code, width, std::move(s)); }
    static Field<Row> text(int width, Text s) { return make(FieldKind::Text, width, std::move(s)); }
    static Field<Row> longText(int width, Text s) { return make(FieldKind::LongText, width, std::move(s)); }
    static Field<Row> literal(int width, Text s) { return make(FieldKind::Literal, width, std::move(s)); }
    static Field<Row> zeroFilled(int width, Text s) {
        return make(FieldKind::ZeroFilled, width, std::move(s));
    }
    // A literal whose text is the same on every record ("000000", a year).
    static Field<Row> constant(int width, QString value) {
        return make(FieldKind::Literal, width, [value](const Row&) { return value; });
    }
    static Field<Row> value(int width, Amount s) { return amount(FieldKind::Value, width, std::move(s)); }
    static Field<Row> unsignedValue(int width, Amount s) {
        return amount(FieldKind::UnsignedValue, width, std::move(s));
    }
    static Field<Row> date(Day s) {
        return {FieldKind::Date, kDateWidth, [s = std::move(s)](const Row& r) { return FieldValue(s(r)); }};
    }

  private:
    static Field<Row> make(FieldKind kind, int width, Text s) {
        return {kind, width, [s = std::move(s)](const Row& r) { return FieldValue(s(r)); }};
    }
    static Field<Row> amount(FieldKind kind, int width, Amount s) {
        return {kind, width, [s = std::move(s)](const Row& r) { return FieldValue(s(r)); }};
    }
};

template <class Row>
class Record {
  public:
    Record(std::initializer_list<Field<Row>> fields) : m_fields(fields) {}

    const std::vector<Field<Row>>& fields() const { return m_fields; }

    // The sum of the widths: the length of every record formed from this table.
    int length() const {
        int n = 0;
        for (const auto& f : m_fields) n += f.width;
        return n;
    }

    // The record's text: every field formed and laid side by side, with no separator.
    QString form(const Row& row) const {
        QString out;
        out.reserve(length());
        for (const auto& f : m_fields) out += f.form(row);
        return out;
    }

  private:
    std::vector<Field<Row>> m_fields;
};

}  // namespace tcepb
