#include "session/ordenagrade.h"

namespace tcepb {

QString OrdenaGrade(ClientDataSet& ds, const QString& coluna, const QString& indiceAtual) {
    const QString asc = QStringLiteral("idx") + coluna + QStringLiteral("Asc");
    const QString dec = QStringLiteral("idx") + coluna + QStringLiteral("Dec");
    if (indiceAtual == asc) {
        ds.setIndexFields(coluna, {.descendingFields = coluna});
        return dec;
    }
    ds.setIndexFields(coluna);
    return asc;
}

}  // namespace tcepb
