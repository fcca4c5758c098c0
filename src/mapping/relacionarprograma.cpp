/*
 * Sets up RelacionamentoCodigo for the programmes of the multi-year plan: the list from
 * TABPROGRAMA, writes to OBJ_MILENIO keyed on PROGRAMA, and lookup kind "37". valorDe turns the
 * typed or chosen text into the integer the column stores.
 */
#include "mapping/relacionarprograma.h"

#include "common/funcoes_texto.h"
#include "session/courttables.h"

namespace tcepb {

// The list shows the current goal of each programme, ordered by programme number.
const QString TDM_RelacionarPrograma::kSqlLista = QStringLiteral(
    "SELECT DISTINCT A.PROGRAMA, A.NOME, A.OBJ_MILENIO FROM TABPROGRAMA A ORDER BY A.PROGRAMA");

EditTarget TDM_RelacionarPrograma::destino() {
    return {QStringLiteral("TABPROGRAMA"), {QStringLiteral("PROGRAMA")}, {QStringLiteral("OBJ_MILENIO")}};
}

QStringList TDM_RelacionarPrograma::instrucoes() {
    return {kSqlLista, destino().comando(destino().colunas)};
}

TDM_RelacionarPrograma::TDM_RelacionarPrograma(Tdm& dm, VisaoRelacionamento& tela, QString pastaTabelas)
    : RelacionamentoCodigo(dm, tela,
                           {kSqlLista, destino(), QStringLiteral("37"),
                            QStringLiteral("37 - Tipos de Objetivo do Milênio"), courttables::kObjMilenio},
                           std::move(pastaTabelas)) {}

// For "1234567890" only "123456789" is kept. Text with no digits gives a null QVariant, so the
// goal is cleared rather than set to zero.
QVariant TDM_RelacionarPrograma::valorDe(const QString& codigo) const {
    // Nine digits at most: the column is a 32-bit integer.
    const QString digitos = SoNumeros(codigo).left(9);
    if (digitos.isEmpty()) return {};
    // At most nine digits cannot overflow toLongLong, and they always fit the 32-bit column.
    return QVariant(static_cast<qlonglong>(digitos.toLongLong()));
}

void TDM_RelacionarPrograma::_Abrir_Pesquisa(int linha) {
    // A row outside the list is ignored.
    if (linha < 0 || linha >= lista().rowCount()) return;
    // The status line reads "PROGRAMA - NOME".
    pesquisa(linha, lista().texto(linha, QStringLiteral("PROGRAMA")) + QStringLiteral(" - ") +
                        lista().texto(linha, QStringLiteral("NOME")));
}

}  // namespace tcepb
