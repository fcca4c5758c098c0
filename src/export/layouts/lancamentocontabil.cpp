/*
 * Forms LancamentoContabil.txt, the period's accounting entries with their current-account
 * details. The query asks the PCASP engine for the key expression of each current-account type
 * from 0 to 10 and joins one select per type into a union over CONDIA_TCE, summing credit minus
 * debit per group. before only obtains the engine, so a missing engine raises an ExportError
 * before any query runs. prepare reads the default unit, the fixed court unit of a consolidated
 * main-entity run and the map of revenue court codes. row turns each sum into nature and absolute
 * amount, rewrites the detail and forms the record, and finish drops the map.
 */
#include "export/layouts/lancamentocontabil.h"

#include <QVariant>

#include "common/funcoes.h"
#include "export/codigoug.h"
#include "export/columntext.h"
#include "export/exporterror.h"
#include "export/runparameters.h"
#include "pcasp/ipcasp.h"

namespace tcepb {
namespace {

// Where the amounts of the file are entered, for an amount too long for its field.
const QString kSolucaoValorLancamento =
    QStringLiteral("INFORME NO MODULO CONTAS MENU CONTABILIDADE, LANÇAMENTOS CONTÁBEIS");

// One less than the number in the chapter's label.
constexpr int kChLancamentoContabil = 31;  // "32. Lançamento Contábil"
// The loops run through kUltimoTipo inclusive: eleven types, one select each.
constexpr int kUltimoTipo = 10;            // current-account types 0 to 10

// The columns every select of the union shares after the detail, as the court's file reads them.
const QString kColunasComuns = QStringLiteral(
    "   CASE    WHEN TRIM(CONPLA_TCE.ESPECIFIC) = '' THEN '(0)'    ELSE TRIM(SUBSTRING(CONPLA_TCE.ESPECIFIC "
    "FROM 1 FOR 4))   END AS TIPO, "
    "  COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF, "
    "  RIGHT('0000'||CONDIA_TCE.ANO_DOC,4) AS ANO_DOC, "
    "  LEFT(CONDIA_TCE.CODLO||'00000',5) AS CODLO, "
    "  RIGHT('0000000'||CONDIA_TCE.NDOC,7) AS NDOC, ");

// The types 1 to 10, as the digits of the type read: each of them names a detail.
bool tipoComDetalhe(const QString& tipo) {
    // Exact text match, so "5" counts but "05" or "0" do not.
    for (int i = 1; i <= kUltimoTipo; ++i)
        if (tipo == QString::number(i)) return true;
    return false;
}

// A LEFT JOIN, so an entry with no matching VINCODIGO row is still read.
const QString kVinculo = QStringLiteral(
    "LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = CONDIA_TCE.VINGRUPO AND VINCODIGO.VINCODIGO = "
    "CONDIA_TCE.VINCODIGO ");

}  // namespace

// "1" only when the ISF is "F" and either the account starts with 1138 or 2188, or the document
// type is "E". For example, account 113801000 with ISF "F" gives "1", while the same account with
// ISF "P" gives "2".
QString indicadorFinanceiro(const QString& balco, const QString& ndocTipo, const QString& isf) {
    const QString conta = balco.trimmed();
    const bool porIndicador = conta.startsWith(QLatin1String("1138")) ||
                              conta.startsWith(QLatin1String("2188")) ||
                              ndocTipo.trimmed() == QLatin1String("E");
    if (porIndicador && isf.trimmed() == QLatin1String("F")) return QStringLiteral("1");
    return QStringLiteral("2");
}

// Type 4 keeps any XXXXX it holds. For example, type 5 detail "1.XXXXX-2" with unit "00301"
// becomes "1003012".
QString detalheContaCorrente(const QString& detalhe, const QString& tipo, const QString& unidadePadrao) {
    QString d = detalhe;
    if (tipo != QLatin1String("4")) d.replace(QStringLiteral("XXXXX"), unidadePadrao);
    d.remove(QLatin1Char('.'));
    d.remove(QLatin1Char('-'));
    return d;
}

// A consolidated run takes every entity. A main entity also takes entries of IE 2 from entities of
// TIPO 1 or 2, which relies on the alias E that every select of the query joins.
QString filtroEntidadeLancamento(const RunParameters& p) {
    if (p.consolidated) return {};
    const QString lista = p.entityList();
    if (p.mainEntity)
        return QStringLiteral(" AND ((CONDIA_TCE.UG IN(") + lista +
               QStringLiteral(")) OR ((CONDIA_TCE.IE = 2) AND (E.TIPO IN (1,2))) )");
    return QStringLiteral(" AND (CONDIA_TCE.UG IN(") + lista + QStringLiteral("))");
}

// The single ? is bound to the run's entity in prepare.
QString unidadePadraoSql() {
    // The lowest unit that is one (not null, not blank): the same data always give the same file.
    return QStringLiteral(
        "SELECT FIRST 1 DESDIS.CODLO FROM DESDIS WHERE DESDIS.EMPRESA = ? AND DESDIS.CODLO <> '' "
        "ORDER BY DESDIS.CODLO");
}

// CODRE has its dots removed, so type 4 details are matched against the revenue code without dots.
QString codigosTceReceitaSql() {
    return QStringLiteral("select replace(RECDIS.CODRE, '.', ''), RECDIS.COD_TCE from RECDIS");
}

// ---------------------------------------------------------------- identity and record

const LayoutIdentity LancamentoContabilLayout::kIdentity{QStringLiteral("LancamentoContabil.txt"),
                                                         QStringLiteral("32. LANCAMENTO CONTABIL"),
                                                         QStringLiteral("LANÇAMENTO CONTABIL"),
                                                         1,
                                                         kChLancamentoContabil,
                                                         false};

// Twelve fields written in this order, with the constant end marker last.
const Record<LancamentoContabilRow>& LancamentoContabilLayout::record() {
    using F = Fields<LancamentoContabilRow>;
    using R = LancamentoContabilRow;
    static const Record<R> r{
        campoCodigoUG<R>([](const R& x) { return x.codigoUG; }),                 // 1
        F::code(8, "Sequência SAGRES", [](const R& x) { return x.seqSagres; }),  // 2
        F::zeroFilled(9, "Conta Contábil", [](const R& x) { return x.balco; }),  // 3
        F::literal(1, "Natureza", [](const R& x) { return x.natureza; }),        // 4
        F::value(
            16, "Valor", [](const R& x) { return x.valor; }, kSolucaoValorLancamento),             // 5
        F::literal(30, "Conta Corrente", [](const R& x) { return x.detalhe; }),                    // 6
        F::zeroFilled(2, "Tipo de Conta Corrente", [](const R& x) { return x.tipo; }),             // 7
        F::literal(1, "Indicador Financeiro/Permanente", [](const R& x) { return x.indicador; }),  // 8
        F::literal(4, "Ano do Documento", [](const R& x) { return x.anoDoc; }),                    // 9
        F::literal(5, "Unidade Orçamentária do Documento", [](const R& x) { return x.codlo; }),    // 10
        F::literal(7, "Número do Documento", [](const R& x) { return x.ndoc; }),                   // 11
        F::constant(6, "Final do Registro", RunParameters::unitPlaceholder()),                     // 12
    };
    return r;
}

// ---------------------------------------------------------------- query

const IPCASP& LancamentoContabilLayout::motor() const {
    // The reason stored with the services is appended after ": ", or the text ends with "." when
    // there is none.
    if (!m_services.pcasp) {
        const QString motivo = m_services.erroPCASP.trimmed();
        throw ExportError(
            QStringLiteral("Não foi possível gerar o arquivo %1: o motor PCASP não foi criado%2")
                .arg(kIdentity.fileName,
                     motivo.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + motivo));
    }
    return *m_services.pcasp;
}

QString LancamentoContabilLayout::query(const RunParameters& p) const {
    // Called first, so a missing engine throws before any SQL is built.
    const IPCASP& pcasp = motor();
    // The closing entries of the year (IE 32 and above) go only with December.
    const QString encerramento =
        p.firstDay.month() == 12 ? QString() : QStringLiteral(" AND (CONDIA_TCE.IE < 32) ");
    // Shared by every select: the period's dates, entries with a SAGRES sequence, the
    // closing-entry rule and the entity filter. The month of the first day alone decides the
    // closing rule.
    const QString filtro = QStringLiteral("    (CONDIA_TCE.DATAE >= ") + p.firstDaySql() +
                           QStringLiteral(" AND CONDIA_TCE.DATAE <= ") + p.lastDaySql() +
                           QStringLiteral(") ") + QStringLiteral("AND (NOT CONDIA_TCE.SEQ_SAGRES IS NULL) ") +
                           encerramento + filtroEntidadeLancamento(p) + QStringLiteral(" ");

    QString sql;
    // Type 0 covers accounts with no specification. Each type i from 1 upwards covers accounts
    // whose specification reads "(i)".
    for (int i = 0; i <= kUltimoTipo; ++i) {
        QVariant chave;
        pcasp.ContaCorrente(i, QStringLiteral("G"), chave);
        // A type the plan gives no key expression would leave "()" in the statement: its rows
        // come out with an empty detail instead, which the file reports.
        QString expressao = chave.toString();
        if (expressao.trimmed().isEmpty()) expressao = QStringLiteral("''");
        const QString contaCorrente =
            QStringLiteral("(") + expressao + QStringLiteral(") AS CONTACORRENTE, ");

        // UNION, not UNION ALL: a row repeated across two selects comes out once.
        if (i > 0) sql += QStringLiteral(" UNION ");
        // Type 0 groups the entry lines directly on the ten output columns.
        if (i == 0) {
            sql +=
                QStringLiteral(
                    "SELECT CONDIA_TCE.UG, CONDIA_TCE.SEQ_SAGRES, CONDIA_TCE.BALCO, CONDIA_TCE.NDOC_TIPO, ") +
                contaCorrente + kColunasComuns +
                QStringLiteral(
                    "  SUM(CONDIA_TCE.CREDI-CONDIA_TCE.DEBIT) AS VALOR "
                    "FROM CONDIA_TCE INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO "
                    "INNER JOIN TABEMPRESA E ON E.EMPRESA = CONDIA_TCE.UG ") +
                kVinculo + QStringLiteral("WHERE ") + filtro +
                QStringLiteral(
                    "AND (substring(CONPLA_TCE.ESPECIFIC from 1 for 1) = '' or CONPLA_TCE.ESPECIFIC is null) "
                    "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 "
                    "HAVING CAST(SUM(CONDIA_TCE.CREDI-CONDIA_TCE.DEBIT) AS NUMERIC(14,2)) <> 0 ");
            continue;
        }
        // The bank-account detail reads the account's register.
        const QString contas = i == 5
                                   ? QStringLiteral(
                                         "INNER JOIN DESCON ON DESCON.CONTA = CONDIA_TCE.CONTA "
                                         "INNER JOIN DESCON_DETALHE ON DESCON_DETALHE.CONTA = DESCON.CONTA ")
                                   : QString();
        // The revenue detail holds sub-selects, which cannot be grouped on.
        const QString agrupa =
            i == 4 ? QString() : QStringLiteral("GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 ");
        // The inner select lists entry lines with SEQUENCIA as column 1 of 13. Its grouping, when
        // present, uses all 13 columns, so lines with different SEQUENCIA stay apart. The outer
        // select then sums them by the ten output columns.
        sql += QStringLiteral(
                   "SELECT UG, SEQ_SAGRES, BALCO, NDOC_TIPO, CONTACORRENTE, TIPO, ISF, ANO_DOC, CODLO,NDOC, "
                   "SUM(CREDI - DEBIT) AS VALOR FROM ( "
                   "SELECT CONDIA_TCE.SEQUENCIA, CONDIA_TCE.UG, CONDIA_TCE.SEQ_SAGRES, CONDIA_TCE.BALCO, "
                   "CONDIA_TCE.NDOC_TIPO, ") +
               contaCorrente + kColunasComuns +
               QStringLiteral(
                   "CONDIA_TCE.CREDI, CONDIA_TCE.DEBIT "
                   "FROM CONDIA_TCE INNER JOIN TABEMPRESA E ON E.EMPRESA = CONDIA_TCE.UG "
                   "INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO ") +
               contas + kVinculo + QStringLiteral("WHERE ") + filtro +
               QStringLiteral("AND (TRIM(SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 1 FOR 4)) = '(%1)') ").arg(i) +
               agrupa +
               QStringLiteral(
                   ") GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 "
                   "HAVING CAST(SUM(CREDI-DEBIT) AS NUMERIC(14,2)) <> 0 ");
    }
    // Columns follow the type 0 select's order, which every later select repeats.
    return sql;
}

// ---------------------------------------------------------------- rows

bool LancamentoContabilLayout::before(FileContext& context, RowErrors& errors) {
    (void)context;
    (void)errors;
    (void)motor();
    // Only the engine check. No rows are read here and no errors are added.
    return true;
}

void LancamentoContabilLayout::prepare(FileContext& context) {
    const RunParameters& p = context.parameters;
    // The default unit stands for a missing one in the commitment details.
    QString unidade;
    {
        // The entity text is converted to an integer before binding, since the ? is compared with
        // DESDIS.EMPRESA.
        db::Cursor c = context.transaction.query(unidadePadraoSql(), {p.entity.trimmed().toLongLong()});
        if (c.next()) unidade = columnText(c[0]).trimmed();
    }
    // With no unit found, the empty text is padded the same way.
    m_unidadePadrao = StrZero(unidade, 5);
    // In a consolidated run of the main entity every record is sent under its court unit.
    m_codigoUGFixo = p.consolidated && p.mainEntity ? m_services.CodigoUG(p.entity) : QString();
    // The revenue details' court codes, read once per file (a few dozen rows; a query per entry
    // cost more than the whole file): the first row of a code, in the table's order, gives it.
    m_codigosTce.clear();
    // Codes whose CODRE is null are skipped below. A null court code is kept, and row then ignores
    // it as blank.
    db::Cursor codigos = context.transaction.query(codigosTceReceitaSql());
    while (codigos.next()) {
        if (codigos[0].isNull()) continue;
        QString codigo = columnText(codigos[0]);
        // Compared as the database compares texts: trailing blanks do not count.
        while (codigo.endsWith(QLatin1Char(' '))) codigo.chop(1);
        if (!m_codigosTce.contains(codigo)) m_codigosTce.insert(codigo, columnText(codigos[1]));
    }
}

// A zero sum yields no line and no error.
std::optional<QString> LancamentoContabilLayout::row(const db::Cursor& c, RowErrors& errors) {
    const Decimal valor = c[QStringLiteral("VALOR")].toDecimal();
    if (valor.isZero()) return std::nullopt;

    LancamentoContabilRow x;
    x.seqSagres = texto(c, "SEQ_SAGRES");
    const QString id = QStringLiteral("SEQ. SAGRES: ") + x.seqSagres;
    // Without a fixed court unit, each row's UG is translated on its own.
    x.codigoUG = m_codigoUGFixo.isEmpty() ? m_services.CodigoUG(texto(c, "UG")) : m_codigoUGFixo;
    x.balco = texto(c, "BALCO");
    // VALOR is credit minus debit. Credit 100 and debit 250 give -150, so nature "1" and amount
    // 150.
    x.natureza = valor.isNegative() ? QStringLiteral("1") : QStringLiteral("2");
    x.valor = valor.abs();
    x.tipo = SoNumeros(texto(c, "TIPO"));

    QString detalhe = texto(c, "CONTACORRENTE");
    // The error is logged, but the line is still formed with the empty detail.
    if (tipoComDetalhe(x.tipo) && detalhe.trimmed().isEmpty())
        errors.add(id, QStringLiteral("DETALHAMENTO DA CONTA CONTABIL NÃO INFORMADO"),
                   QStringLiteral(" VERIFIQUE O LANÇAMENTO CONTÁBIL"));
    if (x.tipo == QLatin1String("4")) {
        // The revenue's court code, when it has one, stands for the suite's code.
        const auto codigo = m_codigosTce.constFind(detalhe.trimmed());
        // A map entry with a blank court code leaves the detail as read.
        if (codigo != m_codigosTce.cend() && !codigo->trimmed().isEmpty()) detalhe = *codigo;
    }
    x.detalhe = detalheContaCorrente(detalhe, x.tipo, m_unidadePadrao);
    // NDOC_TIPO and ISF are read here only to work out the indicator.
    x.indicador = indicadorFinanceiro(x.balco, texto(c, "NDOC_TIPO"), texto(c, "ISF"));

    x.anoDoc = texto(c, "ANO_DOC");
    // Without a document year all three document fields become zeros, and CODLO and NDOC are not
    // read.
    if (x.anoDoc.trimmed().isEmpty()) {
        x.anoDoc = QStringLiteral("0000");
        x.codlo = QStringLiteral("00000");
        x.ndoc = QStringLiteral("0000000");
    } else {
        x.codlo = texto(c, "CODLO");
        x.ndoc = texto(c, "NDOC");
    }
    // The SAGRES sequence is the row's ID in the error log.
    return record().formChecked(x, errors, id);
}

// Clearing the map here lets a later prepare start from empty.
void LancamentoContabilLayout::finish() noexcept {
    m_codigosTce.clear();
}

}  // namespace tcepb
