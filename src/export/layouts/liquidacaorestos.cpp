/*
 * Forms the Restos files. CancelamentoRestos.txt covers cancellations of commitments on accounts
 * 3211. LiquidacaoRestos.txt and EstornoLiquidacaoRestos.txt cover liquidations and their
 * reversals on entries 8000 to 8999. The two liquidation files reuse LiquidacaoLayout's consulta,
 * linha and valida, narrowing consulta's condition with the entry range; for reversals they also
 * add a reason column and grouping. As in the other layouts, prepare caches the run's numbering
 * mode (and year) before row is called for each query row.
 */
#include "export/layouts/liquidacaorestos.h"

#include "common/funcoes_data.h"
#include "common/funcoes_texto.h"
#include "export/layouts/despesa.h"
#include "export/runparameters.h"

namespace tcepb {
namespace {

// Where the amounts of the file are entered, for an amount too long for its field.
const QString kSolucaoValorRestos =
    QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", RESTOS A PAGAR");

// Last year's budget commitments liquidated this year sit on the entries 8000 to 8999.
const char* const kFichasRestos = " AND (P.FICHA BETWEEN 8000 AND 8999)";

}  // namespace

// ---------------------------------------------------------------- CancelamentoRestos.txt

// The file validates nothing; its tag and number serve the over-long field rule only.
const LayoutIdentity CancelamentoRestosLayout::kIdentity{QStringLiteral("CancelamentoRestos.txt"),
                                                         QStringLiteral("24. CANCELAMENTORESTO"),
                                                         QStringLiteral("CANCELAMENTORESTO"),
                                                         24,
                                                         23,
                                                         false};

// A is the cancelling entry (negative VADEM). The three subqueries fetch the number, date and
// liquidation date of the commitment that A.PKEMPA points to, and give nulls when none matches.
// The unit comes from A.CODLO_ANT. The 3211 condition is appended after the entity filter, the
// opposite of consulta's exclusion.
QString CancelamentoRestosLayout::query(const RunParameters& p) const {
    return QStringLiteral(
               "SELECT      B.EMPRESA,      T.CODLO AS UNIDADE,"
               " (SELECT D.NEMPG FROM DESPES D WHERE D.PKEMP = A.PKEMPA) AS NUMEST,"
               " (SELECT D.DATAE FROM DESPES D WHERE D.PKEMP = A.PKEMPA) AS DATAE,"
               " (SELECT D.DTLIQ FROM DESPES D WHERE D.PKEMP = A.PKEMPA) AS DTLIQ,"
               " A.NEMPG, A.DATAE AS DATAEST, A.VADEM, A.PRODU, A.DTLIQ AS DTLIQEST"
               " FROM DESPES A"
               " INNER JOIN DESDIS B ON B.FICHA = A.FICHA"
               " LEFT JOIN TABUNIDADE T ON T.CODLO = A.CODLO_ANT"
               " WHERE A.VADEM < 0 AND ") +
           noPeriodo(QStringLiteral("A.DATAE"), p.firstDaySql(), p.lastDaySql()) +
           p.entityFilter(QStringLiteral("B")) + QStringLiteral(" AND B.BALCO LIKE '3211%' ");
}

// Only the mode is cached: the year written is taken per row from the cancelled commitment's date.
void CancelamentoRestosLayout::prepare(FileContext& context) {
    m_modo = context.parameters.numberingMode;
}

std::optional<QString> CancelamentoRestosLayout::row(const db::Cursor& c, RowErrors& errors) {
    const QString nempg = coluna(c, "NEMPG");
    EstornoRow e;
    e.codigoUG = m_services.CodigoUG(coluna(c, "EMPRESA"));
    // The year, the number and the liquidation of the commitment cancelled (blanks, zeros and
    // "N" when it is no longer there).
    e.ano = anoDe(c[QStringLiteral("DATAE")].toDate());
    e.unidade = coluna(c, "UNIDADE");
    // Numbered as Empenhos.txt sent it in its year, in every numbering mode.
    e.numeroEstornado = NumeroEmpenho(coluna(c, "NUMEST"), m_modo);
    e.numeroEstorno = NumeroEmpenho(nempg, m_modo);
    // The record's date is the cancellation's own (DATAEST), not the cancelled commitment's.
    e.datae = c[QStringLiteral("DATAEST")].toDate();
    e.vadem = c[QStringLiteral("VADEM")].toDecimal();
    // The reason is formed by EstornoLayout's rule, then cleaned with LimpaTexto.
    e.motivo = LimpaTexto(EstornoLayout::motivoEstorno(coluna(c, "PRODU")));
    // "S" when the cancelled commitment has a valid liquidation date; "N" when it has none or the
    // subquery matched nothing.
    e.liquidado = DataValida(c[QStringLiteral("DTLIQ")].toDate()) ? QStringLiteral("S") : QStringLiteral("N");
    return record().formChecked(e, errors, nempg);
}

// ---------------------------------------------------------------- LiquidacaoRestos.txt

const LayoutIdentity LiquidacaoRestosLayout::kIdentity{QStringLiteral("LiquidacaoRestos.txt"),
                                                       QStringLiteral("39. LIQUIDACAORESTOS "),
                                                       QStringLiteral("LIQUIDACAO"),
                                                       16,
                                                       39,
                                                       false};

