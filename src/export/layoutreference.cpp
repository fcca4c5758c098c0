/*
 * Builds once, from the files table, the record tables of every available layout, and offers
 * lookups and a printed reference over them. build() creates each available layout with empty
 * services only to ask for its recordTables(). It drops any layout that has none, so every
 * LayoutReference kept has at least one table and main() can take front(). layoutByName matches
 * the court name with or without ".txt". layoutOfFile matches the tail of a produced file's name.
 * layoutReferenceText walks the fields and sums their widths to give each field its 1-based
 * position.
 */
#include "export/layoutreference.h"

#include <QFileInfo>

#include "export/arquivossagres.h"
#include "export/layout.h"

namespace tcepb {

const QString& LayoutReference::fileName() const {
    return file->fileName;
}

// Lets a reader pick the table by the length of a line. The first table of that length wins. A
// line whose length no table has is read with the usual table rather than refused.
const RecordTable& LayoutReference::tableFor(int length) const {
    for (const RecordTable& t : tables)
        if (t.length() == length) return t;
    return main();
}

namespace {

std::vector<LayoutReference> build() {
    std::vector<LayoutReference> out;
    for (const ArquivoSagres& f : arquivosSagres()) {
        // A file that the table marks unavailable gets no reference, so neither the layouts
        // command nor the inspector knows it.
        if (!f.available()) continue;
        // A layout made without the export module: its tables need no service.
        const std::unique_ptr<Layout> layout = f.factory(LayoutServices{});
        std::vector<RecordTable> tables = layout->recordTables();
        // Skipping these keeps every kept tables vector non-empty, which main() and tableFor()
        // rely on.
        if (tables.empty()) continue;
        out.push_back({&f, std::move(tables)});
    }
    return out;
}

// Only a trailing ".txt" goes, in any case, as four characters: "Empenhos.TXT" gives "Empenhos",
// while "Empenhos.csv" stays whole.
QString withoutExtension(const QString& name) {
    return name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive) ? name.left(name.size() - 4) : name;
}

// Quotes a label only when it holds the separator or a quote, and doubles each inner quote: a"b
// becomes "a""b". Any other text goes out as is.
QString csvCell(const QString& text) {
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"'))) return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1String("\""), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

}  // namespace

const std::vector<LayoutReference>& layoutReferences() {
    // A function-local static: it is built on the first call, once, under the language's one-time
    // initialisation, and it lives to the program's end, so the returned reference stays valid.
    static const std::vector<LayoutReference> layouts = build();
    return layouts;
}

std::optional<LayoutReference> layoutByName(const QString& name) {
    // Both sides are compared without ".txt" and without case, after the input is trimmed: "
    // empenhos " finds "Empenhos.txt". The first match in the files table's order is returned as a
    // copy.
    const QString wanted = withoutExtension(name.trimmed());
    for (const LayoutReference& l : layoutReferences())
        if (withoutExtension(l.fileName()).compare(wanted, Qt::CaseInsensitive) == 0) return l;
    return std::nullopt;
}

std::optional<LayoutReference> layoutOfFile(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    for (const LayoutReference& l : layoutReferences()) {
        if (!name.endsWith(l.fileName(), Qt::CaseInsensitive)) continue;
        // The prefix is the unit code (six characters) and the period: "Liquidacao.txt" must not
        // take "...EstornoLiquidacao.txt".
        const qsizetype prefix = name.size() - l.fileName().size();
        // Twelve is six characters of unit code plus six of MMYYYY; fourteen is six plus the eight
        // of DDMMYYYY. In "201001032019Empenhos.txt" the part before "Empenhos.txt" is 12 long.
        // Any other length moves on to the next layout.
        if (prefix == 0 || prefix == 12 || prefix == 14) return l;
    }
    return std::nullopt;
}

