#pragma once
// TDM_Lista: the data module of the code lookup TFLista ("LISTA"). The caller names a list kind:
//   "01" fund sources, "09" extra-budget revenue, "10" extra-budget expenditure,
//   "37" Millennium goals, "11" revenue natures.
// The kind's court table is read from the tables folder on show and on every search. When the
// file of a kind with built-in rows is missing, the table is built from those rows and saved
// under the file's name, so later runs read it; the revenue natures have no built-in rows. The
// list is read-only: rows are neither appended nor deleted.
#include <QString>
#include <optional>

#include "session/clientdataset.h"

namespace tcepb {

struct CodigoEscolhido {
    QString codigo;
    QString descricao;
};

class TDM_Lista {
  public:
    // `pastaTabelas` ends with its separator.
    TDM_Lista(QString pastaTabelas, QString tipo);
    // The module of TFListaOrc: the revenue natures, no built-in rows ("Erro, Arquivo não
    // Encontrado!" when the file is missing), synthetic rows not to be chosen.
    static TDM_Lista Orcamentaria(QString pastaTabelas);
    // The module of TFListaRetencao: the five built-in retention types, no file.
    static TDM_Lista Retencao();

    // The kind's file name; empty for an unknown kind.
    static QString Arquivo(const QString& tipo);

    // Reads the table (building and saving a missing one from its built-in rows) and filters it.
    // False, with the list empty, when the file is missing and the kind has no built-in rows
    // (the window shows kMsgArquivoAusente).
    bool _Show(const QString& codigo = {}, const QString& descricao = {});
    // Codes beginning with `codigo` whose description contains `descricao`, both without regard
    // to case; the table is read again first.
    bool _Pesquisa(const QString& codigo, const QString& descricao) { return _Show(codigo, descricao); }
    void ordena(const QString& coluna);

    const ClientDataSet& tabela() const { return m_tabela; }
    int linhaAtual() const { return m_atual; }
    void setLinhaAtual(int linha) { m_atual = linha; }
    std::optional<CodigoEscolhido> escolhido() const;
    const QString& tipo() const { return m_tipo; }
    // A synthetic revenue nature (ESCRITURADA 'N'): it cannot be related.
    bool sintetica(int linha) const;

    static const QString kMsgArquivoAusente;
    static const QString kMsgAjuda;
    static const QString kMsgOrcAusente;
    static const QString kMsgSintetica;
    static const QString kTipoOrc;
    static const QString kTipoRetencao;

  private:
    QString m_pasta;
    QString m_tipo;
    ClientDataSet m_tabela;
    QString m_indice;
    int m_atual = -1;
};

}  // namespace tcepb
