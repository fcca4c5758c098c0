#include "session/datapacket.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <algorithm>
#include <functional>

#include "common/atomicfile.h"
#include "common/boundedread.h"
#include "common/decimal.h"
#include "session/clientdataset.h"
#include "session/dataseterror.h"
#include "session/fieldvalue.h"
#include "session/packettokenizer.h"

namespace tcepb::datapacket {
namespace {

// RowState bits of a ROW and the actions of a CHANGE_LOG entry.
constexpr int kOriginal = 1;  // an image that a later edit replaced
constexpr int kDeleted = 2;
constexpr int kModified = 8;

QString displayName(const QString& sourceName) {
    return sourceName.isEmpty() ? QStringLiteral("(dados em memória)") : sourceName;
}

std::optional<qint64> toInteger(const QString& text) {
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return v;
}

class PacketParser {
  public:
    explicit PacketParser(const QString& text) : m_tokens(text) {}

    int lineOf(qsizetype offset) const { return m_tokens.lineOf(offset); }

    Content parse() {
        const XmlToken root = m_tokens.next();
        if (root.kind == XmlToken::Kind::End)
            fail(root, QStringLiteral("o arquivo não contém um pacote de dados"));
        if (root.kind != XmlToken::Kind::StartTag || root.name != QLatin1String("DATAPACKET"))
            fail(root, QStringLiteral("o elemento principal é <%1>, e não <DATAPACKET>").arg(root.name));
        bool metadata = false;
        forEachChild(root, [&](const XmlToken& child) {
            if (child.name == QLatin1String("METADATA")) {
                if (metadata) fail(child, QStringLiteral("METADATA repetido"));
                metadata = true;
                forEachChild(child, [&](const XmlToken& t) { readMetadataChild(t); });
            } else if (child.name == QLatin1String("ROWDATA")) {
                if (!metadata) fail(child, QStringLiteral("ROWDATA antes de METADATA"));
                forEachChild(child, [&](const XmlToken& t) { readRowDataChild(t); });
            } else {
                skipElement(child);
            }
        });
        if (!metadata) fail(root, QStringLiteral("pacote sem METADATA"));
        const XmlToken after = m_tokens.next();
        if (after.kind != XmlToken::Kind::End) fail(after, QStringLiteral("conteúdo após </DATAPACKET>"));
        applyChangeLog();
        return std::move(m_content);
    }

  private:
    [[noreturn]] void fail(const XmlToken& at, const QString& message) const {
        throw PacketSyntaxError(at.offset, message);
    }

    // Calls `read` for each child element of `parent`; `read` consumes the child's whole element.
    void forEachChild(const XmlToken& parent, const std::function<void(const XmlToken&)>& read) {
        if (parent.selfClosing) return;
        for (;;) {
            const XmlToken t = m_tokens.next();
            if (t.kind == XmlToken::Kind::End)
                fail(t, QStringLiteral("fim inesperado do arquivo: falta </%1> (arquivo incompleto?)")
                            .arg(parent.name));
            if (t.kind == XmlToken::Kind::EndTag) {
                if (t.name != parent.name)
                    fail(t,
                         QStringLiteral("</%1> encontrado onde se esperava </%2>").arg(t.name, parent.name));
                return;
            }
            read(t);
        }
    }

    // Passes over an element we have no use for, however deep, without recursion.
    void skipElement(const XmlToken& start) {
        if (start.selfClosing) return;
        std::vector<QString> open{start.name};
        while (!open.empty()) {
            const XmlToken t = m_tokens.next();
            if (t.kind == XmlToken::Kind::End)
                fail(t, QStringLiteral("fim inesperado do arquivo: falta </%1> (arquivo incompleto?)")
                            .arg(open.back()));
            if (t.kind == XmlToken::Kind::StartTag && !t.selfClosing) {
                open.push_back(t.name);
            } else if (t.kind == XmlToken::Kind::EndTag) {
                if (t.name != open.back())
                    fail(t,
                         QStringLiteral("</%1> encontrado onde se esperava </%2>").arg(t.name, open.back()));
                open.pop_back();
            }
        }
    }

