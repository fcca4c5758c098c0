#pragma once
// TDM_UM9: the data module of "Relacionamento das Tabelas" (TFM9), which relates four kinds of
// the suite's accounts to the court's codes, one kind per opening (one tab visible):
//   budget revenue       RECDIS (EXTRA 'N')  COD_TCE (revenue nature), EXP_TCE, TIPO_RET_PB
//   deductions           RECORC_DEDUCOES     COD_TCE (revenue nature), keyed on FICHA, CODRE_REF
//   extra revenue        RECDIS (EXTRA 'S')  COD_TCE (extra revenue code), EXP_TCE, TIPO_RET_PB
//   extra expenditure    DESDIS (EXTRA 'S')  COD_TCE (extra expenditure code), EXP_TCE
// Rows are never inserted nor deleted; a save writes only the changed columns of changed rows.
#include <QString>
#include <QStringList>
#include <optional>

#include "mapping/lista.h"
#include "session/clientdataset.h"
#include "session/editlist.h"
#include "session/editorview.h"
#include "session/tdm.h"

namespace tcepb {

enum class AbaUM9 { ReceitaOrcamentaria, Deducao, ReceitaExtra, DespesaExtra };

class VisaoUM9 : public virtual EditorView {
  public:
    // The label of the automatic fixes of the budget revenue list.
    virtual void mostraCorrecao(const QString& texto) = 0;
    // TFLista of a kind (extra-budget codes); nullopt: "&Voltar" or no row.
    virtual std::optional<CodigoEscolhido> abreLista(const QString& tipo, const QString& titulo,
                                                     const QString& status) = 0;
    // TFListaOrc, the revenue natures, with the code field prefilled (and disabled when `travado`).
    virtual std::optional<CodigoEscolhido> abreListaOrc(const QString& titulo, const QString& codigo,
                                                        bool travado, const QString& status) = 0;
    // TFListaRetencao, the retention types.
    virtual std::optional<CodigoEscolhido> abreListaRetencao(const QString& titulo,
                                                             const QString& status) = 0;
};

class TDM_UM9 {
  public:
    // `pastaTabelas` (ending with its separator): empty for the tables folder of ZELT.INI.
    TDM_UM9(Tdm& dm, VisaoUM9& tela, AbaUM9 aba, QString pastaTabelas = {});

    AbaUM9 aba() const { return m_aba; }
    // The entity box: "00 - CONSOLIDADO", then each entity as its two-digit number, " - ", name.
    QStringList entidades();

    // Loads the tab's court table and opens its list, with the budget revenue list's fixes.
    void _Show();
    // "Filtrar": the list again for the entity of the box's item (the number before " - "; 0 for
    // every entity). An empty item asks for one.
    void _Aplicar(const QString& itemEntidade);
    // "Atualizar ": the extra-budget list read again (its entity filter kept).
    void _Importar();
    // "Classificação Automática": blank codes of the budget revenue list from the revenue natures.
    void _Classificar();
    void _Marcar() { marca(QStringLiteral("S")); }
    void _Desmarcar() { marca(QStringLiteral("N")); }
    // A click on a cell of a row: its export flag turned over (not on the deduction list).
    void AlternaExportacao(int linha);
    // F2 (and F3 on the revenue lists, `f3`): the lookup, the chosen code into the row.
    void _GridKeyDown(int linha, bool f3);
    // A code typed into the row (budget revenue and deductions).
    void _AlteraCodigo(int linha, const QString& texto);
    // "&Salvar": the visible list's changes in one transaction; the message when nothing failed.
    // A refusal rolls back every row, keeps the edits and goes on to the caller.
    std::int64_t _Gravar(bool avisa = true);
    // "&Voltar": the edits dropped.
    void _Cancelar();

    EditList& lista() { return m_lista; }
    const EditList& lista() const { return m_lista; }
    bool temTabela() const { return m_temTabela; }
    // The row's court code is not blank and is found in the tab's court table (see the class).
    bool codigoValido(int linha) const;
    bool exporta(int linha) const;
    int entidade() const { return m_entidade; }
    bool filtrado() const { return m_filtrado; }
    // The help topic of the tab.
    QString ajuda() const;

    // The list's statement for a tab: at opening (`filtrado` false) or after "Filtrar", with the
    // entity filter as a parameter when `comEntidade`. Answers the statement and the number of
    // times the entity parameter appears.
    static std::pair<QString, int> SqlLista(AbaUM9 aba, bool filtrado, bool comEntidade);
    static EditTarget destino(AbaUM9 aba);
    static QStringList instrucoes();

    static const QString kMsgCorrecao;
    static const QString kMsgSalvo;
    static const QString kMsgClassificado;
    static const QString kMsgSelecione;
    static const QString kEnderecoPortaria;

  private:
    void carregaTabela();
    void leLista();
    // The opening fixes (only the NULL one after "Filtrar"), saved silently. True when a row changed.
    bool corrige();
    void marca(const QString& valor);
    bool revenue() const { return m_aba == AbaUM9::ReceitaOrcamentaria || m_aba == AbaUM9::Deducao; }

    Tdm& m_dm;
    VisaoUM9& m_tela;
    AbaUM9 m_aba;
    QString m_pasta;
    TransactionControl m_transacao;
    ClientDataSet m_tabela;
    bool m_temTabela = false;
    EditList m_lista;
    int m_entidade = 0;
    bool m_filtrado = false;
};

}  // namespace tcepb
