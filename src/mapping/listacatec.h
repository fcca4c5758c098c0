#pragma once
// TDM_ListaCATEC: the data module of the sub-element lookup TFListaCATEC ("LISTA"). It lists the
// court's sub-elements of one element from TCEPB_SUBELEMDESP_2013.XML, narrows them by code or
// description, and answers the chosen one. Nothing is ever written.
#include <QString>

#include "session/clientdataset.h"

namespace tcepb {

class TDM_ListaCATEC {
  public:
    // `pastaTabelas` ends with its separator.
    TDM_ListaCATEC(QString pastaTabelas, QString elemento, QString desdobro);

    // Loads the table and keeps the element's rows. False, with the table empty, when the file is
    // missing (the window shows kMsgArquivoAusente). With `codigo` typed the search runs; with a
    // desdobro handed over, the current row is the sub-element "0" + desdobro, or the desdobro.
    bool _Show(const QString& codigo = {});
    // Code typed: sub-elements beginning with it; else description typed: those whose description
    // contains it in any case; else every sub-element of the element.
    void _Pesquisa(const QString& codigo, const QString& descricao);
    // Title click on a column: ascending, a second click descending.
    void ordena(const QString& coluna);

    const ClientDataSet& tabela() const { return m_tabela; }
    int linhaAtual() const { return m_atual; }
    void setLinhaAtual(int linha) { m_atual = linha; }
    const QString& elemento() const { return m_elemento; }

    static const QString kMsgArquivoAusente;
    static const QString kMsgAjuda;

  private:
    void posiciona();

    QString m_pasta;
    QString m_elemento;
    QString m_desdobro;
    ClientDataSet m_tabela;
    QString m_indice;
    int m_atual = -1;
};

}  // namespace tcepb
