#pragma once
// Windows-1252, the single-byte code page of the court's files and of the suite's database.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tcepb::cp1252 {

// Every byte decodes to one character. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the control characters of the same value, as Windows does.
QString decode(const QByteArray& bytes);
QString decode(const char* data, qsizetype size);

// One byte per character; a character outside the code page becomes '?'.
QByteArray encode(const QString& text);

// The byte for one character, or '?' when the code page has none.
char encodeChar(QChar c);

// False for a byte that is not text in the code page: a control byte (below 32, DEL) or one of
// the five undefined positions.
bool isText(unsigned char b);

// Text as the court reads it, one byte per character (a character beyond the basic plane is one
// character): a character the code page lacks, the five undefined positions included, becomes
// '?'; a control character (below 32, DEL) becomes a blank, so that it can neither split a record
// nor hide in it; and bytes that would read as UTF-8 (text stored in UTF-8 and read as
// Windows-1252) become one '?' each. Every byte of the result is text in the code page and the
// result is exactly as long as encode() gives.
QByteArray encodeText(const QString& text);

// The length of a UTF-8 sequence of two or three bytes that starts at `i`, or 0. Cleaned court
// text is plain ASCII, so such a run is a text written in UTF-8, not Windows-1252 letters.
int utf8Sequence(const QByteArray& bytes, qsizetype i);

}  // namespace tcepb::cp1252

namespace tcepb::cp1252 {

// The characters of `text` that the code page cannot hold as themselves, each once, in their
// order: those it lacks (a Chinese letter, an emoji) and the control characters. Empty when the
// text can be stored and written as typed.
QStringList foreignCharacters(const QString& text);

}  // namespace tcepb::cp1252
