#pragma once
// The layouts as a reader sees them: for every court file whose layout is built, its record
// tables taken from the layout itself. The `layouts` command prints them and the file inspector
// reads a file through them.
#include <QString>
#include <optional>
#include <vector>

#include "export/recordtable.h"

namespace tcepb {

struct ArquivoSagres;

struct LayoutReference {
    const ArquivoSagres* file = nullptr;
    std::vector<RecordTable> tables;  // the usual record first

    const QString& fileName() const;
    const RecordTable& main() const { return tables.front(); }
    // The table whose length is `length`; the usual one when none has it.
    const RecordTable& tableFor(int length) const;
};

// Every built layout, in the files table's order. A layout that describes no record table is
// left out here (the layouts test names it).
const std::vector<LayoutReference>& layoutReferences();

// The layout of a court file name: "Empenhos.txt", "Empenhos" or "empenhos" alike.
std::optional<LayoutReference> layoutByName(const QString& name);

// The layout of a produced file from its name: unit code and period (MMYYYY or DDMMYYYY) followed
// by the court's name ("201001032019Empenhos.txt"), or the court's name alone.
std::optional<LayoutReference> layoutOfFile(const QString& path);

// The kind of a field as the reference shows it ("código", "valor", "data", ...).
QString kindName(FieldKind kind);

enum class ReferenceFormat { Text, Markdown, Csv };

// The reference of the layouts given: file name, record length, and per field its number,
// name, position (from 1), width and kind.
QString layoutReferenceText(const std::vector<LayoutReference>& layouts, ReferenceFormat format);

// Every layout in Markdown under a title: docs/layouts.md, which the README links to.
QString layoutReferenceDocument();

}  // namespace tcepb
