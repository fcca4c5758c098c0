#pragma once
// Looks inside a produced court file: every record cut into its fields by the layout's own
// record table, each field decoded as its kind says (dates as dates, values as amounts, codes as
// they are), and every defect that would make the court reject the file: a record of the wrong
// length, a missing or stray CR/LF, a byte that is not Windows-1252 text, a value or date field
// that cannot be read as one, a code field with blanks inside.
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "export/layoutreference.h"

namespace tcepb {

struct InspectedField {
    int number = 0;  // from 1
    QString label;
    FieldKind kind = FieldKind::Literal;
    int offset = 0;  // from 0
    int width = 0;
    QString raw;    // the bytes as written (Windows-1252), shorter when the record is cut
    QString value;  // decoded: "31/03/2019", "1.234,56", a code or a text as it is
    bool defective = false;
};

// What is wrong, whatever the values: defects of one kind in one field are alike, and a long run
// of them is shown as a count.
enum class DefectKind {
    Length,       // a record of the wrong length
    LineEnd,      // the record's CR LF missing or incomplete
    BreakInside,  // a CR or LF inside the record
    NotText,      // a control character or a byte Windows-1252 leaves undefined
    Utf8,         // text written in UTF-8
    Amount,       // a value field that cannot be read
    Date,         // a date field that cannot be read
    Code          // a code field with blanks inside
};

struct Defect {
    qint64 record = 0;  // from 1
    int field = 0;      // from 1; 0 when the defect is the record's (its length, its line break)
    QString label;      // the field's name, when there is a field
    QString message;
    DefectKind kind = DefectKind::Length;

    // "registro 3, campo 19 (Valor do Empenho): valor ilegível: ..."
    QString describe() const;
};

struct InspectedRecord {
    qint64 number = 0;  // from 1
    int table = 0;      // which of the layout's record tables it was read with
    QByteArray bytes;   // without its line break
    std::vector<InspectedField> fields;
    std::vector<Defect> defects;
};

// The largest file the inspector reads: 512 MiB. A municipality's largest monthly file is some
// tens of megabytes; a larger one is refused with its size before it is read.
inline constexpr qint64 kMaxInspectedFileBytes = qint64(512) * 1024 * 1024;

// The most bytes of one record that are held and examined. No layout comes near it; a longer
// "record" (a file with no line breaks, a run of NUL bytes) is counted to its end, and its length
// is its defect.
inline constexpr qsizetype kRecordBytesHeld = 64 * 1024;

// One record: `line` as read, with its line break when it has one. `length`, when given, is the
// record's whole length (without its line break) where `line` holds only its first bytes.
InspectedRecord inspectRecord(const QByteArray& line, qint64 number, const LayoutReference& layout,
                              qint64 length = -1);

// Every record of the device, in order, handed to `each` as it is read (the file is never held
// whole, nor more than kRecordBytesHeld bytes of one record). Returns the number of records.
qint64 inspectDevice(QIODevice& in, const LayoutReference& layout,
                     const std::function<void(const InspectedRecord&)>& each);

// ---------------------------------------------------------------- two deliveries compared

// The records of one delivery as the comparison keeps them: their bytes one after another, and
// where each ends. Each record is inspected again when it is shown, so a delivery costs little
// more than its file's size. It holds at most 4 GiB (the inspector reads far smaller files).
class Delivery {
  public:
    void add(const InspectedRecord& record);
    qint64 size() const { return static_cast<qint64>(m_ends.size()); }
    // The bytes of record `number` (from 1), without its line break.
    QByteArray bytes(qint64 number) const;
    // Record `number` read again field by field.
    InspectedRecord record(qint64 number, const LayoutReference& layout) const;

  private:
    QByteArray m_bytes;
    std::vector<quint32> m_ends;
};

struct FieldChange {
    int number = 0;
    QString label;
    QString oldValue, newValue;
};

struct RecordChange {
    qint64 oldRecord = 0, newRecord = 0;
    QString key;  // "Unidade Orçamentária=00101, Número do Empenho=0000123"
    std::vector<FieldChange> fields;
};

// Of the records of one key in one list, the first this many are listed and the rest counted. In
// a sound delivery a key names one record; a key a thousand records share is a broken file (a run
// of blank lines), not a thousand changes to show.
inline constexpr qint64 kRecordsListedPerKey = 100;

// A record in the comparison's lists, by number. After the last one listed of a key, `more`
// counts the records of that key left out of the list.
struct ListedRecord {
    qint64 record = 0;
    qint64 more = 0;
    bool operator==(const ListedRecord&) const = default;
};

struct ChangedRecord {
    qint64 oldRecord = 0, newRecord = 0;
    qint64 more = 0;
    bool operator==(const ChangedRecord&) const = default;
};

// The records only in the old delivery, only in the new, and paired on their key with bytes that
// differ; the counts include the records left out of the lists.
struct DeliveryDiff {
    std::vector<ListedRecord> onlyOld, onlyNew;
    std::vector<ChangedRecord> changed;
    qint64 onlyOldCount = 0, onlyNewCount = 0, changedCount = 0;
    bool empty() const { return onlyOld.empty() && onlyNew.empty() && changed.empty(); }
};

// The records of two deliveries of one layout matched on the layout's key fields; records whose
// keys repeat are paired in file order. A record read with a table that has no keys is matched
// whole. A stop request ends it between keys (cancellation::Cancelled).
DeliveryDiff compareDeliveries(const Delivery& oldRecords, const Delivery& newRecords,
                               const LayoutReference& layout);

// The fields that differ between two records paired on their key.
RecordChange recordChange(const InspectedRecord& oldRecord, const InspectedRecord& newRecord,
                          const LayoutReference& layout);

// The key fields of a record as the comparison shows them.
QString recordKey(const InspectedRecord& record, const LayoutReference& layout);

}  // namespace tcepb
