#include "export/inspector.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>

#include "common/cp1252.h"
#include "common/decimal.h"
#include "common/funcoes.h"

namespace tcepb {

QString Defect::describe() const {
    QString where = QStringLiteral("registro %1").arg(record);
    if (field > 0) where += QStringLiteral(", campo %1 (%2)").arg(field).arg(label);
    return where + QStringLiteral(": ") + message;
}

namespace {

QString hexBytes(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

// A value field: digits with the decimal comma before the last two ("0000000001234,56",
// "-000000001234,56"), or digits alone with two implied decimals where the decimal separator is
// the point (which the code helpers remove).
std::optional<Decimal> readAmount(const QString& raw) {
    static const QRegularExpression withComma(QStringLiteral("^-?[0-9]+,[0-9]{2}$"));
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]+$"));
    if (withComma.match(raw).hasMatch()) return Decimal::parse(QString(raw).replace(QLatin1Char(','), '.'));
    if (digits.match(raw).hasMatch()) {
        const bool negative = raw.startsWith(QLatin1Char('-'));
        QString d = negative ? raw.mid(1) : raw;
        d = d.rightJustified(3, QLatin1Char('0'));
        d.insert(d.size() - 2, QLatin1Char('.'));
        return Decimal::parse((negative ? QStringLiteral("-") : QString()) + d);
    }
    return std::nullopt;
}

// Decodes the field from its raw text; a message when it cannot be read as its kind.
QString decode(InspectedField& f) {
    switch (f.kind) {
        case FieldKind::Value:
        case FieldKind::UnsignedValue: {
            const QString raw = f.raw.trimmed();
            const std::optional<Decimal> amount = raw.isEmpty() ? std::nullopt : readAmount(raw);
            if (!amount) return QStringLiteral("valor ilegível: \"%1\"").arg(f.raw);
            f.value = DecimalMilhar(2, *amount);
            return {};
        }
        case FieldKind::Date: {
            static const QRegularExpression eight(QStringLiteral("^[0-9]{8}$"));
            const QDate d = QDate::fromString(f.raw, QStringLiteral("ddMMyyyy"));
            if (!eight.match(f.raw).hasMatch() || !d.isValid())
                return QStringLiteral("data ilegível: \"%1\"").arg(f.raw);
            f.value = d.toString(QStringLiteral("dd/MM/yyyy"));
            return {};
        }
        case FieldKind::Code: {
            f.value = f.raw;
            QString code = f.raw;
            while (code.endsWith(QLatin1Char(' '))) code.chop(1);
            if (code.contains(QLatin1Char(' ')))
                return QStringLiteral("código com brancos: \"%1\"").arg(f.raw);
            f.value = code;
            return {};
        }
        default:
            f.value = f.raw.trimmed();
            return {};
    }
}

}  // namespace

InspectedRecord inspectRecord(const QByteArray& line, qint64 number, const LayoutReference& layout) {
    InspectedRecord r;
    r.number = number;
    QByteArray bytes = line;
    const bool lf = bytes.endsWith('\n');
    if (lf) bytes.chop(1);
    const bool cr = bytes.endsWith('\r');
    if (cr) bytes.chop(1);
    r.bytes = bytes;
    if (!lf)
        r.defects.push_back({number, 0, {}, QStringLiteral("registro sem CR LF no fim (arquivo cortado?)")});
    else if (!cr)
        r.defects.push_back({number, 0, {}, QStringLiteral("LF sem CR no fim do registro")});

    const RecordTable& table = layout.tableFor(static_cast<int>(bytes.size()));
    for (std::size_t t = 0; t < layout.tables.size(); ++t)
        if (&layout.tables[t] == &table) r.table = static_cast<int>(t);
    const int length = table.length();

    // The fields, cut from the record by the table's widths.
    int offset = 0;
    for (std::size_t i = 0; i < table.fields.size(); ++i) {
        const FieldDescription& d = table.fields[i];
        InspectedField f;
        f.number = static_cast<int>(i) + 1;
        f.label = d.label;
        f.kind = d.kind;
        f.offset = offset;
        f.width = d.width;
        f.raw = cp1252::decode(bytes.mid(offset, d.width));
        r.fields.push_back(std::move(f));
        offset += d.width;
    }
    const auto fieldAt = [&](qsizetype at) -> InspectedField* {
        for (InspectedField& f : r.fields)
            if (at >= f.offset && at < f.offset + f.width) return &f;
        return nullptr;
    };
    const auto add = [&](InspectedField* f, const QString& message) {
        if (f) {
            f->defective = true;
            r.defects.push_back({number, f->number, f->label, message});
        } else {
            r.defects.push_back({number, 0, {}, message});
        }
    };

    if (bytes.size() != length) {
        const QString message =
            QStringLiteral("registro com %1 posições, o leiaute tem %2").arg(bytes.size()).arg(length);
        // A short record is cut inside the field where it ends; a long one runs past the last.
        add(bytes.size() < length ? fieldAt(bytes.size()) : nullptr, message);
    }

    // Bytes that are not Windows-1252 text: one defect per field.
    QList<int> reported;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        QString message;
        int skip = 0;
        if (b == '\r') {
            message = QStringLiteral("CR sem LF dentro do registro");
        } else if (b == '\n') {
            message = QStringLiteral("LF dentro do registro");
        } else if (!cp1252::isText(b)) {
            message = QStringLiteral("byte %1 não é texto Windows-1252").arg(hexBytes(bytes.mid(i, 1)));
        } else if (const int n = cp1252::utf8Sequence(bytes, i); n > 0) {
            message = QStringLiteral("texto em UTF-8 (bytes %1 = \"%2\"), não em Windows-1252")
                          .arg(hexBytes(bytes.mid(i, n)), QString::fromUtf8(bytes.mid(i, n)));
            skip = n - 1;
        }
        if (!message.isEmpty()) {
            InspectedField* f = fieldAt(i);
            const int key = f ? f->number : 0;
            if (!reported.contains(key)) {
                reported.append(key);
                add(f, message);
            }
        }
        i += skip;
    }

