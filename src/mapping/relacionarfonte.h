#pragma once
// TDM_RelacionarFonte: the data module of "Relacionamento dos Vinculos de Aplicação com a Tabelas
// do SAGRES". Every application link of the database (group and code), used or not, gets the
// court's fund source code in VINCODIGO.VINCODIGO_TCE, typed or chosen in TFLista kind "01".
#include "mapping/relacionamento.h"

namespace tcepb {

class TDM_RelacionarFonte : public RelacionamentoCodigo {
  public:
    TDM_RelacionarFonte(Tdm& dm, VisaoRelacionamento& tela, QString pastaTabelas = {});

    // F2 in the grid: the lookup for the row, the chosen code into it.
    void _Grid1KeyDown(int linha);
    // The help topic of the editor.
    static const QString kAjuda;

    static const QString kSqlLista;
    static EditTarget destino();
    static QStringList instrucoes();
};

}  // namespace tcepb
