#pragma once
// What the budget files share: the court unit code of an entity, the registry rule by month, the
// entity filter of the appropriation files and the decree number.
#include <QString>

#include "export/arquivossagres.h"

namespace tcepb {

struct RunParameters;

// The entity whose court code the structure and appropriation files carry in their first field.
inline const QString kEntidadeZero = QStringLiteral("0");

// The registry rule by month: nothing in January (month "01": the budget or January itself, which
// send the whole registry), otherwise
// " AND (<column> >= 'first day' AND <column><= 'last day')".
QString filtroCadastroMes(const RunParameters& parameters, const QString& column);

// The entity filter of the appropriation and budget-change files: nothing when consolidated;
// " AND E.TIPO IN (1,2) " (every entity of type 1 or 2) when the run's entity is the main one;
// otherwise " AND (<alias>.EMPRESA IN(<entity list>)) ".
QString filtroEntidadeOrcamento(const RunParameters& parameters, const QString& alias);

// A decree or law number as the court receives it: FormataCodigo 4 of the number followed by the
// run's year, then cut to eight. Decree 12 of 2019 is "00122019"; a number of five digits or more
// keeps only its first digits after the cut, alike wherever the number is written.
QString numeroDecreto(const QString& numero, const QString& ano);

}  // namespace tcepb
