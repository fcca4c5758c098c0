#pragma once
// TDM_Consulta: the data module of the code lookup TfrmCosulta. Its caller gives the query that
// lists every row and the openings of the code and description conditions; a search narrows the
// list by both, the typed texts bound as parameters.
#include <QString>

#include "session/clientdataset.h"

namespace tcepb {

class Tdm;

class TDM_Consulta {
  public:
    explicit TDM_Consulta(Tdm& dm) : m_dm(dm) {}

    QString ComandoBase;      // the whole query, no WHERE clause
    QString FiltroCodigo;     // " where UPPER(PROJATIV) LIKE "
    QString FiltroDescricao;  // " And UPPER(NOME) LIKE "

    // The list opened on ComandoBase.
    void _Show();
    // Both texts empty: ComandoBase. Otherwise ComandoBase + FiltroCodigo + parameter +
    // FiltroDescricao + parameter,
    // with "%" + text (letters a to z upper-cased) + "%" bound to each: an empty text matches every
    // row whose column is not null. A refused query leaves the list closed (empty, no columns)
    // and the database error goes on to the caller.
    void _Procurar(const QString& codigo, const QString& descricao);

    // The statement and parameters of a search.
    QString comandoPesquisa() const;
    static QString parametro(const QString& texto);

    const ClientDataSet& cds() const { return m_cds; }
    bool aberto() const { return m_aberto; }
    // The key column of a row by name; "" for an empty list or a row past it.
    QString valor(int linha, const QString& coluna) const;

  private:
    Tdm& m_dm;
    ClientDataSet m_cds;
    bool m_aberto = false;
};

}  // namespace tcepb
