#pragma once
// Sorting a registry grid by the column whose title was clicked.
#include <QString>

#include "session/clientdataset.h"

namespace tcepb {

// Sorts `ds` by `coluna`: ascending when the index in use (`indiceAtual`, "" for none) is on
// another column, otherwise in the other direction. Answers the index now in use, "idx" + column +
// "Asc" or "idx" + column + "Dec"; the grid then goes to its first row.
QString OrdenaGrade(ClientDataSet& ds, const QString& coluna, const QString& indiceAtual);

}  // namespace tcepb
