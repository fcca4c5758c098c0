#pragma once
// Title-click sorting of every grid: a click on a column title sorts ascending, a second click on
// the same title descending, and so on; a click on another title starts ascending again. The index
// in use is named "idx" + column + "Asc" or "idx" + column + "Dec".
#include <QString>

#include "session/clientdataset.h"

namespace tcepb {

struct SortStep {
    QString index;  // the index now in use
    bool descending = false;
};

// The step after a click on `column` while `currentIndex` ("" for none) is in use.
SortStep nextSort(const QString& column, const QString& currentIndex);

// Sorts `ds` by `coluna` as `nextSort` says and answers the index now in use; the grid then goes
// to its first row.
QString OrdenaGrade(ClientDataSet& ds, const QString& coluna, const QString& indiceAtual);

}  // namespace tcepb
