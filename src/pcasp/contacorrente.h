#pragma once
// The current-account definitions: for each chart plan (the engine's F_UF_PLANO), the key
// columns ("A"), select list ("S") and key expression or group list ("G") of every
// current-account type over the journal CONDIA_TCE and the chart CONPLA_TCE. The plan MG also
// has "TCES" and "TCEG", in which the resource source is the court's code.
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tcepb {

// Writes the definition into `valor` (a QStringList for "A", a text otherwise) and answers true;
// answers false and leaves `valor` untouched when the plan defines no such type or mode. A plan
// without rows of its own gets the default row for every type. `filtroFonte` is the source
// expression of the modes "TCES"/"TCEG".
bool DefinicaoContaCorrente(const QString& plano, int exercicio, int tipo, const QString& modo,
                            const QString& filtroFonte, QVariant& valor);

// The plans that have rows of their own, in the order they are looked up.
QStringList PlanosContaCorrente();

}  // namespace tcepb
