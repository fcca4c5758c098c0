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

struct Defect {
    qint64 record = 0;  // from 1
    int field = 0;      // from 1; 0 when the defect is the record's (its length, its line break)
    QString label;      // the field's name, when there is a field
    QString message;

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

// One record: `line` as read, with its line break when it has one.
InspectedRecord inspectRecord(const QByteArray& line, qint64 number, const LayoutReference& layout);

// Every record of the device, in order, handed to `each` as it is read (the file is never held
// whole). Returns the number of records.
qint64 inspectDevice(QIODevice& in, const LayoutReference& layout,
                     const std::function<void(const InspectedRecord&)>& each);

// ---------------------------------------------------------------- two deliveries compared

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

struct DeliveryDiff {
    std::vector<InspectedRecord> onlyOld, onlyNew;
    std::vector<RecordChange> changed;
    bool empty() const { return onlyOld.empty() && onlyNew.empty() && changed.empty(); }
};

// The records of two deliveries of one layout matched on the layout's key fields; records whose
// keys repeat are paired in file order. A record read with a table that has no keys is matched
// whole.
DeliveryDiff compareDeliveries(const std::vector<InspectedRecord>& oldRecords,
                               const std::vector<InspectedRecord>& newRecords, const LayoutReference& layout);

// The key fields of a record as the comparison shows them.
QString recordKey(const InspectedRecord& record, const LayoutReference& layout);

}  // namespace tcepb
