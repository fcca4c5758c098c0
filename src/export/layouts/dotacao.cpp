/*
 * Builds four fixed-width budget files: the appropriations (Dotacao.txt), the revenue forecast
 * (ReceitaPrevista.txt), the changes made under decrees (AtualizacaoOrcamentaria.txt) and the
 * decrees themselves (DecretoseOficios.txt). Each layout pairs a static record(), whose field list
 * fixes the order and width of a line, with a query() built from the run's period and entity
 * filter. prepare() keeps the run's year, which row() then writes into each line, so it must run
 * before the rows. row() maps one query row into the file's row struct and forms it, passing a
 * label so that field errors name the budget line, revenue code or decree.
 */
#include "export/layouts/dotacao.h"

#include "common/funcoes.h"
#include "export/columntext.h"
#include "export/layouts/orcamento_comum.h"
#include "export/runparameters.h"

namespace tcepb {
namespace {

// Used only by AtualizacaoOrcamentariaLayout::kIdentity below.
constexpr int kChAtualizacaoOrcamentaria = 9;  // "10. Atualiz. Orçamentária"

// Every amount in these layouts (DOTAC, TOTOR, VALOR) is read through this helper, so all of them
// come out as Decimal the same way.
Decimal valor(const db::Cursor& c, const char* column) {
    return c[QString::fromLatin1(column)].toDecimal();
}

// Where appropriations and their changes are entered, and the revenue forecast: for an amount
// too long for its field.
const QString kSolucaoDotacao =
    QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA, 6-MANUTENCAO DE DOTACAO");
// Given only to the forecast's amount field. kSolucaoDotacao serves both the appropriation amount
// and the change amount.
const QString kSolucaoPrevisao = QStringLiteral("INFORME NO MODULO CONTAS MENU RECEITA, PREVISÃO DA RECEITA");

// A budget line as the accountant reads it: unit, function, sub-function, programme and action,
// then the nature of the expense ("00101 04.122.0001.2001 3.1.90.11").
QString linhaOrcamentaria(const QString& unidade, const QString& funcao, const QString& subfuncao,
                          const QString& programa, const QString& projativ, const QString& categoria,
                          const QString& grupo, const QString& modalidade, const QString& elemento) {
    const auto t = [](const QString& s) { return s.trimmed(); };
    return QStringLiteral("%1 %2.%3.%4.%5 %6.%7.%8.%9")
        .arg(t(unidade), t(funcao), t(subfuncao), t(programa), t(projativ), t(categoria), t(grupo),
             t(modalidade), t(elemento));
}

}  // namespace

// ================================================================ Dotacao.txt

// The file validates nothing; its tag and number serve the over-long field rule only.
const LayoutIdentity DotacaoLayout::kIdentity{QStringLiteral("Dotacao.txt"),
                                              QStringLiteral("4. DOTAÇÃO"),
                                              QStringLiteral("DOTACAO"),
                                              4,
                                              kChDotacao,
                                              false};

// The record is built once as a function-local static and shared by every call. The order of the
// fields in this list is the order of the line.
const Record<DotacaoRow>& DotacaoLayout::record() {
    using F = Fields<DotacaoRow>;
    using R = DotacaoRow;
    static const Record<R> r{
        F::literal(6, "Código da Unidade Gestora",
                   [](const R& d) { return d.codigoUG; }),                         // 1 court unit (entity 0)
        F::literal(4, "Ano", [](const R& d) { return d.ano; }),                    // 2 year
        F::code(5, "Unidade Orçamentária", [](const R& d) { return d.unidade; }),  // 3 budget unit
        F::code(2, "Função", [](const R& d) { return d.funcao; }),                 // 4 function
        F::code(3, "Subfunção", [](const R& d) { return d.subfuncao; }),           // 5 sub-function
        F::code(4, "Programa", [](const R& d) { return d.programa; }),             // 6 programme
        F::code(4, "Projeto/Atividade", [](const R& d) { return d.projativ; }),    // 7 action
        F::constant(6, "Reservado (Unidade)", RunParameters::unitPlaceholder()),   // 8
        F::literal(1, "Categoria Econômica", [](const R& d) { return d.categoria; }),  // 9 economic category
        F::literal(1, "Grupo de Natureza da Despesa", [](const R& d) { return d.grupo; }),  // 10 nature group
        F::code(2, "Modalidade de Aplicação", [](const R& d) { return d.modalidade; }),     // 11 modality
        F::code(2, "Elemento de Despesa", [](const R& d) { return d.elemento; }),           // 12 element
        F::code(4, "Fonte de Recursos", [](const R& d) { return d.fonte; }),  // 13 source of funds
        F::value(
            16, "Valor da Dotação", [](const R& d) { return d.dotac; }, kSolucaoDotacao),  // 14 appropriation
        F::constant(6, "Final do Registro", RunParameters::unitPlaceholder()),             // 15
    };
    return r;
}

// Sums DOTAC per entity, budget line and source of funds. FONTE falls back to '0000' when the
// entry's source has no court code, and the GROUP BY names FONTE by that alias.
QString DotacaoLayout::query(const RunParameters& p) const {
    // The run's month as two digits (March gives '03'), quoted into the EXISTS tests on DESALD.
    const QString mes = p.firstDay.toString(QStringLiteral("MM"));
    QString sql = QStringLiteral(
        "SELECT D.EMPRESA, T.CODLO AS UNIDADE, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV, D.CATEGORIA, "
        "D.GRUPO, D.MODALIDADE, D.ELEMENTO, SUM(COALESCE(D.DOTAC,0)) AS DOTAC, "
        "COALESCE(VINCODIGO.VINCODIGO_TCE, '0000') AS FONTE FROM DESDIS D LEFT JOIN TABUNIDADE T ON T.CODLO "
        "= "
        "D.CODLO LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = "
        "D.VINGRUPO AND VINCODIGO.VINCODIGO = D.VINCODIGO WHERE D.EMPRESA IS NOT NULL");
    sql += filtroEntidadeOrcamento(p, QStringLiteral("D"));
    sql += QStringLiteral(" AND (D.EXTRA = 'N')");
    // Matches when some DESALD row of the same FICHA has its DTLAN in the run's month.
    const QString movimentoNoMes =
        QStringLiteral(
            "EXISTS (SELECT 1 FROM DESALD z WHERE z.FICHA = D.FICHA AND extract(month "
            "from z.dtlan) = '") +
        mes + QStringLiteral("' )");
    // In January an entry with nonzero DOTAC is sent even without movement, and one with DOTAC 0
    // is sent only if it moved that month. In other months, an entry with DOTAC 0 that also moved
    // in an earlier month is dropped by the NOT EXISTS test, so only the month of its first
    // movement sends it.
    if (p.firstDay.month() == 1) {
        // The whole budget: every entry with an appropriation, and those opened in January.
        sql += QStringLiteral(" AND ((COALESCE(D.DOTAC,0) <> 0) OR ") + movimentoNoMes + QStringLiteral(")");
    } else {
        // Only the entries opened by a credit during the month.
        sql += QStringLiteral(" AND (COALESCE(D.DOTAC,0) = 0) AND ") + movimentoNoMes +
               QStringLiteral(
                   " AND NOT EXISTS (SELECT 1 FROM DESALD y WHERE y.FICHA = D.FICHA AND extract(month from "
                   "y.dtlan) < '") +
               mes + QStringLiteral("' )");
    }
    // The grouping keys repeat the selected non-aggregate columns, so one line comes out per
    // entity, unit, programme chain, nature and source, carrying its summed DOTAC.
    sql += QStringLiteral(
        " GROUP BY D.EMPRESA, T.CODLO, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV, D.CATEGORIA, D.GRUPO, "
        "D.MODALIDADE, D.ELEMENTO, FONTE");
    return sql;
}

// The year is written as field 2 of each line, so it must be set before row() is called.
void DotacaoLayout::prepare(FileContext& context) {
    m_ano = context.parameters.year;
}

// Field 1 always comes from CodigoUG(kEntidadeZero), whichever EMPRESA the query row belongs to.
std::optional<QString> DotacaoLayout::row(const db::Cursor& c, RowErrors& errors) {
    DotacaoRow d;
    d.codigoUG = m_services.CodigoUG(kEntidadeZero);
    d.ano = m_ano;
    d.unidade = texto(c, "UNIDADE");
    d.funcao = texto(c, "FUNCAO");
    d.subfuncao = texto(c, "SUBFUNCAO");
    d.programa = texto(c, "PROGRAMA");
    d.projativ = texto(c, "PROJATIV");
    d.categoria = texto(c, "CATEGORIA");
    d.grupo = texto(c, "GRUPO");
    d.modalidade = texto(c, "MODALIDADE");
    d.elemento = texto(c, "ELEMENTO");
    d.fonte = texto(c, "FONTE");
    d.dotac = valor(c, "DOTAC");
    // The budget-line label tells the accountant which entry holds a field error, such as an
    // appropriation too long for its 16 characters.
    return record().formChecked(d, errors,
                                linhaOrcamentaria(d.unidade, d.funcao, d.subfuncao, d.programa, d.projativ,
                                                  d.categoria, d.grupo, d.modalidade, d.elemento));
}

// ================================================================ ReceitaPrevista.txt

QString tipoPrevisao(const Decimal& totor, const QString& tipo) {
    // Only the first digit of TIPO counts. The January deduction branch sets '3' for a COD_TCE
    // starting with 95, and the forecast branch sets '' so that the sign decides. TIPO '' with
    // TOTOR 1500.00 gives '1'; a TOTOR of zero or below gives '5'.
    if (SoNumeros(tipo).left(1) == QLatin1String("3")) return QStringLiteral("3");
    return totor > Decimal() ? QStringLiteral("1") : QStringLiteral("5");
}

// The file validates nothing; its tag and number serve the over-long field rule only.
const LayoutIdentity ReceitaPrevistaLayout::kIdentity{QStringLiteral("ReceitaPrevista.txt"),
                                                      QStringLiteral("9. RECEITA PREVISTA "),
                                                      QStringLiteral("RECEITA PREVISTA"),
                                                      9,
                                                      kChReceitaPrevista,
                                                      false};

// Field 1 takes the entity's CODAUDESP straight from the query row instead of going through
// CodigoUG.
const Record<ReceitaPrevistaRow>& ReceitaPrevistaLayout::record() {
    using F = Fields<ReceitaPrevistaRow>;
    using R = ReceitaPrevistaRow;
    static const Record<R> r{
        F::code(6, "Código da Unidade Gestora",
                [](const R& x) { return x.codaudesp; }),         // 1 entity's court code, cut to six
        F::literal(4, "Ano", [](const R& x) { return x.ano; }),  // 2 year
        F::literal(8, "Código da Receita", [](const R& x) { return x.codre; }),    // 3 revenue code
        F::literal(4, "Fonte de Recursos", [](const R& x) { return x.vinculo; }),  // 4 source of funds
        F::literal(1, "Tipo da Previsão", [](const R& x) { return x.tipo; }),      // 5 kind of forecast
        F::value(
            16, "Valor Previsto", [](const R& x) { return x.totor; }, kSolucaoPrevisao),  // 6 amount
        F::constant(6, "Final do Registro", RunParameters::unitPlaceholder()),            // 7
    };
    return r;
}

// Sums ORCADA_INICIAL from RECEITA_NIVEL over the run's period, per entity, revenue code, type and
// source (GROUP BY 1, 2, 3, 4). Only RECTAB rows of TIPO 'A' are read, and revenue codes starting
// with 9510 and zero forecasts are left out.
QString ReceitaPrevistaLayout::query(const RunParameters& p) const {
    const QString filtro = filtroEntidadeOrcamento(p, QStringLiteral("R"));
    QString sql = QStringLiteral(
                      "SELECT DISTINCT E.CODAUDESP, R.COD_TCE as CODRE, '' AS TIPO, VINCODIGO.VINCODIGO_TCE, "
                      "SUM(COALESCE(A.ORCADA_INICIAL, 0)) AS TOTOR FROM RECEITA_NIVEL(") +
                  p.firstDaySql() + QLatin1Char(',') + p.lastDaySql() +
                  QStringLiteral(
                      ") A INNER JOIN RECDIS R ON R.FICHA = A.FICHA INNER JOIN TABEMPRESA E ON E.EMPRESA = "
                      "R.EMPRESA INNER JOIN RECTAB F ON F.CODRE = R.CODRE LEFT JOIN VINCODIGO ON "
                      "VINCODIGO.VINGRUPO = R.VINGRUPO AND VINCODIGO.VINCODIGO = R.VINCODIGO WHERE (F.TIPO = "
                      "'A')") +
                  filtro +
                  QStringLiteral(
                      " AND (COALESCE(A.ORCADA_INICIAL, 0) <> 0) AND (SUBSTRING(R.CODRE FROM 1 FOR 4) <> "
                      "'9510') GROUP BY 1, 2, 3, 4 ");
    // Deductions are read from RECORC_DEDUCOES where CODRE_REF starts with 9510, and each one is
    // negated. A deduction of 200.00 gives TOTOR -200.00 and kind '5', unless its COD_TCE starts
    // with 95. In that case TIPO is '3' and the revenue code is the first 8 characters of CODRE
    // with its dots removed.
    if (p.firstDay.month() == 1) {
        // The deductions from the forecast go with January's. UNION ALL: a deduction line equal to
        // a forecast line is a second amount, not a repetition to drop.
        sql +=
            QStringLiteral(
                "UNION ALL SELECT DISTINCT E.CODAUDESP, CASE when D.COD_TCE like '95%' then "
                "substring(replace(D.codre, '.', '') from 1 for 8)  ELSE D.COD_TCE END AS CODRE, CASE WHEN "
                "D.COD_TCE LIKE '95%' THEN '3' ELSE '' END AS TIPO, VINCODIGO.VINCODIGO_TCE, "
                "SUM(D.VALOR*-1) AS TOTOR FROM RECORC_DEDUCOES D INNER JOIN RECDIS R ON R.FICHA = D.FICHA "
                "INNER JOIN RECTAB T ON T.CODRE = D.CODRE INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA "
                "LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = R.VINGRUPO AND VINCODIGO.VINCODIGO = "
                "R.VINCODIGO WHERE (R.EXTRA = 'N') AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') AND "
                "(T.VALIDO = 'S')") +
            filtro + QStringLiteral(" GROUP BY 1, 2, 3, 4 ");
    }
    // Outside January the query holds only the forecast part.
    return sql;
}

void ReceitaPrevistaLayout::prepare(FileContext& context) {
    m_ano = context.parameters.year;
}

std::optional<QString> ReceitaPrevistaLayout::row(const db::Cursor& c, RowErrors& errors) {
    ReceitaPrevistaRow x;
    x.codaudesp = texto(c, "CODAUDESP");
    x.ano = m_ano;
    // The revenue code keeps its digits only before it fills the 8-character field; for example
    // 1.1.1.2.50.01 becomes 1112501.
    x.codre = SoNumeros(texto(c, "CODRE"));
    x.vinculo = texto(c, "VINCODIGO_TCE");
    x.totor = valor(c, "TOTOR");
    // The kind is set after totor because it depends on the amount's sign.
    x.tipo = tipoPrevisao(x.totor, texto(c, "TIPO"));
    return record().formChecked(x, errors, x.codre);
}

// ================================================================ AtualizacaoOrcamentaria.txt

QString tipoAlteracao(const QString& ie, const Decimal& valor, bool comDotacaoInicial) {
    // positivo is strict, so zero is not positive. The query's HAVING SUM(B.VALOR) <> 0 already
    // keeps zero sums out of this file.
    const bool positivo = valor > Decimal();
    // Trimmed so that blanks around IE do not hide its kind.
    const QString k = ie.trimmed();
    // IE '1' with 500.00 gives '4' when the entry had an initial appropriation and '8' when it did
    // not, and '11' when the value is not positive. IE '5' always gives '2'. IE '8' or '9' give
    // '13' for a positive value and '12' for a negative one. Zero and any other IE fall through to
    // '00'.
    if (k == QLatin1String("1"))
        return positivo ? (comDotacaoInicial ? QStringLiteral("4") : QStringLiteral("8"))
                        : QStringLiteral("11");
    if (k == QLatin1String("2")) return comDotacaoInicial ? QStringLiteral("3") : QStringLiteral("9");
    if (k == QLatin1String("3")) return comDotacaoInicial ? QStringLiteral("2") : QStringLiteral("7");
    if (k == QLatin1String("4")) return comDotacaoInicial ? QStringLiteral("1") : QStringLiteral("6");
    if (k == QLatin1String("5")) return QStringLiteral("2");
    if (k == QLatin1String("8") || k == QLatin1String("9")) {
        if (positivo) return QStringLiteral("13");
        if (valor < Decimal()) return QStringLiteral("12");
    }
    // A kind the court has no type for: every such row says so, instead of repeating the type of
    // whatever row came before it.
    return QStringLiteral("00");
}

// The file validates nothing; its tag and number serve the over-long field rule only.
const LayoutIdentity AtualizacaoOrcamentariaLayout::kIdentity{QStringLiteral("AtualizacaoOrcamentaria.txt"),
                                                              QStringLiteral("10. ATUALIZACAO ORCAMENTARIA "),
                                                              QStringLiteral("ATUALIZACAO ORCAMENTARIA"),
                                                              10,
                                                              kChAtualizacaoOrcamentaria,
                                                              false};

// Field 17 is unsignedValue: the sign of the change only picks its type in tipoAlteracao and is
// not written.
const Record<AtualizacaoRow>& AtualizacaoOrcamentariaLayout::record() {
    using F = Fields<AtualizacaoRow>;
    using R = AtualizacaoRow;
    static const Record<R> r{
        F::literal(6, "Código da Unidade Gestora",
                   [](const R& a) { return a.codigoUG; }),       // 1 court unit of the entity
        F::literal(4, "Ano", [](const R& a) { return a.ano; }),  // 2 year
        F::code(5, "Unidade Orçamentária", [](const R& a) { return a.unidade; }),     // 3 budget unit
        F::code(2, "Função", [](const R& a) { return a.funcao; }),                    // 4 function
        F::code(3, "Subfunção", [](const R& a) { return a.subfuncao; }),              // 5 sub-function
        F::code(4, "Programa", [](const R& a) { return a.programa; }),                // 6 programme
        F::code(4, "Projeto/Atividade", [](const R& a) { return a.projativ; }),       // 7 action
        F::constant(6, "Reservado (Unidade)", RunParameters::unitPlaceholder()),      // 8
        F::literal(8, "Número do Decreto", [](const R& a) { return a.decreto; }),     // 9 decree
        F::constant(1, "Indicador Fixo", QStringLiteral("1")),                        // 10
        F::code(2, "Tipo de Alteração", [](const R& a) { return a.tipoAlteracao; }),  // 11 change type
        F::code(1, "Categoria Econômica", [](const R& a) { return a.categoria; }),    // 12 economic category
        F::code(1, "Grupo de Natureza da Despesa", [](const R& a) { return a.grupo; }),  // 13 nature group
        F::code(2, "Modalidade de Aplicação", [](const R& a) { return a.modalidade; }),  // 14 modality
        F::code(2, "Elemento de Despesa", [](const R& a) { return a.elemento; }),        // 15 element
        F::code(4, "Fonte de Recursos", [](const R& a) { return a.vinculo; }),           // 16 source of funds
        F::unsignedValue(
            16, "Valor da Alteração", [](const R& a) { return a.valor; },
            kSolucaoDotacao),                                                   // 17 amount, without sign
        F::constant(6, "Final do Registro", RunParameters::unitPlaceholder()),  // 18
    };
    return r;
}

// Sums the month's DESALD changes per entity, budget line, credit, decree, IE and source. The
// inner join to CADDECRETO keeps only changes under a registered decree, and HAVING drops groups
// whose changes cancel out. DOTAC is summed over every joined change row, so only whether it is
// zero is meaningful.
QString AtualizacaoOrcamentariaLayout::query(const RunParameters& p) const {
    return QStringLiteral(
               "SELECT C.EMPRESA, T.CODLO AS UNIDADE, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, C.PROJATIV, "
               "C.CREDITO, B.DECRETO, B.IE, C.CATEGORIA, C.GRUPO, C.MODALIDADE, C.ELEMENTO, "
               "VINCODIGO.VINCODIGO_TCE, SUM(COALESCE(B.VALOR,0)) AS VALOR, SUM(COALESCE(C.DOTAC,0)) AS "
               "DOTAC "
               "FROM DESDIS C INNER JOIN DESALD B ON B.FICHA = C.FICHA INNER JOIN CADDECRETO D ON D.DECRETO "
               "= "
               "B.DECRETO INNER JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA LEFT JOIN TABUNIDADE T ON T.CODLO "
               "= "
               "C.CODLO LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = C.VINGRUPO AND VINCODIGO.VINCODIGO = "
               "C.VINCODIGO WHERE (B.DTLAN >= ") +
           p.firstDaySql() + QStringLiteral(" AND B.DTLAN <= ") + p.lastDaySql() + QStringLiteral(")") +
           filtroEntidadeOrcamento(p, QStringLiteral("C")) +
           QStringLiteral(
               " GROUP BY C.EMPRESA, T.CODLO, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, C.PROJATIV, C.CREDITO, "
               "B.DECRETO, B.IE, C.CATEGORIA, C.GRUPO, C.MODALIDADE, C.ELEMENTO, VINCODIGO.VINCODIGO_TCE "
               "HAVING (SUM(B.VALOR) <> 0)");
}

void AtualizacaoOrcamentariaLayout::prepare(FileContext& context) {
    m_ano = context.parameters.year;
}

// Field 1 comes from the row's own EMPRESA here, unlike Dotacao.txt, which sends every line under
// entity zero.
std::optional<QString> AtualizacaoOrcamentariaLayout::row(const db::Cursor& c, RowErrors& errors) {
    AtualizacaoRow a;
    a.codigoUG = m_services.CodigoUG(texto(c, "EMPRESA"));
    a.ano = m_ano;
    a.unidade = texto(c, "UNIDADE");
    a.funcao = texto(c, "FUNCAO");
    a.subfuncao = texto(c, "SUBFUNCAO");
    a.programa = texto(c, "PROGRAMA");
    a.projativ = texto(c, "PROJATIV");
    // numeroDecreto receives the run's year together with DECRETO. The raw DECRETO, trimmed, still
    // labels the errors below.
    a.decreto = numeroDecreto(texto(c, "DECRETO"), m_ano);
    a.valor = valor(c, "VALOR");
    // DOTAC tells only whether the entry had an initial appropriation or was opened by a credit.
    a.tipoAlteracao = tipoAlteracao(texto(c, "IE"), a.valor, !valor(c, "DOTAC").isZero());
    a.categoria = texto(c, "CATEGORIA");
    a.grupo = texto(c, "GRUPO");
    a.modalidade = texto(c, "MODALIDADE");
    a.elemento = texto(c, "ELEMENTO");
    a.vinculo = texto(c, "VINCODIGO_TCE");
    // The label joins the decree and the budget line, so an error names both.
    return record().formChecked(
        a, errors,
        QStringLiteral("DECRETO ") + texto(c, "DECRETO").trimmed() + QLatin1Char(' ') +
            linhaOrcamentaria(a.unidade, a.funcao, a.subfuncao, a.programa, a.projativ, a.categoria, a.grupo,
                              a.modalidade, a.elemento));
}

// ================================================================ DecretoseOficios.txt

const LayoutIdentity DecretoseOficiosLayout::kIdentity{QStringLiteral("DecretoseOficios.txt"),
                                                       QStringLiteral("11. DECRETOS E OFICIOS"),
                                                       QStringLiteral("DECRETOS"),
                                                       14,
                                                       kChDecretos,
                                                       false};

// Field 2 is the year the query extracts from DTLAN, and field 5 is DTLAN itself.
const Record<DecretoRow>& DecretoseOficiosLayout::record() {
    using F = Fields<DecretoRow>;
    using R = DecretoRow;
    static const Record<R> r{
        F::literal(6, "Código da Unidade Gestora",
                   [](const R& d) { return d.codigoUG; }),                         // 1 court unit (entity 0)
        F::code(4, "Ano do Decreto", [](const R& d) { return d.anoDecreto; }),     // 2 year of the decree
        F::literal(8, "Número do Decreto", [](const R& d) { return d.decreto; }),  // 3 decree
        F::literal(8, "Número da Lei", [](const R& d) { return d.lei; }),          // 4 law
        F::date("Data do Decreto", [](const R& d) { return d.dtlan; }),            // 5 date
        F::constant(1, "Indicador Fixo", QStringLiteral("1")),                     // 6
        F::constant(6, "Final do Registro", RunParameters::unitPlaceholder()),     // 7
    };
    return r;
}

// LEI falls back to PARAMORC's LEI when the decree has none. Only decrees dated within the run's
// period are read.
QString DecretoseOficiosLayout::query(const RunParameters& p) const {
    // Decrees belong to the whole municipality: no entity filter.
    return QStringLiteral(
               "SELECT   DECRETO,   COALESCE(LEI, (SELECT LEI FROM PARAMORC)) AS \"LEI\",   DTLAN,   "
               "extract(year from DTLAN) as anodecreto FROM CADDECRETO WHERE (DTLAN >= ") +
           p.firstDaySql() + QStringLiteral(" AND DTLAN <= ") + p.lastDaySql() + QStringLiteral(")");
}

void DecretoseOficiosLayout::prepare(FileContext& context) {
    m_ano = context.parameters.year;
}

// Both the decree and the law numbers go through numeroDecreto with the run's year. Field 1 is
// always the court unit of entity zero.
std::optional<QString> DecretoseOficiosLayout::row(const db::Cursor& c, RowErrors& errors) {
    DecretoRow d;
    d.codigoUG = m_services.CodigoUG(kEntidadeZero);
    d.anoDecreto = texto(c, "ANODECRETO");
    const QString decreto = texto(c, "DECRETO");
    const QString lei = texto(c, "LEI");
    d.decreto = numeroDecreto(decreto, m_ano);
    d.lei = numeroDecreto(lei, m_ano);
    d.dtlan = c[QStringLiteral("DTLAN")].toDate();
    // The test is on the raw LEI after the PARAMORC fallback, not on numeroDecreto's result. A
    // blank one adds an error against the decree, yet the line is still returned below.
    if (lei.trimmed().isEmpty())
        errors.add(decreto, QStringLiteral("NUMERO DA LEI INVALIDO"),
                   QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA, 6-MANUTENCAO DE DOTACAO, "
                                  "1-SUPLEMENTACAO"));
    // form takes no errors argument, so only the law check above adds errors for this file.
    return record().form(d);
}

}  // namespace tcepb
