/*
 * Implements the expenditure-cycle helpers declared in the header. They read invoice fields from a
 * liquidation's NOTA and split the court category code by position. The payroll-grouping and
 * invoice tests are built on that split, and two small helpers give the year text and the SQL date
 * range.
 */
#include "export/layouts/despesa.h"

#include "common/funcoes_data.h"
#include "common/funcoes_texto.h"

namespace tcepb {
namespace {

bool isOneOf(const QString& value, std::initializer_list<const char*> options) {
    for (const char* o : options)
        if (value == QLatin1String(o)) return true;
    return false;
}

}  // namespace

NotaFiscal dadosNotaFiscal(const QString& nota, const QString& serie, const QDate& dtlan) {
    const QString digits = SoNumeros(nota).trimmed();
    // nonZero stays false for an empty digit string as well, so a NOTA with no digits and a NOTA
    // of only zeros both return the empty NotaFiscal.
    bool nonZero = false;
    for (QChar ch : digits)
        if (ch != QLatin1Char('0')) nonZero = true;
    if (!nonZero) return {};
    return {FormataCodigo(digits, 15), serie, DataDDMMAAAA(dtlan)};
}

Categoria Categoria::de(const QString& codTce) {
    return {codTce.left(9), codTce.mid(4, 2), codTce.mid(7, 2), codTce.mid(10, 2)};
}

bool exigeAgrupamentoFolha(const Categoria& c) {
    return isOneOf(c.categoria, {"3.1.90.01", "3.1.90.03", "3.1.90.04", "3.1.90.05", "3.1.90.11", "3.1.90.16",
                                 "3.1.90.34"}) ||
           c.modalidade == QLatin1String("91");
}

QString agrupamentoFolha(const Categoria& c, const QString& tipoFolha) {
    return exigeAgrupamentoFolha(c) ? tipoFolha : QStringLiteral("0");
}

bool exigeNotaFiscal(const Categoria& c) {
    const QString& e = c.elemento;
    const QString& s = c.subElemento;
    if (isOneOf(e, {"39", "61"})) return true;
    if (e == QLatin1String("36")) return isOneOf(s, {"27", "28", "38"});
    if (e == QLatin1String("30")) return s == QLatin1String("13");
    if (isOneOf(e, {"32", "35"})) return s == QLatin1String("99");
    return false;
}

QString anoDe(const QDate& date) {
    return date.isValid() ? QString::number(date.year()).rightJustified(4, QLatin1Char('0')) : QString();
}

QString noPeriodo(const QString& column, const QString& first, const QString& last) {
    return QStringLiteral("(") + column + QStringLiteral(" >= ") + first + QStringLiteral(" AND ") + column +
           QStringLiteral(" <= ") + last + QStringLiteral(")");
}

}  // namespace tcepb
