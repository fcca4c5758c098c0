#pragma once
// Older databases kept the court's code of expense and revenue entries in BALCO_TCE; it now lives
// in COD_TCE. At every start the codes move over, but only while no row of the table holds a
// court code in COD_TCE: once one does, nothing changes any more.
#include <QString>

namespace tcepb {

namespace db {
class Connection;
}

struct AjusteCodigosTCE {
    bool desdis = false;  // DESDIS held no court code: its BALCO_TCE moved to COD_TCE
    bool recdis = false;  // the same for RECDIS
};

// Runs the adjustment for DESDIS and then RECDIS, each table in one transaction of its own.
AjusteCodigosTCE AjustaCodigosTCE(db::Connection& conexao);

// One table: true when it held no court code and the move ran.
bool AjustaCodigosTCE(db::Connection& conexao, const QString& tabela);

}  // namespace tcepb
