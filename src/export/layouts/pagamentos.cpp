/*
 * Writes the period's payments and payment reversals. Each layout follows one call order: prepare
 * reads the run's parameters, then row turns each result row of query into one record, or into
 * none. PagamentosLayout adds a second pass. Its prepare runs consultaValores once and sums the
 * rows into m_valores under a Chave, and row looks each payment up there, so a record carries the
 * month's total rather than a split amount; finish empties the map. EstornoPagamentoLayout needs
 * no look-up, because its query already sums the reversed amounts.
 */
#include "export/layouts/pagamentos.h"

#include "common/funcoes_numero.h"
#include "common/funcoes_texto.h"
#include "export/columntext.h"
#include "export/layouts/despesa.h"
#include "export/runparameters.h"

namespace tcepb {
namespace {

// Where the amounts of the file are entered, for an amount too long for its field.
const QString kSolucaoValorPagamento =
    QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", PAGAMENTOS");

// The joins the payments query and its amount query share.
const char* const kJuncoesPagamento =
    "FROM RATEIO_PAGAMENTO A "
    "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
    "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
    "INNER JOIN DESCON_DETALHE E ON E.CONTA = A.CONTA AND E.CONTAD = A.CONTAD "
    "INNER JOIN VINCODIGO G ON G.VINGRUPO = B.VINGRUPO AND G.VINCODIGO = B.VINCODIGO ";

// An empty string counts as all zeros, because the loop finds nothing to reject.
bool soZeros(const QString& digits) {
    for (QChar ch : digits)
        if (ch != QLatin1Char('0')) return false;
    return true;
}

}  // namespace

// ---------------------------------------------------------------- Pagamentos.txt

const LayoutIdentity PagamentosLayout::kIdentity{QStringLiteral("Pagamentos.txt"),
                                                 QStringLiteral("16. PAGAMENTOS "),
                                                 QStringLiteral("PAGAMENTOS"),
                                                 17,
                                                 kChLiquidacao + 2,
                                                 false};

// Built once, on the first call, as a function-local static. The trailing numbers are the field
// positions that recordTables picks from (1, 3, 4, 5 and 6). Fields 12 to 15 are fixed runs of
// zeros.
const Record<PagamentoRow>& PagamentosLayout::record() {
    using F = Fields<PagamentoRow>;
    using R = PagamentoRow;
    static const Record<PagamentoRow> r{
        campoCodigoUG<R>([](const R& p) { return p.codigoUG; }),                      // 1
        F::literal(4, "Ano", [](const R& p) { return p.ano; }),                       // 2
        F::code(5, "Unidade Orçamentária", [](const R& p) { return p.unidade; }),     // 3
        F::code(7, "Número do Empenho", [](const R& p) { return p.numeroEmpenho; }),  // 4
        F::code(7, "Número da Liquidação", [](const R& p) { return p.numsub; }),      // 5
        F::date("Data do Pagamento", [](const R& p) { return p.dtlan; }),             // 6
        F::value(
            16, "Valor Pago", [](const R& p) { return p.valor; }, kSolucaoValorPagamento),  // 7
        F::code(13, "Número da Conta", [](const R& p) { return p.conta; }),                 // 8
        F::code(6, "Agência", [](const R& p) { return p.agencia; }),                        // 9
        F::code(3, "Banco", [](const R& p) { return p.banco; }),                            // 10
        F::code(6, "Número do Cheque/Documento", [](const R& p) { return p.cheque; }),      // 11
        F::constant(11, "Reservado 1", QStringLiteral("00000000000")),                      // 12
        F::constant(3, "Reservado 2", QStringLiteral("000")),                               // 13
        F::constant(6, "Reservado 3", QStringLiteral("000000")),                            // 14
        F::constant(13, "Reservado 4", QStringLiteral("0000000000000")),                    // 15
        F::code(4, "Fonte de Recursos", [](const R& p) { return p.vinculo; }),              // 16
        F::literal(1, "Tipo da Conta", [](const R& p) { return p.tipoConta; }),             // 17
        F::constant(6, "Final do Registro", RunParameters::unitPlaceholder()),              // 18
    };
    return r;
}