    void readMetadataChild(const XmlToken& t) {
        if (t.name == QLatin1String("FIELDS")) {
            forEachChild(t, [&](const XmlToken& f) {
                if (f.name == QLatin1String("FIELD")) readField(f);
                skipElement(f);
            });
        } else if (t.name == QLatin1String("PARAMS")) {
            if (const XmlAttribute* log = t.attribute(u"CHANGE_LOG")) readChangeLog(t, log->value);
            if (const XmlAttribute* next = t.attribute(u"AUTOINCVALUE")) {
                const auto v = toInteger(next->value);
                if (!v) fail(t, QStringLiteral("AUTOINCVALUE inválido: \"%1\"").arg(next->value));
                m_content.autoIncValue = *v;
            }
            skipElement(t);
        } else {
            skipElement(t);
        }
    }

    void readField(const XmlToken& t) {
        const XmlAttribute* name = t.attribute(u"attrname");
        const XmlAttribute* type = t.attribute(u"fieldtype");
        if (!name) fail(t, QStringLiteral("FIELD sem attrname"));
        if (!isValidFieldName(name->value))
            fail(t, QStringLiteral("nome de campo inválido: \"%1\"").arg(name->value));
        if (m_fieldsUpper.contains(name->value.toUpper()))
            fail(t, QStringLiteral("campo repetido: \"%1\"").arg(name->value));
        if (!type) fail(t, QStringLiteral("campo \"%1\" sem fieldtype").arg(name->value));
        const XmlAttribute* subtype = t.attribute(u"SUBTYPE");
        FieldDef def;
        def.name = name->value;
        if (!fieldTypeFromPacket(type->value, subtype ? subtype->value : QString(), &def.type))
            fail(t, QStringLiteral("tipo de campo não suportado no campo \"%1\": %2 %3")
                        .arg(def.name, type->value, subtype ? subtype->value : QString())
                        .trimmed());
        def.size = sizeAttribute(t, u"WIDTH");
        def.decimals = sizeAttribute(t, u"DECIMALS");
        if (def.decimals > Decimal::kMaxScale)
            fail(
                t,
                QStringLiteral("DECIMALS acima de %1 no campo \"%2\"").arg(Decimal::kMaxScale).arg(def.name));
        const auto flag = [&](QStringView attr) {
            const XmlAttribute* a = t.attribute(attr);
            return a && a->value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        };
        def.required = flag(u"required");
        def.readOnly = flag(u"readonly");
        m_fieldsUpper.insert(def.name.toUpper());
        m_fieldByAttribute.insert(def.name, static_cast<int>(m_content.fields.size()));
        m_content.fields.push_back(def);
    }

    int sizeAttribute(const XmlToken& t, QStringView attr) {
        const XmlAttribute* a = t.attribute(attr);
        if (!a) return 0;
        const auto v = toInteger(a->value);
        if (!v || *v < 0 || *v > 1000000000)
            fail(t, QStringLiteral("%1 inválido: \"%2\"").arg(attr, a->value));
        return static_cast<int>(*v);
    }

    void readChangeLog(const XmlToken& t, const QString& text) {
        for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const auto v = toInteger(part);
            if (!v || *v < 0) fail(t, QStringLiteral("CHANGE_LOG inválido: \"%1\"").arg(part));
            m_changeLog.push_back(*v);
        }
        if (m_changeLog.size() % 3 != 0) fail(t, QStringLiteral("CHANGE_LOG incompleto"));
        m_changeLogAt = t;
    }

