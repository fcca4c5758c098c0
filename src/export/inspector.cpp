#include "export/inspector.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>

#include "common/cancellation.h"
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

DefectKind kindOf(FieldKind kind) {
    switch (kind) {
        case FieldKind::Value:
        case FieldKind::UnsignedValue:
            return DefectKind::Amount;
        case FieldKind::Date:
            return DefectKind::Date;
        default:
            return DefectKind::Code;
    }
}

}  // namespace

InspectedRecord inspectRecord(const QByteArray& line, qint64 number, const LayoutReference& layout,
                              qint64 length) {
    InspectedRecord r;
    r.number = number;
    QByteArray bytes = line;
    const bool lf = bytes.endsWith('\n');
    if (lf) bytes.chop(1);
    const bool cr = bytes.endsWith('\r');
    if (cr) bytes.chop(1);
    r.bytes = bytes;
    const qint64 size = std::max<qint64>(length, bytes.size());
    if (!lf)
        r.defects.push_back({number,
                             0,
                             {},
                             QStringLiteral("registro sem CR LF no fim (arquivo cortado?)"),
                             DefectKind::LineEnd});
    else if (!cr)
        r.defects.push_back(
            {number, 0, {}, QStringLiteral("LF sem CR no fim do registro"), DefectKind::LineEnd});

    const RecordTable& table = layout.tableFor(static_cast<int>(std::min<qint64>(size, kRecordBytesHeld)));
    for (std::size_t t = 0; t < layout.tables.size(); ++t)
        if (&layout.tables[t] == &table) r.table = static_cast<int>(t);
    const int tableLength = table.length();

    // The fields, cut from the record by the table's widths.
    int offset = 0;
    r.fields.reserve(table.fields.size());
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
    const auto fieldAt = [&](qint64 at) -> InspectedField* {
        for (InspectedField& f : r.fields)
            if (at >= f.offset && at < f.offset + f.width) return &f;
        return nullptr;
    };
    const auto add = [&](InspectedField* f, const QString& message, DefectKind kind) {
        if (f) {
            f->defective = true;
            r.defects.push_back({number, f->number, f->label, message, kind});
        } else {
            r.defects.push_back({number, 0, {}, message, kind});
        }
    };

    if (size != tableLength) {
        const QString message =
            QStringLiteral("registro com %1 posições, o leiaute tem %2").arg(size).arg(tableLength);
        // A short record is cut inside the field where it ends; a long one runs past the last.
        add(size < tableLength ? fieldAt(size) : nullptr, message, DefectKind::Length);
    }

    // Bytes that are not Windows-1252 text: one defect per field, and one for the bytes past the
    // last field.
    QList<int> reported;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        const int n = b >= 0x80 ? cp1252::utf8Sequence(bytes, i) : 0;
        if (!(b == '\r' || b == '\n' || !cp1252::isText(b) || n > 0)) continue;
        const qsizetype at = i;
        if (n > 0) i += n - 1;  // the sequence is one character
        InspectedField* f = fieldAt(at);
        const int key = f ? f->number : 0;
        if (reported.contains(key)) {
            // Past the last field every byte is the same field's: nothing more to find.
            if (!f) break;
            continue;
        }
        reported.append(key);
        if (b == '\r')
            add(f, QStringLiteral("CR sem LF dentro do registro"), DefectKind::BreakInside);
        else if (b == '\n')
            add(f, QStringLiteral("LF dentro do registro"), DefectKind::BreakInside);
        else if (n > 0)
            add(f,
                QStringLiteral("texto em UTF-8 (bytes %1 = \"%2\"), não em Windows-1252")
                    .arg(hexBytes(bytes.mid(at, n)), QString::fromUtf8(bytes.mid(at, n))),
                DefectKind::Utf8);
        else
            add(f, QStringLiteral("byte %1 não é texto Windows-1252").arg(hexBytes(bytes.mid(at, 1))),
                DefectKind::NotText);
    }

    // Each field decoded as its kind says. In a record of the wrong length the fields after the
    // damage are shifted, so their contents are shown but not judged: the length is the defect.
    const bool judged = size == tableLength;
    for (InspectedField& f : r.fields) {
        const QString message = decode(f);
        if (message.isEmpty()) continue;
        f.value = f.raw.trimmed();
        if (judged) add(&f, message, kindOf(f.kind));
    }
    return r;
}

