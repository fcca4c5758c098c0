#include "demo/installation.h"
#include "session/clientdataset.h"
#include "session/tdm.h"

namespace tcepb::demo {
namespace {

// "1.234.567,89", exact.
QString money(const QVariant& v) {
    const Decimal d = v.isValid() ? v.value<Decimal>() : Decimal();
    QString text = d.rescaled(2).toString(QLatin1Char(','));
    const qsizetype start = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    for (qsizetype i = text.indexOf(QLatin1Char(',')) - 3; i > start; i -= 3)
        text.insert(i, QLatin1Char('.'));
    return text;
}

QString pad(const QString& s, int width) {
    return s.rightJustified(width);
}

}  // namespace

QStringList describeDemo(const QString& zeltIni) {
    Tdm dm(zeltIni);
    QStringList lines;
    lines << QStringLiteral("Cliente: %1 (%2) - exercício %3").arg(dm.clienteNome(), dm.uf(), dm.exercicio());

    lines << QString() << QStringLiteral("Entidades:");
    const ClientDataSet entidades = dm.cdsempresa();
    for (int r = 0; r < entidades.rowCount(); ++r)
        lines << QStringLiteral("  %1  %2  unidade TCE %3  tipo %4")
                     .arg(entidades.text(r, QStringLiteral("EMPRESA")).rightJustified(3),
                          entidades.text(r, QStringLiteral("NOME")).trimmed().leftJustified(40),
                          entidades.text(r, QStringLiteral("CODAUDESP")),
                          entidades.text(r, QStringLiteral("TIPO")));

    const ClientDataSet unidades =
        dm.cdsAux(QStringLiteral("SELECT CODLO, NOME, CODAUDESP FROM TABUNIDADE ORDER BY CODLO"));
    lines << QString() << QStringLiteral("Unidades orçamentárias: %1").arg(unidades.rowCount());
    for (int r = 0; r < unidades.rowCount(); ++r)
        lines << QStringLiteral("  %1  %2")
                     .arg(unidades.text(r, 0).trimmed().leftJustified(8), unidades.text(r, 1).trimmed());

    // One row per month of the exercise: commitments, liquidations and payments (counts and
    // amounts). Commitments of earlier years that live on in the year are left out.
    const ClientDataSet meses = dm.cdsAux(QStringLiteral(
        "SELECT M.MES,"
        " (SELECT COUNT(*) FROM DESPES A WHERE A.VADEM > 0 AND EXTRACT(MONTH FROM A.DATAE) = M.MES"
        "   AND EXTRACT(YEAR FROM A.DATAE) = M.ANO) AS EMP_N,"
        " (SELECT SUM(A.VADEM) FROM DESPES A WHERE A.VADEM > 0 AND EXTRACT(MONTH FROM A.DATAE) = M.MES"
        "   AND EXTRACT(YEAR FROM A.DATAE) = M.ANO) AS EMP_V,"
        " (SELECT COUNT(*) FROM VIEWLIQ L WHERE L.VADEM > 0 AND EXTRACT(MONTH FROM L.DATAE) = M.MES"
        "   AND EXTRACT(YEAR FROM L.DATAE) = M.ANO) AS LIQ_N,"
        " (SELECT SUM(L.VADEM) FROM VIEWLIQ L WHERE L.VADEM > 0 AND EXTRACT(MONTH FROM L.DATAE) = M.MES"
        "   AND EXTRACT(YEAR FROM L.DATAE) = M.ANO) AS LIQ_V,"
        " (SELECT COUNT(*) FROM RATEIO_PAGAMENTO P WHERE P.VALOR > 0 AND COALESCE(P.CHEQN, '') <> 'DESCONTO'"
        "   AND EXTRACT(MONTH FROM P.DTLAN) = M.MES AND EXTRACT(YEAR FROM P.DTLAN) = M.ANO) AS PAG_N,"
        " (SELECT SUM(P.VALOR) FROM RATEIO_PAGAMENTO P WHERE P.VALOR > 0 AND COALESCE(P.CHEQN, '') <> "
        "'DESCONTO'"
        "   AND EXTRACT(MONTH FROM P.DTLAN) = M.MES AND EXTRACT(YEAR FROM P.DTLAN) = M.ANO) AS PAG_V"
        " FROM (SELECT DISTINCT EXTRACT(MONTH FROM D.DATAE) AS MES, EXTRACT(YEAR FROM D.DATAE) AS ANO FROM "
        "DESPES D"
        "   WHERE EXTRACT(YEAR FROM D.DATAE) = (SELECT CAST(C.MEXER AS INTEGER) FROM CADCLI C)) M ORDER BY "
        "M.MES"));
    lines << QString()
          << QStringLiteral(
                 "Mês  Empenhos          Valor  Liquidações          Valor  Pagamentos          Valor");
    for (int r = 0; r < meses.rowCount(); ++r)
        lines << QStringLiteral("%1  %2 %3  %4 %5  %6 %7")
                     .arg(meses.text(r, QStringLiteral("MES")).rightJustified(3),
                          pad(meses.text(r, QStringLiteral("EMP_N")), 8),
                          pad(money(meses.value(r, QStringLiteral("EMP_V"))), 14),
                          pad(meses.text(r, QStringLiteral("LIQ_N")), 11),
                          pad(money(meses.value(r, QStringLiteral("LIQ_V"))), 14),
                          pad(meses.text(r, QStringLiteral("PAG_N")), 10),
                          pad(money(meses.value(r, QStringLiteral("PAG_V"))), 14));
    return lines;
}

}  // namespace tcepb::demo