    void readRowDataChild(const XmlToken& t) {
        if (t.name != QLatin1String("ROW")) return skipElement(t);
        std::vector<QVariant> record(m_content.fields.size());
        int rowState = 0;
        for (const XmlAttribute& a : t.attributes) {
            if (a.name == QLatin1String("RowState")) {
                const auto v = toInteger(a.value);
                if (!v || *v < 0 || *v > 0xFFFF)
                    fail(t, QStringLiteral("RowState inválido: \"%1\"").arg(a.value));
                rowState = static_cast<int>(*v);
                continue;
            }
            const int field = m_fieldByAttribute.value(a.name, -1);
            if (field < 0) continue;  // an attribute of no field of ours: nothing to keep
            const FieldDef& def = m_content.fields[static_cast<std::size_t>(field)];
            auto value = fieldvalue::fromPacketText(def.type, a.value);
            if (!value)
                fail(t, QStringLiteral("valor inválido para o campo \"%1\" (%2): \"%3\"")
                            .arg(def.name, packetFieldType(def.type), a.value.left(40)));
            record[static_cast<std::size_t>(field)] = std::move(*value);
        }
        m_content.records.push_back(std::move(record));
        m_rowStates.push_back(rowState);
        skipElement(t);
    }

    // A saved change log keeps every image of every changed row: ROW n is record n of the log,
    // an entry "n p 8" makes record n the new image of record p, "n 0 2" deletes record n, and
    // RowState marks the images that are not current (bit 1) or deleted (bit 2). The rows the
    // saving program showed are the current images; each takes the place of the row it
    // replaced, so a row edited after later inserts keeps its first position.
    void applyChangeLog() {
        const std::size_t n = m_content.records.size();
        std::vector<bool> hidden(n);
        std::vector<std::size_t> place(n);
        for (std::size_t i = 0; i < n; ++i) {
            hidden[i] = (m_rowStates[i] & (kOriginal | kDeleted)) != 0;
            place[i] = i;
        }
        for (std::size_t e = 0; e < m_changeLog.size(); e += 3) {
            const qint64 record = m_changeLog[e], previous = m_changeLog[e + 1], action = m_changeLog[e + 2];
            if (record < 1 || static_cast<std::size_t>(record) > n || static_cast<std::size_t>(previous) > n)
                fail(m_changeLogAt,
                     QStringLiteral("CHANGE_LOG cita um registro inexistente: %1").arg(record));
            const auto r = static_cast<std::size_t>(record - 1);
            if ((action & kModified) && previous > 0) {
                const auto p = static_cast<std::size_t>(previous - 1);
                hidden[p] = true;
                place[r] = place[p];
            }
            if (action & kDeleted) hidden[r] = true;
        }
        std::vector<std::size_t> shown;
        for (std::size_t i = 0; i < n; ++i)
            if (!hidden[i]) shown.push_back(i);
        std::stable_sort(shown.begin(), shown.end(),
                         [&](std::size_t a, std::size_t b) { return place[a] < place[b]; });
        std::vector<std::vector<QVariant>> records;
        records.reserve(shown.size());
        for (std::size_t i : shown) records.push_back(std::move(m_content.records[i]));
        m_content.records = std::move(records);
    }

    XmlTokenizer m_tokens;
    Content m_content;
    QHash<QString, int> m_fieldByAttribute;  // a ROW's attribute names are the field names as written
    QSet<QString> m_fieldsUpper;
    std::vector<int> m_rowStates;
    std::vector<qint64> m_changeLog;
    XmlToken m_changeLogAt;
};

void appendEscaped(QString& out, const QString& value) {
    for (const QChar c : value) {
        switch (c.unicode()) {
            case '&':
                out += QLatin1String("&amp;");
                break;
            case '<':
                out += QLatin1String("&lt;");
                break;
            case '>':
                out += QLatin1String("&gt;");
                break;
            case '"':
                out += QLatin1String("&quot;");
                break;
            case '\'':
                out += QLatin1String("&apos;");
                break;
            case '\\':
                out += QLatin1String("&#092;");
                break;  // as the other writers of the format do
            default:
                if (c.unicode() < 0x20)
                    out += QStringLiteral("&#%1;").arg(c.unicode(), 3, 10, QLatin1Char('0'));
                else
                    out += c;
        }
    }
}

void appendAttribute(QString& out, const QString& name, const QString& value) {
    out += QLatin1Char(' ');
    out += name;
    out += QLatin1String("=\"");
    appendEscaped(out, value);
    out += QLatin1Char('"');
}

}  // namespace

