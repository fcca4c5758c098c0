#pragma once
// Text helpers the windows share: blank tests, right alignment, the free-text search condition of
// the registries' lookups and the CPF check.
#include <QString>

namespace tcepb {

// True when the text is empty or holds only blanks (and control characters).
bool EmBranco(const QString& text);

// The text with blanks on its left up to `width` characters; a longer text is never cut.
QString AlinhaDireita(const QString& text, int width);

// The SQL condition of a free-text search over `column` (an expression the program writes, never
// the user): the search splits at every ";" into terms, trimmed and upper-cased; the first must
// begin the column, every other may appear anywhere in it. The terms are typed by the user, so an
// apostrophe in one is doubled and stays inside its literal.
//   FiltroPesquisa("NOME", "jos;silva")
//     == " (Upper(NOME) like 'JOS%') AND  (Upper(NOME) like '%SILVA%')"
QString FiltroPesquisa(const QString& column, const QString& search);

// True when `cpf` is eleven digits whose last two are the check digits of the first nine.
bool ValidaCPF(const QString& cpf);

}  // namespace tcepb
