#include "session/ajustecodigostce.h"

#include "session/db/connection.h"
#include "session/db/statement.h"

namespace tcepb {

bool AjustaCodigosTCE(db::Connection& conexao, const QString& tabela) {
    // Table names come from this file only (DESDIS, RECDIS), never from outside.
    db::Transaction t = conexao.begin();
    std::int64_t tot = 0;
    {
        db::Cursor c = t.query(QStringLiteral("SELECT COUNT(*) AS TOT FROM ") + tabela +
                               QStringLiteral(" WHERE COALESCE(COD_TCE, '') <> ''"));
        if (c.next()) tot = c[QStringLiteral("TOT")].toInt();
    }
    if (tot == 0) {
        // Both statements or neither: a failure in between must not leave the codes half moved.
        t.execute(QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET COD_TCE = BALCO_TCE"));
        t.execute(QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET BALCO_TCE = NULL"));
    }
    t.commit();
    return tot == 0;
}

AjusteCodigosTCE AjustaCodigosTCE(db::Connection& conexao) {
    AjusteCodigosTCE r;
    r.desdis = AjustaCodigosTCE(conexao, QStringLiteral("DESDIS"));
    r.recdis = AjustaCodigosTCE(conexao, QStringLiteral("RECDIS"));
    return r;
}

}  // namespace tcepb
