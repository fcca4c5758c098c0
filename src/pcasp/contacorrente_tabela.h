#pragma once
// The rows of the current-account table (private to the definitions).
#include <span>

namespace tcepb::contacorrente {

inline constexpr int kSempre = 0;    // no first year
inline constexpr int kAinda = 9999;  // no last year

struct TableRow {
    const char* plano;
    int tipoDe;
    int tipoAte;
    int anoDe;            // first year the row holds for
    int anoAte;           // last year the row holds for
    const char* modos;    // the modes the row defines, separated by blanks
    const char* colunas;  // key columns, separated by ';'
    // The texts of "S" and "G"; null where they are formed from the columns (select list of the
    // columns qualified by CONDIA_TCE, and the group list of the same expressions).
    const char* textoS = nullptr;
    const char* textoG = nullptr;
};

// The court of Paraíba's plan, with its exact texts.
std::span<const TableRow> rowsPB();
// The plans of the other courts, whose texts are formed from their columns.
std::span<const TableRow> rowsOtherPlans();

}  // namespace tcepb::contacorrente
