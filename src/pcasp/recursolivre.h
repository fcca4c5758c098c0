#pragma once
// The condition that selects the free (unbound) resources of a state, over a table that has the
// columns FONCODIGO, FONGRUPO and VINGRUPO.
#include <QString>

namespace tcepb {

// The SQL condition for the state's free sources on the table `alias`; empty for a state
// without one. The alias is a name written by the program: anything but an SQL name throws
// std::invalid_argument.
QString FiltroRecursoLivre(const QString& estado, const QString& alias);

}  // namespace tcepb
