#pragma once
// The registry files: Fornecedores.txt (the suppliers of the court unit, 107 characters),
// Ordenador.txt (the expense authorisers whose term matches the month, 73) and
// CodigoAgrupamentoFolhaPagamento.txt (the payroll grouping codes registered in the month and used
// by a liquidation, 102). None of them honours "Exportar Apenas Registros Válidos".
#include <QString>
#include <memory>

#include "export/arquivossagres.h"
#include "export/layout.h"
#include "export/record.h"

namespace tcepb {

struct FornecedorRow {
    QString codigoUG;   // CodigoUG(EMPRESA), written whole
    QString documento;  // INSMF, or the supplier's code when INSMF is empty once cleaned
    QString nome;
    QString tipo;  // "1", "2" or blank
};

struct OrdenadorRow {
    QString codaudesp;
    QString cpf;
    QString nome;
};

struct CodigoFolhaRow {
    QString codaudesp;
    QString codigo;
    QString descricao;  // as typed: not cleaned
};

// Person type of a supplier by the length of its document as the suite keeps it: "1" for a
// formatted CPF (14 characters), "2" for a formatted CNPJ (18), else a blank.
QString tipoFornecedor(const QString& insmf);

class FornecedoresLayout : public LayoutOf<FornecedoresLayout> {
  public:
    using LayoutOf::LayoutOf;

    static const LayoutIdentity kIdentity;
    static const Record<FornecedorRow>& record();

    std::vector<RecordTable> recordTables() const override { return {record().table({1, 2})}; }
    QString query(const RunParameters& parameters) const override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;
};

class OrdenadorLayout : public LayoutOf<OrdenadorLayout> {
  public:
    using LayoutOf::LayoutOf;
    static const LayoutIdentity kIdentity;
    static const Record<OrdenadorRow>& record();

    std::vector<RecordTable> recordTables() const override { return {record().table({1, 2})}; }
    QString query(const RunParameters& parameters) const override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;
};

class CodigoAgrupamentoFolhaLayout : public LayoutOf<CodigoAgrupamentoFolhaLayout> {
  public:
    using LayoutOf::LayoutOf;
    static const LayoutIdentity kIdentity;
    static const Record<CodigoFolhaRow>& record();

    std::vector<RecordTable> recordTables() const override { return {record().table({1, 2})}; }
    // Codes of every entity: the run's entity list plays no part.
    QString query(const RunParameters& parameters) const override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;
};

}  // namespace tcepb
