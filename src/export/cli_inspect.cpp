#include "export/cli_inspect.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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

int inspectOne(const QString& path, const LayoutReference& layout, qint64 only, Format format,
               QTextStream& out, QTextStream& err) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return bad(err, QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, file.errorString()),
                   inspectUsage());
    std::vector<Defect> defects;
    QJsonArray records;
    bool shown = false;
    if (format == Format::Text)
        out << "Arquivo: " << QDir::toNativeSeparators(path) << '\n'
            << "Leiaute: " << layout.fileName() << " (" << layout.main().length()
            << " posições por registro)\n\n";
    if (format == Format::Csv)
        out << csvRow({"registro", "campo", "nome", "posicao", "tamanho", "bruto", "valor", "defeito"});
    const qint64 count = inspectDevice(file, layout, [&](const InspectedRecord& r) {
        defects.insert(defects.end(), r.defects.begin(), r.defects.end());
        if (only > 0 && r.number != only) return;
        shown = true;
        switch (format) {
            case Format::Text:
                printRecordText(r, out);
                break;
            case Format::Json:
                records.append(recordJson(r));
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
    if (file.error() != QFileDevice::NoError)
        return bad(err, QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, file.errorString()),
                   inspectUsage());
    if (only > 0 && !shown)
        return bad(err,
                   QStringLiteral("O arquivo tem %1 registro(s); não há o registro %2.").arg(count).arg(only),
                   inspectUsage());
    if (format == Format::Text) {
        if (defects.empty()) {
            out << "Nenhum defeito encontrado.\n";
        } else {
            out << "Defeitos:\n";
            for (const Defect& d : defects) out << "  " << printable(d.describe()) << '\n';
        }
        out << count << " registro(s), " << defects.size() << " defeito(s).\n";
    } else if (format == Format::Json) {
        QJsonArray list;
        for (const Defect& d : defects) list.append(defectJson(d));
        const QJsonObject doc{{QStringLiteral("arquivo"), path},
                              {QStringLiteral("leiaute"), layout.fileName()},
                              {QStringLiteral("tamanho_registro"), layout.main().length()},
                              {QStringLiteral("total_registros"), count},
                              {QStringLiteral("registros"), records},
                              {QStringLiteral("defeitos"), list}};
        out << QString::fromUtf8(QJsonDocument(doc).toJson(QJsonDocument::Indented));
    }
    out.flush();
    return defects.empty() ? 0 : 1;
}

// ---------------------------------------------------------------- two files

bool readAll(const QString& path, const LayoutReference& layout, std::vector<InspectedRecord>& records,
             QTextStream& err) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        bad(err, QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, file.errorString()),
            inspectUsage());
        return false;
    }
    inspectDevice(file, layout, [&](const InspectedRecord& r) { records.push_back(r); });
    return true;
}

int diffFiles(const QString& oldPath, const QString& newPath, const LayoutReference& layout, Format format,
              QTextStream& out, QTextStream& err) {
    std::vector<InspectedRecord> a, b;
    if (!readAll(oldPath, layout, a, err) || !readAll(newPath, layout, b, err)) return 2;
    const DeliveryDiff diff = compareDeliveries(a, b, layout);
    switch (format) {
        case Format::Text: {
            out << "Comparação de " << layout.fileName() << ": " << QDir::toNativeSeparators(oldPath)
                << " -> " << QDir::toNativeSeparators(newPath) << '\n';
            out << "Somente no arquivo antigo: " << diff.onlyOld.size() << " registro(s)\n";
            for (const InspectedRecord& r : diff.onlyOld)
                out << "  registro " << r.number << ": " << printable(recordKey(r, layout)) << '\n';
            out << "Somente no arquivo novo: " << diff.onlyNew.size() << " registro(s)\n";
            for (const InspectedRecord& r : diff.onlyNew)
                out << "  registro " << r.number << ": " << printable(recordKey(r, layout)) << '\n';
            out << "Alterados: " << diff.changed.size() << " registro(s)\n";
            for (const RecordChange& c : diff.changed) {
                out << "  registro " << c.oldRecord << " -> " << c.newRecord << ": " << printable(c.key)
                    << '\n';
                for (const FieldChange& f : c.fields)
                    out << "    campo " << f.number << " (" << f.label << "): " << printable(f.oldValue)
                        << " -> " << printable(f.newValue) << '\n';
            }
            break;
        }
        case Format::Csv: {
            out << csvRow({"situacao", "registro_antigo", "registro_novo", "chave", "campo", "nome", "antes",
                           "depois"});
            for (const InspectedRecord& r : diff.onlyOld)
                out << csvRow({"somente no antigo",
                               QString::number(r.number),
                               {},
                               recordKey(r, layout),
                               {},
                               {},
                               {},
                               {}});
            for (const InspectedRecord& r : diff.onlyNew)
                out << csvRow(
                    {"somente no novo", {}, QString::number(r.number), recordKey(r, layout), {}, {}, {}, {}});
            for (const RecordChange& c : diff.changed)
                for (const FieldChange& f : c.fields)
                    out << csvRow({"alterado", QString::number(c.oldRecord), QString::number(c.newRecord),
                                   c.key, QString::number(f.number), f.label, f.oldValue, f.newValue});
            break;
        }
        default: {
            QJsonArray onlyOld, onlyNew, changed;
            for (const InspectedRecord& r : diff.onlyOld) onlyOld.append(recordJson(r));
            for (const InspectedRecord& r : diff.onlyNew) onlyNew.append(recordJson(r));
            for (const RecordChange& c : diff.changed) {
                QJsonArray fields;
                for (const FieldChange& f : c.fields)
                    fields.append(QJsonObject{{QStringLiteral("campo"), f.number},
                                              {QStringLiteral("nome"), f.label},
                                              {QStringLiteral("antes"), f.oldValue},
                                              {QStringLiteral("depois"), f.newValue}});
                changed.append(QJsonObject{{QStringLiteral("registro_antigo"), c.oldRecord},
                                           {QStringLiteral("registro_novo"), c.newRecord},
                                           {QStringLiteral("chave"), c.key},
                                           {QStringLiteral("campos"), fields}});
            }
            const QJsonObject doc{{QStringLiteral("leiaute"), layout.fileName()},
                                  {QStringLiteral("antigo"), oldPath},
                                  {QStringLiteral("novo"), newPath},
                                  {QStringLiteral("somente_no_antigo"), onlyOld},
                                  {QStringLiteral("somente_no_novo"), onlyNew},
                                  {QStringLiteral("alterados"), changed}};
            out << QString::fromUtf8(QJsonDocument(doc).toJson(QJsonDocument::Indented));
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
