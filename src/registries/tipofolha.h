#pragma once
// TDM_TipoFolha: the payroll grouping codes (TCEPB_TIPOFOLHA). The grid shows the list
// cdsCodAgrupFolha; edits go through the editing set cdsTipo, one code loaded by its parameter.
#include <QDate>
#include <QString>
#include <QStringList>

#include "session/editlist.h"
#include "session/editorview.h"
#include "session/tdm.h"

namespace tcepb {

// What the module needs from its window.
class VisaoTipoFolha : public virtual EditorView {
  public:
    virtual void focoCodigo() = 0;
    virtual void focoDescricao() = 0;
    // The list or the editing set changed: the grid and the fields show them afresh.
    virtual void atualiza() = 0;
};

// The fields as typed; a null date is an empty one.
struct CamposTipoFolha {
    QString codigo;
    QString descricao;
    QDate datacad;
};

class TDM_TipoFolha {
  public:
    enum class Estado { Consulta, Insercao, Edicao };

    TDM_TipoFolha(Tdm& dm, VisaoTipoFolha& tela);

    static const QString kSqlLista;  // "select * from TCEPB_TIPOFOLHA"
    static const QString kSqlTipo;   // "select * from TCEPB_TIPOFOLHA where CODIGO =:codigo;"
    static const QString kMsgCodigo;
    static const QString kMsgDescricao;
    static EditTarget destino();
    static QStringList instrucoes();  // every statement, as run

    // Opening: the list read, the editing set empty.
    void _Show();
    EditList& cdsCodAgrupFolha() { return m_lista; }
    EditList& cdsTipo() { return m_tipo; }
    Estado estado() const { return m_estado; }
    // The editing set's row as the fields show it (all empty without a row).
    CamposTipoFolha campos() const;

    // Double click: the code loaded into the editing set.
    void _Carrega(const QString& codigo);
    void _Inserir();
    void _Alterar();
    // With a row in the editing set: deleted, then "&Ok". A refused deletion is cancelled.
    void _Excluir();
    // "&Ok": true when saved. An empty code or description keeps the row in edit with its
    // message. A refusal rolls back, keeps the edit and goes on to the caller as db::Error.
    bool _Ok(const CamposTipoFolha& campos);
    void _Cancelar();

  private:
    void abreTipo(const QString& codigo);
    void salva();

    VisaoTipoFolha& m_tela;
    TransactionControl m_transacao;
    EditList m_lista;
    EditList m_tipo;
    Estado m_estado = Estado::Consulta;
};

}  // namespace tcepb
