#pragma once
// Annexes IV (assets incorporated), V (expense detail table), VI and VII (extra-budget resources,
// summed and posting by posting).
#include <array>

#include "reports/anexoempenhos.h"

namespace tcepb::reports {

// Annex V's split of an amount by action type: project ('1'), activity ('2'), special operation
// ('3' or '4'); any other type only in the total.
std::array<Decimal, 3> divideTipo(const QString& tipo, const Decimal& valor);

class TdmAnexoQDD : public TdmAnexo {
  public:
    using TdmAnexo::TdmAnexo;
    AnexoQuery consulta() const;
    Report monta() override;
};

class TdmAnexoBens : public TdmAnexo {
  public:
    using TdmAnexo::TdmAnexo;
    // The incorporations of the period; bens() leaves out the assets written off in it and adds
    // each one's VALOR.
    AnexoQuery consulta() const;
    std::vector<Record> bens() const;
    Report monta() override;
};

class TdmAnexoExtra : public TdmAnexo {
  public:
    using TdmAnexo::TdmAnexo;
    AnexoQuery consulta() const;
    Report monta() override;
};

class TdmAnexoExtraDetalhes : public TdmAnexo {
  public:
    using TdmAnexo::TdmAnexo;
    AnexoQuery consulta() const;
    Report monta() override;
};

}  // namespace tcepb::reports
