#pragma once
// TDM_RelacionarCATEC: the data module of "Relacionamento das Categorias Econômicas - SAGRES".
// Every economic category used by a commitment gets the court's sub-element of expense
// (TABCATEC.COD_TCE: the first ten characters of the category and the two-digit sub-element), by
// hand, from the lookup, or by the automatic classification; "&Salvar" writes them.
#include <QString>
#include <optional>
#include <vector>

#include "session/clientdataset.h"
#include "session/editlist.h"
#include "session/editorview.h"
#include "session/tdm.h"

namespace tcepb {

struct SubElementoEscolhido {
    QString sub;
    QString descricao;
};

class VisaoRelacionarCATEC : public virtual EditorView {
  public:
    // The sub-element lookup for an element; `status` is its status line. nullopt: "&Voltar".
    virtual std::optional<SubElementoEscolhido> abreLista(const QString& elemento, const QString& desdobro,
                                                          const QString& status) = 0;
};

// One category whose code the classification changed.
struct MudancaCATEC {
    QString catec;
    QString anterior;
    QString novo;
};

class TDM_RelacionarCATEC {
  public:
    // `pastaTabelas` (ending with its separator): empty for the tables folder of ZELT.INI.
    TDM_RelacionarCATEC(Tdm& dm, VisaoRelacionarCATEC& tela, QString pastaTabelas = {});

    // Loads the court table (when its file exists) and reads the category list.
    void _Show();
    EditList& lista() { return m_lista; }
    const EditList& lista() const { return m_lista; }
    bool temTabela() const { return m_temTabela; }

    // F2 or a double click on a row: the lookup, and the chosen sub-element into the row.
    void _Abrir_Pesqusia(int linha);
    void _Editar(int linha) { _Abrir_Pesqusia(linha); }
    // A code typed into the row: checked against the court table (a code not found is kept and
    // the message shown).
    void _AlteraCodigo(int linha, const QString& codigo);
    // The automatic classification of every row; answers the rows it changed. Nothing is written.
    std::vector<MudancaCATEC> _Classificar(bool avisa = true);
    // "Limpara Categoria TCE": the row's code and description cleared.
    void _Limpar(int linha);
    // "&Salvar": every listed row's code written, keyed on ELEMENTO and DESDOBRO, in one
    // transaction; then the message, the list read again and the court table reloaded. A refusal
    // rolls every row back, shows no success message, keeps the edits and goes on to the caller.
    // Answers false when the list is empty (nothing is done).
    bool _Salvar(bool avisa = true);

    // Empty, the untouched mask ("" or " . .  .  ." or the separators alone): no court code.
    static bool SemCodigo(const QString& codigo);
    // The row has a court code that the court table holds (without the table: any code).
    bool codigoValido(int linha) const;
    QString descricao(const QString& elemento, const QString& codigo) const;

    void ControleTransacao(const QString& comando) { m_transacao.ControleTransacao(comando); }

    static const QString kSqlLista;
    static EditTarget destino();
    static QStringList instrucoes();
    static const QString kMsgNaoEncontrada;
    static const QString kMsgClassificado;
    static const QString kMsgSalvo;

  private:
    void carregaTabela();
    void leLista();
    void atribui(int linha, const QString& sub, const QString& descricao);
    int unicoSubElemento(const QString& elemento, const QString* prefixo) const;

    Tdm& m_dm;
    VisaoRelacionarCATEC& m_tela;
    QString m_pasta;
    TransactionControl m_transacao;
    ClientDataSet m_tabela;
    bool m_temTabela = false;
    EditList m_lista;
};

}  // namespace tcepb
