#pragma once
// The information types of the national balance matrix (MSC) over the journal: the select ("S"),
// join ("L") and group ("G") fragments of each type. The journal is aliased A and the court
// chart B in the query the fragments go into.
#include <QString>
#include <QVariant>

namespace tcepb {

// Writes the fragment into `valor` and answers true; answers false and leaves `valor` untouched
// for a type or mode that is not defined. The revenue nature is found through the revenue code
// cut by `niveisReceita` levels.
bool DefinicaoMSC(int exercicio, int niveisReceita, int tipo, const QString& modo, QVariant& valor);

}  // namespace tcepb
