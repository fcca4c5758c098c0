#pragma once
// The 27 states and the per-state constants of the engine. A state code becomes a TPCASPUF only
// through PCASPUF(), so a code outside the 27 never indexes a table.
#include <QString>
#include <optional>

namespace tcepb {

enum class TPCASPUF {
    UfAC,
    UfAL,
    UfAM,
    UfAP,
    UfBA,
    UfCE,
    UfDF,
    UfES,
    UfGO,
    UfMA,
    UfMG,
    UfMS,
    UfMT,
    UfPA,
    UfPB,
    UfPE,
    UfPI,
    UfPR,
    UfRJ,
    UfRN,
    UfRO,
    UfRR,
    UfRS,
    UfSC,
    UfSE,
    UfSP,
    UfTO
};

inline constexpr int kQuantidadeUF = 27;

// The state of a two-letter code (exact, upper case); nothing for any other text.
std::optional<TPCASPUF> PCASPUF(const QString& codigo);
QString SiglaUF(TPCASPUF uf);

// The default sub-detail of an economic category ("00", "0000", ...).
QString SubdesdobroPadrao(TPCASPUF uf);
// How many digits of a revenue code the state's rules use in the year.
int TamanhoCodigoReceita(TPCASPUF uf, int exercicio);

}  // namespace tcepb
