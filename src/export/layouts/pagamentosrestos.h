#pragma once
// The commitments of earlier years (restos a pagar, kept on a 3211 expense entry) paid in the
// period, in the records of the current-year files: PagamentosRestos.txt (125 characters, the
// record of Pagamentos.txt), EstornoPagamentoRestos.txt (180, of EstornoPagamento.txt),
// RetencaoRestos.txt (52, of Retencao.txt) and EstornoRetencaoRestos.txt (59, of
// EstornoRetencao.txt). The budget unit is the commitment's own year's (CODLO_ANT).
#include <memory>

#include "export/arquivossagres.h"
#include "export/layout.h"
#include "export/layouts/pagamentos.h"
#include "export/layouts/retencao.h"
#include "export/record.h"

namespace tcepb {

class PagamentosRestosLayout : public LayoutOf<PagamentosRestosLayout> {
  public:
    using LayoutOf::LayoutOf;
    static const LayoutIdentity kIdentity;
    static const Record<PagamentoRow>& record() { return PagamentosLayout::record(); }
    // The first cheque of a payment order (bound: the order's number), never a deduction marker.
    static QString consultaCheque();
    std::vector<RecordTable> recordTables() const override { return {record().table({1, 3, 4, 5, 6})}; }
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;
    void finish() noexcept override;

  private:
    QString m_modo;
    db::Statement m_cheque;
};

class EstornoPagamentoRestosLayout : public LayoutOf<EstornoPagamentoRestosLayout> {
  public:
    using LayoutOf::LayoutOf;
    static const LayoutIdentity kIdentity;
    static const Record<EstornoPagamentoRow>& record() { return EstornoPagamentoLayout::record(); }
    std::vector<RecordTable> recordTables() const override { return {record().table({1, 3, 4, 5, 6})}; }
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;

  private:
    QString m_modo, m_ano;
};

class RetencaoRestosLayout : public LayoutOf<RetencaoRestosLayout> {
  public:
    using LayoutOf::LayoutOf;
    static const LayoutIdentity kIdentity;
    static const Record<RetencaoRow>& record() { return RetencaoLayout::record(); }
    // The liquidation of a prior-year retention: that of the commitment's first deduction split
    // row of the period (bound: the commitment's key).
    static QString consultaDeducao(const RunParameters& parameters);
    // The court's retention kind of a revenue entry (bound: the entry).
    static QString consultaTipoRetencao();
    std::vector<RecordTable> recordTables() const override { return {record().table({1, 3, 4, 5, 7})}; }
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;
    void finish() noexcept override;

  private:
    QString m_modo;
    db::Statement m_deducao, m_tipo;
};

class EstornoRetencaoRestosLayout : public LayoutOf<EstornoRetencaoRestosLayout> {
  public:
    using LayoutOf::LayoutOf;
    static const LayoutIdentity kIdentity;
    static const Record<RetencaoRow>& record() { return EstornoRetencaoLayout::record(); }
    // The revenue code of the reversal's own receipt (bound: the commitment's key and the entry
    // number).
    static QString consultaReceita();
    // The kind of a reversed retention by the first seven characters of the revenue code.
    static QString tipoRetencao(const QString& codre);
    std::vector<RecordTable> recordTables() const override { return {record().table({1, 3, 4, 5, 6, 7})}; }
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;
    void finish() noexcept override;

  private:
    QString m_modo;
    db::Statement m_deducao, m_receita;
};

}  // namespace tcepb
