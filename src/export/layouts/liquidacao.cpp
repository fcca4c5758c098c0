/*
 * Forms Liquidacao.txt and EstornoLiquidacao.txt from the liquidation view VIEWLIQ, joined to the
 * commitment, its entry and its unit. For each file, prepare caches the run's numbering mode and
 * year, then row is called once per query row: it maps the columns into a row struct and lets the
 * field record form the fixed-width line. Liquidacao.txt's query, row mapping and checks are
 * public statics (consulta, linha, valida) that the Restos liquidation files reuse. Liquidations
 * are the view's positive amounts and reversals its negative ones.
 */
#include "export/layouts/liquidacao.h"

#include "common/funcoes_texto.h"
#include "export/layouts/despesa.h"
#include "export/runparameters.h"

namespace tcepb {
namespace {

// Solution text attached to the three liquidation checks and to the amount fields of both files.
const QString kSolucaoLiquidacao = QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 2-LIQUIDAÇÃO");

}  // namespace

// ---------------------------------------------------------------- Liquidacao.txt

const LayoutIdentity LiquidacaoLayout::kIdentity{QStringLiteral("Liquidacao.txt"),
                                                 QStringLiteral("14. LIQUIDACAO "),
                                                 QStringLiteral("LIQUIDACAO"),
                                                 16,
                                                 kChLiquidacao,
                                                 false};

// Field order matters beyond this file: LiquidacaoRestosLayout copies the first 13 fields by
// position, so inserting a field before the payroll grouping (14) changes that file too. The
// record is built once, on first call, as a function-local static.
const Record<LiquidacaoRow>& LiquidacaoLayout::record() {
    using F = Fields<LiquidacaoRow>;
    using R = LiquidacaoRow;
    static const Record<LiquidacaoRow> r{
        campoCodigoUG<R>([](const R& l) { return l.codigoUG; }),                           // 1
        F::literal(4, "Ano", [](const R& l) { return l.ano; }),                            // 2
        F::code(5, "Unidade Orçamentária", [](const R& l) { return l.unidade; }),          // 3
        F::code(7, "Número do Empenho", [](const R& l) { return l.numeroEmpenho; }),       // 4
        F::code(7, "Número da Liquidação", [](const R& l) { return l.numsub; }),           // 5
        F::date("Data da Liquidação", [](const R& l) { return l.datae; }),                 // 6
        F::code(2, "Tipo da Nota Fiscal", [](const R& l) { return l.tipoNota; }),          // 7
        F::literal(44, "Chave de Acesso da NF-e", [](const R& l) { return l.chaveNfe; }),  // 8
        F::literal(15, "Número da Nota Fiscal", [](const R& l) { return l.nota; }),        // 9
        F::literal(12, "Série da Nota Fiscal", [](const R& l) { return l.serie; }),        // 10
        F::literal(8, "Data da Nota Fiscal", [](const R& l) { return l.dataNota; }),       // 11
        F::value(
            16, "Valor da Nota Fiscal", [](const R& l) { return l.valorNota; }, kSolucaoLiquidacao),  // 12
        F::value(
            16, "Valor Liquidado", [](const R& l) { return l.vadem; }, kSolucaoLiquidacao),            // 13
        F::code(10, "Código de Agrupamento da Folha", [](const R& l) { return l.agrupamentoFolha; }),  // 14
        F::constant(6, "Final do Registro", RunParameters::unitPlaceholder()),                         // 15
    };
    return r;
}

// Caller pieces are pasted in verbatim. `selecao` follows the CHAVENFE column with no separator,
// so it must be empty or start with a comma. `soma` always follows a comma. `condicao` follows an
// AND and comes before the entity filter. `grupo` follows the last GROUP BY column, so it must
// also start with a comma. For example, EstornoLiquidacaoRestos passes ", UPPER(A.PRODU) AS
// MOTIVO" and ", A.PRODU".
QString LiquidacaoLayout::consulta(const RunParameters& p, const QString& selecao, const QString& soma,
                                   const QString& condicao, const QString& grupo) {
    // NOTA and TABUNIDADE are LEFT JOINs. A liquidation without an invoice still gives a row, with
    // VALOR 0 and TIPONOTA '00', and UNIDADE may be null. Entries whose BALCO starts with 3211 are
    // excluded, while a null BALCO is kept by the explicit OR.
    return QStringLiteral(
               "SELECT DISTINCT B.EMPRESA, T.CODLO AS UNIDADE, P.NEMPG, P.FICHA, A.NUMSUB, A.DATAE, N.NOTA, "
               "N.SERIE, N.DTLAN, Y.COD_TCE AS CATEC, A.TCMCE_TIPOFOLHA, COALESCE(N.VALOR, 0) AS VALOR, "
               "COALESCE( SUBSTRING(N.TIPO_PB FROM 1 FOR 2), '00') AS TIPONOTA, NFE_CHAVE_ACESSO AS "
               "CHAVENFE") +
           selecao + QStringLiteral(", ") + soma +
           QStringLiteral(
               " FROM VIEWLIQ A "
               "INNER JOIN DESPES P ON P.PKEMP = A.PKEMP "
               "INNER JOIN TABCATEC Y ON Y.CATEC = P.CATEC "
               "INNER JOIN DESDIS B ON B.FICHA = P.FICHA "
               "INNER JOIN DESFOR C ON C.CODIF = P.CODIF "
               "LEFT JOIN TABUNIDADE T ON T.CODLO = B.CODLO "
               "LEFT JOIN NOTA N ON N.PKEMP = A.PKEMP AND N.NUMSUB = A.NUMSUB "
               "WHERE ") +
           noPeriodo(QStringLiteral("A.DATAE"), p.firstDaySql(), p.lastDaySql()) +
           QStringLiteral(" AND (B.EXTRA = 'N') AND (NOT B.BALCO LIKE '3211%' OR B.BALCO IS NULL) AND ") +
           condicao + p.entityFilter(QStringLiteral("B")) +
           QStringLiteral(
               " GROUP BY B.EMPRESA, T.CODLO, P.NEMPG, P.FICHA, A.NUMSUB, A.DATAE, N.NOTA, N.SERIE, N.DTLAN, "
               "Y.COD_TCE, A.TCMCE_TIPOFOLHA, VALOR, TIPONOTA, CHAVENFE") +
           grupo;
}

// Only positive VADEM rows, summed per group; the negative ones belong to EstornoLiquidacao.txt.
QString LiquidacaoLayout::query(const RunParameters& p) const {
    return consulta(p, {}, QStringLiteral("SUM(A.VADEM) AS VADEM"), QStringLiteral("(A.VADEM > 0)"), {});
}

// Must run before row, because linha reads these cached values, which are empty strings until set.
void LiquidacaoLayout::prepare(FileContext& context) {
    m_modo = context.parameters.numberingMode;
    m_ano = context.parameters.year;
}

namespace {
// Both linha and valida call this, so the record and the checks see the same invoice number,
// series and date.
NotaFiscal notaDaLinha(const db::Cursor& c) {
    return dadosNotaFiscal(coluna(c, "NOTA"), coluna(c, "SERIE"), c[QStringLiteral("DTLAN")].toDate());
}
}  // namespace

// The commitment number written is renumbered by NumeroEmpenho in the given mode, while errors
// stay keyed by the stored NEMPG. The year comes from the caller, not from a column.
LiquidacaoRow LiquidacaoLayout::linha(const db::Cursor& c, const LayoutServices& services,
                                      const QString& modo, const QString& ano) {
    const NotaFiscal nota = notaDaLinha(c);
    LiquidacaoRow l;
    l.codigoUG = services.CodigoUG(coluna(c, "EMPRESA"));
    l.ano = ano;
    l.unidade = coluna(c, "UNIDADE");
    l.numeroEmpenho = NumeroEmpenho(coluna(c, "NEMPG"), modo);
    l.numsub = coluna(c, "NUMSUB");
    l.datae = c[QStringLiteral("DATAE")].toDate();
    l.tipoNota = coluna(c, "TIPONOTA");
    l.chaveNfe = coluna(c, "CHAVENFE");
    l.nota = nota.numero;
    l.serie = nota.serie;
    l.dataNota = nota.data;
    l.valorNota = c[QStringLiteral("VALOR")].toDecimal();
    l.vadem = c[QStringLiteral("VADEM")].toDecimal();
    l.agrupamentoFolha = agrupamentoFolha(Categoria::de(coluna(c, "CATEC")), coluna(c, "TCMCE_TIPOFOLHA"));
    return l;
}

// Reads raw columns rather than the formed row, so it works on any row of consulta whatever its
// selecao. The first two checks exclude each other (invoice number present versus blank), so one
// row adds at most two errors.
void LiquidacaoLayout::valida(const db::Cursor& c, RowErrors& errors) {
    const QString nempg = coluna(c, "NEMPG");
    const QString ficha = coluna(c, "FICHA");
    const Categoria categoria = Categoria::de(coluna(c, "CATEC"));
    const QString tipoFolha = coluna(c, "TCMCE_TIPOFOLHA");
    const NotaFiscal nota = notaDaLinha(c);

    // With NEMPG 123 and FICHA 45 this gives "[123/45", which each message closes with "] " or
    // with "/elemento] ".
    const QString chave = QStringLiteral("[") + nempg + QLatin1Char('/') + ficha;
    // A number without a series is reported even when the category requires no invoice.
    if (!nota.numero.trimmed().isEmpty() && nota.serie.trimmed().isEmpty())
        errors.add(nempg,
                   QStringLiteral("INFORME A SÉRIE DA NOTA FISCAL PARA O EMPENHO/FICHA - ") + chave +
                       QStringLiteral("] "),
                   kSolucaoLiquidacao);
    if (exigeNotaFiscal(categoria) && nota.numero.trimmed().isEmpty())
        errors.add(nempg,
                   QStringLiteral("INFORME O NÚMERO DA NOTA FISCAL PARA O EMPENHO/FICHA/ELEMENTO - ") +
                       chave + QLatin1Char('/') + categoria.elemento + QStringLiteral("] "),
                   kSolucaoLiquidacao);
    if (exigeAgrupamentoFolha(categoria) && tipoFolha.trimmed().isEmpty())
        errors.add(nempg,
                   QStringLiteral("INFORME O AGRUPAMENTO DA FOLHA DE PAGAMENTO PARA O EMPENHO/FICHA - ") +
                       chave + QStringLiteral("] "),
                   kSolucaoLiquidacao);
}

// The checks are added to the same error list before formChecked runs, all under the stored NEMPG.
std::optional<QString> LiquidacaoLayout::row(const db::Cursor& c, RowErrors& errors) {
    const LiquidacaoRow l = linha(c, m_services, m_modo, m_ano);
    valida(c, errors);
    return record().formChecked(l, errors, coluna(c, "NEMPG"));
}

// ---------------------------------------------------------------- EstornoLiquidacao.txt

// The file validates nothing; its tag and number serve the over-long field rule only.
const LayoutIdentity EstornoLiquidacaoLayout::kIdentity{QStringLiteral("EstornoLiquidacao.txt"),
                                                        QStringLiteral("15. ESTORNO LIQUIDACAO"),
                                                        QStringLiteral("ESTORNO LIQUIDACAO"),
                                                        15,
                                                        kChLiquidacao + 1,
                                                        false};

// Field 5 is the reversed liquidation's number (NUMSUBA) and field 6 the reversal's own number
// (NUMSUB).
const Record<EstornoLiquidacaoRow>& EstornoLiquidacaoLayout::record() {
    using F = Fields<EstornoLiquidacaoRow>;
    using R = EstornoLiquidacaoRow;
    static const Record<EstornoLiquidacaoRow> r{
        campoCodigoUG<R>([](const R& l) { return l.codigoUG; }),                             // 1
        F::literal(4, "Ano", [](const R& l) { return l.ano; }),                              // 2
        F::code(5, "Unidade Orçamentária", [](const R& l) { return l.unidade; }),            // 3
        F::code(7, "Número do Empenho", [](const R& l) { return l.numeroEmpenho; }),         // 4
        F::code(7, "Número da Liquidação Estornada", [](const R& l) { return l.numsuba; }),  // 5
        F::code(7, "Número do Estorno", [](const R& l) { return l.numsub; }),                // 6
        F::date("Data do Estorno", [](const R& l) { return l.dtliq; }),                      // 7
        // A reason typed with line breaks must not break the record: breaks go before cleaning.
        F::longText(120, "Motivo", [](const R& l) { return l.produ; }),  // 8
        F::unsignedValue(
            16, "Valor Estornado", [](const R& l) { return l.valor; }, kSolucaoLiquidacao),  // 9
        F::constant(6, "Final do Registro", RunParameters::unitPlaceholder()),               // 10
    };
    return r;
}

// Uses the same period, EXTRA and 3211 filters as Liquidacao.txt, but with no invoice join. The
// negated sum turns reversal lines of -150.00 and -50.00 into 200.00, which suits the unsigned
// field 9. Grouping by NUMSUB, NUMSUBA and PRODU keeps each reversal apart.
QString EstornoLiquidacaoLayout::query(const RunParameters& p) const {
    return QStringLiteral(
               "SELECT DISTINCT B.EMPRESA, T.CODLO AS UNIDADE, D.NEMPG, A.NUMSUB, A.NUMSUBA, A.DATAE AS "
               "DTLIQ, "
               "A.PRODU AS PRODU, SUM(A.VADEM*-1) AS \"VALOR\" "
               "FROM VIEWLIQ A "
               "INNER JOIN DESPES D ON D.PKEMP = A.PKEMP "
               "INNER JOIN DESDIS B ON B.FICHA = D.FICHA "
               "INNER JOIN DESFOR C ON C.CODIF = D.CODIF "
               "LEFT JOIN TABUNIDADE T ON T.CODLO = B.CODLO "
               "WHERE ") +
           noPeriodo(QStringLiteral("A.DATAE"), p.firstDaySql(), p.lastDaySql()) +
           QStringLiteral(
               " AND (NOT B.BALCO LIKE '3211%' OR B.BALCO IS NULL) AND (A.VADEM < 0) AND (B.EXTRA = 'N')") +
           p.entityFilter(QStringLiteral("B")) +
           QStringLiteral(" GROUP BY B.EMPRESA, T.CODLO, D.NEMPG, A.NUMSUB, A.NUMSUBA, A.DATAE, A.PRODU");
}

void EstornoLiquidacaoLayout::prepare(FileContext& context) {
    m_modo = context.parameters.numberingMode;
    m_ano = context.parameters.year;
}

// No row checks are made here; any errors come from formChecked, keyed by the stored NEMPG.
std::optional<QString> EstornoLiquidacaoLayout::row(const db::Cursor& c, RowErrors& errors) {
    const QString nempg = coluna(c, "NEMPG");
    EstornoLiquidacaoRow l;
    l.codigoUG = m_services.CodigoUG(coluna(c, "EMPRESA"));
    l.ano = m_ano;
    l.unidade = coluna(c, "UNIDADE");
    l.numeroEmpenho = NumeroEmpenho(nempg, m_modo);
    l.numsuba = coluna(c, "NUMSUBA");
    l.numsub = coluna(c, "NUMSUB");
    l.dtliq = c[QStringLiteral("DTLIQ")].toDate();
    l.produ = coluna(c, "PRODU");
    l.valor = c[QStringLiteral("VALOR")].toDecimal();
    return record().formChecked(l, errors, nempg);
}

}  // namespace tcepb
