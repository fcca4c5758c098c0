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

class EstornoLayout : public Layout {
  public:
    explicit EstornoLayout(LayoutServices services) : m_services(std::move(services)) {}
    static const LayoutIdentity& identidade();
    static const Record<EstornoRow>& record();
    // The reason's field: breaks out, cleaned, "NAO INFORMADO" when there is none.
    static QString motivoEstorno(const QString& produ);
    const LayoutIdentity& identity() const override { return identidade(); }
    std::vector<RecordTable> recordTables() const override { return {record().table({1, 3, 4, 5})}; }
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;

  private:
    LayoutServices m_services;
    QString m_modo, m_ano;
};

struct RelacionamentoRow {
    QString codigoUG, unidade, numeroEmpenho, numero, tipo;
};

class RelacionamentoEmpenhoLicitacaoLayout : public Layout {
  public:
    explicit RelacionamentoEmpenhoLicitacaoLayout(LayoutServices services)
        : m_services(std::move(services)) {}
    static const LayoutIdentity& identidade();
    static const Record<RelacionamentoRow>& record();
    const LayoutIdentity& identity() const override { return identidade(); }
    std::vector<RecordTable> recordTables() const override { return {record().table({1, 2, 3})}; }
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;

  private:
    LayoutServices m_services;
    QString m_modo;
};

class RelacionamentoEmpenhoObraLayout : public Layout {
  public:
    explicit RelacionamentoEmpenhoObraLayout(LayoutServices services) : m_services(std::move(services)) {}
    static const LayoutIdentity& identidade();
    static const Record<RelacionamentoRow>& record();
    const LayoutIdentity& identity() const override { return identidade(); }
    std::vector<RecordTable> recordTables() const override { return {record().table({1, 2, 3})}; }
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;

  private:
    LayoutServices m_services;
    QString m_modo;
};

std::unique_ptr<Layout> criaEstorno(const LayoutServices& services);
std::unique_ptr<Layout> criaRelacionamentoEmpenhoLicitacao(const LayoutServices& services);
std::unique_ptr<Layout> criaRelacionamentoEmpenhoObra(const LayoutServices& services);

}  // namespace tcepb
