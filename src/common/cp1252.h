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

}  // namespace tcepb::cp1252

namespace tcepb::cp1252 {

// The characters of `text` that the code page cannot hold as themselves, each once, in their
// order: those it lacks (a Chinese letter, an emoji) and the control characters. Empty when the
// text can be stored and written as typed.
QStringList foreignCharacters(const QString& text);

}  // namespace tcepb::cp1252
