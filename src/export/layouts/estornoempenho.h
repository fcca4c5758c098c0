#pragma once
// Estorno.txt (180 characters): the reversals of commitments, each pointing to the commitment it
// reverses. RelacionamentoEmpenhoLicitacao.txt (41) and RelacionamentoEmpenhoObra.txt (38): the
// link of each commitment of the period to its bidding procedure or to its public work.
#include <QDate>
#include <memory>

#include "common/decimal.h"
#include "export/arquivossagres.h"
#include "export/layout.h"
#include "export/record.h"

namespace tcepb {

struct EstornoRow {
    QString codigoUG, ano, unidade, numeroEstornado, numeroEstorno;
    QDate datae;
    Decimal vadem;
    QString motivo, liquidado;
};

class EstornoLayout : public LayoutOf<EstornoLayout> {
  public:
    using LayoutOf::LayoutOf;
    static const LayoutIdentity kIdentity;
    static const Record<EstornoRow>& record();
    // The reason's field: breaks out, cleaned, "NAO INFORMADO" when there is none.
    static QString motivoEstorno(const QString& produ);
    std::vector<RecordTable> recordTables() const override { return {record().table({1, 3, 4, 5})}; }
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;

  private:
    QString m_modo, m_ano;
};

struct RelacionamentoRow {
    QString codigoUG, unidade, numeroEmpenho, numero, tipo;
};

class RelacionamentoEmpenhoLicitacaoLayout : public LayoutOf<RelacionamentoEmpenhoLicitacaoLayout> {
  public:
    using LayoutOf::LayoutOf;
    static const LayoutIdentity kIdentity;
    static const Record<RelacionamentoRow>& record();
    std::vector<RecordTable> recordTables() const override { return {record().table({1, 2, 3})}; }
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;

  private:
    QString m_modo;
};

class RelacionamentoEmpenhoObraLayout : public LayoutOf<RelacionamentoEmpenhoObraLayout> {
  public:
    using LayoutOf::LayoutOf;
    static const LayoutIdentity kIdentity;
    static const Record<RelacionamentoRow>& record();
    std::vector<RecordTable> recordTables() const override { return {record().table({1, 2, 3})}; }
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;

  private:
    QString m_modo;
};

}  // namespace tcepb
