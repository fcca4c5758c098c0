/*
 * Writes each entity's court unit code to TABEMPRESA without losing its two lock dates.
 * _Trava_diario reads the dates, clears them, applies the list's edits and puts the dates back,
 * all in one transaction. The list is the Tdm's entity dataset wrapped in an EditList.
 */
#include "mapping/sagreentidade.h"

#include "session/db/statement.h"
#include "session/db/transaction.h"
#include "session/transactioncontrol.h"

namespace tcepb {

const QString TDM_SagreEntidade::kSqlLeTravas =
    QStringLiteral("select trava, travadiario from tabempresa where empresa = ? ");
const QString TDM_SagreEntidade::kSqlLimpaTravas =
    QStringLiteral("update tabempresa set travadiario = Null, trava = Null where empresa = ? ");
const QString TDM_SagreEntidade::kSqlTravaDiario =
    QStringLiteral("update tabempresa set travadiario = ? where empresa = ? ");
const QString TDM_SagreEntidade::kSqlTrava =
    QStringLiteral("update tabempresa set trava = ?  where empresa = ? ");

TDM_SagreEntidade::TDM_SagreEntidade(Tdm& dm) : m_dm(dm), m_transacao(dm.Conexao()) {}

EditTarget TDM_SagreEntidade::destino() {
    return {QStringLiteral("TABEMPRESA"), {QStringLiteral("EMPRESA")}, {QStringLiteral("CODAUDESP")}};
}

QStringList TDM_SagreEntidade::instrucoes() {
    return {Tdm::kSqlEmpresa, kSqlLeTravas, kSqlLimpaTravas,
            kSqlTravaDiario,  kSqlTrava,    destino().comando(destino().colunas)};
}

void TDM_SagreEntidade::_Show() {
    m_lista = EditList(m_dm.cdsempresa());
}

std::int64_t TDM_SagreEntidade::_Trava_diario(int linha) {
    // The key is read from the original value, so an edited cell cannot redirect which entity's
    // locks are handled.
    const QVariant entidade = m_lista.original(linha, QStringLiteral("EMPRESA"));
    const db::Params chave{paramOf(entidade)};
    // Nothing is committed until escopo.commit(). A refusal before that point leaves the locks and
    // the rows as they were.
    TransactionScope escopo(m_transacao);
    db::Transaction& t = escopo.transaction();
    QDate trava;
    QDate diario;
    {
        // The cursor goes out of scope at the end of the block, before any update runs on the
        // transaction.
        db::Cursor c = t.query(kSqlLeTravas, chave);
        // When there is no row, both dates stay invalid and no lock is restored afterwards.
        if (c.next()) {
            trava = c[0].toDate();
            diario = c[1].toDate();
        }
    }
    // The locks are cleared before aplica and restored after it, so the rows are written while
    // both locks are null.
    t.execute(kSqlLimpaTravas, chave);
    const std::int64_t n = m_lista.aplica(t, destino());
    // Only a valid date is written back, so a lock that was null stays null.
    if (diario.isValid()) t.execute(kSqlTravaDiario, {diario, paramOf(entidade)});
    if (trava.isValid()) t.execute(kSqlTrava, {trava, paramOf(entidade)});
    escopo.commit();
    // Edits are confirmed only after the commit, so a refused save leaves them pending in the
    // list.
    m_lista.confirma();
    return n;
}

}  // namespace tcepb
