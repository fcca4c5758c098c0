#pragma once
// Annexes I, II and III: the commitments issued in the exercise, and the amounts still to pay
// listed in commitment order and by supplier, with the position of each commitment (committed,
// annulled, liquidated, paid, balance) up to the last day of the reference month.
#include "reports/anexo.h"

namespace tcepb::reports {

// The five position amounts of a commitment row; the balance is the commitment with its
// reinforcements, less what was annulled and paid.
struct PosicaoEmpenho {
    Decimal empenhado, anulado, liquidado, pago, apagar;
};
PosicaoEmpenho posicao(const Record& r);

// The SQL of one annex with its bound values.
struct AnexoQuery {
    QString sql;
    db::Params params;
};

class TdmAnexoEmpenhos : public TdmAnexo {
  public:
    using TdmAnexo::TdmAnexo;
    void IMPRIME(AnexoView& view) { Imprime(view); }
    AnexoQuery consulta() const;
    Report monta() override;
};

class TdmAnexoRestos : public TdmAnexo {
  public:
    using TdmAnexo::TdmAnexo;
    AnexoQuery consulta() const;
    Report monta() override;
};

class TdmAnexoRestosFornecedor : public TdmAnexo {
  public:
    using TdmAnexo::TdmAnexo;
    AnexoQuery consulta() const;
    Report monta() override;
};

// The upper-cased name of a month of the regional settings ("MARÇO").
QString nomeMes(int mes);

}  // namespace tcepb::reports
