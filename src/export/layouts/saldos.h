#pragma once
// The bank balance files: RelacionamentoCCorrenteFontePagadora.txt, the court source of funds
// that pays through each bank account (all of them in January, afterwards those registered during
// the month; 39 characters per account line, after one fixed cash line of 37), SaldoInicial.txt,
// the opening balance of each bank account and of the cash of each entity (51 characters), and
// SaldoMensal.txt, the balance of each open bank account at the month's end followed by the cash
// total (51 characters).
#include <QString>
#include <memory>

#include "common/decimal.h"
#include "export/arquivossagres.h"
#include "export/layout.h"
#include "export/record.h"

namespace tcepb {

// The cash line of the bank accounts, entity 0 in every file: thirteen zeros as account number.
inline const QString kContaCaixa = QStringLiteral("0000000000000");

struct FontePagadoraRow {
    QString codigoUG;  // CodigoUG(EMPRESA), written whole
    QString conta;
    QString agencia;
    QString banco;
    QString fonte;  // VINCODIGO_TCE of the detail row's link, "0000" without one
    QString tipoConta;
};

class RelacionamentoCCorrenteFontePagadoraLayout
    : public LayoutOf<RelacionamentoCCorrenteFontePagadoraLayout> {
  public:
    using LayoutOf::LayoutOf;

    static const LayoutIdentity kIdentity;
    static const Record<FontePagadoraRow>& record();  // 39 characters
    // The cash line before the accounts, formed from CodigoUG of entity 0: 37 characters, two
    // fewer than an account line, as the court's collector has always received it.
    static const Record<QString>& recordCaixa();

    // The cash line first in the file, then one line per account.
    std::vector<RecordTable> recordTables() const override {
        return {record().table({1, 2, 3, 4, 5}), recordCaixa().table({1, 2})};
    }
    QString query(const RunParameters& parameters) const override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;
    std::optional<QString> leadingRecord(FileContext& context, RowErrors& errors) override;
};

struct SaldoRow {
    QString codigoUG;  // CodigoUG(EMPRESA), written whole
    QString conta;
    QString agencia;
    QString banco;
    Decimal saldo;
    QString tipoConta;
};

// The record of both balance files.
const Record<SaldoRow>& recordSaldo();  // 51 characters

class SaldoInicialLayout : public LayoutOf<SaldoInicialLayout> {
  public:
    using LayoutOf::LayoutOf;

    static const LayoutIdentity kIdentity;

    std::vector<RecordTable> recordTables() const override { return {recordSaldo().table({1, 2, 3, 4})}; }
    QString query(const RunParameters& parameters) const override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;
};

class SaldoMensalLayout : public LayoutOf<SaldoMensalLayout> {
  public:
    using LayoutOf::LayoutOf;

    static const LayoutIdentity kIdentity;
    // The month's closing cash of the run's entities (every cash account, open or not).
    static QString caixaQuery(const RunParameters& parameters);

    std::vector<RecordTable> recordTables() const override { return {recordSaldo().table({1, 2, 3, 4})}; }
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;
    // The cash total, only after bank account lines.
    std::optional<QString> trailingRecord(FileContext& context, RowErrors& errors) override;
    void finish() noexcept override;

  private:
    db::Statement m_caixa;
};

}  // namespace tcepb
