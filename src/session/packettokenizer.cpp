#include "session/packettokenizer.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include "common/cp1252.h"

namespace tcepb::datapacket {
namespace {

bool isSpace(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
           c == QLatin1Char('\n');
}

bool endsName(QChar c) {
    return isSpace(c) || c == QLatin1Char('=') || c == QLatin1Char('/') || c == QLatin1Char('>') ||
           c == QLatin1Char('<') || c == QLatin1Char('"') || c == QLatin1Char('\'');
}

QString declaredEncoding(const QByteArray& bytes) {
    if (!bytes.startsWith("<?xml")) return QString();
    const qsizetype end = bytes.indexOf("?>");
    if (end < 0) return QString();
    static const QRegularExpression re(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
    const auto match = re.match(QString::fromLatin1(bytes.left(end)));
    return match.hasMatch() ? match.captured(1).trimmed().toLower() : QString();
}

// The character of "&...;" (name without & and ;), or -1 when it is not a reference we know.
char32_t resolveReference(QStringView name) {
    if (name == u"amp") return '&';
    if (name == u"lt") return '<';
    if (name == u"gt") return '>';
    if (name == u"quot") return '"';
    if (name == u"apos") return '\'';
    if (name.size() < 2 || name[0] != QLatin1Char('#')) return char32_t(-1);
    const bool hex = name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X');
    const QStringView digits = name.mid(hex ? 2 : 1);
    if (digits.isEmpty() || digits.size() > 8) return char32_t(-1);
    bool ok = false;
    const uint code = digits.toUInt(&ok, hex ? 16 : 10);
    // toUInt takes a sign or blanks; a reference holds digits only.
    for (QChar c : digits)
        if (!(c.isDigit() || (hex && QStringView(u"abcdefABCDEF").contains(c)))) ok = false;
    if (!ok || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return char32_t(-1);
    return code;
}

}  // namespace

QString decodePacketText(const QByteArray& input) {
    if (input.startsWith("\xFF\xFE") || input.startsWith("\xFE\xFF"))
        throw PacketSyntaxError(0, QStringLiteral("codificação UTF-16 não suportada"));
    const QByteArray bytes = input.startsWith("\xEF\xBB\xBF") ? input.mid(3) : input;
    const QString declared = declaredEncoding(bytes);
    static const QStringList singleByte = {QStringLiteral("windows-1252"), QStringLiteral("cp1252"),
                                           QStringLiteral("iso-8859-1"),   QStringLiteral("iso8859-1"),
                                           QStringLiteral("latin1"),       QStringLiteral("latin-1"),
                                           QStringLiteral("us-ascii"),     QStringLiteral("ascii")};
    if (singleByte.contains(declared)) return cp1252::decode(bytes);
    if (!declared.isEmpty() && declared != QLatin1String("utf-8") && declared != QLatin1String("utf8"))
        throw PacketSyntaxError(0, QStringLiteral("codificação não suportada: %1").arg(declared));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    return cp1252::decode(bytes);
}

const XmlAttribute* XmlToken::attribute(QStringView attributeName) const {
    for (const XmlAttribute& a : attributes)
        if (a.name == attributeName) return &a;
    return nullptr;
}

int XmlTokenizer::lineOf(qsizetype offset) const {
    const qsizetype end = std::min(offset, m_text.size());
    return 1 + static_cast<int>(QStringView(m_text).left(end).count(QLatin1Char('\n')));
}

void XmlTokenizer::fail(qsizetype offset, const QString& message) const {
    throw PacketSyntaxError(offset, message);
}

void XmlTokenizer::failAtEnd() const {
    fail(m_text.size(), QStringLiteral("fim inesperado do arquivo (arquivo incompleto?)"));
}

void XmlTokenizer::skipSpace() {
    while (m_pos < m_text.size() && isSpace(m_text[m_pos])) ++m_pos;
}

QString XmlTokenizer::readName() {
    const qsizetype start = m_pos;
    while (m_pos < m_text.size() && !endsName(m_text[m_pos])) ++m_pos;
    return m_text.mid(start, m_pos - start);
}

QString XmlTokenizer::readAttributeValue() {
    const QChar quote = m_text[m_pos];
    const qsizetype start = ++m_pos;
    const qsizetype end = m_text.indexOf(quote, start);
    if (end < 0) failAtEnd();
    QString value;
    value.reserve(end - start);
    for (qsizetype i = start; i < end; ++i) {
        const QChar c = m_text[i];
        if (c == QLatin1Char('<')) fail(i, QStringLiteral("caractere '<' dentro do valor de um atributo"));
        if (c == QLatin1Char('&')) {
            // Looked for within the value only, so that a file full of stray '&' stays linear.
            const qsizetype found = QStringView(m_text).mid(i, end - i).indexOf(QLatin1Char(';'));
            const qsizetype semi = found < 0 ? -1 : i + found;
            const char32_t code =
                semi < 0 ? char32_t(-1) : resolveReference(QStringView(m_text).mid(i + 1, semi - i - 1));
            if (code == char32_t(-1)) {
                const qsizetype shown =
                    semi < 0 ? std::min<qsizetype>(end - i, 12) : std::min<qsizetype>(semi - i + 1, 12);
                fail(i, QStringLiteral("referência de caractere inválida: %1").arg(m_text.mid(i, shown)));
            }
            if (code > 0xFFFF) {
                value += QChar(QChar::highSurrogate(code));
                value += QChar(QChar::lowSurrogate(code));
            } else {
                value += QChar(static_cast<char16_t>(code));
            }
            i = semi;
        } else if (c == QLatin1Char('\r')) {
            // Blanks written as such become spaces, as XML reads them; a line end counts once.
            value += QLatin1Char(' ');
            if (i + 1 < end && m_text[i + 1] == QLatin1Char('\n')) ++i;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\t')) {
            value += QLatin1Char(' ');
        } else {
            value += c;
        }
    }
    m_pos = end + 1;
    return value;
}

XmlToken XmlTokenizer::next() {
    const QString& t = m_text;
    for (;;) {
        if (m_pos >= t.size()) return XmlToken{};
        if (t[m_pos] != QLatin1Char('<')) {
            while (m_pos < t.size() && t[m_pos] != QLatin1Char('<')) {
                if (!isSpace(t[m_pos])) fail(m_pos, QStringLiteral("texto inesperado fora das marcas"));
                ++m_pos;
            }
            continue;
        }
        const QStringView rest = QStringView(t).mid(m_pos);
        if (rest.startsWith(u"<?") || rest.startsWith(u"<!--")) {
            const bool pi = rest.startsWith(u"<?");
            const qsizetype end = t.indexOf(pi ? QStringLiteral("?>") : QStringLiteral("-->"), m_pos + 2);
            if (end < 0) failAtEnd();
            m_pos = end + (pi ? 2 : 3);
            continue;
        }
        if (rest.startsWith(u"<!"))
            fail(m_pos, QStringLiteral("declaração não suportada em um pacote de dados"));
        break;
    }

    XmlToken token;
    token.offset = m_pos;
    const bool closing = m_pos + 1 < t.size() && t[m_pos + 1] == QLatin1Char('/');
    m_pos += closing ? 2 : 1;
    token.kind = closing ? XmlToken::Kind::EndTag : XmlToken::Kind::StartTag;
    token.name = readName();
    if (m_pos >= t.size()) failAtEnd();
    if (token.name.isEmpty()) fail(token.offset, QStringLiteral("nome de marca esperado após '<'"));
    if (closing) {
        skipSpace();
        if (m_pos >= t.size()) failAtEnd();
        if (t[m_pos] != QLatin1Char('>'))
            fail(m_pos, QStringLiteral("'>' esperado em </%1>").arg(token.name));
        ++m_pos;
        return token;
    }
    for (;;) {
        skipSpace();
        if (m_pos >= t.size()) failAtEnd();
        const QChar c = t[m_pos];
        if (c == QLatin1Char('>')) {
            ++m_pos;
            return token;
        }
        if (c == QLatin1Char('/')) {
            if (m_pos + 1 >= t.size()) failAtEnd();
            if (t[m_pos + 1] != QLatin1Char('>'))
                fail(m_pos, QStringLiteral("'/>' esperado em <%1>").arg(token.name));
            m_pos += 2;
            token.selfClosing = true;
            return token;
        }
        const qsizetype at = m_pos;
        XmlAttribute attribute;
        attribute.name = readName();
        if (attribute.name.isEmpty()) fail(at, QStringLiteral("atributo inválido em <%1>").arg(token.name));
        skipSpace();
        if (m_pos >= t.size()) failAtEnd();
        if (t[m_pos] != QLatin1Char('='))
            fail(m_pos, QStringLiteral("'=' esperado após o atributo %1").arg(attribute.name));
        ++m_pos;
        skipSpace();
        if (m_pos >= t.size()) failAtEnd();
        if (t[m_pos] != QLatin1Char('"') && t[m_pos] != QLatin1Char('\''))
            fail(m_pos, QStringLiteral("valor entre aspas esperado no atributo %1").arg(attribute.name));
        attribute.value = readAttributeValue();
        if (token.attribute(attribute.name))
            fail(at, QStringLiteral("atributo repetido: %1").arg(attribute.name));
        token.attributes.push_back(std::move(attribute));
    }
}

}  // namespace tcepb::datapacket
