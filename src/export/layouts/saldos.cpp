/*
 * Writes three bank-account files. RelacionamentoCCorrenteFontePagadora.txt lists accounts with
 * their resource source, plus one cash line built from constants. SaldoInicial.txt and
 * SaldoMensal.txt share recordSaldo and saldoConta. The first sums opening balances, with all cash
 * accounts folded into one zero-numbered line. The second takes each account's balance from
 * CONCILIA and appends a cash total, read through a statement that prepare opens and finish drops.
 */
#include "export/layouts/saldos.h"

#include "export/codigoug.h"
#include "export/columntext.h"
#include "export/layouts/contabancaria.h"
#include "export/layouts/orcamento_comum.h"
#include "export/runparameters.h"

namespace tcepb {
namespace {

// Where the amounts of the file are entered, for an amount too long for its field.
const QString kSolucaoValorSaldo =
    QStringLiteral("INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO");

// Each is the fifth value of its file's identity, one below the file number given as the fourth.
constexpr int kChFontePagadora = 5;  // "06. Relac. Fonte Pagadora"
constexpr int kChSaldoInicial = 28;  // "29. Saldo Inicial"
constexpr int kChSaldoMensal = 29;   // "30. Saldo Mensal"
// The cash lines carry the court unit of entity 0, which no entity is: the unit of the dialog.
const QString kEntidadeCaixa = QStringLiteral("0");

// Reads the columns that both balance queries share; only the balance column's name differs,
// "SALDOINICIAL" or "VALOR". The entity is turned into its court unit code through the services.
SaldoRow saldoConta(const db::Cursor& c, const LayoutServices& services, const char* coluna) {
    SaldoRow x;
    x.codigoUG = services.CodigoUG(texto(c, "EMPRESA"));
    x.conta = texto(c, "CONTA");
    x.agencia = texto(c, "AGENCIA");
    x.banco = texto(c, "BANCO");
    x.saldo = c[QString::fromLatin1(coluna)].toDecimal();
    x.tipoConta = texto(c, "TIPOCONTA");
    return x;
}

}  // namespace

// ---------------------------------------------------------------- RelacionamentoCCorrenteFontePagadora.txt

// No validation of its own; its tag serves the court unit code that does not fit.
const LayoutIdentity RelacionamentoCCorrenteFontePagadoraLayout::kIdentity{
    QStringLiteral("RelacionamentoCCorrenteFontePagadora.txt"),
    QStringLiteral("6. RELACIONAMENTO CONTA CORRENTE - FONTE PAGADORA"),
    QStringLiteral("RELACIONAMENTO CONTA CORRENTE - FONTE PAGADORA"),
    6,
    kChFontePagadora,
    false};

// Widths: 6 + 13 + 6 + 3 + 4 + 1 + 6 = 39.
const Record<FontePagadoraRow>& RelacionamentoCCorrenteFontePagadoraLayout::record() {
    using F = Fields<FontePagadoraRow>;
    using R = FontePagadoraRow;
    static const Record<R> r{
        campoCodigoUG<R>([](const R& x) { return x.codigoUG; }),                 // 1
        F::code(13, "Número da Conta", [](const R& x) { return x.conta; }),      // 2
        F::code(6, "Agência", [](const R& x) { return x.agencia; }),             // 3
        F::code(3, "Banco", [](const R& x) { return x.banco; }),                 // 4
        F::literal(4, "Fonte de Recursos", [](const R& x) { return x.fonte; }),  // 5
        F::literal(1, "Tipo da Conta", [](const R& x) { return x.tipoConta; }),  // 6
        F::constant(6, "Final do Registro", RunParameters::unitPlaceholder()),   // 7
    };
    return r;
}

// Its only input is the court unit code; every other field is a constant, and the account is
// kContaCaixa.
const Record<QString>& RelacionamentoCCorrenteFontePagadoraLayout::recordCaixa() {
    using F = Fields<QString>;
    static const Record<QString> r{
        campoCodigoUG<QString>([](const QString& codigoUG) { return codigoUG; }),
        F::constant(13, "Conta Caixa", kContaCaixa),
        F::constant(2, "Complemento", QStringLiteral("00")),
        F::constant(6, "Agência", QStringLiteral("000000")),
        F::constant(3, "Banco", QStringLiteral("000")),
        F::constant(1, "Tipo da Conta", QStringLiteral("1")),
        F::constant(6, "Final do Registro", RunParameters::unitPlaceholder()),
    };
    return r;
}

// DISTINCT folds the detail rows of one account that share source and type into one line. An
// account without a matching VINCODIGO gets source "0000". Detail rows whose BALCO_TCE begins
// 111110100 are left out.
QString RelacionamentoCCorrenteFontePagadoraLayout::query(const RunParameters& p) const {
    return QStringLiteral(
               "SELECT DISTINCT DESCON.EMPRESA, DESCON.CONTA, DESCON.AGENCIA, DESCON.BANCO, "
               "COALESCE(VINCODIGO.VINCODIGO_TCE, '0000') AS FONTE, ") +
           tipoContaSql(QStringLiteral("DESCON_DETALHE.BALCO_TCE")) +
           QStringLiteral(
               " AS TIPOCONTA FROM DESCON_DETALHE INNER JOIN DESCON ON DESCON.CONTA = DESCON_DETALHE.CONTA "
               "LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = DESCON_DETALHE.VINGRUPO AND VINCODIGO.VINCODIGO "
               "= "
               "DESCON_DETALHE.VINCODIGO  WHERE DESCON_DETALHE.BALCO_TCE NOT LIKE '111110100%' ") +
           // January sends every account; any other month the accounts registered in it.
           filtroCadastroMes(p, QStringLiteral("DESCON.DT_INSERIR")) +
           p.entityFilter(QStringLiteral("DESCON"));
}

// The context is not needed: the cash line depends only on the unit of entity "0", and kContaCaixa
// serves as its error key.
std::optional<QString> RelacionamentoCCorrenteFontePagadoraLayout::leadingRecord(FileContext& context,
                                                                                 RowErrors& errors) {
    (void)context;
    return recordCaixa().formChecked(m_services.CodigoUG(kEntidadeCaixa), errors, kContaCaixa);
}

// The account number is the key under which errors are reported.
std::optional<QString> RelacionamentoCCorrenteFontePagadoraLayout::row(const db::Cursor& c,
                                                                       RowErrors& errors) {
    FontePagadoraRow x;
    x.codigoUG = m_services.CodigoUG(texto(c, "EMPRESA"));
    x.conta = texto(c, "CONTA");
    x.agencia = texto(c, "AGENCIA");
    x.banco = texto(c, "BANCO");
    x.fonte = texto(c, "FONTE");
    x.tipoConta = texto(c, "TIPOCONTA");
    return record().formChecked(x, errors, x.conta);
}

// ---------------------------------------------------------------- SaldoInicial.txt, SaldoMensal.txt

const Record<SaldoRow>& recordSaldo() {
    using F = Fields<SaldoRow>;
    using R = SaldoRow;
    // Shared by SaldoInicial.txt and SaldoMensal.txt, 6 + 13 + 6 + 3 + 16 + 1 + 6 = 51 characters.
    // The balance uses F::value, not the unsignedValue used for the retention and revenue amounts.
    static const Record<R> r{
        campoCodigoUG<R>([](const R& x) { return x.codigoUG; }),             // 1
        F::code(13, "Número da Conta", [](const R& x) { return x.conta; }),  // 2
        F::code(6, "Agência", [](const R& x) { return x.agencia; }),         // 3
        F::code(3, "Banco", [](const R& x) { return x.banco; }),             // 4
        F::value(
            16, "Saldo", [](const R& x) { return x.saldo; }, kSolucaoValorSaldo),  // 5
        F::literal(1, "Tipo da Conta", [](const R& x) { return x.tipoConta; }),    // 6
        F::constant(6, "Final do Registro", RunParameters::unitPlaceholder()),     // 7
    };
    return r;
}

const LayoutIdentity SaldoInicialLayout::kIdentity{QStringLiteral("SaldoInicial.txt"),
                                                   QStringLiteral("29. SALDOINICIAL"),
                                                   QStringLiteral("SALDO INICIAL"),
                                                   29,
                                                   kChSaldoInicial,
                                                   false};

// Two SELECTs built by parte are joined with UNION ALL. The first keeps accounts whose BALCO does
// not begin 3111, grouped by select columns 1 to 5. The second takes those that do, replaces the
// account with twelve zeros and groups by 1, 3, 4 and 5, so their balances add up per entity,
// branch, bank and type. Only accounts with A.DTLAN up to the period's last day count.
QString SaldoInicialLayout::query(const RunParameters& p) const {
    // Built once on alias A, which both halves give to DESCON.
    const QString filtro = p.entityFilter(QStringLiteral("A"));
    auto parte = [&](const QString& conta, const QString& balco, const QString& grupos) {
        return QStringLiteral("SELECT A.EMPRESA, ") + conta + QStringLiteral(", A.AGENCIA, A.BANCO, ") +
               tipoContaSql(QStringLiteral("W.BALCO_TCE")) +
               QStringLiteral(
                   " AS TIPOCONTA, SUM(W.SALDOINICIAL) AS SALDOINICIAL FROM DESCON A INNER JOIN "
                   "DESCON_DETALHE "
                   "W ON W.CONTA = A.CONTA WHERE (A.DTLAN <= ") +
               p.lastDaySql() + QStringLiteral(") AND (A.BALCO ") + balco + QStringLiteral(")") + filtro +
               QStringLiteral(" GROUP BY ") + grupos;
    };
    // The cash accounts of an entity, branch, bank and type add up into one line.
    return parte(QStringLiteral("A.CONTA"), QStringLiteral("NOT LIKE '3111%'"),
                 QStringLiteral("1, 2, 3, 4, 5")) +
           QStringLiteral(" UNION ALL ") +
           parte(QStringLiteral("CAST('000000000000' AS VARCHAR(12)) AS CONTA"),
                 QStringLiteral("LIKE '3111%'"), QStringLiteral("1, 3, 4, 5"));
}

// SUM yields null when every detail row's SALDOINICIAL is null, which tells such an account apart
// from one with a zero balance.
std::optional<QString> SaldoInicialLayout::row(const db::Cursor& c, RowErrors& errors) {
    // An account whose detail rows hold no opening balance is not sent.
    if (c[QStringLiteral("SALDOINICIAL")].isNull()) return std::nullopt;
    const SaldoRow x = saldoConta(c, m_services, "SALDOINICIAL");
    return recordSaldo().formChecked(x, errors, x.conta);
}

const LayoutIdentity SaldoMensalLayout::kIdentity{QStringLiteral("SaldoMensal.txt"),
                                                  QStringLiteral("30. SALDOMENSAL"),
                                                  QStringLiteral("SALDO MENSAL"),
                                                  30,
                                                  kChSaldoMensal,
                                                  false};

// Balances come from CONCILIA at the period's last day, group 0 only, for accounts and details
// with no closing date and BALCO not beginning 3111. DISTINCT folds identical rows that the detail
// join repeats for an account, and a missing balance is sent as 0.
QString SaldoMensalLayout::query(const RunParameters& p) const {
    return QStringLiteral("SELECT DISTINCT B.EMPRESA, B.CONTA, B.AGENCIA, B.BANCO, ") +
           tipoContaSql(QStringLiteral("W.BALCO_TCE")) +
           QStringLiteral(
               " AS TIPOCONTA, CAST(COALESCE(A.SALDO,0) AS NUMERIC(14,2)) AS VALOR FROM CONCILIA(") +
           p.lastDaySql() +
           QStringLiteral(
               ") A INNER JOIN DESCON B ON B.CONTA = A.CONTA INNER JOIN DESCON_DETALHE W ON W.CONTA = "
               "A.CONTA "
               "WHERE (B.DATA_ENCERRA IS NULL) AND (W.DATA_ENCERRA IS NULL) AND (A.GRUPO = 0) AND (B.BALCO "
               "NOT "
               "LIKE '3111%') ") +
           p.entityFilter(QStringLiteral("B")) +
           QStringLiteral(" ORDER BY B.EMPRESA, B.CONTA, B.AGENCIA, B.BANCO");
}

// An aggregate with no GROUP BY returns exactly one row even when no account matches, and COALESCE
// turns its null sum into 0.
QString SaldoMensalLayout::caixaQuery(const RunParameters& p) {
    return QStringLiteral(
               "SELECT      CAST(COALESCE(SUM(A.SALDO),0) AS NUMERIC(14,2)) AS VALOR  FROM CONCILIA(") +
           p.lastDaySql() +
           QStringLiteral(
               ") A INNER JOIN DESCON B ON B.CONTA = A.CONTA WHERE (A.GRUPO = 0) AND (B.BALCO LIKE "
               "'3111%')") +
           p.entityFilter(QStringLiteral("B"));
}

// Prepared once per file in the file's transaction; trailingRecord opens it, so prepare must run
// first.
void SaldoMensalLayout::prepare(FileContext& context) {
    m_caixa = context.transaction.prepare(caixaQuery(context.parameters));
}

std::optional<QString> SaldoMensalLayout::row(const db::Cursor& c, RowErrors& errors) {
    const SaldoRow x = saldoConta(c, m_services, "VALOR");
    return recordSaldo().formChecked(x, errors, x.conta);
}

// Fills the cash line with the same constant branch, bank and type as recordCaixa, and takes the
// total of caixaQuery as its balance.
std::optional<QString> SaldoMensalLayout::trailingRecord(FileContext& context, RowErrors& errors) {
    (void)context;
    SaldoRow x;
    x.codigoUG = m_services.CodigoUG(kEntidadeCaixa);
    x.conta = kContaCaixa;
    x.agencia = QStringLiteral("000000");
    x.banco = QStringLiteral("000");
    x.tipoConta = QStringLiteral("1");
    db::Cursor total = m_caixa.open();
    if (total.next()) x.saldo = total[0].toDecimal();  // the sum of no cash is zero
    return recordSaldo().formChecked(x, errors, x.conta);
}

// Replaces the prepared statement with an empty one, so none remains once the file is done.
void SaldoMensalLayout::finish() noexcept {
    m_caixa = db::Statement();
}

}  // namespace tcepb
