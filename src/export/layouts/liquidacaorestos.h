#pragma once
// The commitments of earlier years (restos a pagar) cancelled or liquidated in the period.
// CancelamentoRestos.txt (180 characters, the record of Estorno.txt): the cancellations of
// commitments kept on a 3211 expense entry, each pointing to the commitment cancelled.
// LiquidacaoRestos.txt (156, the first thirteen fields of Liquidacao.txt's record, then "000000")
// and EstornoLiquidacaoRestos.txt (179): the liquidations, and their reversals, of last year's
// budget commitments kept on the entries numbered 8000 to 8999, with the liquidation file's checks.
#include <QDate>
#include <memory>

#include "common/decimal.h"
#include "export/arquivossagres.h"
#include "export/layout.h"
#include "export/layouts/estornoempenho.h"
#include "export/layouts/liquidacao.h"
#include "export/record.h"

namespace tcepb {

class CancelamentoRestosLayout : public LayoutOf<CancelamentoRestosLayout> {
  public:
    using LayoutOf::LayoutOf;
    static const LayoutIdentity kIdentity;
    // The record of Estorno.txt.
    static const Record<EstornoRow>& record() { return EstornoLayout::record(); }
    std::vector<RecordTable> recordTables() const override { return {record().table({1, 3, 4, 5})}; }
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;

  private:
    QString m_modo;
};

class LiquidacaoRestosLayout : public LayoutOf<LiquidacaoRestosLayout> {
  public:
    using LayoutOf::LayoutOf;
    static const LayoutIdentity kIdentity;
    static const Record<LiquidacaoRow>& record();
    std::vector<RecordTable> recordTables() const override { return {record().table({1, 3, 4, 5})}; }
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;

  private:
    QString m_modo, m_ano;
};

struct EstornoLiquidacaoRestosRow {
    QString codigoUG, ano, unidade, numeroEmpenho, numsub;
    QDate datae;
    QString motivo;
    Decimal vadem;
};

class EstornoLiquidacaoRestosLayout : public LayoutOf<EstornoLiquidacaoRestosLayout> {
  public:
    using LayoutOf::LayoutOf;
    static const LayoutIdentity kIdentity;
    static const Record<EstornoLiquidacaoRestosRow>& record();
    std::vector<RecordTable> recordTables() const override { return {record().table({1, 3, 4, 5})}; }
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;

  private:
    QString m_modo, m_ano;
};

}  // namespace tcepb
