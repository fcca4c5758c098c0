/*
 * Defines the bank account register file and the bank reconciliation file. Shared helpers build
 * SQL CASE expressions that the queries embed, so the account type and the item group reach row()
 * as ready one-character codes. Each layout's prepare() stores what its rows need from the run:
 * the month's first day for the closing indicator, or the fallback date and a fresh item counter.
 * Rows therefore rely on prepare() having run for the current file. Both layouts pass the row
 * struct to formChecked(), with the account number as the id of any failure.
 */
#include "export/layouts/contabancaria.h"

#include "common/funcoes.h"
#include "export/codigoug.h"
#include "export/columntext.h"
#include "export/layouts/orcamento_comum.h"
#include "export/runparameters.h"

namespace tcepb {
namespace {

// Where the amounts of the file are entered, for an amount too long for its field.
const QString kSolucaoValorConciliacao =
    QStringLiteral("INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, CONCILIAÇÃO BANCÁRIA");

constexpr int kChContasBancarias = 4;  // "05. Contas Bancárias"
constexpr int kChConciliacao = 27;     // "28. Conciliação Bancária"
const QString kSolucaoConta = QStringLiteral("INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO");

// A cash account: its suite ledger account is one of 3111.
bool contaCaixa(const QString& balco) {
    // Spaces around the code are ignored: " 311101" counts as a cash account.
    return balco.trimmed().startsWith(QLatin1String("3111"));
}

}  // namespace

// Six listed ledger codes map to '2' through '7', in the order written. Any other value, NULL
// included, falls to ELSE and gives '1'. column is pasted into the SQL, so it must be a column
// expression.
QString tipoContaSql(const QString& column) {
    return QStringLiteral("CASE ") + column +
           QStringLiteral(
               " WHEN '111115000' THEN '2' WHEN '111115001' THEN '3' WHEN '111115002' THEN '4' WHEN "
               "'111115003' THEN '5' WHEN '111115004' THEN '6' WHEN '111115099' THEN '7' ELSE '1' END");
}

// 0 and 5 both give '1', 3 and 4 keep their digit, 1 gives '2' and 2 gives '5'. With no ELSE, any
// other value yields NULL.
QString grupoConciliacaoSql(const QString& column) {
    return QStringLiteral("CASE ") + column +
           QStringLiteral(
               " WHEN 0 THEN '1' WHEN 1 THEN '2' WHEN 2 THEN '5' WHEN 3 THEN '3' WHEN 4 THEN '4' "
               "WHEN 5 THEN '1' END");
}

QString indicadorEncerramento(const QDate& encerramento, const QDate& primeiroDia) {
    // Only a valid date strictly later than the first day gives "0". A closing on the first day
    // itself or earlier, or an invalid date, gives "1".
    return encerramento.isValid() && encerramento > primeiroDia ? QStringLiteral("0") : QStringLiteral("1");
}

// ---------------------------------------------------------------- CadastroContaBancaria.txt

const LayoutIdentity CadastroContaBancariaLayout::kIdentity{QStringLiteral("CadastroContaBancaria.txt"),
                                                            QStringLiteral("5. CADASTRO DE CONTA BANCÁRIA"),
                                                            QStringLiteral("CADASTRO DE CONTA BANCARIA"),
                                                            7,
                                                            kChContasBancarias,
                                                            false};

const Record<ContaBancariaRow>& CadastroContaBancariaLayout::record() {
    using F = Fields<ContaBancariaRow>;
    using R = ContaBancariaRow;
    static const Record<R> r{
        campoCodigoUG<R>([](const R& x) { return x.codigoUG; }),                             // 1
        F::code(13, "Número da Conta", [](const R& x) { return x.conta; }),                  // 2
        F::literal(1, "Indicador de Encerramento", [](const R& x) { return x.encerrada; }),  // 3
        F::code(3, "Banco", [](const R& x) { return x.banco; }),                             // 4
        F::code(6, "Agência", [](const R& x) { return x.agencia; }),                         // 5
        F::text(60, "Título da Conta", [](const R& x) { return x.titulo; }),                 // 6
        F::literal(1, "Tipo da Conta", [](const R& x) { return x.tipoConta; }),              // 7
        F::constant(6, "Final do Registro", RunParameters::unitPlaceholder()),               // 8
    };
    return r;
}

QString CadastroContaBancariaLayout::query(const RunParameters& p) const {
    // DISTINCT folds the repeats that the join to DESCON_DETALHE can bring. The account type comes
    // from the detail's BALCO_TCE, while the exclusion tests DESCON's own BALCO_TCE.
    QString sql =
        QStringLiteral(
            "SELECT DISTINCT DESCON.CONTA, DESCON.BANCO, DESCON.AGENCIA, DESCON.RECUR, DESCON.EMPRESA, "
            "DESCON.CONTAC, DESCON.DATA_ENCERRA, DESCON.BALCO, ") +
        tipoContaSql(QStringLiteral("A.BALCO_TCE")) +
        QStringLiteral(
            " AS TIPOCONTA FROM DESCON INNER JOIN DESCON_DETALHE A ON A.CONTA = DESCON.CONTA"
            " WHERE DESCON.BALCO_TCE NOT LIKE '111110100%' ");
    // January sends the whole register; any other month the accounts registered in it.
    sql += filtroCadastroMes(p, QStringLiteral("DESCON.DT_INSERIR"));
    return sql + p.entityFilter(QStringLiteral("DESCON"));
}

void CadastroContaBancariaLayout::prepare(FileContext& context) {
    // row() compares each closing date with this day; it is set for each file, so every run uses
    // its own period.
    m_primeiroDia = context.parameters.firstDay;
}

std::optional<QString> CadastroContaBancariaLayout::row(const db::Cursor& c, RowErrors& errors) {
    ContaBancariaRow x;
    const QString conta = texto(c, "CONTA");
    const QString balco = texto(c, "BALCO");
    x.codigoUG = m_services.CodigoUG(texto(c, "EMPRESA"));
    x.conta = conta;
    x.encerrada = indicadorEncerramento(c[QStringLiteral("DATA_ENCERRA")].toDate(), m_primeiroDia);
    x.banco = texto(c, "BANCO");
    x.agencia = texto(c, "AGENCIA");
    x.titulo = texto(c, "RECUR");
    x.tipoConta = texto(c, "TIPOCONTA");

    // Every test runs; the log keeps the first error of an account.
    const QString bancoDigitos = SoNumeros(x.banco);
    // Only a bank code made entirely of zeros fails, such as "000", and only for an account that
    // is not cash. An empty code, or one with no digits, passes this test.
    if (!bancoDigitos.isEmpty() && bancoDigitos.toLongLong() == 0 && !contaCaixa(balco))
        errors.add(conta, QStringLiteral("NUMERO DO BANCO INVALIDO"), kSolucaoConta);
    // Fails once SoLetras keeps more than one character of the account number; a single such
    // character passes.
    if (SoLetras(conta).size() > 1)
        errors.add(conta, QStringLiteral("CÓDIGO DA CONTA INVALIDO"),
                   QStringLiteral(" VERIFIQUE O NÚMERO DA CONTA, POIS A INFORMAÇÃO NÃO PARECER SER VALIDA, "
                                  "INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO"));
    if (x.agencia.trimmed().isEmpty())
        errors.add(conta, QStringLiteral("NUMERO DA AGENCIA INVALIDO"), kSolucaoConta);
    // Trimmed once for both tests: a blank title fails both, and a title under five characters,
    // such as "CX", fails the second.
    const QString titulo = x.titulo.trimmed();
    if (titulo.isEmpty()) errors.add(conta, QStringLiteral("TITULO DA CONTA INVALIDO"), kSolucaoConta);
    if (titulo.size() < 5) errors.add(conta, QStringLiteral("TITULO DA CONTA INVALIDO"), kSolucaoConta);
    return record().formChecked(x, errors, conta);
}

// ---------------------------------------------------------------- ConciliacaoBancaria.txt

// No validation of its own; its tag serves the court unit code that does not fit.
const LayoutIdentity ConciliacaoBancariaLayout::kIdentity{QStringLiteral("ConciliacaoBancaria.txt"),
                                                          QStringLiteral("28. CONCILIACAOBANCARIA"),
                                                          QStringLiteral("CONCILIACAO BANCARIA"),
                                                          28,
                                                          kChConciliacao,
                                                          false};

const Record<ConciliacaoRow>& ConciliacaoBancariaLayout::record() {
    using F = Fields<ConciliacaoRow>;
    using R = ConciliacaoRow;
    // Field 10 takes no row value: it is always "0", formed as a code of width 11.
    static const Record<R> r{
        campoCodigoUG<R>([](const R& x) { return x.codigoUG; }),                     // 1
        F::code(13, "Número da Conta", [](const R& x) { return x.conta; }),          // 2
        F::code(6, "Agência", [](const R& x) { return x.agencia; }),                 // 3
        F::code(3, "Banco", [](const R& x) { return x.banco; }),                     // 4
        F::code(8, "Sequência do Item", [](const R& x) { return x.sequencia; }),     // 5
        F::literal(1, "Grupo do Item", [](const R& x) { return x.grupo; }),          // 6
        F::text(150, "Descrição", [](const R& x) { return x.descricao; }),           // 7
        F::literal(8, "Data", [](const R& x) { return x.data; }),                    // 8
        F::code(6, "Número do Cheque", [](const R& x) { return x.cheque; }),         // 9
        F::code(11, "Preenchimento", [](const R&) { return QStringLiteral("0"); }),  // 10
        F::value(
            16, "Valor", [](const R& x) { return x.valor; }, kSolucaoValorConciliacao),  // 11
        F::literal(1, "Tipo da Conta", [](const R& x) { return x.tipoConta; }),          // 12
        F::constant(6, "Final do Registro", RunParameters::unitPlaceholder()),           // 13
    };
    return r;
}

// ORDER BY 1, 2, 5, 3 DESC sorts by EMPRESA, CONTA, DTLAN and then GRUPO descending; row() numbers
// the items in that order.
QString ConciliacaoBancariaLayout::query(const RunParameters& p) const {
    const QString ultimo = p.lastDaySql();
    // parte builds one SELECT. Only the amount columns and the group condition vary between the
    // two halves. The joins, the open-account and registered-by-month-end conditions, the entity
    // filter on B and the last-day fallback for a null DTLAN are shared.
    auto parte = [&](const QString& valores, const QString& grupos) {
        return QStringLiteral("SELECT DISTINCT B.EMPRESA, A.CONTA, ") +
               grupoConciliacaoSql(QStringLiteral("A.GRUPO")) +
               QStringLiteral(" AS GRUPO, A.NOME, COALESCE(A.DTLAN, CAST(") + ultimo +
               QStringLiteral(" as DATE)) AS DTLAN, A.CHEQN, B.BALCO, B.AGENCIA, B.BANCO, ") +
               tipoContaSql(QStringLiteral("W.BALCO_TCE")) + QStringLiteral(" AS TIPOCONTA, ") + valores +
               QStringLiteral(" FROM CONCILIA(") + ultimo +
               QStringLiteral(
                   ") A INNER JOIN DESCON B ON B.CONTA = A.CONTA INNER JOIN DESCON_DETALHE W ON W.CONTA = "
                   "B.CONTA WHERE (B.DATA_ENCERRA IS NULL) AND (W.DATA_ENCERRA IS NULL) AND (B.DT_INSERIR "
                   "<= ") +
               ultimo + QStringLiteral(")") + p.entityFilter(QStringLiteral("B")) + grupos;
    };
    // Group 0 (the balances) is sent with zero amounts; the items of groups 1 to 4 with credit
    // plus debit. The UNION also merges identical lines of one account.
    return parte(QStringLiteral(
                     "(COALESCE(A.CREDI,0)+COALESCE(A.DEBIT,0)) AS VALOR, CAST(COALESCE(A.SALDO,0) AS "
                     "NUMERIC(14,2)) AS SALDO"),
                 QStringLiteral(" AND ((A.GRUPO > 0 ) AND (A.GRUPO <= 4)) ")) +
           QStringLiteral(" UNION ") +
           parte(QStringLiteral("CAST(0 AS NUMERIC(18,2)) AS VALOR, CAST(0 AS NUMERIC(14,2)) AS SALDO"),
                 QStringLiteral(" AND (A.GRUPO = 0 ) ")) +
           QStringLiteral(" ORDER BY 1, 2, 5, 3 DESC");
}

void ConciliacaoBancariaLayout::prepare(FileContext& context) {
    // This is the date written when DTLAN is not valid, formed to eight characters from the run's
    // last-day literal. The counter restarts, so each file numbers its items from 1.
    m_ultimoDia = FormataCodigo(context.parameters.lastDaySql(), 8);
    m_sequencia = 0;
}

std::optional<QString> ConciliacaoBancariaLayout::row(const db::Cursor& c, RowErrors& errors) {
    ConciliacaoRow x;
    const QString conta = texto(c, "CONTA");
    x.codigoUG = m_services.CodigoUG(texto(c, "EMPRESA"));
    // A cash account's number goes out as thirteen zeros, the field's full width; the error id
    // passed below keeps the real number.
    x.conta = contaCaixa(texto(c, "BALCO")) ? QStringLiteral("0000000000000") : conta;
    x.agencia = texto(c, "AGENCIA");
    x.banco = texto(c, "BANCO");
    // Pre-increment, so the first item is "1" and the tenth is "10", in the query's order.
    x.sequencia = QString::number(++m_sequencia);
    x.grupo = texto(c, "GRUPO");
    x.descricao = LimpaTexto(texto(c, "NOME"));
    if (x.descricao.trimmed().isEmpty()) x.descricao = QStringLiteral("SEM DESCRICAO");
    const QDate data = c[QStringLiteral("DTLAN")].toDate();
    // The query's COALESCE already gives a null DTLAN the last day; this line covers a date that
    // DataValida rejects, which gets m_ultimoDia.
    x.data = DataValida(data) ? DataDDMMAAAA(data) : m_ultimoDia;
    x.cheque = texto(c, "CHEQN");
    if (x.cheque.trimmed().isEmpty()) x.cheque = QStringLiteral("000000");
    // Group "1" comes from raw groups 0 and 5, and of these only group 0 passes the query's
    // filters. That half selects SALDO as zero, so these items carry a zero amount. Every other
    // group takes credit plus debit: 100.00 and 50.00 give 150.00.
    x.valor = x.grupo == QLatin1String("1") ? c[QStringLiteral("SALDO")].toDecimal()
                                            : c[QStringLiteral("VALOR")].toDecimal();
    x.tipoConta = texto(c, "TIPOCONTA");
    return record().formChecked(x, errors, conta);
}

}  // namespace tcepb
