#pragma once
// LancamentoContabil.txt: the month's net movement of every account of the court's journal
// (CONDIA_TCE) whose entries the court numbers (SEQ_SAGRES), broken down by the account's
// current-account detail and by document; 95 characters per record. The detail is the key
// expression of the account's current-account type, as the export module's PCASP engine forms it.
#include <QHash>
#include <QString>
#include <memory>

#include "common/decimal.h"
#include "export/arquivossagres.h"
#include "export/layout.h"
#include "export/record.h"

namespace tcepb {

struct LancamentoContabilRow {
    QString codigoUG;   // written whole
    QString seqSagres;  // SEQ_SAGRES
    QString balco;
    QString natureza;  // "1" net debit, "2" net credit
    Decimal valor;     // the absolute net value
    QString detalhe;   // the current-account detail after its rules
    QString tipo;      // the digits of the current-account type, "(2)" -> "2"
    QString indicador;
    QString anoDoc;  // the three document fields, zeros when the entry names no document year
    QString codlo;
    QString ndoc;
};

// Financial/permanent indicator: for accounts 1138... and 2188... and for documents of kind "E",
// "1" when the entry's indicator is "F" and "2" otherwise; "2" for every other row.
QString indicadorFinanceiro(const QString& balco, const QString& ndocTipo, const QString& isf);

// The detail as written: the placeholder "XXXXX" of a missing budget unit replaced by the default
// unit (not for a revenue detail, type 4), then every "." and "-" removed.
QString detalheContaCorrente(const QString& detalhe, const QString& tipo, const QString& unidadePadrao);

// The entity filter of the file on CONDIA_TCE.UG: none in a consolidated run; for a main entity
// (TIPO 1) also the transfer entries (IE 2) of every main entity and chamber (TIPO 1 and 2).
QString filtroEntidadeLancamento(const RunParameters& parameters);

// "SELECT FIRST 1 DESDIS.CODLO ...": the lowest budget unit of the typed entity (bound).
QString unidadePadraoSql();
// Every revenue code without its dots, with its court code (RECDIS).
QString codigosTceReceitaSql();

class LancamentoContabilLayout : public LayoutOf<LancamentoContabilLayout> {
  public:
    using LayoutOf::LayoutOf;

    static const LayoutIdentity kIdentity;
    static const Record<LancamentoContabilRow>& record();  // 95 characters

    std::vector<RecordTable> recordTables() const override { return {record().table({1, 2, 3, 6, 7})}; }
    // The union of the selects of the current-account types 0 to 10, each with the engine's key
    // expression of its type. Throws ExportError without an engine.
    QString query(const RunParameters& parameters) const override;
    // Without an engine the file cannot be formed: ExportError with the engine's reason.
    bool before(FileContext& context, RowErrors& errors) override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;
    void finish() noexcept override;

  private:
    const IPCASP& motor() const;

    QString m_unidadePadrao;               // StrZero 5 of the default unit: it stands for "XXXXX"
    QString m_codigoUGFixo;                // field 1 of every record, when the run's rule gives one
    QHash<QString, QString> m_codigosTce;  // revenue code without dots -> court code
};

}  // namespace tcepb
