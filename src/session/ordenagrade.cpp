#include "session/ordenagrade.h"

namespace tcepb {

SortStep nextSort(const QString& column, const QString& currentIndex) {
    const QString asc = QStringLiteral("idx") + column + QStringLiteral("Asc");
    if (currentIndex == asc) return {QStringLiteral("idx") + column + QStringLiteral("Dec"), true};
    return {asc, false};
}

QString OrdenaGrade(ClientDataSet& ds, const QString& coluna, const QString& indiceAtual) {
    const SortStep step = nextSort(coluna, indiceAtual);
    if (step.descending)
        ds.setIndexFields(coluna, {.descendingFields = coluna});
    else
        ds.setIndexFields(coluna);
    return step.index;
}

}  // namespace tcepb