// Built once from Liquidacao.txt's record, so changes to that record's first 13 fields carry over
// here.
const Record<LiquidacaoRow>& LiquidacaoRestosLayout::record() {
    // Liquidacao.txt's fields 1 to 13; no payroll grouping.
    static const Record<LiquidacaoRow> r = [] {
        const auto& liquidacao = LiquidacaoLayout::record().fields();
        // Copies fields by position; begin() + 13 needs Liquidacao.txt's record to keep at least
        // 13 fields, and it has 15.
        std::vector<Field<LiquidacaoRow>> fields(liquidacao.begin(), liquidacao.begin() + 13);
        fields.push_back(
            Fields<LiquidacaoRow>::constant(6, "Final do Registro", RunParameters::unitPlaceholder()));
        return Record<LiquidacaoRow>(std::move(fields));
    }();
    return r;
}

// kFichasRestos starts with " AND", so the condition becomes "(A.VADEM > 0) AND (P.FICHA BETWEEN
// 8000 AND 8999)", still followed by the entity filter.
QString LiquidacaoRestosLayout::query(const RunParameters& p) const {
    return LiquidacaoLayout::consulta(p, {}, QStringLiteral("SUM(A.VADEM) AS VADEM"),
                                      QStringLiteral("(A.VADEM > 0)") + QLatin1String(kFichasRestos), {});
}

void LiquidacaoRestosLayout::prepare(FileContext& context) {
    m_modo = context.parameters.numberingMode;
    m_ano = context.parameters.year;
}

std::optional<QString> LiquidacaoRestosLayout::row(const db::Cursor& c, RowErrors& errors) {
    const LiquidacaoRow l = LiquidacaoLayout::linha(c, m_services, m_modo, m_ano);
    // All three checks, the payroll grouping's too although this file does not write it: the
    // data to fix is the same liquidation's.
    LiquidacaoLayout::valida(c, errors);
    return record().formChecked(l, errors, coluna(c, "NEMPG"));
}

// ---------------------------------------------------------------- EstornoLiquidacaoRestos.txt

const LayoutIdentity EstornoLiquidacaoRestosLayout::kIdentity{QStringLiteral("EstornoLiquidacaoRestos.txt"),
                                                              QStringLiteral("40. ESTORNOLIQUIDACAORESTOS "),
                                                              QStringLiteral("LIQUIDACAO"),
                                                              16,
                                                              40,
                                                              false};

// Field 5 holds the reversal's own NUMSUB; this record has no field for the reversed liquidation.
// The amount is a signed value using the Restos solution text.
const Record<EstornoLiquidacaoRestosRow>& EstornoLiquidacaoRestosLayout::record() {
    using F = Fields<EstornoLiquidacaoRestosRow>;
    using R = EstornoLiquidacaoRestosRow;
    static const Record<EstornoLiquidacaoRestosRow> r{
        campoCodigoUG<R>([](const R& l) { return l.codigoUG; }),                      // 1
        F::literal(4, "Ano", [](const R& l) { return l.ano; }),                       // 2
        F::code(5, "Unidade Orçamentária", [](const R& l) { return l.unidade; }),     // 3
        F::code(7, "Número do Empenho", [](const R& l) { return l.numeroEmpenho; }),  // 4
        F::code(7, "Número do Estorno", [](const R& l) { return l.numsub; }),         // 5
        F::date("Data do Estorno", [](const R& l) { return l.datae; }),               // 6
        // A reason typed with line breaks must not break the record: breaks go before cleaning.
        F::longText(120, "Motivo", [](const R& l) { return l.motivo; }),  // 7
        F::value(
            16, "Valor Estornado", [](const R& l) { return l.vadem; }, kSolucaoValorRestos),  // 8
        F::constant(6, "Final do Registro", RunParameters::unitPlaceholder()),                // 9
    };
    return r;
}

// The reason column starts with a comma, as consulta requires. The negated sum turns a reversal
// total of -80.00 into 80.00. A.PRODU in the grouping makes reversals with different reasons
// separate records.
QString EstornoLiquidacaoRestosLayout::query(const RunParameters& p) const {
    return LiquidacaoLayout::consulta(
        p, QStringLiteral(", UPPER(A.PRODU) AS MOTIVO"), QStringLiteral("SUM(A.VADEM) * -1 AS VADEM"),
        QStringLiteral("(A.VADEM < 0)") + QLatin1String(kFichasRestos), QStringLiteral(", A.PRODU"));
}

// Row needs both the mode for renumbering and the year written in field 2.
void EstornoLiquidacaoRestosLayout::prepare(FileContext& context) {
    m_modo = context.parameters.numberingMode;
    m_ano = context.parameters.year;
}

std::optional<QString> EstornoLiquidacaoRestosLayout::row(const db::Cursor& c, RowErrors& errors) {
    const QString nempg = coluna(c, "NEMPG");
    EstornoLiquidacaoRestosRow l;
    l.codigoUG = m_services.CodigoUG(coluna(c, "EMPRESA"));
    l.ano = m_ano;
    l.unidade = coluna(c, "UNIDADE");
    l.numeroEmpenho = NumeroEmpenho(nempg, m_modo);
    l.numsub = coluna(c, "NUMSUB");
    l.datae = c[QStringLiteral("DATAE")].toDate();
    // MOTIVO is already upper-cased by the query; the long-text field handles any line breaks.
    l.motivo = coluna(c, "MOTIVO");
    l.vadem = c[QStringLiteral("VADEM")].toDecimal();
    // The liquidation's checks on the reversal row, although it writes neither invoice nor
    // payroll grouping.
    LiquidacaoLayout::valida(c, errors);
    return record().formChecked(l, errors, nempg);
}

}  // namespace tcepb
