#pragma once
// Pagamentos.txt (125 characters): the payments of the period, one record per paid liquidation and
// account, each carrying the month's total paid for that liquidation. EstornoPagamento.txt (180):
// the reversals of payments, pointing back to the liquidation whose payment is reversed.
#include <QDate>
#include <map>
#include <memory>
#include <tuple>

#include "common/decimal.h"
#include "export/arquivossagres.h"
#include "export/layout.h"
#include "export/record.h"

namespace tcepb {

struct PagamentoRow {
    QString codigoUG, ano, unidade, numeroEmpenho, numsub;
    QDate dtlan;
    Decimal valor;
    QString conta, agencia, banco, cheque, vinculo, tipoConta;
};

class PagamentosLayout : public LayoutOf<PagamentosLayout> {
  public:
    using LayoutOf::LayoutOf;
    static const LayoutIdentity kIdentity;
    static const Record<PagamentoRow>& record();
    // The month's totals paid per budget unit, commitment, liquidation and entity.
    static QString consultaValores(const RunParameters& parameters);
    // A total's key: budget unit as stored, then commitment, liquidation and entity as numbers.
    using Chave = std::tuple<QString, qint64, qint64, qint64>;
    std::vector<RecordTable> recordTables() const override { return {record().table({1, 3, 4, 5, 6})}; }
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;
    void finish() noexcept override;

  private:
    QString m_modo, m_ano;
    std::map<Chave, Decimal> m_valores;
};

struct EstornoPagamentoRow {
    QString codigoUG, ano, unidade, numeroEmpenho, numsub;
    QDate dtlan;
    QString produ;
    Decimal valor;
};

class EstornoPagamentoLayout : public LayoutOf<EstornoPagamentoLayout> {
  public:
    using LayoutOf::LayoutOf;
    static const LayoutIdentity kIdentity;
    static const Record<EstornoPagamentoRow>& record();
    std::vector<RecordTable> recordTables() const override { return {record().table({1, 3, 4, 5, 6})}; }
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;

  private:
    QString m_modo;
};

}  // namespace tcepb
