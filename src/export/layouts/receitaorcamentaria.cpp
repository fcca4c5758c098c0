/*
 * Builds ReceitaOrcamentaria.txt from one SQL query that unions the month's revenue with its
 * deductions, then turns each result row into a 48-character record. prepare stores the
 * month-and-year tag once. row reads the columns, derives the kind of entry from the amount's sign
 * and forms the record through the function-local static field list of record(). The amount field
 * is unsigned, so tipoLancamentoReceita carries the sign in field 3.
 */
#include "export/layouts/receitaorcamentaria.h"

#include "common/funcoes.h"
#include "export/codigoug.h"
#include "export/columntext.h"
#include "export/runparameters.h"

namespace tcepb {
namespace {

// Where the amounts of the file are entered, for an amount too long for its field.
const QString kSolucaoValorReceita =
    QStringLiteral("INFORME NO MODULO CONTAS MENU RECEITA, LANÇAMENTO DA RECEITA");

// Given as the fifth value of the file's identity, one below the file number 19 given as the
// fourth.
constexpr int kChReceitaOrcamentaria = 18;  // "19. Receita Orçamentária"

}  // namespace

// Only the exact two-character prefix "95" counts as a deduction. Example: a revenue summing 250
// gives "1" and one summing -10 gives "2"; a deduction summing -10 gives "1" and one summing 250
// gives "2". A zero sum gives "2" for a revenue and "1" for a deduction.
QString tipoLancamentoReceita(const QString& codreVerifica, const Decimal& varec) {
    const bool deducao = codreVerifica == QLatin1String("95");
    if (deducao) return varec <= Decimal() ? QStringLiteral("1") : QStringLiteral("2");
    return varec > Decimal() ? QStringLiteral("1") : QStringLiteral("2");
}

// The file validates nothing of its own; its tag serves the court unit code that does not fit.
const LayoutIdentity ReceitaOrcamentariaLayout::kIdentity{QStringLiteral("ReceitaOrcamentaria.txt"),
                                                          QStringLiteral("19. RECEITAORCAMENTARIA"),
                                                          QStringLiteral("RECEITA ORCAMENTARIA"),
                                                          19,
                                                          kChReceitaOrcamentaria,
                                                          false};

// Built once, on the first call, and shared by every row; the widths add up to 6 + 8 + 1 + 4 + 1 +
// 16 + 6 + 6 = 48.
const Record<ReceitaOrcamentariaRow>& ReceitaOrcamentariaLayout::record() {
    using F = Fields<ReceitaOrcamentariaRow>;
    using R = ReceitaOrcamentariaRow;
    static const Record<R> r{
        campoCodigoUG<R>([](const R& x) { return x.codaudesp; }),                // 1 court unit, never cut
        F::literal(8, "Código da Receita", [](const R& x) { return x.codre; }),  // 2 revenue code
        F::literal(1, "Tipo do Lançamento", [](const R& x) { return x.tipoLancamento; }),  // 3 kind of entry
        F::literal(4, "Fonte de Recursos", [](const R& x) { return x.vinculo; }),    // 4 application link
        F::literal(1, "Tipo da Receita", [](const R& x) { return x.tipoReceita; }),  // 5 revenue type
        F::unsignedValue(
            16, "Valor", [](const R& x) { return x.varec; }, kSolucaoValorReceita),  // 6 amount, no sign
        F::literal(6, "Mês e Ano", [](const R& x) { return x.mesAno; }),             // 7 MMYYYY
        F::constant(6, "Final do Registro", RunParameters::unitPlaceholder()),       // 8
    };
    return r;
}

// The first half sums the RECEITA_NIVEL amounts over the period per court unit, revenue code, link
// and type, leaving out zero amounts and local codes beginning 9510. The second half sums the
// RECEIT entries posted in the period against deduction rows whose reference code begins 9510. For
// a line whose court code begins 95, the revenue code sent is the local code without dots, cut to
// 8 characters.
QString ReceitaOrcamentariaLayout::query(const RunParameters& p) const {
    // Built once against the alias R, which both halves of the union give to RECDIS, so the same
    // entity filter restricts each half.
    const QString filtro = p.entityFilter(QStringLiteral("R"));
    // UNION ALL: a deduction line equal to a revenue line is a second amount, not a repetition.
    return QStringLiteral(
               "SELECT E.CODAUDESP, R.COD_TCE AS CODRE, substring(R.COD_TCE from 1 for 2) as CODREVERIFICA, "
               "VINCODIGO.VINCODIGO_TCE, CASE WHEN R.CODRE LIKE '95%' THEN '3' WHEN R.CODRE LIKE '1328%' "
               "THEN "
               "'4' WHEN (R.CODRE LIKE '9%') AND (NOT R.CODRE LIKE '95%') THEN '5' ELSE '1' END AS "
               "TIPORECEITA, SUM(A.MES) AS VAREC FROM RECEITA_NIVEL(") +
           p.firstDaySql() + QLatin1Char(',') + p.lastDaySql() +
           QStringLiteral(
               ") A INNER JOIN RECDIS R ON R.FICHA = A.FICHA INNER JOIN TABEMPRESA E ON E.EMPRESA = "
               "R.EMPRESA "
               "LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = R.VINGRUPO AND VINCODIGO.VINCODIGO = R.VINCODIGO "
               "WHERE (R.EXTRA = 'N') AND (A.MES <> 0) AND (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510')") +
           filtro +
           QStringLiteral(
               " GROUP BY E.CODAUDESP, R.COD_TCE, CODREVERIFICA, VINCODIGO.VINCODIGO_TCE, TIPORECEITA UNION "
               "ALL "
               "SELECT E.CODAUDESP, CASE WHEN D.COD_TCE LIKE '95%' THEN substring(replace(D.codre, '.', '') "
               "from 1 for 8) ELSE D.COD_TCE END AS CODRE, substring(D.COD_TCE from 1 for 2) as "
               "CODREVERIFICA, "
               "VINCODIGO.VINCODIGO_TCE, CASE WHEN D.COD_TCE LIKE '95%' THEN '3' WHEN (R.CODRE LIKE '1328%') "
               "AND (A.TIPOLANC = 2) THEN '4' WHEN (R.CODRE LIKE '9%') AND (NOT R.CODRE LIKE '95%') THEN '5' "
               "ELSE '1' END AS TIPORECEITA, SUM(A.VAREC) AS VAREC FROM RECEIT A INNER JOIN RECORC_DEDUCOES "
               "D "
               "ON D.FICHA = A.FICHADEDUZ INNER JOIN RECDIS R ON R.FICHA = D.FICHA INNER JOIN RECTAB T ON "
               "T.CODRE = D.CODRE INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA LEFT JOIN VINCODIGO ON "
               "VINCODIGO.VINGRUPO = R.VINGRUPO AND VINCODIGO.VINCODIGO = R.VINCODIGO WHERE (R.EXTRA = 'N') "
               "AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') AND (T.VALIDO = 'S') AND (A.DTLAN >= ") +
           p.firstDaySql() + QStringLiteral(" AND A.DTLAN <= ") + p.lastDaySql() + QStringLiteral(")") +
           filtro +
           QStringLiteral(
               " GROUP BY E.CODAUDESP, CASE WHEN D.COD_TCE LIKE '95%' THEN substring(replace(D.codre, '.', "
               "'') "
               "from 1 for 8) ELSE D.COD_TCE END, CODREVERIFICA, VINCODIGO.VINCODIGO_TCE, TIPORECEITA");
}

// The tag is the same for every record of the run, so it is computed once here rather than per
// row.
void ReceitaOrcamentariaLayout::prepare(FileContext& context) {
    m_mesAno = context.parameters.monthYearTag();
}

// CODAUDESP is kept raw as the key of any error, while the record gets its formatted form. VAREC
// is read before the kind of entry because the kind depends on its sign.
std::optional<QString> ReceitaOrcamentariaLayout::row(const db::Cursor& c, RowErrors& errors) {
    ReceitaOrcamentariaRow x;
    const QString codaudesp = texto(c, "CODAUDESP");
    x.codaudesp = FormataCodigo(codaudesp, RunParameters::kLarguraUnidade);
    x.codre = SoNumeros(texto(c, "CODRE"));
    x.varec = c[QStringLiteral("VAREC")].toDecimal();
    x.tipoLancamento = tipoLancamentoReceita(texto(c, "CODREVERIFICA"), x.varec);
    x.vinculo = SoNumeros(texto(c, "VINCODIGO_TCE"));
    x.tipoReceita = texto(c, "TIPORECEITA");
    x.mesAno = m_mesAno;
    // The file has no key of its own: a code too long for field 1 is listed under the code itself.
    return record().formChecked(x, errors, codaudesp);
}

}  // namespace tcepb
