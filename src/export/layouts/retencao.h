/*
 * Declares the two retention layouts, which share one row type and differ in query and record.
 * Each keeps the run's numbering mode and year, stored by prepare and read by row.
 */
#pragma once
// Retencao.txt (52 characters): the retentions of the period, one record per commitment,
// liquidation and kind. EstornoRetencao.txt (59): their reversals, one record per reversal entry.
#include <memory>

#include "common/decimal.h"
#include "export/arquivossagres.h"
#include "export/layout.h"
#include "export/record.h"

namespace tcepb {

// Shared by both records; lancamento is filled and written only for reversals, and valor is
// written unsigned.
struct RetencaoRow {
    QString codigoUG, ano, unidade, numeroEmpenho, numsub, tipo, lancamento;
    Decimal valor;
};

class RetencaoLayout : public LayoutOf<RetencaoLayout> {
  public:
    using LayoutOf::LayoutOf;
    static const LayoutIdentity kIdentity;
    static const Record<RetencaoRow>& record();
    // The numbers given to table() are field numbers of record(): unit, commitment, liquidation
    // and type.
    std::vector<RecordTable> recordTables() const override { return {record().table({1, 3, 4, 5, 7})}; }
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;

  private:
    QString m_modo, m_ano;
};

class EstornoRetencaoLayout : public LayoutOf<EstornoRetencaoLayout> {
  public:
    using LayoutOf::LayoutOf;
    static const LayoutIdentity kIdentity;
    static const Record<RetencaoRow>& record();
    // Adds field 7, the reversal's entry number, to the fields given to table().
    std::vector<RecordTable> recordTables() const override { return {record().table({1, 3, 4, 5, 6, 7})}; }
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;

  private:
    QString m_modo, m_ano;
};

}  // namespace tcepb
