/*
 * Writes Retencao.txt and EstornoRetencao.txt from the same joins over RECEIT entries, split by
 * the sign of VAREC: positive entries become retentions and negative ones reversals, so a zero
 * entry reaches neither file. Each layout's prepare stores the run's numbering mode and year. Its
 * row fills a RetencaoRow from the cursor and forms it through a function-local static record. The
 * reversal query places the same type and liquidation expressions in its SELECT and its GROUP BY,
 * so each is kept as one shared constant.
 */
#include "export/layouts/retencao.h"

#include "common/funcoes_texto.h"
#include "export/layouts/despesa.h"
#include "export/runparameters.h"

namespace tcepb {
namespace {

// Where the amounts of the file are entered, for an amount too long for its field.
const QString kSolucaoValorRetencao =
    QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", PAGAMENTOS (RETENÇÕES)");

// Ends in a space so that "WHERE " can follow it directly. The unit and the liquidation row are
// left joins, so an entry without them still reaches the files, with those columns null.
const char* const kJuncoesRetencao =
    "FROM RECEIT A "
    "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
    "INNER JOIN DESFOR E ON E.CODIF = B.CODIF "
    "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
    "INNER JOIN RECDIS D ON D.FICHA = A.FICHA "
    "LEFT JOIN TABUNIDADE T ON T.CODLO = C.CODLO "
    "LEFT JOIN DESSUB S ON S.PKEMP = A.PKEMP AND S.NUMSUB = A.NUMSUB ";

// With validOnly set, keeps only suppliers whose INSMF is neither null nor empty; otherwise it
// adds nothing. The trailing space lets GROUP BY follow.
QString soValidos(const RunParameters& p) {
    return p.validOnly ? QStringLiteral("AND ((NOT E.INSMF IS NULL) AND (E.INSMF <> '')) ") : QString();
}

// The kind of a reversed retention, derived from the revenue entry's code and flags.
const char* const kTipoEstornoRetencao =
    "CASE WHEN SUBSTRING(D.CODRE FROM 1 FOR 4) = '1113' THEN 1 "
    "WHEN SUBSTRING(D.CODRE FROM 1 FOR 4) = '1112' THEN 2 "
    "WHEN SUBSTRING(D.CODRE FROM 1 FOR 4) = '1210' THEN 4 "
    "WHEN D.INSS = 'S' THEN 3 WHEN D.IRRF = 'S' THEN 2 WHEN D.PREV = 'S' THEN 4 ELSE 5 END";

// The liquidation a reversed retention belongs to: the receipt's own, as payment reversals point
// to theirs; the liquidation row's NUMSUBA only where the receipt names none.
const char* const kLiquidacaoEstornoRetencao = "COALESCE(A.NUMSUB, S.NUMSUBA)";

// A blank or all-space number becomes "1"; any other is returned as read, untrimmed. Example: "  "
// gives "1", "3" gives "3".
QString liquidacaoOuUm(const QString& numsub) {
    return numsub.trimmed().isEmpty() ? QStringLiteral("1") : numsub;
}

}  // namespace

// ---------------------------------------------------------------- Retencao.txt

// The file validates nothing; its tag and number serve the over-long field rule only.
const LayoutIdentity RetencaoLayout::kIdentity{QStringLiteral("Retencao.txt"),
                                               QStringLiteral("18. RETENCAO "),
                                               QStringLiteral("RETENCAO"),
                                               18,
                                               17,
                                               false};

// Widths: 6 + 4 + 5 + 7 + 7 + 16 + 1 + 6 = 52; lancamento has no field in this record.
const Record<RetencaoRow>& RetencaoLayout::record() {
    using F = Fields<RetencaoRow>;
    using R = RetencaoRow;
    static const Record<RetencaoRow> r{
        campoCodigoUG<R>([](const R& x) { return x.codigoUG; }),                      // 1
        F::literal(4, "Ano", [](const R& x) { return x.ano; }),                       // 2
        F::code(5, "Unidade Orçamentária", [](const R& x) { return x.unidade; }),     // 3
        F::code(7, "Número do Empenho", [](const R& x) { return x.numeroEmpenho; }),  // 4
        F::code(7, "Número da Liquidação", [](const R& x) { return x.numsub; }),      // 5
        F::unsignedValue(
            16, "Valor Retido", [](const R& x) { return x.valor; }, kSolucaoValorRetencao),  // 6
        F::literal(1, "Tipo da Retenção", [](const R& x) { return x.tipo; }),                // 7
        F::constant(6, "Final do Registro", RunParameters::unitPlaceholder()),               // 8
    };
    return r;
}

// Gives one record per entity, unit, commitment, liquidation and retention kind, so several
// positive entries of the same group add into one amount. TIPO_RET is read as stored on the
// revenue entry's RECDIS row. The ORDER BY numbers are the first four select columns: EMPRESA,
// UNIDADE, NEMPG and NUMSUB.
QString RetencaoLayout::query(const RunParameters& p) const {
    return QStringLiteral(
               "SELECT C.EMPRESA, T.CODLO AS UNIDADE, B.NEMPG, A.NUMSUB, D.tipo_ret_pb as \"TIPO_RET\", "
               "sum(A.VAREC) as varec ") +
           QLatin1String(kJuncoesRetencao) + QStringLiteral("WHERE ") +
           noPeriodo(QStringLiteral("A.DTLAN"), p.firstDaySql(), p.lastDaySql()) +
           QStringLiteral(" AND A.VAREC > 0 ") + p.entityFilter(QStringLiteral("C")) +
           QStringLiteral(" AND (C.EXTRA = 'N') ") + soValidos(p) +
           QStringLiteral(" GROUP BY C.EMPRESA, T.CODLO, B.NEMPG, A.NUMSUB, D.tipo_ret_pb ") +
           QStringLiteral(" ORDER by 1, 2, 3, 4");
}

