#pragma once
// The search of "Pesquisa Entidade Contábil" (TFrmPesqUnidadeOrc): entities by number or by name.
#include <QString>

#include "session/clientdataset.h"
#include "session/db/value.h"

namespace tcepb {

class Tdm;

enum class OpcaoPesquisaEntidade { Codigo, ComecaCom, Contem };  // "&1- Código", "&2- ...", "&3- ..."

struct ConsultaEntidades {
    QString sql;
    db::Params params;
    bool vazia = false;  // a code that is not a number: nothing is searched, nothing found
};

// "SELECT DISTINCT   EMPRESA,   NOME FROM TABEMPRESA " + the condition of the option. The text is
// bound, never put into the statement: the code as a number; the names split at each ";", the
// first part beginning the name, the others anywhere in it ("&3- Contém" puts ";" before the text
// so that the whole of it may be anywhere), compared in upper case.
ConsultaEntidades ComandoPesquisaEntidades(OpcaoPesquisaEntidade opcao, const QString& texto);
ClientDataSet PesquisaEntidades(Tdm& dm, OpcaoPesquisaEntidade opcao, const QString& texto);

inline const QString kSqlPesquisaEntidades =
    QStringLiteral("SELECT DISTINCT   EMPRESA,   NOME FROM TABEMPRESA ");

}  // namespace tcepb