// Returns one row per distinct liquidation, date, account and cheque among non-extra commitments
// with a positive committed amount, leaving out DESCONTO rows. The CASE maps '111115000' to
// '111115004' to types 2 to 6 and '111115099' to 7; any other code, and a null one, gives 1.
// Because TABUNIDADE is a left join, UNIDADE may be null.
QString PagamentosLayout::query(const RunParameters& p) const {
    return QStringLiteral(
               "SELECT DISTINCT C.EMPRESA, T.CODLO AS UNIDADE, A.NEMPG, A.NUMSUB, A.DTLAN, E.BALCO_TCE, "
               "A.CONTA, "
               "DESCON.AGENCIA, DESCON.BANCO, G.VINCODIGO_TCE, A.CHEQN, "
               "CASE E.BALCO_TCE WHEN '111115000' THEN 2 WHEN '111115001' THEN 3 WHEN '111115002' THEN 4 "
               "WHEN '111115003' THEN 5 WHEN '111115004' THEN 6 WHEN '111115099' THEN 7 ELSE 1 END AS "
               "TIPOCONTA ") +
           QLatin1String(kJuncoesPagamento) +
           QStringLiteral(
               "INNER JOIN DESCON ON DESCON.CONTA = A.CONTA "
               "LEFT JOIN TABUNIDADE T ON T.CODLO = C.CODLO "
               "WHERE ") +
           noPeriodo(QStringLiteral("A.DTLAN"), p.firstDaySql(), p.lastDaySql()) +
           QStringLiteral(" AND (C.EXTRA = 'N') AND (B.VADEM > 0) AND (A.CHEQN <> 'DESCONTO')") +
           p.entityFilter(QStringLiteral("C"));
}

// Groups with no account column, so a liquidation paid from two accounts gives two records with
// the same total. Unlike query(), it keeps DESCONTO rows and does not test B.VADEM, so those rows
// add to the total.
QString PagamentosLayout::consultaValores(const RunParameters& p) {
    return QStringLiteral("SELECT T.CODLO, A.NEMPG, A.NUMSUB, C.EMPRESA, SUM(A.VALOR) AS VALOR ") +
           QLatin1String(kJuncoesPagamento) +
           QStringLiteral("LEFT JOIN TABUNIDADE T ON T.CODLO = C.CODLO WHERE ") +
           noPeriodo(QStringLiteral("A.DTLAN"), p.firstDaySql(), p.lastDaySql()) +
           QStringLiteral(" AND (C.EXTRA = 'N') AND (A.VALOR > 0)") + p.entityFilter(QStringLiteral("C")) +
           QStringLiteral(" AND (T.CODLO IS NOT NULL) GROUP BY T.CODLO, A.NEMPG, A.NUMSUB, C.EMPRESA");
}

