#pragma once
// The markup of a data packet, read with a tokenizer of our own: other programs write attribute
// names that strict XML readers refuse (full-width letters in field names) and bytes in the
// Windows code page without saying so.
#include <QString>
#include <stdexcept>
#include <vector>

namespace tcepb::datapacket {

// A fault in the packet's text, at a character offset of the decoded text.
class PacketSyntaxError : public std::runtime_error {
  public:
    PacketSyntaxError(qsizetype offset, const QString& message)
        : std::runtime_error(message.toStdString()), m_offset(offset), m_message(message) {}
    qsizetype offset() const { return m_offset; }
    const QString& message() const { return m_message; }

  private:
    qsizetype m_offset;
    QString m_message;
};

// The packet's bytes as text. An encoding declared as Windows-1252 or Latin-1 is read as
// Windows-1252; otherwise (UTF-8 declared, or nothing) the file is UTF-8 when all of it is valid
// UTF-8 and Windows-1252 when it is not, which is what programs writing the ANSI code page leave.
QString decodePacketText(const QByteArray& bytes);

struct XmlAttribute {
    QString name;
    QString value;  // character references resolved
};

struct XmlToken {
    enum class Kind { StartTag, EndTag, End };
    Kind kind = Kind::End;
    QString name;
    std::vector<XmlAttribute> attributes;
    bool selfClosing = false;
    qsizetype offset = 0;

    const XmlAttribute* attribute(QStringView attributeName) const;
};

// Start and end tags in order. Whitespace between tags, the XML declaration, processing
// instructions and comments are passed over; any other text, a DOCTYPE or CDATA is a fault.
class XmlTokenizer {
  public:
    explicit XmlTokenizer(const QString& text) : m_text(text) {}
    XmlToken next();  // throws PacketSyntaxError
    int lineOf(qsizetype offset) const;

  private:
    QString readName();
    QString readAttributeValue();
    void skipSpace();
    [[noreturn]] void fail(qsizetype offset, const QString& message) const;
    [[noreturn]] void failAtEnd() const;

    QString m_text;
    qsizetype m_pos = 0;
};

}  // namespace tcepb::datapacket
