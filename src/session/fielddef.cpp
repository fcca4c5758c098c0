#include "session/fielddef.h"

#include <array>

namespace tcepb {
namespace {

struct TypeName {
    FieldType type;
    const char* fieldType;
    const char* subtype;
};

constexpr std::array<TypeName, 17> kTypeNames = {{
    {FieldType::String, "string", ""},
    {FieldType::WideString, "string.uni", ""},
    {FieldType::Memo, "bin.hex", "Text"},
    {FieldType::Int8, "i1", ""},
    {FieldType::Int16, "i2", ""},
    {FieldType::Int32, "i4", ""},
    {FieldType::Int64, "i8", ""},
    {FieldType::AutoInc, "i4", "Autoinc"},
    {FieldType::Float, "r8", ""},
    {FieldType::Money, "r8", "Money"},
    {FieldType::Fixed, "fixed", ""},
    {FieldType::FixedFmt, "fixedFMT", ""},
    {FieldType::Date, "date", ""},
    {FieldType::DateTime, "dateTime", ""},
    {FieldType::SqlDateTime, "SQLdateTime", ""},
    {FieldType::Time, "time", ""},
    {FieldType::Boolean, "boolean", ""},
}};

const TypeName& entry(FieldType type) {
    for (const auto& e : kTypeNames)
        if (e.type == type) return e;
    return kTypeNames[0];
}

}  // namespace

bool isValidFieldName(const QString& name) {
    if (name.isEmpty()) return false;
    for (const QChar c : name) {
        if (c.isSpace() || c.unicode() < 0x20 || QStringView(u"<>&\"'=/").contains(c)) return false;
    }
    return true;
}

QString packetFieldType(FieldType type) {
    return QString::fromLatin1(entry(type).fieldType);
}
QString packetSubtype(FieldType type) {
    return QString::fromLatin1(entry(type).subtype);
}

bool fieldTypeFromPacket(const QString& fieldType, const QString& subtype, FieldType* out) {
    // A subtype this table does not know (a string's "FixedChar", say) changes nothing we hold,
    // except on bin.hex, where only text is supported.
    const TypeName* plain = nullptr;
    for (const auto& e : kTypeNames) {
        if (fieldType.compare(QLatin1String(e.fieldType), Qt::CaseInsensitive) != 0) continue;
        if (*e.subtype == '\0') plain = &e;
        if (subtype.compare(QLatin1String(e.subtype), Qt::CaseInsensitive) == 0) {
            *out = e.type;
            return true;
        }
    }
    if (fieldType.compare(QLatin1String("bin.hex"), Qt::CaseInsensitive) == 0 &&
        subtype.compare(QLatin1String("WideText"), Qt::CaseInsensitive) == 0) {
        *out = FieldType::Memo;
        return true;
    }
    if (!plain) return false;
    *out = plain->type;
    return true;
}

}  // namespace tcepb
