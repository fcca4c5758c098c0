#pragma once
// Columns of a client data set and the kind of value each cell holds.
#include <QString>

namespace tcepb {

// Cells are QVariants. An invalid QVariant is null; an empty QString is an empty text, not null.
// What a non-null cell holds, by field type:
//   String, WideString, Memo ............ QString
//   Int8, Int16, Int32, Int64, AutoInc .. qint64
//   Float, Money ........................ double
//   Fixed, FixedFmt ..................... tcepb::Decimal
//   Date ................................ QDate
//   DateTime, SqlDateTime ............... QDateTime in Qt::UTC: a wall-clock time, so that no
//                                         daylight-saving rule moves or rejects it
//   Time ................................ QTime
//   Boolean ............................. bool
enum class FieldType {
    String,       // "string", WIDTH characters
    WideString,   // "string.uni", WIDTH as the packet gives it (bytes)
    Memo,         // "bin.hex" SUBTYPE="Text"
    Int8,         // "i1"
    Int16,        // "i2"
    Int32,        // "i4"
    Int64,        // "i8"
    AutoInc,      // "i4" SUBTYPE="Autoinc"
    Float,        // "r8"
    Money,        // "r8" SUBTYPE="Money"
    Fixed,        // "fixed": BCD with WIDTH digits and DECIMALS decimals
    FixedFmt,     // "fixedFMT"
    Date,         // "date"
    DateTime,     // "dateTime"
    SqlDateTime,  // "SQLdateTime"
    Time,         // "time"
    Boolean,      // "boolean"
};

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;  // WIDTH: characters of a string, digits of a fixed; 0 when not given
    int decimals = 0;
    bool required = false;
    bool readOnly = false;

    bool isText() const {
        return type == FieldType::String || type == FieldType::WideString || type == FieldType::Memo;
    }
    bool operator==(const FieldDef&) const = default;
};

// A name that can stand as an attribute name in a packet's rows: not empty, no blanks, control
// characters or any of < > & " ' = /.
bool isValidFieldName(const QString& name);

// The packet's fieldtype and SUBTYPE of a field type ("" when it has no subtype).
QString packetFieldType(FieldType type);
QString packetSubtype(FieldType type);
// The field type of a packet's fieldtype and SUBTYPE; false when the pair is not supported.
bool fieldTypeFromPacket(const QString& fieldType, const QString& subtype, FieldType* out);

}  // namespace tcepb