QString kindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Code:
            return QStringLiteral("código");
        case FieldKind::Value:
            return QStringLiteral("valor");
        case FieldKind::UnsignedValue:
            return QStringLiteral("valor sem sinal");
        case FieldKind::Date:
            return QStringLiteral("data");
        case FieldKind::Text:
            return QStringLiteral("texto");
        case FieldKind::LongText:
            return QStringLiteral("texto longo");
        case FieldKind::Literal:
            return QStringLiteral("literal");
        case FieldKind::ZeroFilled:
            return QStringLiteral("zeros à esquerda");
    }
    // Reached only for a value outside the enumerators, which gives an empty kind.
    return {};
}

QString layoutReferenceText(const std::vector<LayoutReference>& layouts, ReferenceFormat format) {
    QString out;
    if (format == ReferenceFormat::Csv)
        out += QStringLiteral("arquivo;registro;campo;nome;posicao;tamanho;tipo\n");
    for (const LayoutReference& l : layouts) {
        for (std::size_t t = 0; t < l.tables.size(); ++t) {
            const RecordTable& table = l.tables[t];
            // Alternate tables are named by their index from 1, and the usual table (index 0) gets
            // no suffix. The Csv form writes t + 1 instead, so there the usual record is 1.
            const QString which = t == 0 ? QString() : QStringLiteral(" (registro alternativo %1)").arg(t);
            if (format == ReferenceFormat::Text) {
                out += QStringLiteral("%1%2: %3 posições, %4 campos\n")
                           .arg(l.fileName(), which)
                           .arg(table.length())
                           .arg(table.fields.size());
            } else if (format == ReferenceFormat::Markdown) {
                out += QStringLiteral("## %1%2\n\n%3 posições por registro.\n\n")
                           .arg(l.fileName(), which)
                           .arg(table.length());
                out += QStringLiteral("| Nº | Nome | Posição | Tamanho | Tipo |\n|---:|---|---:|---:|---|\n");
            }
            // offset is the sum of the widths before the field and is printed plus one: widths 6
            // and 14 put the fields at positions 1 and 7.
            int offset = 0;
            for (std::size_t i = 0; i < table.fields.size(); ++i) {
                const FieldDescription& f = table.fields[i];
                const int n = static_cast<int>(i) + 1;
                switch (format) {
                    case ReferenceFormat::Text:
                        // The negative width left-aligns the label in 40 columns; the number,
                        // position and width are right-aligned and padded with spaces by
                        // QString::arg.
                        out += QStringLiteral("  %1  %2 %3 %4  %5\n")
                                   .arg(n, 2)
                                   .arg(f.label, -40)
                                   .arg(offset + 1, 4)
                                   .arg(f.width, 4)
                                   .arg(kindName(f.kind));
                        break;
                    case ReferenceFormat::Markdown:
                        out += QStringLiteral("| %1 | %2 | %3 | %4 | %5 |\n")
                                   .arg(n)
                                   .arg(f.label)
                                   .arg(offset + 1)
                                   .arg(f.width)
                                   .arg(kindName(f.kind));
                        break;
                    case ReferenceFormat::Csv:
                        out += QStringLiteral("%1;%2;%3;%4;%5;%6;%7\n")
                                   .arg(l.fileName())
                                   .arg(t + 1)
                                   .arg(n)
                                   .arg(csvCell(f.label))
                                   .arg(offset + 1)
                                   .arg(f.width)
                                   .arg(kindName(f.kind));
                        break;
                }
                offset += f.width;
            }
            // A blank line separates the tables in Text and Markdown; Csv rows run on under their
            // single header.
            if (format != ReferenceFormat::Csv) out += QLatin1Char('\n');
        }
    }
    return out;
}

// The title and the introduction are fixed text; the body is the Markdown reference of every entry
// of layoutReferences().
QString layoutReferenceDocument() {
    return QStringLiteral(
               "# Leiautes dos arquivos do SAGRES\n\n"
               "Gerado por `tcepb-cli layouts --format markdown` a partir das tabelas de registro do "
               "programa: "
               "para cada arquivo, o tamanho do registro e, por campo, o número, o nome, a posição (a partir "
               "de "
               "1), o tamanho e o tipo.\n\n") +
           layoutReferenceText(layoutReferences(), ReferenceFormat::Markdown);
}

}  // namespace tcepb
