#include "common/inifile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include "common/boundedread.h"
#include "common/cp1252.h"

namespace tcepb {
namespace {

const QByteArray kBom("\xEF\xBB\xBF");

enum class Kind { Other, Section, Key };

struct Parsed {
    Kind kind = Kind::Other;
    QString name;   // section name, or key
    QString value;  // key's value
    qsizetype eq = -1;
};

// Comments (';'), blank lines and lines without '=' are kept but mean nothing.
Parsed parse(const QString& text) {
    const QString t = text.trimmed();
    Parsed p;
    if (t.startsWith(u'[')) {
        const qsizetype close = t.indexOf(u']');
        p.kind = Kind::Section;
        p.name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
        return p;
    }
    if (t.startsWith(u';')) return p;
    const qsizetype eq = text.indexOf(u'=');
    if (eq < 0) return p;
    p.name = text.left(eq).trimmed();
    if (p.name.isEmpty()) return p;
    p.kind = Kind::Key;
    p.value = text.mid(eq + 1).trimmed();
    p.eq = eq;
    return p;
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isAscii(const QByteArray& bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Each line on its own: text written by a UTF-8 editor and by an ANSI program may meet in one file.
QString decodeLine(const QByteArray& raw, bool* utf8) {
    *utf8 = false;
    if (isAscii(raw)) return QString::fromLatin1(raw);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(raw);
    if (!decoder.hasError()) {
        *utf8 = true;
        return text;
    }
    return cp1252::decode(raw);
}

bool fitsCp1252(const QString& text) {
    for (const QChar c : text)
        if (c != u'?' && cp1252::encodeChar(c) == '?') return false;
    return true;
}

bool hasLineBreak(const QString& s) {
    return s.contains(u'\n') || s.contains(u'\r');
}

}  // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) return;
    std::optional<QByteArray> bytes = readAllBounded(file);
    if (!bytes)
        throw IniFileError(m_path, QStringLiteral("O arquivo \"%1\" tem mais de %2 MB e não é um arquivo de "
                                                  "configuração válido.")
                                       .arg(m_path)
                                       .arg(kMaxInputFileBytes / (1024 * 1024)));
    QByteArray data = std::move(*bytes);
    if (data.startsWith(kBom)) {
        m_bom = true;
        m_utf8 = true;
        data.remove(0, kBom.size());
    }
    qsizetype start = 0;
    while (start < data.size()) {
        const qsizetype nl = data.indexOf('\n', start);
        const qsizetype end = nl < 0 ? data.size() : nl;
        Line line;
        line.raw = data.mid(start, end - start);
        if (nl >= 0) {
            line.eol = "\n";
            if (line.raw.endsWith('\r')) {
                line.raw.chop(1);
                line.eol = "\r\n";
            }
        }
        bool utf8 = false;
        line.text = decodeLine(line.raw, &utf8);
        m_utf8 = m_utf8 || utf8;
        m_lines.push_back(std::move(line));
        start = nl < 0 ? data.size() : nl + 1;
    }
}

std::vector<IniFile::Line>::const_iterator IniFile::findKey(const QString& section,
                                                            const QString& key) const {
    bool inSection = false;
    for (auto it = m_lines.begin(); it != m_lines.end(); ++it) {
        const Parsed p = parse(it->text);
        if (p.kind == Kind::Section)
            inSection = sameName(p.name, section);
        else if (inSection && p.kind == Kind::Key && sameName(p.name, key))
            return it;
    }
    return m_lines.end();
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const {
    const auto it = findKey(section, key);
    return it == m_lines.end() ? defaultValue : parse(it->text).value;
}

bool IniFile::hasKey(const QString& section, const QString& key) const {
    return findKey(section, key) != m_lines.end();
}

QByteArray IniFile::defaultEol() const {
    for (const Line& line : m_lines)
        if (!line.eol.isEmpty()) return line.eol;
    return "\r\n";  // the suite's files are Windows files
}

// New text goes out as the file's other lines are written: Windows-1252 in an ANSI file, unless a
// character has no place in that code page (it would be lost as '?'), then UTF-8, which the
// per-line reading still understands.
IniFile::Line IniFile::makeLine(const QString& text, const QByteArray& eol) const {
    Line line;
    line.eol = eol;
    line.raw = (m_utf8 || !fitsCp1252(text)) ? text.toUtf8() : cp1252::encode(text);
    bool utf8 = false;
    line.text = decodeLine(line.raw, &utf8);
    // Windows-1252 bytes that also make valid UTF-8 ("Ã©" is C3 A9) would read back as other text.
    if (line.text != text) {
        line.raw = text.toUtf8();
        line.text = decodeLine(line.raw, &utf8);
    }
    return line;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    const QString k = key.trimmed();
    const QString s = section.trimmed();
    if (k.isEmpty() || k.contains(u'=') || k.startsWith(u';') || k.startsWith(u'[') || hasLineBreak(k) ||
        s.contains(u']') || hasLineBreak(s) || hasLineBreak(value))
        return false;

    // A line that a later read would take for something else (a key that reads as a comment, a
    // character the decoding of the line drops) is refused rather than saved to be lost.
    const auto readsAsKey = [&](const Line& line) {
        const Parsed p = parse(line.text);
        return p.kind == Kind::Key && sameName(p.name, k) && p.value == value.trimmed();
    };
    std::vector<Line> lines = m_lines;
    const QByteArray eol = defaultEol();
    const auto existing = findKey(s, k);
    if (existing != m_lines.end()) {
        const auto index = existing - m_lines.begin();
        const Parsed p = parse(existing->text);
        // Keep the key as it was spelt and spaced; only the value changes.
        lines[index] = makeLine(existing->text.left(p.eq + 1) + value, existing->eol);
        if (!readsAsKey(lines[index])) return false;
    } else {
        // After the last key of the first matching section (comments that open the next section stay
        // with it), or after the header of a section without keys.
        std::ptrdiff_t insertAfter = -1;
        bool inSection = false;
        bool found = false;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Parsed p = parse(lines[i].text);
            if (p.kind == Kind::Section) {
                if (found) break;
                inSection = sameName(p.name, s);
                if (inSection) {
                    found = true;
                    insertAfter = static_cast<std::ptrdiff_t>(i);
                }
            } else if (inSection && p.kind == Kind::Key) {
                insertAfter = static_cast<std::ptrdiff_t>(i);
            }
        }
        std::vector<Line> added;
        if (!found) {
            insertAfter = static_cast<std::ptrdiff_t>(lines.size()) - 1;
            added.push_back(makeLine(u'[' + s + u']', eol));
            const Parsed header = parse(added.back().text);
            if (header.kind != Kind::Section || header.name != s) return false;
        }
        added.push_back(makeLine(k + u'=' + value, eol));
        if (!readsAsKey(added.back())) return false;
        if (insertAfter >= 0 && lines[insertAfter].eol.isEmpty()) lines[insertAfter].eol = eol;
        lines.insert(lines.begin() + (insertAfter + 1), added.begin(), added.end());
    }

    QByteArray data = m_bom ? kBom : QByteArray();
    for (const Line& line : lines) data += line.raw + line.eol;
    QSaveFile file(m_path);
    file.setDirectWriteFallback(true);  // a writable file in a folder the user may not write to
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) return false;
    m_lines = std::move(lines);
    return true;
}

}  // namespace tcepb
