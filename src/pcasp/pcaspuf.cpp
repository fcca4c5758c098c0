#include "pcasp/pcaspuf.h"

#include <array>

namespace tcepb {
namespace {

struct UfConstants {
    const char* sigla;
    const char* subdesdobro;
    int receitaAte2017;
    int receita2018;
    int receitaDe2019;
};

// In the order of TPCASPUF.
constexpr std::array<UfConstants, kQuantidadeUF> kUF{{
    {"AC", "00", 8, 10, 10},    {"AL", "00000000", 16, 14, 14}, {"AM", "00", 8, 8, 8},
    {"AP", "00", 8, 8, 8},      {"BA", "00", 8, 12, 12},        {"CE", "00", 8, 10, 10},
    {"DF", "00", 8, 8, 8},      {"ES", "00", 8, 8, 8},          {"GO", "00", 8, 8, 8},
    {"MA", "00", 8, 8, 8},      {"MG", "00", 8, 8, 8},          {"MS", "00", 8, 8, 8},
    {"MT", "0000", 10, 14, 14}, {"PA", "0000", 10, 10, 10},     {"PB", "00", 8, 8, 8},
    {"PE", "00", 8, 8, 8},      {"PI", "00", 8, 8, 8},          {"PR", "0000", 12, 14, 14},
    {"RJ", "00", 8, 8, 8},      {"RN", "00", 8, 10, 10},        {"RO", "000000", 14, 14, 14},
    {"RR", "00", 8, 8, 8},      {"RS", "000000", 14, 14, 14},   {"SC", "00", 8, 8, 8},
    {"SE", "00", 8, 8, 8},      {"SP", "00", 8, 8, 10},         {"TO", "00000000", 16, 16, 16},
}};

const UfConstants& ufConstants(TPCASPUF uf) {
    return kUF[static_cast<std::size_t>(uf)];
}

}  // namespace

std::optional<TPCASPUF> PCASPUF(const QString& codigo) {
    for (std::size_t i = 0; i < kUF.size(); ++i)
        if (codigo == QLatin1String(kUF[i].sigla)) return static_cast<TPCASPUF>(i);
    return std::nullopt;
}

QString SiglaUF(TPCASPUF uf) {
    return QLatin1String(ufConstants(uf).sigla);
}

QString SubdesdobroPadrao(TPCASPUF uf) {
    return QLatin1String(ufConstants(uf).subdesdobro);
}

int TamanhoCodigoReceita(TPCASPUF uf, int exercicio) {
    const UfConstants& c = ufConstants(uf);
    if (exercicio >= 2019) return c.receitaDe2019;
    if (exercicio == 2018) return c.receita2018;
    return c.receitaAte2017;
}

}  // namespace tcepb
