/*
 * Builds the entity search as a query on kSqlPesquisaEntidades with the typed text as bound
 * parameters, matched either by numeric code or by parts of the name, and runs it through
 * Tdm::cdsAux. Text that cannot be a code yields a query with no rows instead of an error.
 */
#include "mapping/pesqunidadeorc.h"

#include <QStringList>

#include "session/tdm.h"

namespace tcepb {

ConsultaEntidades ComandoPesquisaEntidades(OpcaoPesquisaEntidade opcao, const QString& texto) {
    ConsultaEntidades c;
    c.sql = kSqlPesquisaEntidades;
    // With empty text there is no WHERE clause, so every entity is listed.
    if (texto.isEmpty()) return c;
    if (opcao == OpcaoPesquisaEntidade::Codigo) {
        bool ok = false;
        const qlonglong numero = texto.trimmed().toLongLong(&ok);
        // A code that is not a number, or that falls outside 32-bit range, marks the query empty.
        if (!ok || numero < INT32_MIN || numero > INT32_MAX) {
            c.vazia = true;
            return c;
        }
        c.sql += QStringLiteral(" WHERE EMPRESA = ?");
        c.params = db::Params{db::Value(numero)};
        return c;
    }
    // Contem puts ";" in front, so the first part is empty and matches any start. Example: "jo;pa"
    // gives "%", "%JO%", "%PA%"; without Contem it gives "JO%", "%PA%".
    const QString busca = opcao == OpcaoPesquisaEntidade::Contem ? QStringLiteral(";") + texto : texto;
    const QStringList partes = busca.split(QLatin1Char(';'));
    QStringList condicoes;
    db::Params params(static_cast<std::size_t>(partes.size()));
    for (qsizetype i = 0; i < partes.size(); ++i) {
        condicoes << QStringLiteral("UPPER(NOME) LIKE CAST(? AS VARCHAR(1000))");
        QString padrao = partes[i].toUpper() + QLatin1Char('%');
        if (i > 0) padrao.prepend(QLatin1Char('%'));
        params[static_cast<std::size_t>(i)] = db::Value(padrao);
    }
    c.params = std::move(params);
    c.sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    return c;
}

ClientDataSet PesquisaEntidades(Tdm& dm, OpcaoPesquisaEntidade opcao, const QString& texto) {
    const ConsultaEntidades c = ComandoPesquisaEntidades(opcao, texto);
    if (c.vazia) {
        // "WHERE 1 = 0" keeps the query's columns and returns no rows.
        ClientDataSet vazio = dm.cdsAux(kSqlPesquisaEntidades + QStringLiteral(" WHERE 1 = 0"));
        return vazio;
    }
    return dm.cdsAux(c.sql, c.params);
}

}  // namespace tcepb
