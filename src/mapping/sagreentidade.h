#pragma once
// TDM_SagreEntidade: the data module of "Relacionamento das Entidades Contábeis (ZELT - SAGRES)".
// The user gives each accounting entity its court unit code (TABEMPRESA.CODAUDESP) in a list of
// the module's own; "&OK" writes it.
#include <QDate>
#include <QStringList>

#include "session/editlist.h"
#include "session/tdm.h"

namespace tcepb {

class TDM_SagreEntidade {
  public:
    explicit TDM_SagreEntidade(Tdm& dm);

    // Reads the entity list afresh (every column of TABEMPRESA, by entity number); edits not saved
    // are dropped.
    void _Show();
    EditList& lista() { return m_lista; }

    // "&OK" on the row `linha` (the current entity): its two locks are lifted, the list's changes
    // applied and each lock put back with its own date, all in one transaction. A refusal rolls it
    // all back (the locks stay as they were, the edits stay in the list) and the database error
    // goes on to the caller. Answers the rows written.
    std::int64_t _Trava_diario(int linha);

    void ControleTransacao(const QString& comando) { m_transacao.ControleTransacao(comando); }

    static EditTarget destino();  // TABEMPRESA by EMPRESA, column CODAUDESP
    // Every statement the module runs (parameters as "?").
    static QStringList instrucoes();

    static const QString kSqlLeTravas;
    static const QString kSqlLimpaTravas;
    static const QString kSqlTravaDiario;
    static const QString kSqlTrava;

  private:
    Tdm& m_dm;
    TransactionControl m_transacao;
    EditList m_lista;
};

}  // namespace tcepb
