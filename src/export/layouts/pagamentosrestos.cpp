#include "export/layouts/pagamentosrestos.h"

#include "common/funcoes_texto.h"
#include "export/layouts/despesa.h"
#include "export/runparameters.h"

namespace tcepb {
namespace {

// A key the row holds, bound as the number it is.
db::Value chave(const db::Cursor& c, const char* name) {
    const db::Field f = c[QString::fromLatin1(name)];
    return f.isNull() ? db::Value(db::Null{}) : db::Value(static_cast<qint64>(f.toInt()));
}

// The first column of a look-up's first row, "" when it has none.
QString primeiro(db::Statement& statement, const db::Params& params) {
    db::Cursor q = statement.open(params);
    return q.next() ? columnText(q[0]) : QString();
}

// One part of the payments query: the account number as `conta`, the account condition `contas`.
QString pagamentos(const RunParameters& p, const char* conta, const char* contas) {
    return QStringLiteral(
               "SELECT A.ORDPG, C.EMPRESA, T.CODLO AS UNIDADE, A.NEMPG, A.NUMSUB AS ID, A.DTLAN, ") +
           QLatin1String(conta) +
           QStringLiteral(
               ", B.DATAE, V.VINCODIGO_TCE, X.DOC AS NRNOTA, D.AGENCIA, D.BANCO, "
               "CASE W.BALCO_TCE WHEN '111115000' THEN 2 WHEN '111115001' THEN 3 WHEN '111115002' THEN 4 "
               "WHEN '111115003' THEN 5 WHEN '111115004' THEN 6 WHEN '111115099' THEN 7 ELSE 1 END AS "
               "TIPOCONTA, SUM(A.VALOR) AS VALOR "
               "FROM RATEIO_PAGAMENTO A "
               "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
               "INNER JOIN DESSUB X ON X.PKEMP = A.PKEMP AND X.NUMSUB = A.NUMSUB "
               "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
               "INNER JOIN DESCON_DETALHE W ON W.CONTA = A.CONTA AND W.CONTAD = A.CONTAD "
               "INNER JOIN DESCON D ON D.CONTA = W.CONTA "
               "INNER JOIN VINCODIGO V ON V.VINGRUPO = W.VINGRUPO AND V.VINCODIGO = W.VINCODIGO "
               "INNER JOIN TABUNIDADE T ON T.CODLO = B.CODLO_ANT "
               "WHERE (C.EXTRA = 'S') AND ") +
           noPeriodo(QStringLiteral("A.DTLAN"), p.firstDaySql(), p.lastDaySql()) +
           p.entityFilter(QStringLiteral("C")) + QStringLiteral(" AND (C.BALCO LIKE  '3211%') AND ") +
           QLatin1String(contas) +
           QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 HAVING sum(A.VALOR) > 0 ");
}

// The joins the two retention files share.
const char* const kJuncoesRetencaoRestos =
    "FROM RECEIT A "
    "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
    "LEFT JOIN DESDIS C ON C.FICHA = B.FICHA "
    "LEFT JOIN RECDIS D ON D.FICHA = A.FICHA "
    "LEFT JOIN TABUNIDADE T ON T.CODLO = B.CODLO_ANT ";

}  // namespace

// ---------------------------------------------------------------- PagamentosRestos.txt

// The file validates nothing; its tag and number serve the over-long field rule only.
const LayoutIdentity PagamentosRestosLayout::kIdentity{QStringLiteral("PagamentosRestos.txt"),
                                                       QStringLiteral("25. PAGAMENTOSRESTOS"),
                                                       QStringLiteral("PAGAMENTOSRESTOS"),
                                                       25,
                                                       24,
                                                       false};

QString PagamentosRestosLayout::query(const RunParameters& p) const {
    // Bank accounts with every split row (a deduction row adds to the amount); cash accounts with
    // twelve zeros as account number and without deduction rows.
    return pagamentos(p, "A.CONTA", "(NOT D.BALCO LIKE '3111%')") + QStringLiteral("UNION ALL ") +
           pagamentos(p, "CAST('000000000000' AS VARCHAR(12)) AS CONTA",
                      "(D.BALCO LIKE  '3111%') AND (A.CHEQN <> 'DESCONTO')") +
           QStringLiteral("ORDER BY 2");
}

QString PagamentosRestosLayout::consultaCheque() {
    // A deduction marker typed as a cheque is no cheque, whole or cut to six characters.
    return QStringLiteral(
        "select cheqn from cheqord where cheqn <> 'DESCON' AND cheqn <> 'DESCONTO' AND ordpg = ? "
        "order by cheqn");
}

void PagamentosRestosLayout::prepare(FileContext& context) {
    m_modo = context.parameters.numberingMode;
    m_cheque = context.transaction.prepare(consultaCheque());
}

void PagamentosRestosLayout::finish() noexcept {
    m_cheque = db::Statement();
}

std::optional<QString> PagamentosRestosLayout::row(const db::Cursor& c, RowErrors& errors) {
    const QString nempg = coluna(c, "NEMPG");
    const QString cheque = primeiro(m_cheque, {chave(c, "ORDPG")}).trimmed();

    PagamentoRow p;
    p.codigoUG = m_services.CodigoUG(coluna(c, "EMPRESA"));
    // The year of the commitment, not the run's.
    p.ano = anoDe(c[QStringLiteral("DATAE")].toDate());
    p.unidade = coluna(c, "UNIDADE");
    p.numeroEmpenho = NumeroEmpenho(nempg, m_modo);
    p.numsub = coluna(c, "ID");
    p.dtlan = c[QStringLiteral("DTLAN")].toDate();
    p.valor = c[QStringLiteral("VALOR")].toDecimal().abs();
    // As the query returns it: a cash account's twelve zeros become thirteen.
    p.conta = coluna(c, "CONTA");
    p.agencia = coluna(c, "AGENCIA").trimmed();
    p.banco = coluna(c, "BANCO").trimmed();
    p.cheque = cheque.isEmpty() ? QStringLiteral("000000") : cheque;
    // The account line's source of funds as it is: no stand-in, no check.
    p.vinculo = coluna(c, "VINCODIGO_TCE");
    p.tipoConta = coluna(c, "TIPOCONTA");
    return record().formChecked(p, errors, QStringLiteral("EMPENHO: ") + nempg);
}

// ---------------------------------------------------------------- EstornoPagamentoRestos.txt

// The file validates nothing; its tag and number serve the over-long field rule only.
const LayoutIdentity EstornoPagamentoRestosLayout::kIdentity{QStringLiteral("EstornoPagamentoRestos.txt"),
                                                             QStringLiteral("26. ESTORNO PAGAMENTOS RESTO "),
                                                             QStringLiteral("ESTORNO PAGAMENTOS RESTO"),
                                                             26,
                                                             25,
                                                             false};

QString EstornoPagamentoRestosLayout::query(const RunParameters& p) const {
    // One row per split row; the fifth column, the commitment number, orders them.
    return QStringLiteral(
               "SELECT DISTINCT A.ID, A.ORDPG, A.PKEMP, T.CODLO AS UNIDADE, A.NEMPG, A.NUMSUB, A.DTLAN, "
               "A.VALOR, A.EMPRESA, W.PRODU "
               "FROM RATEIO_PAGAMENTO A "
               "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
               "INNER JOIN DESFOR D ON D.CODIF = B.CODIF "
               "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
               "INNER JOIN DESCON E ON E.CONTA = A.CONTA "
               "INNER JOIN ORDPAG W ON W.ORDPG = A.ORDPG "
               "INNER JOIN VINCODIGO G ON G.VINGRUPO = E.VINGRUPO AND G.VINCODIGO = E.VINCODIGO "
               "LEFT JOIN TABUNIDADE T ON T.CODLO = B.CODLO_ANT "
               "WHERE ") +
           noPeriodo(QStringLiteral("A.DTLAN"), p.firstDaySql(), p.lastDaySql()) +
           QStringLiteral(" AND (A.VALOR < 0) AND (C.BALCO LIKE '3211%')") +
           p.entityFilter(QStringLiteral("C")) + QStringLiteral(" ORDER BY 5");
}

void EstornoPagamentoRestosLayout::prepare(FileContext& context) {
    m_modo = context.parameters.numberingMode;
    m_ano = context.parameters.year;
}

std::optional<QString> EstornoPagamentoRestosLayout::row(const db::Cursor& c, RowErrors& errors) {
    const QString nempg = coluna(c, "NEMPG");
    EstornoPagamentoRow p;
    // The split row's own entity, and the run's year.
    p.codigoUG = m_services.CodigoUG(coluna(c, "EMPRESA"));
    p.ano = m_ano;
    p.unidade = coluna(c, "UNIDADE");
    p.numeroEmpenho = NumeroEmpenho(nempg, m_modo);
    p.numsub = coluna(c, "NUMSUB");
    p.dtlan = c[QStringLiteral("DTLAN")].toDate();
    p.produ = coluna(c, "PRODU");
    p.valor = -c[QStringLiteral("VALOR")].toDecimal();
    return record().formChecked(p, errors, nempg);
}

// ---------------------------------------------------------------- RetencaoRestos.txt

// The file validates nothing; its tag and number serve the over-long field rule only.
const LayoutIdentity RetencaoRestosLayout::kIdentity{QStringLiteral("RetencaoRestos.txt"),
                                                     QStringLiteral("27. RETENCAO RESTOS"),
                                                     QStringLiteral("RETENCAO RESTOS"),
                                                     27,
                                                     26,
                                                     false};

QString RetencaoRestosLayout::query(const RunParameters& p) const {
    return QStringLiteral(
               "SELECT A.FICHA, C.EMPRESA, T.CODLO AS UNIDADE, B.NEMPG, A.PKEMP, B.DATAE, A.NLANC, A.VAREC "
               "AS VAREC ") +
           QLatin1String(kJuncoesRetencaoRestos) + QStringLiteral("WHERE ") +
           noPeriodo(QStringLiteral("A.DTLAN"), p.firstDaySql(), p.lastDaySql()) +
           p.entityFilter(QStringLiteral("C")) +
           QStringLiteral(" AND (C.BALCO LIKE  '3211%') AND A.VAREC > 0");
}

QString RetencaoRestosLayout::consultaDeducao(const RunParameters& p) {
    return QStringLiteral("SELECT R.NUMSUB AS ID FROM RATEIO_PAGAMENTO R  WHERE R.PKEMP = ? AND ") +
           noPeriodo(QStringLiteral("R.DTLAN"), p.firstDaySql(), p.lastDaySql()) +
           QStringLiteral(" AND R.CHEQN = 'DESCONTO' ORDER BY R.ID");
}

QString RetencaoRestosLayout::consultaTipoRetencao() {
    return QStringLiteral("SELECT A.TIPO_RET_PB FROM RECDIS A WHERE A.FICHA = ?");
}

void RetencaoRestosLayout::prepare(FileContext& context) {
    m_modo = context.parameters.numberingMode;
    m_deducao = context.transaction.prepare(consultaDeducao(context.parameters));
    m_tipo = context.transaction.prepare(consultaTipoRetencao());
}

void RetencaoRestosLayout::finish() noexcept {
    m_deducao = db::Statement();
    m_tipo = db::Statement();
}

std::optional<QString> RetencaoRestosLayout::row(const db::Cursor& c, RowErrors& errors) {
    const QString nempg = coluna(c, "NEMPG");
    RetencaoRow x;
    x.codigoUG = m_services.CodigoUG(coluna(c, "EMPRESA"));
    x.ano = anoDe(c[QStringLiteral("DATAE")].toDate());
    x.unidade = coluna(c, "UNIDADE");
    x.numeroEmpenho = NumeroEmpenho(nempg, m_modo);
    // Seven zeros when the commitment has no deduction row in the period.
    x.numsub = primeiro(m_deducao, {chave(c, "PKEMP")});
    x.valor = c[QStringLiteral("VAREC")].toDecimal();
    x.tipo = primeiro(m_tipo, {chave(c, "FICHA")});
    return record().formChecked(x, errors, nempg);
}

// ---------------------------------------------------------------- EstornoRetencaoRestos.txt

// The file validates nothing; its tag and number serve the over-long field rule only.
const LayoutIdentity EstornoRetencaoRestosLayout::kIdentity{QStringLiteral("EstornoRetencaoRestos.txt"),
                                                            QStringLiteral("39. ESTORNO RETENCAO RESTOS"),
                                                            QStringLiteral("ESTORNO RETENCAO RESTOS"),
                                                            39,
                                                            38,
                                                            false};

QString EstornoRetencaoRestosLayout::query(const RunParameters& p) const {
    return QStringLiteral(
               "SELECT C.EMPRESA, T.CODLO AS UNIDADE, B.NEMPG, A.PKEMP, B.DATAE, A.nlanc, SUM(A.VAREC) AS "
               "VAREC ") +
           QLatin1String(kJuncoesRetencaoRestos) + QStringLiteral("WHERE ") +
           noPeriodo(QStringLiteral("A.DTLAN"), p.firstDaySql(), p.lastDaySql()) +
           p.entityFilter(QStringLiteral("C")) +
           QStringLiteral(
               " AND (C.BALCO LIKE  '3211%') GROUP BY C.EMPRESA, T.CODLO, B.NEMPG, A.PKEMP, B.DATAE, A.nlanc"
               " HAVING SUM(A.VAREC) < 0");
}

QString EstornoRetencaoRestosLayout::consultaReceita() {
    // The reversal's own receipt: with two kinds of retention on one commitment, the commitment's
    // first receipt may be of the other kind.
    return QStringLiteral(
        "SELECT D.CODRE FROM RECEIT A LEFT JOIN RECDIS D ON D.FICHA = A.FICHA WHERE A.PKEMP = ? AND A.NLANC "
        "= ?");
}

QString EstornoRetencaoRestosLayout::tipoRetencao(const QString& codre) {
    const QString prefixo = codre.left(7);
    if (prefixo == QLatin1String("1113.05")) return QStringLiteral("1");
    if (prefixo == QLatin1String("1112.04")) return QStringLiteral("2");
    if (prefixo == QLatin1String("1210.29")) return QStringLiteral("4");
    return QStringLiteral("5");
}

void EstornoRetencaoRestosLayout::prepare(FileContext& context) {
    m_modo = context.parameters.numberingMode;
    m_deducao = context.transaction.prepare(RetencaoRestosLayout::consultaDeducao(context.parameters));
    m_receita = context.transaction.prepare(consultaReceita());
}

void EstornoRetencaoRestosLayout::finish() noexcept {
    m_deducao = db::Statement();
    m_receita = db::Statement();
}

std::optional<QString> EstornoRetencaoRestosLayout::row(const db::Cursor& c, RowErrors& errors) {
    const QString nempg = coluna(c, "NEMPG");
    const db::Value pkemp = chave(c, "PKEMP");
    RetencaoRow x;
    x.codigoUG = m_services.CodigoUG(coluna(c, "EMPRESA"));
    x.ano = anoDe(c[QStringLiteral("DATAE")].toDate());
    x.unidade = coluna(c, "UNIDADE");
    x.numeroEmpenho = NumeroEmpenho(nempg, m_modo);
    x.numsub = primeiro(m_deducao, {pkemp});
    x.tipo = tipoRetencao(primeiro(m_receita, {pkemp, chave(c, "NLANC")}));
    // An entry number, not a commitment's: it is never renumbered.
    x.lancamento = coluna(c, "NLANC");
    // The group's negative sum: the field drops the sign.
    x.valor = c[QStringLiteral("VAREC")].toDecimal();
    return record().formChecked(x, errors, nempg);
}

}  // namespace tcepb