qint64 inspectDevice(QIODevice& in, const LayoutReference& layout,
                     const std::function<void(const InspectedRecord&)>& each) {
    // One buffer for every read (readLine's limit counts the NUL it ends the bytes with).
    QByteArray buffer(kRecordBytesHeld + 2, Qt::Uninitialized);
    // A record like the one before it (a run of blank lines) is that record again with its number.
    QByteArray previousLine;
    qint64 previousLength = -1;
    InspectedRecord previous;
    const auto hand = [&](const QByteArray& line, qint64 number, qint64 length) {
        if (number > 1 && length == previousLength && line == previousLine) {
            previous.number = number;
            for (Defect& d : previous.defects) d.record = number;
        } else {
            previous = inspectRecord(line, number, layout, length);
            previousLine = line;
            previousLength = length;
        }
        each(previous);
    };
    qint64 n = 0;
    while (!in.atEnd()) {
        const qint64 got = in.readLine(buffer.data(), buffer.size());
        if (got <= 0) break;
        const QByteArray line(buffer.constData(), got);
        if (line.endsWith('\n') || in.atEnd()) {
            hand(line, ++n, -1);
            continue;
        }
        // A record longer than is held: the rest is counted to the line's end, and only its line
        // break is kept.
        qint64 length = line.size();
        QByteArray ending;
        bool crBefore = line.endsWith('\r');
        for (;;) {
            const qint64 more = in.readLine(buffer.data(), buffer.size());
            if (more <= 0) break;
            length += more;
            if (buffer[more - 1] == '\n') {
                ending =
                    (more >= 2 ? buffer[more - 2] == '\r' : crBefore) ? QByteArray("\r\n") : QByteArray("\n");
                break;
            }
            crBefore = buffer[more - 1] == '\r';
        }
        length -= ending.size();
        // A CR held at the end of the first bytes, with its LF read after, is the line break's.
        if (ending.size() == 2 && length + 1 == line.size()) ending = "\n";
        hand(line + ending, ++n, length);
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

void Delivery::add(const InspectedRecord& record) {
    m_bytes += record.bytes;
    m_ends.push_back(static_cast<quint32>(m_bytes.size()));
}

QByteArray Delivery::bytes(qint64 number) const {
    const auto i = static_cast<std::size_t>(number - 1);
    const qint64 begin = i == 0 ? 0 : qint64(m_ends[i - 1]);
    return m_bytes.mid(begin, m_ends[i] - begin);
}

InspectedRecord Delivery::record(qint64 number, const LayoutReference& layout) const {
    InspectedRecord r = inspectRecord(bytes(number) + "\r\n", number, layout);
    r.defects.clear();  // the line breaks are not kept: only the fields are shown
    return r;
}

namespace {

// What a record is matched on: the table it is read with and the bytes of that table's key
// fields (or the whole record where the table has none).
QByteArray matchKey(const QByteArray& bytes, const LayoutReference& layout) {
    const RecordTable& table = layout.tableFor(static_cast<int>(bytes.size()));
    QByteArray key = QByteArray::number(static_cast<qint64>(&table - layout.tables.data())) + '|';
    if (table.keys.empty()) return key + bytes;
    for (int k : table.keys) {
        if (k < 1 || k > static_cast<int>(table.fields.size())) continue;
        int offset = 0;
        for (int f = 0; f < k - 1; ++f) offset += table.fields[static_cast<std::size_t>(f)].width;
        // Blanks around a key field do not make another key.
        key += bytes.mid(offset, table.fields[static_cast<std::size_t>(k - 1)].width).trimmed() + '\x1F';
    }
    return key;
}

// The records of a delivery in groups of one key, each group's records in file order: `start[g]`
// to `start[g + 1]` in `numbers`. Four bytes a record: a delivery of blank lines has millions.
struct Groups {
    std::vector<quint32> start, numbers;
};

Groups groupBy(const std::vector<quint32>& groupOf, std::size_t groupCount) {
    Groups g;
    g.start.assign(groupCount + 1, 0);
    for (quint32 k : groupOf) ++g.start[k + 1];
    for (std::size_t k = 0; k < groupCount; ++k) g.start[k + 1] += g.start[k];
    g.numbers.resize(groupOf.size());
    std::vector<quint32> next(g.start.begin(), g.start.end() - 1);
    for (std::size_t i = 0; i < groupOf.size(); ++i)
        g.numbers[next[groupOf[i]]++] = static_cast<quint32>(i + 1);
    return g;
}

}  // namespace

DeliveryDiff compareDeliveries(const Delivery& oldRecords, const Delivery& newRecords,
                               const LayoutReference& layout) {
    // Each key numbered as it first appears, in the old delivery and then in the new: the order
    // the comparison goes through them.
    QHash<QByteArray, quint32> keys;
    const auto groupsOf = [&](const Delivery& d) {
        std::vector<quint32> groupOf;
        groupOf.reserve(static_cast<std::size_t>(d.size()));
        for (qint64 n = 1; n <= d.size(); ++n) {
            if (n % 4096 == 0) cancellation::throwIfRequested();
            const QByteArray key = matchKey(d.bytes(n), layout);
            auto it = keys.find(key);
            if (it == keys.end()) it = keys.insert(key, static_cast<quint32>(keys.size()));
            groupOf.push_back(*it);
        }
        return groupOf;
    };
    std::vector<quint32> oldGroup = groupsOf(oldRecords);
    std::vector<quint32> newGroup = groupsOf(newRecords);
    const auto groupCount = static_cast<std::size_t>(keys.size());
    keys.clear();
    Groups olds = groupBy(oldGroup, groupCount);
    oldGroup = {};
    Groups news = groupBy(newGroup, groupCount);
    newGroup = {};

    DeliveryDiff diff;
    for (std::size_t g = 0; g < groupCount; ++g) {
        if (g % 1024 == 0) cancellation::throwIfRequested();
        quint32* const oldBegin = olds.numbers.data() + olds.start[g];
        quint32* oldEnd = olds.numbers.data() + olds.start[g + 1];
        quint32* const newBegin = news.numbers.data() + news.start[g];
        quint32* newEnd = news.numbers.data() + news.start[g + 1];
        // Records alike in both are no change, whatever their places: of the old records alike,
        // the last ones go with the first new ones. What is left stays in file order.
        if (oldBegin != oldEnd && newBegin != newEnd) {
            QHash<QByteArray, std::pair<qint64, qint64>> alike;  // bytes -> (old count, new count)
            for (const quint32* n = oldBegin; n != oldEnd; ++n) ++alike[oldRecords.bytes(*n)].first;
            for (const quint32* n = newBegin; n != newEnd; ++n) ++alike[newRecords.bytes(*n)].second;
            for (auto& [o, n] : alike) o = n = std::min(o, n);  // how many pair off
            // The old ones from the end, kept at the end of their range, then moved to its start.
            quint32* keep = oldEnd;
            for (quint32* n = oldEnd; n != oldBegin;) {
                --n;
                qint64& left = alike.find(oldRecords.bytes(*n))->first;
                if (left > 0)
                    --left;
                else
                    *--keep = *n;
            }
            oldEnd = std::copy(keep, oldEnd, oldBegin);
            keep = newBegin;
            for (quint32* n = newBegin; n != newEnd; ++n) {
                qint64& left = alike.find(newRecords.bytes(*n))->second;
                if (left > 0)
                    --left;
                else
                    *keep++ = *n;
            }
            newEnd = keep;
        }
        const qint64 oldLeft = oldEnd - oldBegin;
        const qint64 newLeft = newEnd - newBegin;
        const qint64 paired = std::min(oldLeft, newLeft);
        for (qint64 i = 0; i < std::min(paired, kRecordsListedPerKey); ++i)
            diff.changed.push_back({oldBegin[i], newBegin[i], 0});
        if (paired > kRecordsListedPerKey) diff.changed.back().more = paired - kRecordsListedPerKey;
        diff.changedCount += paired;
        const auto list = [&](const quint32* left, qint64 n, std::vector<ListedRecord>& to, qint64& count) {
            for (qint64 i = 0; i < std::min(n, kRecordsListedPerKey); ++i) to.push_back({left[i], 0});
            if (n > kRecordsListedPerKey) to.back().more = n - kRecordsListedPerKey;
            count += n;
        };
        list(oldBegin + paired, oldLeft - paired, diff.onlyOld, diff.onlyOldCount);
        list(newBegin + paired, newLeft - paired, diff.onlyNew, diff.onlyNewCount);
    }
    return diff;
}

RecordChange recordChange(const InspectedRecord& a, const InspectedRecord& b, const LayoutReference& layout) {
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
    return c;
}

}  // namespace tcepb
