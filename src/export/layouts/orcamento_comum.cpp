/*
 * Builds the text pieces the budget files share: two SQL conditions that callers append to their
 * WHERE clauses, each returning an empty string when no condition applies, and the eight-character
 * decree number.
 */
#include "export/layouts/orcamento_comum.h"

#include "common/funcoes.h"
#include "export/runparameters.h"

namespace tcepb {

QString filtroCadastroMes(const RunParameters& p, const QString& column) {
    // Only the month of the run's first day is tested, so a run that starts in January gets no
    // filter whatever its last day.
    if (p.firstDay.month() == 1) return {};
    return QStringLiteral(" AND (") + column + QStringLiteral(" >= ") + p.firstDaySql() +
           QStringLiteral(" AND ") + column + QStringLiteral("<= ") + p.lastDaySql() + QStringLiteral(")");
}

QString filtroEntidadeOrcamento(const RunParameters& p, const QString& alias) {
    if (p.consolidated) return {};
    if (p.mainEntity) return QStringLiteral(" AND E.TIPO IN (1,2) ");
    return QStringLiteral(" AND (") + alias + QStringLiteral(".EMPRESA IN(") + p.entityList() +
           QStringLiteral(")) ");
}

QString numeroDecreto(const QString& numero, const QString& ano) {
    return Completa(8, FormataCodigo(numero, 4) + ano);
}

}  // namespace tcepb
