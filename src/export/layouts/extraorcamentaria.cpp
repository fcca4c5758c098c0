/*
 * Forms the four extra-budget files: two movement files with the month's receipts or payments per
 * court unit and court ledger account, and two relationship files with the court extra-budget code
 * each court ledger account carries. Each layout class serves both kinds through the Tipo fixed at
 * construction, which picks its identity, query, column names and messages. The movement layout
 * stores its month tag in prepare and forms one record per query row. The relationship layout
 * first runs a pre-check in before that stops the file when exported accounts lack a court code.
 * It then loads the court's code table and an empty-account ID in prepare, validates each row, and
 * drops the table in finish.
 */
#include "export/layouts/extraorcamentaria.h"

#include <QFileInfo>

#include "common/funcoes.h"
#include "export/codigoug.h"
#include "export/columntext.h"
#include "export/exportview.h"
#include "export/runparameters.h"
#include "session/courttables.h"

namespace tcepb {
namespace {

// Where the amounts of the file are entered, for an amount too long for its field.
const QString kSolucaoValorExtra =
    QStringLiteral("INFORME NO MODULO CONTAS MENU \"TESOURARIA\", RECEITAS E DESPESAS EXTRAORÇAMENTÁRIAS");

// Each chapter index is one less than the number in its label, e.g. 6 for "07.".
constexpr int kChRelReceitaExtra = 6;  // "07. Relac. Receita Extra"
constexpr int kChRelDespesaExtra = 7;  // "08. Relac. Despesa Extra"
constexpr int kChReceitaExtra = 19;    // "20. Receita Extra"
constexpr int kChDespesaExtra = 20;    // "21. Despesa Extra"

}  // namespace

// The WHEN clauses are tested in order and the first true one wins. For example, a commitment
// whose debit account starts with 1156 and whose credit account is '211110102' gets '213110101',
// not '211110101'. The alias is pasted in as text, so it must name a table or alias in the
// caller's FROM.
QString contaContabil3211Sql(const QString& c) {
    return QStringLiteral("CASE WHEN (SUBSTRING(") + c +
           QStringLiteral(".CATEC_ANT FROM 8 FOR 2) = '91') AND (") + c +
           QStringLiteral(".PRECATORIO = 'E') THEN '113510800' WHEN ") + c +
           QStringLiteral(".BALCO_DEBITO LIKE '1156%' THEN '213110101' WHEN ") + c +
           QStringLiteral(".BALCO_CREDITO NOT LIKE '2%' THEN '213110101' WHEN ") + c +
           QStringLiteral(".BALCO_CREDITO IN ('211110102','211110103') THEN '211110101' ELSE ") + c +
           QStringLiteral(".BALCO_CREDITO END");
}

// The type is written twice into the text. Lines are separated by carriage returns only, and a
// blank line is two in a row.
QString mensagemSemRelacionamento(const QString& tipo) {
    return QStringLiteral("Existem Registro Sem Relacionamento de ") + tipo +
           QStringLiteral(
               " \r\rCaso tenha Efetuado o Relacionamento Anteriormente basta acessar o Menu "
               ">>\rRelacionamento "
               "das Tabelas >>\r        Relacionamento ") +
           tipo +
           QStringLiteral(
               "\rentão Será Exibido a Mensagem: \r        Informações Salvas Com Sucesso!\r\rCaso não tenha "
               "Relacionado Ainda Será Necessário Relacionar...");
}

// ---------------------------------------------------------------- ReceitaExtra.txt, DespesaExtra.txt

MovimentoExtraLayout::MovimentoExtraLayout(Tipo tipo, LayoutServices services)
    : m_tipo(tipo), m_services(std::move(services)) {}

// The two identities are function-local statics built on first use and returned by reference, so a
// caller may keep the reference for the life of the program.
const LayoutIdentity& MovimentoExtraLayout::identity(Tipo tipo) {
    // No validation of their own; the tag serves the court unit code that does not fit.
    static const LayoutIdentity receita{QStringLiteral("ReceitaExtra.txt"),
                                        QStringLiteral("20. RECEITAEXTRA"),
                                        QStringLiteral("RECEITA EXTRA"),
                                        20,
                                        kChReceitaExtra,
                                        false};
    static const LayoutIdentity despesa{QStringLiteral("DespesaExtra.txt"),
                                        QStringLiteral("21. DESPESAEXTRA"),
                                        QStringLiteral("DESPESA EXTRA"),
                                        21,
                                        kChDespesaExtra,
                                        false};
    // Any Tipo other than Receita gets the expenditure identity.
    return tipo == Tipo::Receita ? receita : despesa;
}

// One static Record, built on first call, is shared by every instance of both kinds. Its fields
// are listed in the order they are written on the line.
const Record<MovimentoExtraRow>& MovimentoExtraLayout::record() {
    using F = Fields<MovimentoExtraRow>;
    using R = MovimentoExtraRow;
    static const Record<R> r{
        campoCodigoUG<R>([](const R& x) { return x.codaudesp; }),  // 1 court unit, never cut
        F::zeroFilled(9, "Conta Contábil do TCE",
                      [](const R& x) { return x.balcoTce; }),  // 2 court ledger account
        F::literal(1, "Tipo do Lançamento", [](const R& x) { return x.lancamento; }),  // 3 kind of entry
        F::value(
            16, "Valor", [](const R& x) { return x.valor; }, kSolucaoValorExtra),  // 4 amount with its sign
        F::literal(6, "Mês e Ano", [](const R& x) { return x.mesAno; }),           // 5 MMYYYY
        F::constant(6, "Final do Registro", RunParameters::unitPlaceholder()),     // 6
    };
    return r;
}

// Both statements sum per court unit and court ledger account and drop a pair whose sum is zero.
// The revenue statement leaves out accounts of 3237 and 3211, while the expenditure one leaves out
// only 3237. COALESCE prefers the account's own BALCO_TCE over the EXTRA register's. The two
// statements give their first two columns in opposite order, which is harmless because row reads
// them by name.
QString MovimentoExtraLayout::query(const RunParameters& p) const {
    if (m_tipo == Tipo::Receita)
        // An extra-budget revenue account is one with an EXTRA account; EXP_TCE is not consulted.
        return QStringLiteral(
                   "SELECT DISTINCT E.CODAUDESP, COALESCE(B.BALCO_TCE, X.BALCO_TCE) AS BALCO_TCE, "
                   "SUM(A.VAREC) AS "
                   "VAREC FROM RECEIT A INNER JOIN RECDIS B ON B.FICHA = A.FICHA INNER JOIN EXTRA X ON "
                   "X.EXTRA = "
                   "B.FICHA_EXTRA AND X.EMPRESA = B.EMPRESA INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA "
                   "WHERE "
                   "(SUBSTRING(B.BALCO FROM 1 FOR 4) NOT IN ('3237','3211')) AND (A.DTLAN >= ") +
               p.firstDaySql() + QStringLiteral(" AND A.DTLAN <= ") + p.lastDaySql() + QStringLiteral(")") +
               p.entityFilter(QStringLiteral("B")) +
               QStringLiteral(" GROUP BY 1, 2  HAVING SUM(A.VAREC) <> 0");
    // A payment of a 3211 account is charged against its commitment's accounts.
    return QStringLiteral("SELECT DISTINCT CASE WHEN SUBSTRING(B.BALCO FROM 1 FOR 4) = '3211' THEN ") +
           contaContabil3211Sql(QStringLiteral("C")) +
           QStringLiteral(
               " ELSE COALESCE(B.BALCO_TCE, X.BALCO_TCE) END AS BALCO_TCE, E.CODAUDESP, SUM(A.VAPAG) AS "
               "VAPAG "
               "FROM VIEWVAPAG A INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN TABEMPRESA E ON "
               "E.EMPRESA = "
               "B.EMPRESA INNER JOIN EXTRA X ON X.EXTRA = B.FICHA_EXTRA AND X.EMPRESA = B.EMPRESA INNER JOIN "
               "DESPES C ON C.PKEMP = A.PKEMP WHERE (B.EXTRA = 'S') AND (SUBSTRING(B.BALCO FROM 1 FOR 4) <> "
               "'3237') AND (A.DTPAG >= ") +
           p.firstDaySql() + QStringLiteral(" AND A.DTPAG <= ") + p.lastDaySql() + QStringLiteral(")") +
           p.entityFilter(QStringLiteral("B")) + QStringLiteral(" GROUP BY 1,2  HAVING SUM(A.VAPAG) <> 0");
}

// Must run before row, which copies this tag into every record of the file.
void MovimentoExtraLayout::prepare(FileContext& context) {
    m_mesAno = context.parameters.monthYearTag();
}

// The unformatted court code is kept apart and passed to formChecked as the row's ID in the error
// log. The formatted one goes into the record.
std::optional<QString> MovimentoExtraLayout::row(const db::Cursor& c, RowErrors& errors) {
    MovimentoExtraRow x;
    const QString codaudesp = texto(c, "CODAUDESP");
    x.codaudesp = FormataCodigo(codaudesp, RunParameters::kLarguraUnidade);
    x.balcoTce = texto(c, "BALCO_TCE");
    // VAREC and VAPAG are the names each kind's query gives its sum.
    x.valor = c[m_tipo == Tipo::Receita ? QStringLiteral("VAREC") : QStringLiteral("VAPAG")].toDecimal();
    // The sign travels both here and in the amount.
    x.lancamento = x.valor > Decimal() ? QStringLiteral("1") : QStringLiteral("2");
    x.mesAno = m_mesAno;
    return record().formChecked(x, errors, codaudesp);
}

// ---------------------------------------------------------------- relationship files

RelacionamentoExtraLayout::RelacionamentoExtraLayout(Tipo tipo, LayoutServices services)
    : m_tipo(tipo), m_services(std::move(services)) {}

// Same scheme as the movement identities: two statics, one per kind, with no validation of their
// own.
const LayoutIdentity& RelacionamentoExtraLayout::identity(Tipo tipo) {
    static const LayoutIdentity receita{QStringLiteral("RelacionamentoReceitaExtra.txt"),
                                        QStringLiteral("7. RELACIONAMENTO RECEITA EXTRA"),
                                        QStringLiteral("RELACIONAMENTO RECEITA EXTRA"),
                                        9,
                                        kChRelReceitaExtra,
                                        false};
    static const LayoutIdentity despesa{QStringLiteral("RelacionamentoDespesaExtra.txt"),
                                        QStringLiteral("8. RELACIONAMENTO DESPESA EXTRA"),
                                        QStringLiteral("RELACIONAMENTO DESPESA EXTRA"),
                                        10,
                                        kChRelDespesaExtra,
                                        false};
    return tipo == Tipo::Receita ? receita : despesa;
}

// Four fields, written in this order. The court code is placed as a code field of width 8.
const Record<RelacionamentoExtraRow>& RelacionamentoExtraLayout::record() {
    using F = Fields<RelacionamentoExtraRow>;
    using R = RelacionamentoExtraRow;
    static const Record<R> r{
        campoCodigoUG<R>([](const R& x) { return x.codaudesp; }),  // 1 court unit, never cut
        F::zeroFilled(9, "Conta Contábil do TCE",
                      [](const R& x) { return x.balcoTce; }),  // 2 court ledger account
        F::code(8, "Código Extraorçamentário do TCE",
                [](const R& x) { return x.codTce; }),                           // 3 court extra-budget code
        F::constant(6, "Final do Registro", RunParameters::unitPlaceholder()),  // 4
    };
    return r;
}

namespace {

// The solution text points to the menu entry where each kind's accounts are related to court
// codes.
QString solucaoRelacionamento(RelacionamentoExtraLayout::Tipo tipo) {
    return tipo == RelacionamentoExtraLayout::Tipo::Receita
               ? QStringLiteral(
                     "INFORME NO MODULO ATUAL MENU CADASTRO AUXILIARES, 09. RELACIONAMENTO DE RECEITA EXTRA")
               : QStringLiteral(
                     "INFORME NO MODULO ATUAL MENU CADASTRO AUXILIARES, 10. RELACIONAMENTO DE DESPESA EXTRA");
}

}  // namespace

// Ordered by FICHA, so the error log lists the accounts in the same order on every run. Only the
// revenue statement restricts BALCO and needs a matching RECTAB row.
QString RelacionamentoExtraLayout::contasSemCodigoQuery(const RunParameters& p) const {
    // The accounts the court's pre-check counts (revenue: not of 3237/3211; expenditure: all of
    // them, although the file never lists those of 3237), each with its suite ledger account.
    if (m_tipo == Tipo::Receita)
        return QStringLiteral(
                   "SELECT RECDIS.FICHA, RECDIS.BALCO FROM RECDIS INNER JOIN RECTAB ON "
                   "RECTAB.CODRE=RECDIS.CODRE "
                   "WHERE (RECDIS.EXTRA='S') ") +
               p.entityFilter(QStringLiteral("RECDIS")) + QStringLiteral(" AND  (RECDIS.EXP_TCE = 'S') ") +
               QStringLiteral(" AND  (SUBSTRING(RECDIS.BALCO FROM 1 FOR 4) NOT IN ('3237', '3211')) ") +
               QStringLiteral(" AND  (RECDIS.COD_TCE IS NULL)  ORDER BY RECDIS.FICHA");
    return QStringLiteral(
               "SELECT DESDIS.FICHA, DESDIS.BALCO FROM DESDIS INNER JOIN TABUNIDADE ON "
               "TABUNIDADE.CODLO=DESDIS.CODLO WHERE (DESDIS.EXTRA='S')  AND (DESDIS.EXP_TCE = 'S') ") +
           p.entityFilter(QStringLiteral("DESDIS")) +
           QStringLiteral(" AND (DESDIS.COD_TCE IS NULL) ORDER BY DESDIS.FICHA");
}

// Every account the pre-check finds gets its own error, and only after all are listed is the
// message shown and false returned.
bool RelacionamentoExtraLayout::before(FileContext& context, RowErrors& errors) {
    const bool receita = m_tipo == Tipo::Receita;
    bool algum = false;
    {
        // The cursor lives in its own block, so it goes out of scope before any message is shown.
        db::Cursor c = context.transaction.query(contasSemCodigoQuery(context.parameters));
        while (c.next()) {
            algum = true;
            // The error is keyed by the suite ledger account. When that is blank, the FICHA in
            // column 0 is used instead, so an account with FICHA 12 and no BALCO is logged as
            // "12".
            QString conta = columnText(c[1]).trimmed();
            if (conta.isEmpty()) conta = columnText(c[0]);
            errors.add(conta,
                       receita ? QStringLiteral("CODIGO DA RECEITA EXTRA INVALIDO")
                               : QStringLiteral("CODIGO DA DESPESA EXTRA INVALIDO"),
                       solucaoRelacionamento(m_tipo));
        }
    }
    // No account without a code: the file goes on to its query as usual.
    if (!algum) return true;
    // The run is not reset: earlier files keep their lines and errors, a "Cancelar" stays pending.
    if (context.view)
        context.view->message(mensagemSemRelacionamento(receita ? QStringLiteral("Receita Extra")
                                                                : QStringLiteral("Despesa Extra")));
    return false;
}

// Grouping on court unit, court code, court ledger account and EXP_TCE makes each distinct
// combination one line. The MIN(BALCO) picked here is the ID that row uses in the error log.
QString RelacionamentoExtraLayout::query(const RunParameters& p) const {
    // Each line of the court's SELECT DISTINCT once, named by the least suite ledger account
    // (BALCO) among the accounts that form it.
    if (m_tipo == Tipo::Receita)
        return QStringLiteral(
                   "SELECT TABEMPRESA.CODAUDESP, RECDIS.COD_TCE, COALESCE(RECDIS.BALCO_TCE, EXTRA.BALCO_TCE) "
                   "AS "
                   "BALCO_TCE, RECDIS.EXP_TCE, MIN(RECDIS.BALCO) AS BALCO FROM RECDIS INNER JOIN RECTAB ON "
                   "RECTAB.CODRE = RECDIS.CODRE INNER JOIN EXTRA ON EXTRA.EXTRA = RECDIS.FICHA_EXTRA AND "
                   "EXTRA.EMPRESA = RECDIS.EMPRESA INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = "
                   "RECDIS.EMPRESA "
                   "WHERE RECDIS.EXTRA='S' ") +
               p.entityFilter(QStringLiteral("RECDIS")) +
               QStringLiteral(
                   " AND (SUBSTRING(RECDIS.BALCO FROM 1 FOR 4) NOT IN ('3237', '3211')) AND "
                   "RECDIS.EXP_TCE='S' "
                   "GROUP BY 1, 2, 3, 4");
    // Computed once because both halves of the expenditure union use it.
    const QString filtro = p.entityFilter(QStringLiteral("DESDIS"));
    // The commitments of a 3211 account, whatever their date, under the fixed court code.
    return QStringLiteral(
               "SELECT TABEMPRESA.CODAUDESP, DESDIS.COD_TCE, COALESCE(DESDIS.BALCO_TCE, EXTRA.BALCO_TCE) AS "
               "BALCO_TCE, DESDIS.EXP_TCE, MIN(DESDIS.BALCO) AS BALCO FROM DESDIS INNER JOIN TABUNIDADE ON "
               "TABUNIDADE.CODLO = DESDIS.CODLO INNER JOIN EXTRA ON EXTRA.EXTRA = DESDIS.FICHA_EXTRA AND "
               "EXTRA.EMPRESA = DESDIS.EMPRESA INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA "
               "WHERE DESDIS.EXTRA='S' AND (SUBSTRING(DESDIS.BALCO FROM 1 FOR 4) NOT IN ('3237','3211')) AND "
               "DESDIS.EXP_TCE='S' ") +
           filtro +
           QStringLiteral(
               " GROUP BY 1, 2, 3, 4 UNION ALL SELECT TABEMPRESA.CODAUDESP, CAST('20000010' AS VARCHAR(18)) "
               "AS "
               "COD_TCE, ") +
           contaContabil3211Sql(QStringLiteral("DESPES")) +
           QStringLiteral(
               " AS BALCO_TCE, DESDIS.EXP_TCE, MIN(DESDIS.BALCO) AS BALCO FROM DESPES INNER JOIN DESDIS ON "
               "DESDIS.FICHA = DESPES.FICHA INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA "
               "WHERE "
               "DESDIS.EXTRA='S' AND DESDIS.EXP_TCE='S' AND (SUBSTRING(DESDIS.BALCO FROM 1 FOR 4) = "
               "'3211') ") +
           filtro + QStringLiteral(" GROUP BY 1, 2, 3, 4");
}

// Every member is reset first, so a second preparation never keeps the previous file's codes or
// ID. tablesFolder is joined to the file name as it stands, so it must already end with its
// separator.
void RelacionamentoExtraLayout::prepare(FileContext& context) {
    m_codigos.clear();
    m_temTabela = false;
    const QString arquivo = m_tipo == Tipo::Receita ? courttables::kReceitaExt : courttables::kDespesaExt;
    // Without the court's table only the lookup is skipped.
    if (QFileInfo::exists(context.tablesFolder + arquivo)) {
        const ClientDataSet t = courttables::load(context.tablesFolder, arquivo);
        const int codigo = t.fieldByName(QStringLiteral("CODIGO"));
        // Codes are trimmed on load. Row looks them up after SoNumeros, so a table code only
        // matches in that form.
        for (int r = 0; r < t.recordCount(); ++r)
            m_codigos.insert(t.recordValue(r, codigo).toString().trimmed());
        m_temTabela = true;
    }
    // Stays empty for expenditure, whose empty-account errors are therefore logged without an ID.
    m_idContaVazia.clear();
    if (m_tipo == Tipo::Receita) {
        db::Cursor c = context.transaction.query(
            QStringLiteral("SELECT DISTINCT RECDIS.FICHA  FROM RECDIS  WHERE      (RECDIS.EXTRA='S')  AND "
                           "(RECDIS.EXP_TCE = 'S')  "
                           "AND ((RECDIS.BALCO_TCE IS NULL) or ( RECDIS.BALCO_TCE =''))"));
        // The statement has no ORDER BY, so with several such accounts which FICHA is kept is not
        // fixed.
        if (c.next()) m_idContaVazia = columnText(c[0]);
    }
}

// Each test below adds its own error without stopping the row, and formChecked then decides from
// all of them and its own field checks.
std::optional<QString> RelacionamentoExtraLayout::row(const db::Cursor& c, RowErrors& errors) {
    const bool receita = m_tipo == Tipo::Receita;
    const QString solucao = solucaoRelacionamento(m_tipo);
    RelacionamentoExtraRow x;
    const QString codaudesp = texto(c, "CODAUDESP");
    const QString conta = texto(c, "BALCO").trimmed();
    x.codaudesp = FormataCodigo(codaudesp, RunParameters::kLarguraUnidade);
    x.balcoTce = texto(c, "BALCO_TCE");
    x.codTce = texto(c, "COD_TCE");

    // Each test on its own, in the court's order.
    if (x.balcoTce.trimmed().isEmpty())
        errors.add(m_idContaVazia, QStringLiteral("CODIGO DA CONTA CONTABIL INVALIDO"), solucao);
    // This trimmed code feeds both tests that follow.
    const QString codigo = x.codTce.trimmed();
    // Checked only when there is a code and the court's table was loaded. Without the table, any
    // non-empty code passes this test.
    if (!codigo.isEmpty() && m_temTabela && !m_codigos.contains(SoNumeros(codigo)))
        errors.add(conta,
                   receita ? QStringLiteral("CODIGO RELACIONADO DA RECEITA INVALIDO")
                           : QStringLiteral("CODIGO RELACIONADO DA DESPESA INVALIDO"),
                   solucao);
    // This test and the table test cannot both fire on one row, since the table test needs a
    // non-empty code.
    if (codigo.isEmpty())
        errors.add(conta,
                   receita ? QStringLiteral("CODIGO DA RECEITA EXTRA INVALIDO")
                           : QStringLiteral("CODIGO DA DESPESA EXTRA INVALIDO"),
                   solucao);
    // The row's least suite ledger account is its ID in the error log.
    return record().formChecked(x, errors, conta);
}

// m_temTabela is left as it is, but prepare resets it before it is read again.
void RelacionamentoExtraLayout::finish() noexcept {
    m_codigos.clear();
}

}  // namespace tcepb
