/*
 * Forms three fixed-width export files: the reversals of commitments, and the links of commitments
 * to bidding procedures and to works. Each layout runs the same way: query() builds the SQL from
 * the run parameters, and prepare() copies the numbering mode (and, for reversals, the year) from
 * the file context. row() then turns one cursor row into a row struct and passes it to
 * record().formChecked, keyed by NEMPG. The two link files share their joins and WHERE clause and
 * differ only in the inner join that keeps commitments with a bidding procedure or a works.
 * Reversals are the DESPES rows with a negative VADEM, while the links take only positive amounts.
 */
#include "export/layouts/estornoempenho.h"

#include "common/funcoes_data.h"
#include "common/funcoes_texto.h"
#include "export/layouts/despesa.h"
#include "export/runparameters.h"

namespace tcepb {
namespace {

// Where the amounts of the file are entered, for an amount too long for its field.
const QString kSolucaoValorEstorno = QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS");

// The joins of the two link files, up to the bidding procedure or the work.
const char* const kJuncoesRelacionamento =
    "FROM DESPES A "
    "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
    "INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
    "INNER JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO AND V.VINCODIGO = A.VINCODIGO "
    "INNER JOIN TABCATEC Y ON Y.CATEC = A.CATEC ";

// Keeps positive amounts that are not extra-budget (EXTRA = 'N') within the entity filter and the
// period. It orders them by NEMPG, so both link files come out in commitment-number order.
QString condicoesRelacionamento(const RunParameters& p) {
    return QStringLiteral("WHERE (A.VADEM > 0) AND (B.EXTRA = 'N')") + p.entityFilter(QStringLiteral("B")) +
           QStringLiteral(" AND ") + noPeriodo(QStringLiteral("A.DATAE"), p.firstDaySql(), p.lastDaySql()) +
           QStringLiteral(" ORDER BY A.NEMPG");
}

// The remedy text shared by fields 5 and 6 of the bidding link file, shown when either value is
// wrong.
const QString kSolucaoLicitacao =
    QStringLiteral("INFORME NO MODULO LICITAÇÕES, MENU CADASTROS, >LICITAÇÕES (NÚMERO E TIPO DA LICITAÇÃO)");

}  // namespace

// ---------------------------------------------------------------- Estorno.txt

// The file validates nothing; its tag and number serve the over-long field rule only.
const LayoutIdentity EstornoLayout::kIdentity{QStringLiteral("Estorno.txt"),
                                              QStringLiteral("13. ESTORNO "),
                                              QStringLiteral("ESTORNO"),
                                              13,
                                              kChEmpenhos + 1,
                                              false};

// Line breaks are removed before LimpaTexto, and the result is cut to the 120 characters of field
// 8. A history that cleans to nothing, such as one made only of line breaks, becomes "NAO
// INFORMADO".
QString EstornoLayout::motivoEstorno(const QString& produ) {
    const QString m = LimpaTexto(TiraQuebras(produ)).left(120);
    return m.isEmpty() ? QStringLiteral("NAO INFORMADO") : m;
}

const Record<EstornoRow>& EstornoLayout::record() {
    using F = Fields<EstornoRow>;
    using R = EstornoRow;
    // Built once on first call and then shared. The trailing numbers are the field positions that
    // recordTables selects ({1, 3, 4, 5}).
    static const Record<EstornoRow> r{
        campoCodigoUG<R>([](const R& e) { return e.codigoUG; }),                                  // 1
        F::literal(4, "Ano", [](const R& e) { return e.ano; }),                                   // 2
        F::code(5, "Unidade Orçamentária", [](const R& e) { return e.unidade; }),                 // 3
        F::code(7, "Número do Empenho Estornado", [](const R& e) { return e.numeroEstornado; }),  // 4
        F::code(7, "Número do Estorno", [](const R& e) { return e.numeroEstorno; }),              // 5
        F::date("Data do Estorno", [](const R& e) { return e.datae; }),                           // 6
        F::unsignedValue(
            16, "Valor Estornado", [](const R& e) { return e.vadem; }, kSolucaoValorEstorno),  // 7
        F::literal(120, "Motivo", [](const R& e) { return e.motivo; }),                        // 8
        F::literal(1, "Empenho Liquidado", [](const R& e) { return e.liquidado; }),            // 9
        F::constant(6, "Final do Registro", RunParameters::unitPlaceholder()),                 // 10
    };
    return r;
}

// NUMEST comes from a correlated subquery on DESPES through PKEMPA: it is the NEMPG of the
// commitment being reversed. VADEM < 0 picks only reversals, and UNIDADE comes through a LEFT
// JOIN, so a missing TABUNIDADE row gives an empty unit.
QString EstornoLayout::query(const RunParameters& p) const {
    QString sql = QStringLiteral(
                      "SELECT    B.EMPRESA,    T.CODLO AS UNIDADE,   (SELECT D.NEMPG FROM DESPES D WHERE "
                      "D.PKEMP = A.PKEMPA) "
                      "AS NUMEST,    A.NEMPG, A.DATAE, A.VADEM, A.PRODU, A.DTLIQ   FROM DESPES A"
                      " INNER JOIN DESDIS B ON B.FICHA = A.FICHA"
                      " INNER JOIN DESFOR C ON C.CODIF = A.CODIF"
                      " LEFT JOIN TABUNIDADE T ON T.CODLO = B.CODLO"
                      " WHERE A.VADEM < 0 AND B.EXTRA = 'N' ") +
                  p.entityFilter(QStringLiteral("B")) + QStringLiteral(" AND ") +
                  noPeriodo(QStringLiteral("A.DATAE"), p.firstDaySql(), p.lastDaySql());
    // With validOnly, reversals whose creditor has a null or blank INSMF are left out.
    if (p.validOnly) sql += QStringLiteral(" AND ((NOT C.INSMF IS NULL) AND (C.INSMF <> ''))");
    return sql;
}

// Must run before row(), which reads m_modo and m_ano for every record.
void EstornoLayout::prepare(FileContext& context) {
    m_modo = context.parameters.numberingMode;
    m_ano = context.parameters.year;
}

// Each field is read by column name, so the aliases NUMEST and UNIDADE in query() must stay as
// they are.
std::optional<QString> EstornoLayout::row(const db::Cursor& c, RowErrors& errors) {
    const QString nempg = coluna(c, "NEMPG");
    EstornoRow e;
    e.codigoUG = m_services.CodigoUG(coluna(c, "EMPRESA"));
    e.ano = m_ano;
    e.unidade = coluna(c, "UNIDADE");
    // The reversed commitment is numbered as Empenhos.txt sent it, in every numbering mode.
    e.numeroEstornado = NumeroEmpenho(coluna(c, "NUMEST"), m_modo);
    // The reversal's own number goes through the same numbering mode as the reversed one, so both
    // fields 4 and 5 are consistent.
    e.numeroEstorno = NumeroEmpenho(nempg, m_modo);
    e.datae = c[QStringLiteral("DATAE")].toDate();
    // The amount arrives negative, because the query selects VADEM < 0. Field 7 writes it through
    // F::unsignedValue.
    e.vadem = c[QStringLiteral("VADEM")].toDecimal();
    e.motivo = motivoEstorno(coluna(c, "PRODU"));
    // Only a liquidation date that DataValida accepts gives "S". A null or invalid DTLIQ gives
    // "N".
    e.liquidado = DataValida(c[QStringLiteral("DTLIQ")].toDate()) ? QStringLiteral("S") : QStringLiteral("N");
    // NEMPG as stored, not the formatted number, is the key under which this record's errors are
    // logged.
    return record().formChecked(e, errors, nempg);
}

// ---------------------------------------------------------------- RelacionamentoEmpenhoLicitacao.txt

// The file validates nothing; its tag and number serve the over-long field rule only.
const LayoutIdentity RelacionamentoEmpenhoLicitacaoLayout::kIdentity{
    QStringLiteral("RelacionamentoEmpenhoLicitacao.txt"),
    QStringLiteral("37. EMPENHO LICITAÇÃO "),
    QStringLiteral("EMPENHO LICITAÇÃO"),
    37,
    36,
    false};

const Record<RelacionamentoRow>& RelacionamentoEmpenhoLicitacaoLayout::record() {
    using F = Fields<RelacionamentoRow>;
    using R = RelacionamentoRow;
    // Field 4 repeats the court unit code under its own label. Fields 5 and 6 are zero-filled with
    // StrZero to 9 and 2 characters and share kSolucaoLicitacao as their remedy.
    static const Record<RelacionamentoRow> r{
        campoCodigoUG<R>([](const R& x) { return x.codigoUG; }),                      // 1
        F::code(5, "Unidade Orçamentária", [](const R& x) { return x.unidade; }),     // 2
        F::code(7, "Número do Empenho", [](const R& x) { return x.numeroEmpenho; }),  // 3
        campoCodigoUG<R>([](const R& x) { return x.codigoUG; },
                         QStringLiteral("Unidade Gestora da Licitação")),  // 4
        F::whole(
            9, QStringLiteral("NUMERO DA LICITACAO"), kSolucaoLicitacao,
            [](const R& x) { return StrZero(x.numero, 9); }, QStringLiteral("Número da Licitação")),  // 5
        F::whole(
            2, QStringLiteral("TIPO DA LICITACAO"), kSolucaoLicitacao,
            [](const R& x) { return StrZero(x.tipo, 2); }, QStringLiteral("Tipo da Licitação")),  // 6
        F::constant(6, "Final do Registro", RunParameters::unitPlaceholder()),                    // 7
    };
    return r;
}

// UNIDADE is selected twice (T.CODLO and T.CODAUDESP), and row() relies on the first. The INNER
// JOIN on CADLICITACAO keeps only commitments whose NUMLIC matches a procedure. CADLIC is a LEFT
// JOIN, so TIPOLICI can be null.
QString RelacionamentoEmpenhoLicitacaoLayout::query(const RunParameters& p) const {
    return QStringLiteral(
               "SELECT T.CODLO AS UNIDADE, B.EMPRESA, A.NEMPG, L.NLICITACAO, A.DATAE, T.CODAUDESP AS "
               "UNIDADE, "
               "W.TIPO AS TIPOLICI ") +
           QLatin1String(kJuncoesRelacionamento) +
           QStringLiteral(
               "INNER JOIN CADLICITACAO L ON L.NLICITACAO = A.NUMLIC "
               "LEFT JOIN CADOBRA O ON O.SEQUENCIAL = A.CODOBRA "
               "LEFT JOIN TABUNIDADE T ON T.CODLO = B.CODLO "
               "LEFT JOIN CADLIC W ON W.NUMLIC = L.NUMLIC ") +
           condicoesRelacionamento(p);
}

// Stores the numbering mode that row() applies to every NEMPG.
void RelacionamentoEmpenhoLicitacaoLayout::prepare(FileContext& context) {
    m_modo = context.parameters.numberingMode;
}

// TIPOLICI and NLICITACAO are passed raw; padding to width happens in the field lambdas of
// record().
std::optional<QString> RelacionamentoEmpenhoLicitacaoLayout::row(const db::Cursor& c, RowErrors& errors) {
    const QString nempg = coluna(c, "NEMPG");
    RelacionamentoRow x;
    x.codigoUG = m_services.CodigoUG(coluna(c, "EMPRESA"));
    x.unidade = coluna(c, "UNIDADE");  // the first column of that name: the budget unit
    x.numeroEmpenho = NumeroEmpenho(nempg, m_modo);
    x.numero = coluna(c, "NLICITACAO");
    x.tipo = coluna(c, "TIPOLICI");
    return record().formChecked(x, errors, nempg);
}

// ---------------------------------------------------------------- RelacionamentoEmpenhoObra.txt

// The file validates nothing; its tag and number serve the over-long field rule only.
const LayoutIdentity RelacionamentoEmpenhoObraLayout::kIdentity{
    QStringLiteral("RelacionamentoEmpenhoObra.txt"),
    QStringLiteral("36. EMPENHOS OBRA "),
    QStringLiteral("EMPENHOS OBRA"),
    36,
    35,
    false};

const Record<RelacionamentoRow>& RelacionamentoEmpenhoObraLayout::record() {
    using F = Fields<RelacionamentoRow>;
    using R = RelacionamentoRow;
    // Same shape as the bidding link, with the works number in place of the procedure number and
    // type; the record is 38 characters.
    static const Record<RelacionamentoRow> r{
        campoCodigoUG<R>([](const R& x) { return x.codigoUG; }),                      // 1
        F::code(5, "Unidade Orçamentária", [](const R& x) { return x.unidade; }),     // 2
        F::code(7, "Número do Empenho", [](const R& x) { return x.numeroEmpenho; }),  // 3
        campoCodigoUG<R>([](const R& x) { return x.codigoUG; },
                         QStringLiteral("Unidade Gestora da Obra")),            // 4
        F::code(8, "Número da Obra", [](const R& x) { return x.numero; }),      // 5
        F::constant(6, "Final do Registro", RunParameters::unitPlaceholder()),  // 6
    };
    return r;
}

// The INNER JOIN on CADOBRA through CODOBRA keeps only commitments tied to a works. O.NUMERO is
// aliased "OBRA" for row().
QString RelacionamentoEmpenhoObraLayout::query(const RunParameters& p) const {
    return QStringLiteral(
               "SELECT T.CODLO AS UNIDADE, B.EMPRESA, A.NEMPG, O.NUMERO AS \"OBRA\", T.CODAUDESP ") +
           QLatin1String(kJuncoesRelacionamento) +
           QStringLiteral(
               "INNER JOIN CADOBRA O ON O.SEQUENCIAL = A.CODOBRA "
               "LEFT JOIN CADLICITACAO L ON L.NLICITACAO = A.NUMLIC "
               "LEFT JOIN TABUNIDADE T ON T.CODLO = B.CODLO ") +
           condicoesRelacionamento(p);
}

// Stores the numbering mode that row() applies to every NEMPG.
void RelacionamentoEmpenhoObraLayout::prepare(FileContext& context) {
    m_modo = context.parameters.numberingMode;
}

// The works number is passed as read; field 5 formats it to 8 characters as a code.
std::optional<QString> RelacionamentoEmpenhoObraLayout::row(const db::Cursor& c, RowErrors& errors) {
    const QString nempg = coluna(c, "NEMPG");
    RelacionamentoRow x;
    x.codigoUG = m_services.CodigoUG(coluna(c, "EMPRESA"));
    x.unidade = coluna(c, "UNIDADE");
    x.numeroEmpenho = NumeroEmpenho(nempg, m_modo);
    x.numero = coluna(c, "OBRA");
    return record().formChecked(x, errors, nempg);
}

}  // namespace tcepb
