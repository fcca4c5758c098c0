#pragma once
// TDM_RelacionarPrograma: the data module of "Informe o Objetivo do Milênio". Every programme of
// the multi-year plan gets the number of the Millennium Development Goal it serves
// (TABPROGRAMA.OBJ_MILENIO, an integer), typed (digits only) or chosen in TFLista kind "37".
#include "mapping/relacionamento.h"

namespace tcepb {

class TDM_RelacionarPrograma : public RelacionamentoCodigo {
  public:
    TDM_RelacionarPrograma(Tdm& dm, VisaoRelacionamento& tela, QString pastaTabelas = {});

    // F2 in the grid: the lookup for the row, the chosen goal into it.
    void _Abrir_Pesquisa(int linha);

    static const QString kSqlLista;
    static EditTarget destino();
    static QStringList instrucoes();

  protected:
    // The typed or chosen goal as an integer: its digits; none: no goal.
    QVariant valorDe(const QString& codigo) const override;
};

}  // namespace tcepb
