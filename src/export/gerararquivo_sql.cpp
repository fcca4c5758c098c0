#include "export/gerararquivo_sql.h"

#include "export/layouts/empenhos.h"

namespace tcepb::sqlexportacao {

QString pagamentosSemRateio(const QString& primeiroDia, const QString& ultimoDia) {
    return QStringLiteral(
               "SELECT ORDPAG.ORDPG FROM ORDPAG LEFT JOIN RATEIO_PAGAMENTO RP ON RP.ORDPG=ORDPAG.ORDPG WHERE "
               "ID "
               "IS NULL AND ORDPAG.COMP='S' AND  ORDPAG.DTPAG>=") +
           primeiroDia + QStringLiteral(" AND ") + QStringLiteral(" ORDPAG.DTPAG<=") + ultimoDia;
}

QString unidadesSemRelacionamento() {
    return QStringLiteral(
        "SELECT DISTINCT    COUNT(*) AS TOT  FROM TABUNIDADE T    INNER JOIN DESDIS D ON D.CODLO   = T.CODLO "
        "   "
        "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA WHERE (D.EXTRA = 'N') AND ((NOT T.CODLO IS NULL) "
        "AND "
        "(T.CODLO <> '')) AND T.CODAUDESP IS NULL");
}

QString reinicioJaneiro(const QString& tabela, const QString& ano) {
    return QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET DT_INSERIR = '01.01.") + ano +
           QStringLiteral("'");
}

QString formatoEmpenho() {
    return QStringLiteral("SELECT COALESCE(FORMATO_EMP, 'P') AS \"FORMATO_EMP\" FROM CADCLI");
}

QString entidade() {
    return QStringLiteral("select empresa, nome, codaudesp from TABEMPRESA where empresa = ? ");
}

QString entidadesDaUnidade() {
    return QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = ?");
}

QString tipoEntidade() {
    return QStringLiteral("select tipo from tabempresa where empresa = ?");
}

QString empenhosNaoEnviados(const QString& ultimoDia) {
    return QStringLiteral("UPDATE DESPES SET ENVIOU_TCE = 'N' WHERE PKEMP IN (  SELECT A.PKEMP ") +
           empenhosFrom() +
           QStringLiteral(" WHERE       (A.VADEM > 0)   AND (B.EXTRA = 'N')   AND (A.DATAE = ") + ultimoDia +
           QStringLiteral(") ORDER BY   A.NEMPG   )");
}

QString liquidacoesNaoEnviadas(const QString& ultimoDia) {
    return QStringLiteral("UPDATE VIEWLIQ SET ENVIOU_TCE = 'N' WHERE (DATAE = ") + ultimoDia +
           QStringLiteral(") ");
}

QString travaEntidade(const QString& ultimoDia) {
    return QStringLiteral("UPDATE TABEMPRESA SET TRAVA=") + ultimoDia + QStringLiteral(" WHERE EMPRESA = ?;");
}

QString reservaEntidade() {
    // A lock without a change: no trigger of the suite runs and nothing is written.
    return QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA = ? WITH LOCK");
}

}  // namespace tcepb::sqlexportacao
