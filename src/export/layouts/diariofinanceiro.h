#pragma once
// DiarioFinanceiro.txt: the month's accounting journal, one line per numbered entry (180
// characters). Before writing, the file numbers the month's journal (CONDIA_TCE.SEQ_SAGRES), the
// numbering that LancamentoContabil.txt reads afterwards; so 31 always runs before 32.
#include <QDate>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>

#include "export/arquivossagres.h"
#include "export/layout.h"
#include "export/record.h"

namespace tcepb {

// The journal's statements, with the run's period as date literals.
namespace sqldiario {
// The numbers of the month's entries without a ledger account (every entity's) cleared.
QString limpaNumeracao(const RunParameters& parameters);
// The month's entries with a ledger account, every one numbered anew, in the order they are
// numbered.
QString lancamentosANumerar(const RunParameters& parameters);
// The last of ? new numbers of the database sequence, drawn at once.
QString reservaNumeros();
// The sequence's current value, read without moving it.
QString numeroAtual();
// The numbers of `quantos` entries, by their keys, in one statement: ? number, ? SEQUENCIA, and so
// on for each entry.
QString gravaNumeros(int quantos);
// The histories of the month's numbered entries, each number's rows in key order.
QString historicos(const RunParameters& parameters);
}  // namespace sqldiario

// Numbers the month's journal in `transaction`: every entity's entries of the month lose their
// numbers, those without a ledger account cleared, the others written over with their new ones;
// the entries with a ledger account are read by type, date, event, reversal flag and key;
// an entry whose type, date, event, key and reversal flag equal the previous entry's takes its
// number (whatever its entity), any other entry a new number from GEN_CONPLA_SAGRES_ID (the month's
// new numbers are drawn together, in order). A check
// ("Verificar") counts on from the sequence's current value instead of drawing: a sequence is not
// undone by a rollback, and a check must leave the database as it found it. The
// numbers are written under the wait window (`create`: "AGUARDE_SALVANDO", then "LIBERA_A").
// Nothing is committed here: the clearing and the new numbers stand or fall with the transaction.
// Answers how many entries were numbered. A month of a large town hall takes a while: `vivo`, when
// given, is called every few hundred entries so that the window keeps handling its events.
int NumeraDiario(db::Transaction& transaction, const RunParameters& parameters,
                 const std::function<void(const QString& comando)>& create = {},
                 const std::function<void()>& vivo = {});

struct DiarioRow {
    QString codigoUG;  // written whole
    QString numero;    // SEQ_SAGRES
    QDate data;
    QString estorno;    // "2" for a reversal, else "1"
    QString tipo;       // entry type from IE
    QString historico;  // at most 150 characters, before its line breaks go and it is cleaned
};

class DiarioFinanceiroLayout : public LayoutOf<DiarioFinanceiroLayout> {
  public:
    using LayoutOf::LayoutOf;

    static const LayoutIdentity kIdentity;
    static const Record<DiarioRow>& record();  // 180 characters
    // The history of a number without one in the journal.
    static QString historicoNaoInformado() { return QStringLiteral("HISTÓRICO NÃO INFORMADO"); }

    std::vector<RecordTable> recordTables() const override { return {record().table({1, 2})}; }
    // The numbering, in the file's transaction.
    bool before(FileContext& context, RowErrors& errors) override;
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;
    void finish() noexcept override;

  private:
    QHash<qint64, QString> m_historicos;  // SEQ_SAGRES -> history
    QString m_codigoEntidade;             // field 1 of every line of a typed entity's run
};

}  // namespace tcepb