namespace {
// A number the row holds as text, compared as a number (the suite compares commitment numbers as
// numbers, so "0000012" and "12" are one commitment); text that is not a whole number matches
// nothing.
std::optional<qint64> comoNumero(const QString& text) {
    bool ok = false;
    // Trimming lets padded text parse. Blank text, non-numeric text and values outside the qint64
    // range all leave ok false.
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

std::optional<PagamentosLayout::Chave> chave(const QString& unidade, const QString& nempg,
                                             const QString& numsub, const QString& empresa) {
    const std::optional<qint64> e = comoNumero(nempg), n = comoNumero(numsub), u = comoNumero(empresa);
    // If any part fails to parse, the whole key is dropped, and the row is neither summed nor
    // found. For example, ("00101", "0000012", "3", "7") gives {"00101", 12, 3, 7}, while a NUMSUB
    // of "3A" gives no key.
    if (!e || !n || !u) return std::nullopt;
    return PagamentosLayout::Chave{unidade, *e, *n, *u};
}
}  // namespace

// Must run before row, which reads m_modo, m_ano and m_valores.
void PagamentosLayout::prepare(FileContext& context) {
    m_modo = context.parameters.numberingMode;
    m_ano = context.parameters.year;
    // The month's totals in one grouped query, read once per file: one query per payment walked
    // the month's payments again for each of them.
    m_valores.clear();
    db::Statement totais = context.transaction.prepare(consultaValores(context.parameters));
    db::Cursor c = totais.open();
    while (c.next()) {
        const std::optional<Chave> k =
            chave(coluna(c, "CODLO"), coluna(c, "NEMPG"), coluna(c, "NUMSUB"), coluna(c, "EMPRESA"));
        // Adds instead of assigning, because two SQL groups can share one key. For example, NEMPG
        // '12' and '0000012' with totals of 100.00 and 50.00 become 150.00.
        if (k) m_valores[*k] += c[QStringLiteral("VALOR")].toDecimal();
    }
}

// Releases the totals once the file is written; the next prepare refills them.
void PagamentosLayout::finish() noexcept {
    m_valores.clear();
}

std::optional<QString> PagamentosLayout::row(const db::Cursor& c, RowErrors& errors) {
    const QString nempg = coluna(c, "NEMPG");
    const QString unidade = coluna(c, "UNIDADE");
    const QString numsub = coluna(c, "NUMSUB");
    const QString empresa = coluna(c, "EMPRESA");

    // A row without budget unit (its unit missing from TABUNIDADE) has no total.
    Decimal valor;
    // The raw field is checked for null before any look-up. A null unit, an unparsable key or a
    // missing total leaves valor default-constructed.
    if (!c[QStringLiteral("UNIDADE")].isNull()) {
        if (const std::optional<Chave> k = chave(unidade, nempg, numsub, empresa)) {
            const auto found = m_valores.find(*k);
            if (found != m_valores.end()) valor = found->second;
        }
    }
    // Nothing paid for it in the month (its unit missing from TABUNIDADE, say): no record and no
    // check.
    if (soZeros(SoNumeros(FormataValor(DecimalFixo(2, valor, amountSeparator()), 16)))) return std::nullopt;

    const QString balcoTce = coluna(c, "BALCO_TCE");
    const QString vinculo = coluna(c, "VINCODIGO_TCE");
    const QString cheque = coluna(c, "CHEQN").trimmed();

    PagamentoRow p;
    p.codigoUG = m_services.CodigoUG(empresa);
    p.ano = m_ano;
    p.unidade = unidade;
    // Only the record's number is renumbered by the run's mode; the look-up key and the error
    // labels use the raw NEMPG.
    p.numeroEmpenho = NumeroEmpenho(nempg, m_modo);
    p.numsub = numsub;
    p.dtlan = c[QStringLiteral("DTLAN")].toDate();
    p.valor = valor;
    // The cash account has no account number.
    p.conta = balcoTce.left(9) == QLatin1String("111110100") ? QStringLiteral("0000000000000")
                                                             : coluna(c, "CONTA").trimmed();
    p.agencia = coluna(c, "AGENCIA").trimmed();
    p.banco = coluna(c, "BANCO").trimmed();
    // A blank cheque becomes six zeros and an empty source of funds becomes '9999', filling fields
    // 11 and 16.
    p.cheque = cheque.isEmpty() ? QStringLiteral("000000") : cheque;
    p.vinculo = vinculo.isEmpty() ? QStringLiteral("9999") : vinculo;
    p.tipoConta = coluna(c, "TIPOCONTA");

    // The check reads the column, not p.vinculo, so an empty source still raises the error even
    // though the record carries 9999.
    if (SoNumeros(vinculo).trimmed().isEmpty())
        errors.add(QStringLiteral("EMPENHO: ") + nempg,
                   QStringLiteral("RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDOS"),
                   QStringLiteral(
                       "INFORME NESSE MÓDULO NO MENU \"RELACIONAMENTO DAS TABELAS\"> \"RELACIONAMENTO DOS "
                       "VINCULOS DE APLICAÇÃO\""));
    // Errors from forming the record get the same raw-number label as the check above.
    return record().formChecked(p, errors, QStringLiteral("EMPENHO: ") + nempg);
}

// ---------------------------------------------------------------- EstornoPagamento.txt

// The file validates nothing; its tag and number serve the over-long field rule only.
const LayoutIdentity EstornoPagamentoLayout::kIdentity{QStringLiteral("EstornoPagamento.txt"),
                                                       QStringLiteral("17. ESTORNO DE PAGAMENTO"),
                                                       QStringLiteral("ESTORNO DE PAGAMENTO"),
                                                       17,
                                                       kChLiquidacao + 3,
                                                       false};

// Built once as a function-local static. Field 9 receives the sum that the query has already
// negated.
const Record<EstornoPagamentoRow>& EstornoPagamentoLayout::record() {
    using F = Fields<EstornoPagamentoRow>;
    using R = EstornoPagamentoRow;
    static const Record<EstornoPagamentoRow> r{
        campoCodigoUG<R>([](const R& p) { return p.codigoUG; }),                      // 1
        F::literal(4, "Ano do Empenho", [](const R& p) { return p.ano; }),            // 2
        F::code(5, "Unidade Orçamentária", [](const R& p) { return p.unidade; }),     // 3
        F::code(7, "Número do Empenho", [](const R& p) { return p.numeroEmpenho; }),  // 4
        F::code(7, "Número da Liquidação", [](const R& p) { return p.numsub; }),      // 5
        F::date("Data do Estorno", [](const R& p) { return p.dtlan; }),               // 6
        // The payment order's description may hold line breaks: they go before cleaning.
        F::longText(120, "Motivo", [](const R& p) { return p.produ; }),  // 7
        F::constant(1, "Indicador de Estorno", QStringLiteral("S")),     // 8
        F::unsignedValue(
            16, "Valor Estornado", [](const R& p) { return p.valor; }, kSolucaoValorPagamento),  // 9
        F::constant(6, "Final do Registro", RunParameters::unitPlaceholder()),                   // 10
    };
    return r;
}

// Takes only negative split rows and sums them negated: -30.00 and -20.00 on one liquidation, date
// and description give 50.00. The liquidation number is DESSUB's NUMSUBA when it is present,
// otherwise the row's NUMSUB. It leaves out the 3211 commitments that EstornoPagamentoRestosLayout
// takes; the IS NULL test keeps rows with no BALCO, which NOT LIKE alone would drop.
QString EstornoPagamentoLayout::query(const RunParameters& p) const {
    return QStringLiteral(
               "SELECT DISTINCT C.EMPRESA, B.DATAE AS DTEMP, T.CODLO AS UNIDADE, A.NEMPG, "
               "COALESCE(S.NUMSUBA,A.NUMSUB) NUMSUB, A.DTLAN, W.PRODU, SUM(A.VALOR*-1) AS \"VALOR\" "
               "FROM RATEIO_PAGAMENTO A "
               "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
               "INNER JOIN DESFOR D ON D.CODIF = B.CODIF "
               "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
               "INNER JOIN DESCON E ON E.CONTA = A.CONTA "
               "INNER JOIN VINCODIGO G ON G.VINGRUPO = E.VINGRUPO AND G.VINCODIGO = E.VINCODIGO "
               "INNER JOIN ORDPAG W ON W.ORDPG = A.ORDPG "
               "LEFT JOIN TABUNIDADE T ON T.CODLO = C.CODLO "
               "LEFT JOIN DESSUB S ON S.PKEMP = A.PKEMP AND S.NUMSUB = A.NUMSUB "
               "WHERE ") +
           noPeriodo(QStringLiteral("A.DTLAN"), p.firstDaySql(), p.lastDaySql()) +
           QStringLiteral(
               " AND (C.EXTRA = 'N') AND (A.VALOR < 0) AND (NOT C.BALCO LIKE '3211%' OR C.BALCO IS NULL)") +
           p.entityFilter(QStringLiteral("C")) +
           QStringLiteral(
               " GROUP BY C.EMPRESA, B.DATAE, T.CODLO, A.NEMPG, COALESCE(S.NUMSUBA,A.NUMSUB), A.DTLAN, "
               "W.PRODU");
}

// Only the numbering mode is needed, because the year comes from each row.
void EstornoPagamentoLayout::prepare(FileContext& context) {
    m_modo = context.parameters.numberingMode;
}

std::optional<QString> EstornoPagamentoLayout::row(const db::Cursor& c, RowErrors& errors) {
    const QString nempg = coluna(c, "NEMPG");
    EstornoPagamentoRow p;
    p.codigoUG = m_services.CodigoUG(coluna(c, "EMPRESA"));
    // The year of the commitment's own date, not the run's.
    p.ano = anoDe(c[QStringLiteral("DTEMP")].toDate());
    p.unidade = coluna(c, "UNIDADE");
    p.numeroEmpenho = NumeroEmpenho(nempg, m_modo);
    p.numsub = coluna(c, "NUMSUB");
    p.dtlan = c[QStringLiteral("DTLAN")].toDate();
    p.produ = coluna(c, "PRODU");
    p.valor = c[QStringLiteral("VALOR")].toDecimal();
    // Unlike Pagamentos.txt, errors here are labelled with the bare commitment number.
    return record().formChecked(p, errors, nempg);
}

}  // namespace tcepb
