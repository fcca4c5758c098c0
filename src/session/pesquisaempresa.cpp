#include "session/pesquisaempresa.h"

#include "session/tdm.h"

namespace tcepb {

ClientDataSet PesquisaEmpresas(Tdm& dm) {
    return dm.cdsAux(kSqlPesquisaEmpresa);
}

}  // namespace tcepb
