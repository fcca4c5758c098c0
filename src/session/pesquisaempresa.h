#pragma once
// The rows of the entity lookup ("Pesquisa de Empresas").
#include <QString>

#include "session/clientdataset.h"

namespace tcepb {

class Tdm;

inline const QString kSqlPesquisaEmpresa =
    QStringLiteral("select EMPRESA, NOME, CODAUDESP, TIPO\r\nfrom TABEMPRESA \r\norder by NOME");

ClientDataSet PesquisaEmpresas(Tdm& dm);

}  // namespace tcepb
