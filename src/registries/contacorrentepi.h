#pragma once
// TDM_ContaCorrentePI: the month from which each bank account (DESCON) is sent to the court, its
// DT_INSERIR, seen per entity and set one by one or for every listed account at once. The changes
// stay in the list until "&Salvar" writes them in one transaction.
#include <QDate>
#include <QString>
#include <QStringList>

#include "session/editlist.h"
#include "session/editorview.h"
#include "session/tdm.h"

namespace tcepb {

class VisaoContaCorrente : public virtual EditorView {
  public:
    virtual void focoData() = 0;
};

class TDM_ContaCorrentePI {
  public:
    TDM_ContaCorrentePI(Tdm& dm, VisaoContaCorrente& tela);

    static const QString kSqlContas;    // every entity's accounts
    static const QString kConsolidado;  // "00 - CONSOLIDADO"
    static const QString kMsgEntidade;
    static const QString kMsgData;
    static const QString kMsgSalvo;
    static const QString kAjuda;
    static EditTarget destino();
    // The accounts of one entity, the entity bound.
    static QString comandoEntidade();
    static QStringList instrucoes();
    // The entity of a drop-down item: the number before " - " (entity 100 is 100); -1 when the
    // item names none.
    static int EntidadeDoItem(const QString& item);

    // The drop-down's items: "00 - CONSOLIDADO", then "NN - name" per entity.
    QStringList itensEntidade();
    // Showing the form: every account of every entity.
    void _Show();
    EditList& cdsConta() { return m_lista; }

    // "Aplicar": the list read again for the item's entity (every entity for "00"); pending
    // changes are dropped.
    void _Aplicar(const QString& item);
    // "Alterar Todas": false, with "Data Inválida!", for an empty date.
    bool _AlterarTodas(const QDate& data);
    // A date typed in the grid (a null date empties the cell).
    void _DefineData(int linha, const QDate& data);
    // "&Salvar": true once committed ("Informações Salvas Com Sucesso!"). A refusal rolls back,
    // keeps the changes pending and goes on to the caller as db::Error.
    bool _Salvar();
    // "&Voltar": every pending change dropped.
    void _Voltar();

  private:
    Tdm& m_dm;
    VisaoContaCorrente& m_tela;
    TransactionControl m_transacao;
    EditList m_lista;
};

}  // namespace tcepb
