#include "export/codigoug.h"

#include "common/funcoes.h"
#include "export/columntext.h"
#include "session/db/statement.h"

namespace tcepb {

QString NumeroEmpenho(const QString& numero, const QString& modo) {
    if (modo == QLatin1String("D")) {
        if (numero.size() == 7) return QStringLiteral("0") + numero.mid(0, 3) + numero.mid(4, 3);
        return numero.mid(0, 4) + numero.mid(5, 3);
    }
    if (modo == QLatin1String("M") && numero.size() == 6) return QStringLiteral("0") + numero;
    return numero;
}

void CodigosUG::load() {
    QHash<QString, QString> codes;
    db::Transaction t = m_connection.begin({.readOnly = true});
    {
        db::Cursor c = t.query(QStringLiteral("SELECT D.EMPRESA, D.CODAUDESP FROM TABEMPRESA D"));
        while (c.next()) codes.insert(columnText(c[0]).trimmed(), columnText(c[1]));
    }
    t.commit();
    m_codes = std::move(codes);
}

QString CodigosUG::codigo(const QString& entity, const QString& unidade) {
    if (!m_codes) load();
    const auto it = m_codes->constFind(entity.trimmed());
    if (it != m_codes->constEnd()) return FormataCodigo(*it, 6);
    return FormataCodigo(unidade.trimmed(), 6);
}

}  // namespace tcepb
