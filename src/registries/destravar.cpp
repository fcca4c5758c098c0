/*
 * Turns a day index into a date literal and three UPDATE statements that set ENVIOU_TCE back to
 * 'N' for rows of that date in DESPES, DESSUB and VIEWLIQ. The statements run in one transaction.
 * dia gives the date, comandos builds the text, and _Destravar combines the two.
 */
#include "registries/destravar.h"

#include "session/tdm.h"
#include "session/transactioncontrol.h"

namespace tcepb {

const QString TDM_Destravar::kMensagemSucesso = QStringLiteral("Arquivos Destravados Com Sucesso!");

const QStringList& TDM_Destravar::itens() {
    static const QStringList items{QStringLiteral("Hoje"), QStringLiteral("1 dia anterior"),
                                   QStringLiteral("2 dias anteriores")};
    return items;
}

QString TDM_Destravar::dia(int item, const QDate& hoje) {
    // Index 0 is today, 1 the day before and 2 two days before. Any other index, or an invalid
    // today, gives an empty string.
    if (item < 0 || item > 2 || !hoje.isValid()) return {};
    // Index 2 goes back two days and is written as dd.MM.yyyy, the form quoted inside the
    // statements.
    return hoje.addDays(-item).toString(QStringLiteral("dd.MM.yyyy"));
}

QStringList TDM_Destravar::comandos(const QString& dia) {
    // The day is formed here from a date, never typed: it goes in as the suite's date literal.
    return {
        QStringLiteral(
            "UPDATE DESPES SET ENVIOU_TCE = 'N' WHERE PKEMP IN (  SELECT A.PKEMP FROM   DESPES A   INNER "
            "JOIN DESDIS B    ON B.FICHA      = A.FICHA   INNER JOIN DESFOR C    ON C.CODIF      = A.CODIF   "
            "INNER JOIN VINCODIGO V ON V.VINGRUPO   = A.VINGRUPO AND V.VINCODIGO = A.VINCODIGO   INNER JOIN "
            "TABCATEC Y  ON Y.CATEC      = A.CATEC   LEFT JOIN CADOBRA O    ON O.SEQUENCIAL = A.CODOBRA   "
            "LEFT JOIN TABUNIDADE T ON T.CODLO      = B.CODLO   LEFT JOIN CADLICITACAO L ON L.NLICITACAO = "
            "A.NUMLIC WHERE       (A.VADEM > 0)   AND (B.EXTRA = 'N')   AND (A.DATAE = '") +
            dia + QStringLiteral("') ") + QStringLiteral("ORDER BY ") + QStringLiteral("  A.NEMPG   )"),
        QStringLiteral("UPDATE DESSUB SET ENVIOU_TCE = 'N' WHERE (DATAE = '") + dia + QStringLiteral("') "),
        QStringLiteral("UPDATE VIEWLIQ SET ENVIOU_TCE = 'N' WHERE (DATAE = '") + dia + QStringLiteral("') "),
    };
}

bool TDM_Destravar::_Destravar(int item, const QDate& hoje) {
    const QString d = dia(item, hoje);
    // With no day the statements could only fail: nothing runs.
    if (d.isEmpty()) return false;
    // The scope is committed only after all three statements; an exception from qrAux leaves it
    // without the commit.
    TransactionScope escopo(m_dm.transacoes());
    for (const QString& sql : comandos(d)) m_dm.qrAux(sql);
    escopo.commit();
    return true;
}

}  // namespace tcepb
