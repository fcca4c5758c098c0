#pragma once
// Liquidacao.txt (166 characters): the liquidations of the period with their invoice and payroll
// grouping. EstornoLiquidacao.txt (186): the reversals of liquidations, pointing back to the
// liquidation each one reverses.
#include <QDate>
#include <memory>

#include "common/decimal.h"
#include "export/arquivossagres.h"
#include "export/layout.h"
#include "export/record.h"

namespace tcepb {

struct LiquidacaoRow {
    QString codigoUG, ano, unidade, numeroEmpenho, numsub;
    QDate datae;
    QString tipoNota, chaveNfe, nota, serie, dataNota;
    Decimal valorNota, vadem;
    QString agrupamentoFolha;
};

class LiquidacaoLayout : public LayoutOf<LiquidacaoLayout> {
  public:
    using LayoutOf::LayoutOf;
    static const LayoutIdentity kIdentity;
    static const Record<LiquidacaoRow>& record();

    // The liquidation query, which the prior-year liquidation files take over: `selecao` is added
    // after the invoice columns, `soma` is the summed amount column, `condicao` stands for
    // "(A.VADEM > 0)" and `grupo` is added to the grouping.
    static QString consulta(const RunParameters& parameters, const QString& selecao, const QString& soma,
                            const QString& condicao, const QString& grupo);
    // The record's values of one row of that query: invoice data, payroll grouping, the
    // commitment renumbered, `ano` as the year.
    static LiquidacaoRow linha(const db::Cursor& row, const LayoutServices& services, const QString& modo,
                               const QString& ano);
    // The three checks of a row of that query (invoice series, invoice number, payroll grouping),
    // each reported with SEQ 16, TIPO "LIQUIDACAO" and the commitment number as stored.
    static void valida(const db::Cursor& row, RowErrors& errors);

    std::vector<RecordTable> recordTables() const override { return {record().table({1, 3, 4, 5})}; }
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;

  private:
    QString m_modo, m_ano;
};

struct EstornoLiquidacaoRow {
    QString codigoUG, ano, unidade, numeroEmpenho, numsuba, numsub;
    QDate dtliq;
    QString produ;
    Decimal valor;
};

class EstornoLiquidacaoLayout : public LayoutOf<EstornoLiquidacaoLayout> {
  public:
    using LayoutOf::LayoutOf;
    static const LayoutIdentity kIdentity;
    static const Record<EstornoLiquidacaoRow>& record();
    std::vector<RecordTable> recordTables() const override { return {record().table({1, 3, 4, 6})}; }
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;

  private:
    QString m_modo, m_ano;
};

}  // namespace tcepb
