#pragma once
// What the application-link and the programme editors share: a list of the suite's rows with one
// court-code column, the court table that names the codes, the lookup TFLista of one kind, the
// description line, the code's validity and the save of that one column in one transaction.
#include <QString>
#include <optional>

#include "mapping/lista.h"
#include "session/clientdataset.h"
#include "session/editlist.h"
#include "session/editorview.h"
#include "session/tdm.h"

namespace tcepb {

class VisaoRelacionamento : public virtual EditorView {
  public:
    // TFLista of a kind with its title panel and status line; nullopt: "&Voltar" or no row.
    virtual std::optional<CodigoEscolhido> abreLista(const QString& tipo, const QString& titulo,
                                                     const QString& status) = 0;
};

struct ConfigRelacionamento {
    QString sqlLista;
    EditTarget destino;  // one written column: the court code
    QString tipoLista;   // TFLista's kind
    QString tituloLista;
    QString arquivo;  // the court table's file
};

class RelacionamentoCodigo {
  public:
    // `pastaTabelas` (ending with its separator): empty for the tables folder of ZELT.INI.
    RelacionamentoCodigo(Tdm& dm, VisaoRelacionamento& tela, ConfigRelacionamento config,
                         QString pastaTabelas);
    virtual ~RelacionamentoCodigo() = default;

    // Loads the court table (when its file exists) and reads the list.
    void _Show();
    EditList& lista() { return m_lista; }
    const EditList& lista() const { return m_lista; }
    bool temTabela() const { return m_temTabela; }
    const QString& colunaCodigo() const { return m_config.destino.colunas.front(); }

    // A code typed into the row (empty: no code).
    virtual void _AlteraCodigo(int linha, const QString& texto);
    // "&Salvar": the changed rows' code in one transaction, then "Informações Salvas Com
    // Sucesso!". A refusal rolls every row back, shows no success message, keeps the edits and
    // goes on to the caller (the form shows it through TrataErros). Answers the rows written.
    std::int64_t _Salvar(bool avisa = true);
    // "&Voltar": the edits dropped.
    void _Cancelar();

    // 17 blanks and the court description of the row's code (looked up by its digits); "" when
    // the table is missing or does not hold it.
    QString linhaDescricao(int linha) const;
    // Not empty and, with the court table present, found in it.
    bool codigoValido(int linha) const;

    static const QString kMsgSalvo;

  protected:
    // The lookup for the row; the chosen code goes into it. `status`: the lookup's status line.
    void pesquisa(int linha, const QString& status);
    virtual QVariant valorDe(const QString& codigo) const;

    Tdm& m_dm;
    VisaoRelacionamento& m_tela;

  private:
    void carregaTabela();
    int linhaTabela(int linha) const;

    ConfigRelacionamento m_config;
    QString m_pasta;
    TransactionControl m_transacao;
    ClientDataSet m_tabela;
    bool m_temTabela = false;
    EditList m_lista;
};

}  // namespace tcepb