    // Each field decoded as its kind says. In a record of the wrong length the fields after the
    // damage are shifted, so their contents are shown but not judged: the length is the defect.
    const bool judged = bytes.size() == length;
    for (InspectedField& f : r.fields) {
        const QString message = decode(f);
        if (message.isEmpty()) continue;
        f.value = f.raw.trimmed();
        if (judged) add(&f, message);
    }
    return r;
}

qint64 inspectDevice(QIODevice& in, const LayoutReference& layout,
                     const std::function<void(const InspectedRecord&)>& each) {
    qint64 n = 0;
    while (!in.atEnd()) {
        const QByteArray line = in.readLine();
        if (line.isEmpty()) break;
        each(inspectRecord(line, ++n, layout));
    }
    return n;
}

// ---------------------------------------------------------------- comparison

QString recordKey(const InspectedRecord& record, const LayoutReference& layout) {
    const RecordTable& table = layout.tables[static_cast<std::size_t>(record.table)];
    if (table.keys.empty()) return cp1252::decode(record.bytes);
    QStringList parts;
    for (int k : table.keys) {
        if (k < 1 || k > static_cast<int>(record.fields.size())) continue;
        const InspectedField& f = record.fields[static_cast<std::size_t>(k - 1)];
        parts << f.label + QLatin1Char('=') + f.raw.trimmed();
    }
    return parts.join(QStringLiteral(", "));
}

DeliveryDiff compareDeliveries(const std::vector<InspectedRecord>& oldRecords,
                               const std::vector<InspectedRecord>& newRecords,
                               const LayoutReference& layout) {
    // Key (with the table read) -> the records that carry it, in file order.
    const auto group = [&](const std::vector<InspectedRecord>& records) {
        QHash<QString, QList<int>> groups;
        QStringList order;
        for (int i = 0; i < static_cast<int>(records.size()); ++i) {
            const InspectedRecord& r = records[static_cast<std::size_t>(i)];
            const QString key = QString::number(r.table) + QLatin1Char('|') + recordKey(r, layout);
            if (!groups.contains(key)) order << key;
            groups[key].append(i);
        }
        return std::make_pair(groups, order);
    };
    auto [oldGroups, oldOrder] = group(oldRecords);
    auto [newGroups, newOrder] = group(newRecords);

    DeliveryDiff diff;
    for (const QString& key : oldOrder) {
        QList<int> olds = oldGroups.value(key);
        QList<int> news = newGroups.value(key);
        // Records alike in both are no change, whatever their places.
        for (qsizetype i = olds.size() - 1; i >= 0; --i) {
            const QByteArray& bytes = oldRecords[static_cast<std::size_t>(olds[i])].bytes;
            for (qsizetype j = 0; j < news.size(); ++j) {
                if (newRecords[static_cast<std::size_t>(news[j])].bytes == bytes) {
                    olds.removeAt(i);
                    news.removeAt(j);
                    break;
                }
            }
        }
        const qsizetype paired = std::min(olds.size(), news.size());
        for (qsizetype i = 0; i < paired; ++i) {
            const InspectedRecord& a = oldRecords[static_cast<std::size_t>(olds[i])];
            const InspectedRecord& b = newRecords[static_cast<std::size_t>(news[i])];
            RecordChange c{a.number, b.number, recordKey(a, layout), {}};
            for (std::size_t f = 0; f < a.fields.size() && f < b.fields.size(); ++f)
                if (a.fields[f].raw != b.fields[f].raw) {
                    // Values that read alike (blanks moved) are shown as written.
                    const bool alike = a.fields[f].value == b.fields[f].value;
                    const auto shown = [alike](const InspectedField& x) {
                        return alike ? QLatin1Char('[') + x.raw + QLatin1Char(']') : x.value;
                    };
                    c.fields.push_back(
                        {a.fields[f].number, a.fields[f].label, shown(a.fields[f]), shown(b.fields[f])});
                }
            diff.changed.push_back(std::move(c));
        }
        for (qsizetype i = paired; i < olds.size(); ++i)
            diff.onlyOld.push_back(oldRecords[static_cast<std::size_t>(olds[i])]);
        for (qsizetype i = paired; i < news.size(); ++i)
            diff.onlyNew.push_back(newRecords[static_cast<std::size_t>(news[i])]);
        newGroups.remove(key);
    }
    for (const QString& key : newOrder)
        for (int i : newGroups.value(key)) diff.onlyNew.push_back(newRecords[static_cast<std::size_t>(i)]);
    return diff;
}

}  // namespace tcepb