// row relies on these copies: every record's year is the run year, not a column.
void RetencaoLayout::prepare(FileContext& context) {
    m_modo = context.parameters.numberingMode;
    m_ano = context.parameters.year;
}

// NEMPG is kept raw as the error key, while field 4 gets it converted by NumeroEmpenho under the
// run's numbering mode.
std::optional<QString> RetencaoLayout::row(const db::Cursor& c, RowErrors& errors) {
    const QString nempg = coluna(c, "NEMPG");
    RetencaoRow x;
    x.codigoUG = m_services.CodigoUG(coluna(c, "EMPRESA"));
    x.ano = m_ano;
    x.unidade = coluna(c, "UNIDADE");
    x.numeroEmpenho = NumeroEmpenho(nempg, m_modo);
    x.numsub = liquidacaoOuUm(coluna(c, "NUMSUB"));
    x.valor = c[QStringLiteral("VAREC")].toDecimal();
    x.tipo = coluna(c, "TIPO_RET");
    return record().formChecked(x, errors, nempg);
}

// ---------------------------------------------------------------- EstornoRetencao.txt

// The file validates nothing; its tag and number serve the over-long field rule only.
const LayoutIdentity EstornoRetencaoLayout::kIdentity{QStringLiteral("EstornoRetencao.txt"),
                                                      QStringLiteral("38. ESTORNO RETENCAO "),
                                                      QStringLiteral("ESTORNO RETENCAO"),
                                                      38,
                                                      37,
                                                      false};

// Widths: 6 + 4 + 5 + 7 + 7 + 1 + 7 + 16 + 6 = 59. Unlike in Retencao.txt, the type comes before
// the amount.
const Record<RetencaoRow>& EstornoRetencaoLayout::record() {
    using F = Fields<RetencaoRow>;
    using R = RetencaoRow;
    static const Record<RetencaoRow> r{
        campoCodigoUG<R>([](const R& x) { return x.codigoUG; }),                      // 1
        F::literal(4, "Ano", [](const R& x) { return x.ano; }),                       // 2
        F::code(5, "Unidade Orçamentária", [](const R& x) { return x.unidade; }),     // 3
        F::code(7, "Número do Empenho", [](const R& x) { return x.numeroEmpenho; }),  // 4
        F::code(7, "Número da Liquidação", [](const R& x) { return x.numsub; }),      // 5
        F::literal(1, "Tipo da Retenção", [](const R& x) { return x.tipo; }),         // 6
        F::code(7, "Número do Estorno", [](const R& x) { return x.lancamento; }),     // 7
        F::unsignedValue(
            16, "Valor Estornado", [](const R& x) { return x.valor; }, kSolucaoValorRetencao),  // 8
        F::constant(6, "Final do Registro", RunParameters::unitPlaceholder()),                  // 9
    };
    return r;
}

// Grouping by A.NLANC gives each reversal entry its own record. The amounts are negative, so the
// sum is multiplied by -1: entries of -30 and -20 in one group give 50, which the unsigned amount
// field writes.
QString EstornoRetencaoLayout::query(const RunParameters& p) const {
    // Inserted both as a select column and as a grouping expression. The two places must hold the
    // same text, which this shared string keeps.
    const QString tipo = QLatin1String(kTipoEstornoRetencao);
    const QString liquidacao = QLatin1String(kLiquidacaoEstornoRetencao);
    return QStringLiteral("SELECT C.EMPRESA, T.CODLO AS UNIDADE, B.NEMPG, ") + liquidacao +
           QStringLiteral(" AS NUMSUBA, ") + tipo +
           QStringLiteral(" AS \"TIPO_RET\", A.NLANC AS NUMRETENCAO, SUM(A.VAREC) * -1 AS VAREC ") +
           QLatin1String(kJuncoesRetencao) + QStringLiteral("WHERE ") +
           noPeriodo(QStringLiteral("A.DTLAN"), p.firstDaySql(), p.lastDaySql()) +
           QStringLiteral(" AND A.VAREC < 0 ") + p.entityFilter(QStringLiteral("C")) +
           QStringLiteral(" AND (C.EXTRA = 'N') ") + soValidos(p) +
           QStringLiteral(" GROUP BY C.EMPRESA, T.CODLO, B.NEMPG, ") + liquidacao + QStringLiteral(", ") +
           tipo + QStringLiteral(", A.NLANC ") + QStringLiteral(" ORDER by 1, 2, 3, 4");
}

void EstornoRetencaoLayout::prepare(FileContext& context) {
    m_modo = context.parameters.numberingMode;
    m_ano = context.parameters.year;
}

// Follows the same steps as RetencaoLayout::row, but the liquidation comes from the NUMSUBA alias
// and the record also carries the entry number.
std::optional<QString> EstornoRetencaoLayout::row(const db::Cursor& c, RowErrors& errors) {
    const QString nempg = coluna(c, "NEMPG");
    RetencaoRow x;
    x.codigoUG = m_services.CodigoUG(coluna(c, "EMPRESA"));
    x.ano = m_ano;
    x.unidade = coluna(c, "UNIDADE");
    x.numeroEmpenho = NumeroEmpenho(nempg, m_modo);
    x.numsub = liquidacaoOuUm(coluna(c, "NUMSUBA"));
    x.tipo = coluna(c, "TIPO_RET");
    // An entry number, not a commitment's: it is never renumbered.
    x.lancamento = coluna(c, "NUMRETENCAO");
    x.valor = c[QStringLiteral("VAREC")].toDecimal();
    return record().formChecked(x, errors, nempg);
}

}  // namespace tcepb
