/*
 * Sets up RelacionamentoCodigo for the application links: the list query, the write target
 * VINCODIGO keyed on group and code, and lookup kind "01" with its title and court table.
 * _Grid1KeyDown starts that lookup for one row.
 */
#include "mapping/relacionarfonte.h"

#include "session/courttables.h"

namespace tcepb {

// CODIGO joins group and code with a space; group 1 and code 10 give "1 10". This value is shown
// in the grid and leads the lookup's status line.
const QString TDM_RelacionarFonte::kSqlLista = QStringLiteral(
    "SELECT V.VINGRUPO, V.VINCODIGO, (V.VINGRUPO||' '||V.VINCODIGO) AS CODIGO, V.VINCODIGONOME AS "
    "DESCRICAO, V.VINCODIGO_TCE FROM VINCODIGO V ORDER BY V.VINGRUPO, V.VINCODIGO");
const QString TDM_RelacionarFonte::kAjuda = QStringLiteral("::/IDH_Topic210.htm");

EditTarget TDM_RelacionarFonte::destino() {
    return {QStringLiteral("VINCODIGO"),
            {QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO")},
            {QStringLiteral("VINCODIGO_TCE")}};
}

QStringList TDM_RelacionarFonte::instrucoes() {
    // The read statement comes first, then the update built from destino.
    return {kSqlLista, destino().comando(destino().colunas)};
}

TDM_RelacionarFonte::TDM_RelacionarFonte(Tdm& dm, VisaoRelacionamento& tela, QString pastaTabelas)
    : RelacionamentoCodigo(
          dm, tela,
          {kSqlLista, destino(), QStringLiteral("01"),
           QStringLiteral("01 - Relação de Vinculos de Aplicação"), courttables::kFonteRecurso},
          std::move(pastaTabelas)) {}

void TDM_RelacionarFonte::_Grid1KeyDown(int linha) {
    // A row outside the list, such as -1 when the grid has no current row, does nothing.
    if (linha < 0 || linha >= lista().rowCount()) return;
    // The status line reads "CODIGO - DESCRICAO", for example "1 10 - " followed by the link's
    // name.
    pesquisa(linha, lista().texto(linha, QStringLiteral("CODIGO")) + QStringLiteral(" - ") +
                        lista().texto(linha, QStringLiteral("DESCRICAO")));
}

}  // namespace tcepb
