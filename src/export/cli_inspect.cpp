#include "export/cli_inspect.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>
#include <optional>
#include <utility>

#include "common/boundedread.h"
#include "common/cancellation.h"
#include "common/optionscan.h"
#include "export/arquivossagres.h"
#include "export/inspector.h"
#include "export/layoutreference.h"

namespace tcepb::cli {

QString layoutsUsage() {
    return QStringLiteral("  tcepb-cli layouts [NOME] [--format text|markdown|csv]\n");
}

QString inspectUsage() {
    return QStringLiteral(
        "  tcepb-cli inspect ARQUIVO [--layout NOME] [--record N] [--format text|csv|json]\n"
        "  tcepb-cli inspect --diff ANTIGO NOVO [--layout NOME] [--format text|csv|json]\n");
}

namespace {

enum class Format { Text, Markdown, Csv, Json };

std::optional<Format> parseFormat(const QString& name, bool markdown, bool json) {
    if (name == QLatin1String("text")) return Format::Text;
    if (name == QLatin1String("csv")) return Format::Csv;
    if (markdown && name == QLatin1String("markdown")) return Format::Markdown;
    if (json && name == QLatin1String("json")) return Format::Json;
    return std::nullopt;
}

QString csvCell(const QString& text) {
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1String("\""), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

QString csvRow(const QStringList& cells) {
    QStringList out;
    for (const QString& c : cells) out << csvCell(c);
    return out.join(QLatin1Char(';')) + QLatin1Char('\n');
}

// Shown in place of bytes a terminal would take as commands.
QString printable(QString text) {
    for (QChar& c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = QChar(0xB7);
    return text;
}

int bad(QTextStream& err, const QString& message, const QString& usage) {
    err << message << '\n' << "uso:\n" << usage << Qt::flush;
    return 2;
}

// ---------------------------------------------------------------- one file

void printRecordText(const InspectedRecord& r, QTextStream& out) {
    out << "Registro " << r.number << '\n';
    for (const InspectedField& f : r.fields) {
        out << (f.defective ? "! " : "  ")
            << QStringLiteral("%1 %2 %3 %4  [%5]  %6")
                   .arg(f.number, 3)
                   .arg(f.label, -36)
                   .arg(f.offset + 1, 4)
                   .arg(f.width, 3)
                   .arg(printable(f.raw), printable(f.value))
            << '\n';
    }
    out << '\n';
}

QJsonObject recordJson(const InspectedRecord& r) {
    QJsonArray fields;
    for (const InspectedField& f : r.fields)
        fields.append(QJsonObject{{QStringLiteral("campo"), f.number},
                                  {QStringLiteral("nome"), f.label},
                                  {QStringLiteral("posicao"), f.offset + 1},
                                  {QStringLiteral("tamanho"), f.width},
                                  {QStringLiteral("tipo"), kindName(f.kind)},
                                  {QStringLiteral("bruto"), f.raw},
                                  {QStringLiteral("valor"), f.value}});
    return QJsonObject{{QStringLiteral("registro"), r.number}, {QStringLiteral("campos"), fields}};
}

QJsonObject defectJson(const Defect& d) {
    return QJsonObject{{QStringLiteral("registro"), d.record},
                       {QStringLiteral("campo"), d.field},
                       {QStringLiteral("nome"), d.label},
                       {QStringLiteral("defeito"), d.message}};
}

// The defects of a file as they are listed: of each kind in each field the first
// kDefectsShownPerKind, and of the rest their count. A file of a million blank lines has two
// kinds of defect in a million records; its list stays a few hundred lines long.
constexpr qint64 kDefectsShownPerKind = 100;

class DefectList {
  public:
    // Counts the record's defects. True when the record is worth showing: it has no defect, or
    // one that is listed; a record whose every defect is of a kind shown enough already is not.
    bool add(const InspectedRecord& r) {
        bool listed = r.defects.empty();
        for (const Defect& d : r.defects) {
            ++m_total;
            Tally& t = m_tallies[{static_cast<int>(d.kind), d.field}];
            if (++t.count > kDefectsShownPerKind) continue;
            t.last = m_listed.size();
            m_listed.push_back(d);
            listed = true;
        }
        return listed;
    }
    qint64 total() const { return m_total; }

    // The listed defects in the order found; after the last listed of a kind, the count of the
    // rest of that kind (0 where none was left out).
    template <typename F>
    void each(F&& f) const {
        std::vector<qint64> more(m_listed.size(), 0);
        for (const auto& [key, t] : m_tallies)
            if (t.count > kDefectsShownPerKind) more[t.last] = t.count - kDefectsShownPerKind;
        for (std::size_t i = 0; i < m_listed.size(); ++i) f(m_listed[i], more[i]);
    }

  private:
    struct Tally {
        qint64 count = 0;
        std::size_t last = 0;
    };
    std::map<std::pair<int, int>, Tally> m_tallies;  // (kind, field) -> its count
    std::vector<Defect> m_listed;
    qint64 m_total = 0;
};

QString moreDefects(qint64 n) {
    return QStringLiteral("… e mais %1 defeito(s) do mesmo tipo").arg(n);
}

QString moreRecords(qint64 n) {
    return QStringLiteral("… e mais %1 registro(s) com defeitos do mesmo tipo, não mostrados").arg(n);
}

// A JSON value as it is written inside a document.
QString jsonValue(const QJsonValue& v) {
    const QByteArray a = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(a.mid(1, a.size() - 2));
}

// A JSON object written as an element `level` levels deep, without its line break.
QString jsonElement(const QJsonObject& o, int level) {
    QByteArray text = QJsonDocument(o).toJson(QJsonDocument::Indented);
    while (text.endsWith('\n')) text.chop(1);
    const QByteArray indent(4 * level, ' ');
    text.replace("\n", "\n" + indent);
    return QString::fromUtf8(indent + text);
}

// A JSON array written an element at a time, so that no document is held whole.
class JsonArrayWriter {
  public:
    JsonArrayWriter(QTextStream& out, const QString& name, int level) : m_out(out), m_level(level) {
        m_out << QByteArray(4 * (level - 1), ' ') << jsonValue(name) << ": [";
    }
    void add(const QJsonObject& o) {
        m_out << (m_empty ? "\n" : ",\n") << jsonElement(o, m_level);
        m_empty = false;
    }
    // Closes the array; `last` when nothing follows it in its object.
    void close(bool last) {
        if (!m_empty) m_out << '\n' << QByteArray(4 * (m_level - 1), ' ');
        m_out << (last ? "]\n" : "],\n");
    }

  private:
    QTextStream& m_out;
    int m_level;
    bool m_empty = true;
};

// One member of the document's top object, with the comma of a member that is not the last.
void jsonMember(QTextStream& out, const QString& name, const QJsonValue& v) {
    out << "    " << jsonValue(name) << ": " << jsonValue(v) << ",\n";
}

QString cannotRead(const QString& path, const QString& reason) {
    return QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, reason);
}

int inspectOne(const QString& path, const LayoutReference& layout, qint64 only, Format format,
               QTextStream& out, QTextStream& err) {
    QFile file(path);
    if (const QString refused = openRegularFile(file, kMaxInspectedFileBytes); !refused.isEmpty())
        return bad(err, refused, inspectUsage());
    DefectList defects;
    qint64 omitted = 0;  // records not shown since the last one shown
    qint64 omittedInAll = 0;
    bool shown = false;
    std::optional<JsonArrayWriter> records;
    if (format == Format::Text)
        out << "Arquivo: " << QDir::toNativeSeparators(path) << '\n'
            << "Leiaute: " << layout.fileName() << " (" << layout.main().length()
            << " posições por registro)\n\n";
    if (format == Format::Csv)
        out << csvRow({"registro", "campo", "nome", "posicao", "tamanho", "bruto", "valor", "defeito"});
    if (format == Format::Json) {
        out << "{\n";
        jsonMember(out, QStringLiteral("arquivo"), path);
        jsonMember(out, QStringLiteral("leiaute"), layout.fileName());
        jsonMember(out, QStringLiteral("tamanho_registro"), layout.main().length());
        records.emplace(out, QStringLiteral("registros"), 2);
    }
    // Where a run of records left out ends, a line says how many they were.
    const auto endOmitted = [&] {
        if (omitted == 0) return;
        if (format == Format::Text) out << moreRecords(omitted) << "\n\n";
        if (format == Format::Csv) out << csvRow({{}, {}, {}, {}, {}, {}, {}, moreRecords(omitted)});
        omittedInAll += omitted;
        omitted = 0;
    };
    const qint64 count = inspectDevice(file, layout, [&](const InspectedRecord& r) {
        cancellation::throwIfRequested();
        const bool worthShowing = defects.add(r);
        if (only > 0 && r.number != only) return;
        if (only == 0 && !worthShowing) {
            ++omitted;
            return;
        }
        endOmitted();
        shown = true;
        switch (format) {
            case Format::Text:
                printRecordText(r, out);
                break;
            case Format::Json:
                records->add(recordJson(r));
                break;
            default:
                for (const InspectedField& f : r.fields) {
                    QStringList messages;
                    for (const Defect& d : r.defects)
                        if (d.field == f.number) messages << d.message;
                    out << csvRow({QString::number(r.number), QString::number(f.number), f.label,
                                   QString::number(f.offset + 1), QString::number(f.width), f.raw, f.value,
                                   messages.join(QStringLiteral(" / "))});
                }
                for (const Defect& d : r.defects)
                    if (d.field == 0)
                        out << csvRow({QString::number(r.number), {}, {}, {}, {}, {}, {}, d.message});
                break;
        }
    });
    endOmitted();
    if (file.error() != QFileDevice::NoError) {
        out.flush();
        return bad(err, cannotRead(path, file.errorString()), inspectUsage());
    }
    if (only > 0 && !shown) {
        out.flush();
        return bad(err,
                   QStringLiteral("O arquivo tem %1 registro(s); não há o registro %2.").arg(count).arg(only),
                   inspectUsage());
    }
    if (format == Format::Text) {
        if (defects.total() == 0) {
            out << "Nenhum defeito encontrado.\n";
        } else {
            out << "Defeitos:\n";
            defects.each([&](const Defect& d, qint64 more) {
                out << "  " << printable(d.describe()) << '\n';
                if (more > 0) out << "  " << moreDefects(more) << '\n';
            });
        }
        out << count << " registro(s), " << defects.total() << " defeito(s).\n";
    } else if (format == Format::Json) {
        records->close(false);
        jsonMember(out, QStringLiteral("registros_omitidos"), omittedInAll);
        jsonMember(out, QStringLiteral("total_registros"), count);
        JsonArrayWriter list(out, QStringLiteral("defeitos"), 2);
        defects.each([&](const Defect& d, qint64 more) {
            list.add(defectJson(d));
            if (more > 0)
                list.add(QJsonObject{{QStringLiteral("campo"), d.field},
                                     {QStringLiteral("nome"), d.label},
                                     {QStringLiteral("defeito"), moreDefects(more)},
                                     {QStringLiteral("omitidos"), more}});
        });
        list.close(false);
        out << "    " << jsonValue(QStringLiteral("total_defeitos")) << ": " << defects.total() << "\n}\n";
    }
    out.flush();
    return defects.total() == 0 ? 0 : 1;
}

// ---------------------------------------------------------------- two files

bool readDelivery(const QString& path, const LayoutReference& layout, Delivery& records, QTextStream& err) {
    QFile file(path);
    if (const QString refused = openRegularFile(file, kMaxInspectedFileBytes); !refused.isEmpty()) {
        bad(err, refused, inspectUsage());
        return false;
    }
    inspectDevice(file, layout, [&](const InspectedRecord& r) {
        cancellation::throwIfRequested();
        records.add(r);
    });
    if (file.error() != QFileDevice::NoError) {
        bad(err, cannotRead(path, file.errorString()), inspectUsage());
        return false;
    }
    return true;
}

int diffFiles(const QString& oldPath, const QString& newPath, const LayoutReference& layout, Format format,
              QTextStream& out, QTextStream& err) {
    Delivery a, b;
    if (!readDelivery(oldPath, layout, a, err) || !readDelivery(newPath, layout, b, err)) return 2;
    const DeliveryDiff diff = compareDeliveries(a, b, layout);
    // Each record read again as it is written out.
    const auto oldRecord = [&](qint64 n) {
        cancellation::throwIfRequested();
        return a.record(n, layout);
    };
    const auto newRecord = [&](qint64 n) {
        cancellation::throwIfRequested();
        return b.record(n, layout);
    };
    const auto change = [&](const ChangedRecord& c) {
        return recordChange(oldRecord(c.oldRecord), newRecord(c.newRecord), layout);
    };
    const auto more = [](qint64 n) {
        return QStringLiteral("… e mais %1 registro(s) com a mesma chave").arg(n);
    };
    switch (format) {
        case Format::Text: {
            out << "Comparação de " << layout.fileName() << ": " << QDir::toNativeSeparators(oldPath)
                << " -> " << QDir::toNativeSeparators(newPath) << '\n';
            out << "Somente no arquivo antigo: " << diff.onlyOldCount << " registro(s)\n";
            for (const ListedRecord& l : diff.onlyOld) {
                out << "  registro " << l.record << ": " << printable(recordKey(oldRecord(l.record), layout))
                    << '\n';
                if (l.more > 0) out << "  " << more(l.more) << '\n';
            }
            out << "Somente no arquivo novo: " << diff.onlyNewCount << " registro(s)\n";
            for (const ListedRecord& l : diff.onlyNew) {
                out << "  registro " << l.record << ": " << printable(recordKey(newRecord(l.record), layout))
                    << '\n';
                if (l.more > 0) out << "  " << more(l.more) << '\n';
            }
            out << "Alterados: " << diff.changedCount << " registro(s)\n";
            for (const ChangedRecord& pair : diff.changed) {
                const RecordChange c = change(pair);
                out << "  registro " << c.oldRecord << " -> " << c.newRecord << ": " << printable(c.key)
                    << '\n';
                for (const FieldChange& f : c.fields)
                    out << "    campo " << f.number << " (" << f.label << "): " << printable(f.oldValue)
                        << " -> " << printable(f.newValue) << '\n';
                if (pair.more > 0) out << "  " << more(pair.more) << '\n';
            }
            break;
        }
        case Format::Csv: {
            out << csvRow({"situacao", "registro_antigo", "registro_novo", "chave", "campo", "nome", "antes",
                           "depois"});
            for (const ListedRecord& l : diff.onlyOld) {
                const QString key = recordKey(oldRecord(l.record), layout);
                out << csvRow({"somente no antigo", QString::number(l.record), {}, key, {}, {}, {}, {}});
                if (l.more > 0) out << csvRow({"somente no antigo", {}, {}, key, {}, more(l.more), {}, {}});
            }
            for (const ListedRecord& l : diff.onlyNew) {
                const QString key = recordKey(newRecord(l.record), layout);
                out << csvRow({"somente no novo", {}, QString::number(l.record), key, {}, {}, {}, {}});
                if (l.more > 0) out << csvRow({"somente no novo", {}, {}, key, {}, more(l.more), {}, {}});
            }
            for (const ChangedRecord& pair : diff.changed) {
                const RecordChange c = change(pair);
                for (const FieldChange& f : c.fields)
                    out << csvRow({"alterado", QString::number(c.oldRecord), QString::number(c.newRecord),
                                   c.key, QString::number(f.number), f.label, f.oldValue, f.newValue});
                if (pair.more > 0) out << csvRow({"alterado", {}, {}, c.key, {}, more(pair.more), {}, {}});
            }
            break;
        }
        default: {
            // After the last listed record of a key, how many of that key were left out.
            const auto omitted = [&](const QString& key, qint64 n) {
                return QJsonObject{{QStringLiteral("chave"), key},
                                   {QStringLiteral("omitidos"), n},
                                   {QStringLiteral("mensagem"), more(n)}};
            };
            out << "{\n";
            jsonMember(out, QStringLiteral("leiaute"), layout.fileName());
            jsonMember(out, QStringLiteral("antigo"), oldPath);
            jsonMember(out, QStringLiteral("novo"), newPath);
            jsonMember(out, QStringLiteral("total_somente_no_antigo"), diff.onlyOldCount);
            jsonMember(out, QStringLiteral("total_somente_no_novo"), diff.onlyNewCount);
            jsonMember(out, QStringLiteral("total_alterados"), diff.changedCount);
            // The records of one side only, each followed by the count of those of its key left out.
            const auto listed = [&](const QString& name, const auto& records, const auto& read) {
                JsonArrayWriter array(out, name, 2);
                for (const ListedRecord& l : records) {
                    const InspectedRecord r = read(l.record);
                    array.add(recordJson(r));
                    if (l.more > 0) array.add(omitted(recordKey(r, layout), l.more));
                }
                array.close(false);
            };
            listed(QStringLiteral("somente_no_antigo"), diff.onlyOld, oldRecord);
            listed(QStringLiteral("somente_no_novo"), diff.onlyNew, newRecord);
            JsonArrayWriter changed(out, QStringLiteral("alterados"), 2);
            for (const ChangedRecord& pair : diff.changed) {
                const RecordChange c = change(pair);
                QJsonArray fields;
                for (const FieldChange& f : c.fields)
                    fields.append(QJsonObject{{QStringLiteral("campo"), f.number},
                                              {QStringLiteral("nome"), f.label},
                                              {QStringLiteral("antes"), f.oldValue},
                                              {QStringLiteral("depois"), f.newValue}});
                changed.add(QJsonObject{{QStringLiteral("registro_antigo"), c.oldRecord},
                                        {QStringLiteral("registro_novo"), c.newRecord},
                                        {QStringLiteral("chave"), c.key},
                                        {QStringLiteral("campos"), fields}});
                if (pair.more > 0) changed.add(omitted(c.key, pair.more));
            }
            changed.close(true);
            out << "}\n";
        }
    }
    out.flush();
    return diff.empty() ? 0 : 1;
}

}  // namespace

int runLayouts(const QStringList& args, QTextStream& out, QTextStream& err) {
    const auto scanned = scanOptions(args, {{QStringLiteral("--format"), true}}, 1);
    if (const auto* error = std::get_if<QString>(&scanned)) return bad(err, *error, layoutsUsage());
    const ScannedOptions& a = std::get<ScannedOptions>(scanned);
    ReferenceFormat format = ReferenceFormat::Text;
    if (a.has(QStringLiteral("--format"))) {
        const std::optional<Format> f = parseFormat(a.value(QStringLiteral("--format")), true, false);
        if (!f) return bad(err, QStringLiteral("Formato inválido."), layoutsUsage());
        format = *f == Format::Csv        ? ReferenceFormat::Csv
                 : *f == Format::Markdown ? ReferenceFormat::Markdown
                                          : ReferenceFormat::Text;
    }
    const QString name = a.positional().value(0);
    std::vector<LayoutReference> layouts;
    if (name.isEmpty()) {
        layouts = layoutReferences();
    } else {
        const std::optional<LayoutReference> l = layoutByName(name);
        if (!l) return bad(err, QStringLiteral("Leiaute desconhecido: %1").arg(name), layoutsUsage());
        layouts.push_back(*l);
    }
    if (name.isEmpty() && format == ReferenceFormat::Markdown)
        out << layoutReferenceDocument() << Qt::flush;
    else
        out << layoutReferenceText(layouts, format) << Qt::flush;
    return 0;
}

int runInspect(const QStringList& args, QTextStream& out, QTextStream& err) {
    const auto scanned =
        scanOptions(args,
                    {{QStringLiteral("--format"), true},
                     {QStringLiteral("--layout"), true, QStringLiteral("Falta o nome do leiaute.")},
                     {QStringLiteral("--record"), true},
                     {QStringLiteral("--diff")}},
                    2);
    if (const auto* error = std::get_if<QString>(&scanned)) return bad(err, *error, inspectUsage());
    const ScannedOptions& a = std::get<ScannedOptions>(scanned);
    Format format = Format::Text;
    if (a.has(QStringLiteral("--format"))) {
        const std::optional<Format> f = parseFormat(a.value(QStringLiteral("--format")), false, true);
        if (!f) return bad(err, QStringLiteral("Formato inválido."), inspectUsage());
        format = *f;
    }
    const QString layoutName = a.value(QStringLiteral("--layout"));
    qint64 record = 0;
    if (a.has(QStringLiteral("--record"))) {
        bool ok = false;
        record = a.value(QStringLiteral("--record")).toLongLong(&ok);
        if (!ok || record < 1)
            return bad(err, QStringLiteral("Número de registro inválido."), inspectUsage());
    }
    const bool diff = a.has(QStringLiteral("--diff"));
    const QStringList& files = a.positional();
    if (files.size() != (diff ? 2 : 1) || (diff && record > 0))
        return bad(err, QStringLiteral("Informe um arquivo, ou dois com --diff."), inspectUsage());

    std::optional<LayoutReference> layout;
    if (!layoutName.isEmpty()) {
        layout = layoutByName(layoutName);
        if (!layout)
            return bad(err, QStringLiteral("Leiaute desconhecido: %1").arg(layoutName), inspectUsage());
    } else {
        layout = layoutOfFile(files.last());
        if (!layout && diff) layout = layoutOfFile(files.first());
        if (!layout)
            return bad(err,
                       QStringLiteral("O leiaute não se reconhece pelo nome do arquivo %1; informe --layout.")
                           .arg(QFileInfo(files.last()).fileName()),
                       inspectUsage());
    }
    if (diff && layoutName.isEmpty()) {
        // Two deliveries of different files cannot be compared record by record.
        const std::optional<LayoutReference> other = layoutOfFile(files.first());
        if (other && other->fileName() != layout->fileName())
            return bad(err,
                       QStringLiteral("Os arquivos são de leiautes diferentes: %1 e %2.")
                           .arg(other->fileName(), layout->fileName()),
                       inspectUsage());
    }
    if (diff) return diffFiles(files[0], files[1], *layout, format, out, err);
    return inspectOne(files[0], *layout, record, format, out, err);
}

}  // namespace tcepb::cli
