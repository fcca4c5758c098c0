#pragma once
// Text helpers that turn database values into the fixed-width fields of the court's files.
// They keep no state, never modify their argument and accept any text.
//
// Widths count characters as the output file does: one byte per character, so a character beyond
// the basic plane (a surrogate pair) counts as one and is never split.
#include <QString>

namespace tcepb {

// Text filled on the left with "0" up to width; a text of width or more characters is kept whole.
QString StrZero(const QString& text, int width);
// Exactly width characters: the first width characters of text, filled on the right with blanks.
QString Completa(int width, const QString& text);

// Accented letters replaced by plain ones; the ordinal signs and the degree sign become a blank.
QString TiraAcentos(const QString& text);
// Quotes, backslash, slash and CR become blanks, hyphens go, accents go, a-z become upper case,
// and characters up to code 32 are trimmed from both ends. An inner LF is kept (see TiraQuebras).
QString LimpaTexto(const QString& text);
// Text without CR and LF characters.
QString TiraQuebras(const QString& text);

// Code of letters and digits: dots, hyphens, slashes, quotes, blanks and control characters go,
// then zeros fill it on the left up to width (never cut). "3.3.90.39" in 8 gives "00339039".
QString FormataCodigo(const QString& text, int width);
// As FormataCodigo, but a text holding "-" keeps one in front: "-0,50" in 6 gives "-00,50".
QString FormataValor(const QString& text, int width);

// Only the characters "0" to "9", in order.
QString SoNumeros(const QString& text);
// Only the characters "A" to "Z" and "a" to "z", in order.
QString SoLetras(const QString& text);

}  // namespace tcepb
