#pragma once
// The bank account files: CadastroContaBancaria.txt, the register of the bank accounts (all of
// them in January, afterwards those registered during the month; 96 characters per record), and
// ConciliacaoBancaria.txt, the reconciliation items of every open account at the month's end
// (235 characters per record). The journal and balance files reuse the account type.
#include <QDate>
#include <QString>
#include <memory>

#include "common/decimal.h"
#include "export/arquivossagres.h"
#include "export/layout.h"
#include "export/record.h"

namespace tcepb {

// TIPOCONTA from a detail row's court ledger account, as an SQL expression on `column`:
// '111115000' gives 2, '111115001' 3, '111115002' 4, '111115003' 5, '111115004' 6,
// '111115099' 7, any other (or none) 1.
QString tipoContaSql(const QString& column);

// The reconciliation groups of CONCILIA as the court numbers them, an SQL expression on
// `column`: 0 gives '1', 1 '2', 2 '5', 3 '3', 4 '4', 5 '1'.
QString grupoConciliacaoSql(const QString& column);

// The closing indicator of an account: "0" when it closes after the first day of the month
// (00:00), else "1", also for an open account and one closed before the month.
QString indicadorEncerramento(const QDate& encerramento, const QDate& primeiroDia);

struct ContaBancariaRow {
    QString codigoUG;  // CodigoUG(EMPRESA), written whole
    QString conta;
    QString encerrada;  // closing indicator
    QString banco;
    QString agencia;
    QString titulo;  // RECUR
    QString tipoConta;
};

class CadastroContaBancariaLayout : public LayoutOf<CadastroContaBancariaLayout> {
  public:
    using LayoutOf::LayoutOf;

    static const LayoutIdentity kIdentity;
    static const Record<ContaBancariaRow>& record();  // 96 characters

    std::vector<RecordTable> recordTables() const override { return {record().table({1, 2, 4, 5})}; }
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;

  private:
    QDate m_primeiroDia;
};

struct ConciliacaoRow {
    QString codigoUG;  // CodigoUG(EMPRESA), written whole
    QString conta;     // thirteen zeros for a cash account (ledger 3111)
    QString agencia;
    QString banco;
    QString sequencia;
    QString grupo;
    QString descricao;  // "SEM DESCRICAO" when nothing is left after cleaning
    QString data;       // ddmmyyyy
    QString cheque;     // "000000" when blank
    Decimal valor;      // SALDO for group "1", else VALOR
    QString tipoConta;
};

class ConciliacaoBancariaLayout : public LayoutOf<ConciliacaoBancariaLayout> {
  public:
    using LayoutOf::LayoutOf;

    static const LayoutIdentity kIdentity;
    static const Record<ConciliacaoRow>& record();  // 235 characters

    std::vector<RecordTable> recordTables() const override { return {record().table({1, 2, 3, 4, 5})}; }
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;

  private:
    QString m_ultimoDia;  // FormataCodigo 8 of the quoted last day: the date of an item without one
    int m_sequencia = 0;  // item sequence, from 1 in each file
};

}  // namespace tcepb
