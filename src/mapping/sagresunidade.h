#pragma once
// TDM_SagresUnidade: the data module of "Relacionamento das Unidades Orçamentárias (ZELT -
// SAGRES)". The budget units in use get their court number, kind, head, head's CPF and act of
// creation (the court columns of TABUNIDADE).
#include <QStringList>

#include "session/editlist.h"
#include "session/editorview.h"
#include "session/tdm.h"

namespace tcepb {

// What the module needs from its window.
class VisaoSagresUnidade : public virtual EditorView {
  public:
    // The edit fields: enabled (focus on the court number) or disabled.
    virtual void habilitaCampos(bool habilita) = 0;
};

// The edit fields of one unit, as typed; an empty text is stored as NULL.
struct CamposUnidade {
    QString codaudesp;  // "Unid. Orçamentária:"
    QString codtce;     // "Tipo:", the whole item
    QString nome;       // "Nome do Secretário:"
    QString cpf;        // "CPF:"
    QString ato;        // "Instrumento Normativo:", the whole item
};

class TDM_SagresUnidade {
  public:
    TDM_SagresUnidade(Tdm& dm, VisaoSagresUnidade& tela);

    // The units in use; with none, the message and an empty list.
    void _Show();
    EditList& lista() { return m_lista; }

    // Double click on a row: its values for the edit fields, which are enabled.
    CamposUnidade _Editar(int linha);
    // "&Salvar": the fields go into the row and every change is written in one transaction. A
    // refusal rolls back, keeps the edits and the fields enabled, and the database error goes on
    // to the caller (the window shows it through TrataErros). Success says nothing.
    void _Salvar(int linha, const CamposUnidade& campos);
    // "&Cancelar": every unsaved change is dropped and the fields disabled.
    void _Cancelar();

    void ControleTransacao(const QString& comando) { m_transacao.ControleTransacao(comando); }

    static const QStringList& itensTipo();
    static const QStringList& itensAto();
    static EditTarget destino();
    // The units in use: codes from the budget accounts and the commitments (parameter: 1 January).
    static const QString kSqlUnidadesEmUso;
    // The list of `n` units: "SELECT * FROM TABUNIDADE WHERE TABUNIDADE.CODLO IN (?, ...)".
    static QString sqlLista(int n);
    static QStringList instrucoes();

  private:
    Tdm& m_dm;
    VisaoSagresUnidade& m_tela;
    TransactionControl m_transacao;
    EditList m_lista;
};

}  // namespace tcepb
