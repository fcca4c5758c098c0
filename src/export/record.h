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
#include <optional>
#include <utility>
#include <vector>

#include "common/funcoes_texto.h"
#include "export/fieldkind.h"
#include "export/layout.h"
#include "export/recordtable.h"

namespace tcepb {

template <class Row>
struct Field {
    FieldKind kind = FieldKind::Literal;
    int width = 0;
    std::function<FieldValue(const Row&)> source;
    // A field written whole: its value is never cut, so a longer value cannot be written at all.
    // `name` and `solucao` describe it in the broken rule that stands for the record instead. An
    // amount is always written whole (neverCut); its name is its label unless `name` is given.
    bool whole = false;
    QString name;
    QString solucao;
    // The field's name in the layout reference and the file inspector ("Valor do Empenho").
    QString label = {};

    QString form(const Row& row) const { return formField(kind, width, source(row)); }

    // The field's name in "CAMPO <nome> COM <n> POSIÇÕES, ...".
    QString ruleName() const {
        if (!name.isEmpty()) return name;
        return label.isEmpty() ? QStringLiteral("VALOR") : label.toUpper();
    }
};

// Typed constructors: a text kind takes a text source, a value kind an amount, a date a date.
template <class Row>
struct Fields {
    using Text = std::function<QString(const Row&)>;
    using Amount = std::function<Decimal(const Row&)>;
    using Day = std::function<QDate(const Row&)>;

    // Each comes with and without the field's name as an accountant calls it ("Valor do
    // Empenho"), which goes after the width: F::code(7, "Número do Empenho", source).
    static Field<Row> code(int width, Text s) { return code(width, QString(), std::move(s)); }
    static Field<Row> code(int width, QString label, Text s) {
        return make(FieldKind::Code, width, std::move(s), std::move(label));
    }
    static Field<Row> text(int width, Text s) { return text(width, QString(), std::move(s)); }
    static Field<Row> text(int width, QString label, Text s) {
        return make(FieldKind::Text, width, std::move(s), std::move(label));
    }
    static Field<Row> longText(int width, Text s) { return longText(width, QString(), std::move(s)); }
    static Field<Row> longText(int width, QString label, Text s) {
        return make(FieldKind::LongText, width, std::move(s), std::move(label));
    }
    static Field<Row> literal(int width, Text s) { return literal(width, QString(), std::move(s)); }
    static Field<Row> literal(int width, QString label, Text s) {
        return make(FieldKind::Literal, width, std::move(s), std::move(label));
    }
    static Field<Row> zeroFilled(int width, Text s) { return zeroFilled(width, QString(), std::move(s)); }
    static Field<Row> zeroFilled(int width, QString label, Text s) {
        return make(FieldKind::ZeroFilled, width, std::move(s), std::move(label));
    }
    // A literal whose text is the same on every record ("000000", a year).
    static Field<Row> constant(int width, QString value) {
        return constant(width, QString(), std::move(value));
    }
    static Field<Row> constant(int width, QString label, QString value) {
        return make(
            FieldKind::Literal, width, [value](const Row&) { return value; }, std::move(label));
    }
    // An amount is never cut: one too long for its field is a broken rule whose SOLUCAO is
    // `solucao`, the menu where the accountant enters the document that carries it.
    static Field<Row> value(int width, Amount s) { return value(width, QString(), std::move(s)); }
    static Field<Row> value(int width, QString label, Amount s, QString solucao = {}) {
        return amount(FieldKind::Value, width, std::move(s), std::move(label), std::move(solucao));
    }
    static Field<Row> unsignedValue(int width, Amount s) {
        return unsignedValue(width, QString(), std::move(s));
    }
    static Field<Row> unsignedValue(int width, QString label, Amount s, QString solucao = {}) {
        return amount(FieldKind::UnsignedValue, width, std::move(s), std::move(label), std::move(solucao));
    }
    // A literal written whole (not cut): a longer value is a broken rule, never a longer record.
    static Field<Row> whole(int width, QString name, QString solucao, Text s, QString label = {}) {
        Field<Row> f = make(FieldKind::Literal, width, std::move(s), std::move(label));
        f.whole = true;
        f.name = std::move(name);
        f.solucao = std::move(solucao);
        return f;
    }
    static Field<Row> date(Day s) { return date(QString(), std::move(s)); }
    static Field<Row> date(QString label, Day s) {
        return {FieldKind::Date, kDateWidth, [s = std::move(s)](const Row& r) { return FieldValue(s(r)); },
                false,           {},         {},
                std::move(label)};
    }

  private:
    static Field<Row> make(FieldKind kind, int width, Text s, QString label) {
        return {
            kind, width,           [s = std::move(s)](const Row& r) { return FieldValue(s(r)); }, false, {},
            {},   std::move(label)};
    }
    static Field<Row> amount(FieldKind kind, int width, Amount s, QString label, QString solucao) {
        return {kind,
                width,
                [s = std::move(s)](const Row& r) { return FieldValue(s(r)); },
                false,
                {},
                std::move(solucao),
                std::move(label)};
    }
};

// "CAMPO <nome> COM <n> POSIÇÕES, O LAYOUT ADMITE <w>"
inline QString overLongMessage(const QString& name, int size, int width) {
    return QStringLiteral("CAMPO %1 COM %2 POSIÇÕES, O LAYOUT ADMITE %3").arg(name).arg(size).arg(width);
}

template <class Row>
class Record {
  public:
    Record(std::initializer_list<Field<Row>> fields) : m_fields(fields) {}
    // A table made of another one's fields (the first fields of a shared layout, then its own).
    explicit Record(std::vector<Field<Row>> fields) : m_fields(std::move(fields)) {}

    const std::vector<Field<Row>>& fields() const { return m_fields; }

    // The sum of the widths: the length of every record formed from this table.
    int length() const {
        int n = 0;
        for (const auto& f : m_fields) n += f.width;
        return n;
    }

    // The table as a reader sees it: names, kinds and widths, and the key fields given.
    RecordTable table(std::vector<int> keys = {}) const {
        RecordTable t;
        t.keys = std::move(keys);
        for (const auto& f : m_fields) t.fields.push_back({f.label, f.kind, f.width});
        return t;
    }

    // The record's text: every field formed and laid side by side, with no separator, each cut to
    // its width. A layout whose table holds an amount or a field written whole uses formChecked().
    QString form(const Row& row) const {
        QString out;
        out.reserve(length());
        for (const auto& f : m_fields) out += f.form(row);
        return out;
    }

    // The record's text, or nothing when a field written whole (a literal so marked, or an
    // amount) holds a value longer than its width: a cut amount would be another amount, and a
    // longer value would shift every later field, so the court would reject the file either way.
    // Each such field is reported through `errors` under the record's usual `id` (the file's TIPO
    // and SEQ), which makes the file's state "0".
    std::optional<QString> formChecked(const Row& row, RowErrors& errors, const QString& id) const {
        QString out;
        out.reserve(length());
        bool overLong = false;
        for (const auto& f : m_fields) {
            if (!f.whole && !neverCut(f.kind)) {
                out += f.form(row);
                continue;
            }
            const QString text = unfitted(f.kind, f.width, f.source(row));
            if (text.size() > f.width) {
                errors.add(id, overLongMessage(f.ruleName(), static_cast<int>(text.size()), f.width),
                           f.solucao);
                overLong = true;
                continue;
            }
            out += Completa(f.width, text);
        }
        if (overLong) return std::nullopt;
        return out;
    }

  private:
    std::vector<Field<Row>> m_fields;
};

}  // namespace tcepb
