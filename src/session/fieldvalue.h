#pragma once
// Cell values: conversion of what a caller gives into what a field holds, ordering, and the
// text of a value in a data packet. See fielddef.h for what each field type holds.
#include <QVariant>
#include <optional>

#include "common/decimal.h"
#include "session/fielddef.h"

namespace tcepb::fieldvalue {

// `value` converted to what a field of `def` holds (a null stays null). Numbers given as text,
// a QDate for a dateTime and the like are converted; a string longer than its field's width is
// cut to it. Throws DataSetError when the value cannot become one of the field's.
QVariant coerce(const FieldDef& def, const QVariant& value);

// Order of two cells of a field of `type` (both as coerce leaves them): <0, 0, >0.
// Null comes before every value. Text compares by character code, or by simple case folding.
int compare(FieldType type, const QVariant& a, const QVariant& b, bool caseInsensitive);

// The attribute text of a non-null cell in a data packet: "8.5", "646.00", "19791104",
// "19880503T12:00:00000", "TRUE".
QString toPacketText(const FieldDef& def, const QVariant& value);
// The cell of a packet's attribute text; nullopt when the text is not a value of that type.
std::optional<QVariant> fromPacketText(FieldType type, const QString& text);

// Plain text of a cell, the same in every region: "" for null, "1234.50", "2024-01-31",
// "2024-01-31 08:30:00", "08:30:00", "True"/"False".
QString toText(const FieldDef& def, const QVariant& value);

// A cell's text in the grids: a date as dd/MM/yyyy, anything else as toText gives it.
QString cellText(const FieldDef& def, const QVariant& value);

}  // namespace tcepb::fieldvalue
