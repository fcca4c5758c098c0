#pragma once
// ReceitaOrcamentaria.txt: the budget revenue collected in the month and the month's deductions
// from revenue, per court unit, court revenue code and application link; 48 characters per record.
// The court unit code (field 1) is written whole: a longer code is a broken rule, never a longer
// or a cut record.
#include <QString>
#include <memory>

#include "common/decimal.h"
#include "export/arquivossagres.h"
#include "export/layout.h"
#include "export/record.h"

namespace tcepb {

struct RunParameters;

struct ReceitaOrcamentariaRow {
    QString codaudesp;  // FormataCodigo 6 of the entity's court code, written whole
    QString codre;      // digits of the court's revenue code
    QString tipoLancamento;
    QString vinculo;  // digits of VINCODIGO_TCE
    QString tipoReceita;
    Decimal varec;  // written without its sign: the sign travels in tipoLancamento
    QString mesAno;
};

// Kind of entry: for a revenue "1" when the month's sum is positive, else "2"; for a deduction
// (court code beginning with 95) the other way round, "1" when the sum is zero or negative.
QString tipoLancamentoReceita(const QString& codreVerifica, const Decimal& varec);

class ReceitaOrcamentariaLayout : public LayoutOf<ReceitaOrcamentariaLayout> {
  public:
    using LayoutOf::LayoutOf;

    static const LayoutIdentity kIdentity;
    static const Record<ReceitaOrcamentariaRow>& record();  // 48 characters

    std::vector<RecordTable> recordTables() const override { return {record().table({1, 2, 3, 4, 5})}; }
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;

  private:
    QString m_mesAno;
};

}  // namespace tcepb
