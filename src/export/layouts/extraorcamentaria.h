#pragma once
// The extra-budget files: RelacionamentoReceitaExtra.txt and RelacionamentoDespesaExtra.txt (which
// court extra-budget code each court ledger account carries, per court unit; 29 characters, not
// tied to the month) and ReceitaExtra.txt and DespesaExtra.txt (the month's extra-budget receipts
// and payments per court unit and court ledger account; 44 characters).
#include <QSet>
#include <QString>
#include <memory>

#include "common/decimal.h"
#include "export/arquivossagres.h"
#include "export/layout.h"
#include "export/record.h"

namespace tcepb {

// The court ledger account of a payment charged against a commitment (suite ledger account of
// 3211), as an SQL expression on the commitment's alias; the first rule that holds:
//   element 91 in the previous category (characters 8-9 of CATEC_ANT) and PRECATORIO 'E':
//     '113510800';
//   debit account of 1156: '213110101';
//   credit account not of class 2: '213110101';
//   credit account '211110102' or '211110103': '211110101';
//   otherwise the credit account itself.
QString contaContabil3211Sql(const QString& despes);

// The message of a relationship file that finds exported accounts without court code ("Receita
// Extra" or "Despesa Extra"), with its carriage returns.
QString mensagemSemRelacionamento(const QString& tipo);

// ---------------------------------------------------------------- movement files

struct MovimentoExtraRow {
    QString codaudesp;  // FormataCodigo 6 of the entity's court code, written whole
    QString balcoTce;
    QString lancamento;  // "1" when the month's sum is greater than zero, else "2"
    Decimal valor;       // keeps its sign
    QString mesAno;
};

class MovimentoExtraLayout : public Layout {
  public:
    enum class Tipo { Receita, Despesa };
    MovimentoExtraLayout(Tipo tipo, LayoutServices services);
    // The files table's factory of each kind.
    template <Tipo tipo>
    static std::unique_ptr<Layout> create(const LayoutServices& services) {
        return std::make_unique<MovimentoExtraLayout>(tipo, services);
    }

    static const LayoutIdentity& identity(Tipo tipo);
    static const Record<MovimentoExtraRow>& record();  // 44 characters

    const LayoutIdentity& identity() const override { return identity(m_tipo); }
    std::vector<RecordTable> recordTables() const override { return {record().table({1, 2, 3})}; }
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;

  private:
    Tipo m_tipo;
    LayoutServices m_services;
    QString m_mesAno;
};

// ---------------------------------------------------------------- relationship files

struct RelacionamentoExtraRow {
    QString codaudesp;  // FormataCodigo 6 of the entity's court code, written whole
    QString balcoTce;
    QString codTce;
};

class RelacionamentoExtraLayout : public Layout {
  public:
    enum class Tipo { Receita, Despesa };
    RelacionamentoExtraLayout(Tipo tipo, LayoutServices services);
    // The files table's factory of each kind.
    template <Tipo tipo>
    static std::unique_ptr<Layout> create(const LayoutServices& services) {
        return std::make_unique<RelacionamentoExtraLayout>(tipo, services);
    }

    static const LayoutIdentity& identity(Tipo tipo);
    static const Record<RelacionamentoExtraRow>& record();  // 29 characters

    const LayoutIdentity& identity() const override { return identity(m_tipo); }
    std::vector<RecordTable> recordTables() const override { return {record().table({1, 2})}; }
    // The exported accounts without court code: the file cannot be formed. Each is listed in the
    // error log, the message tells where to relate them, and the file ends with state "0".
    bool before(FileContext& context, RowErrors& errors) override;
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;
    void finish() noexcept override;

    // The pre-check's accounts: the suite ledger account (BALCO) of every exported account of the
    // run's entities that the pre-check counts.
    QString contasSemCodigoQuery(const RunParameters& parameters) const;

  private:
    Tipo m_tipo;
    LayoutServices m_services;
    bool m_temTabela = false;
    QSet<QString> m_codigos;  // CODIGO of the court's table
    QString m_idContaVazia;   // the ID of an empty court ledger account
};

}  // namespace tcepb