Content read(const QByteArray& bytes, const QString& sourceName) {
    QString text;
    try {
        text = decodePacketText(bytes);
    } catch (const PacketSyntaxError& e) {
        throw DataPacketError(sourceName, QStringLiteral("Pacote de dados inválido em \"%1\": %2")
                                              .arg(displayName(sourceName), e.message()));
    }
    PacketParser parser(text);
    try {
        return parser.parse();
    } catch (const PacketSyntaxError& e) {
        throw DataPacketError(sourceName, QStringLiteral("Pacote de dados inválido em \"%1\" (linha %2): %3")
                                              .arg(displayName(sourceName))
                                              .arg(parser.lineOf(e.offset()))
                                              .arg(e.message()));
    }
}

Content readFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        throw DataPacketError(path, QStringLiteral("Arquivo não encontrado: \"%1\"").arg(path));
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        throw DataPacketError(
            path, QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2")
                      .arg(path, info.isDir() ? QStringLiteral("é uma pasta") : file.errorString()));
    std::optional<QByteArray> bytes = readAllBounded(file);
    if (!bytes)
        throw DataPacketError(path,
                              QStringLiteral("O arquivo \"%1\" tem mais de %2 MB e não é um pacote de dados "
                                             "válido.")
                                  .arg(path)
                                  .arg(kMaxInputFileBytes / (1024 * 1024)));
    return read(*bytes, path);
}

QByteArray write(const ClientDataSet& dataSet) {
    QString out = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>  "
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
    bool autoInc = false;
    for (const FieldDef& def : dataSet.fields()) {
        out += QLatin1String("<FIELD");
        appendAttribute(out, QStringLiteral("attrname"), def.name);
        appendAttribute(out, QStringLiteral("fieldtype"), packetFieldType(def.type));
        if (def.required) appendAttribute(out, QStringLiteral("required"), QStringLiteral("true"));
        if (def.readOnly) appendAttribute(out, QStringLiteral("readonly"), QStringLiteral("true"));
        if (!packetSubtype(def.type).isEmpty())
            appendAttribute(out, QStringLiteral("SUBTYPE"), packetSubtype(def.type));
        if (def.type == FieldType::Fixed || def.type == FieldType::FixedFmt)
            appendAttribute(out, QStringLiteral("DECIMALS"), QString::number(def.decimals));
        if (def.size > 0) appendAttribute(out, QStringLiteral("WIDTH"), QString::number(def.size));
        out += QLatin1String("/>");
        autoInc = autoInc || def.type == FieldType::AutoInc;
    }
    out += QLatin1String("</FIELDS><PARAMS");
    if (autoInc)
        appendAttribute(out, QStringLiteral("AUTOINCVALUE"), QString::number(dataSet.nextAutoIncValue()));
    out += QLatin1String("/></METADATA><ROWDATA>");
    for (int r = 0; r < dataSet.recordCount(); ++r) {
        out += QLatin1String("<ROW");
        for (int f = 0; f < dataSet.fieldCount(); ++f) {
            const QVariant& v = dataSet.recordValue(r, f);
            if (v.isValid())
                appendAttribute(out, dataSet.field(f).name, fieldvalue::toPacketText(dataSet.field(f), v));
        }
        out += QLatin1String("/>");
    }
    out += QLatin1String("</ROWDATA></DATAPACKET>");
    return out.toUtf8();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    // Written whole under a temporary name and synced before it takes its name: a full disk is an
    // error, never an empty or cut packet in place of the previous one.
    try {
        AtomicFile file(path);
        file.write(bytes);
        file.commit();
    } catch (const FileSystemError& e) {
        throw DataPacketError(path, QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                                        .arg(path, systemErrorReason(e.code())));
    }
}

}  // namespace tcepb::datapacket
