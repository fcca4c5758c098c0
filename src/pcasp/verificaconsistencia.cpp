/*
 * Runs the consistency checks through one read-only transaction and gathers what they find as text
 * lines. VerificaConsistencia clears the lines and the kept reconciliation rows, runs V001 to V003
 * unless the run is daily, and V004 and V006 unless the request skips them, then commits. Each
 * check appends its own lines and returns true when it found something. A database or standard
 * exception stops the checks that remain; it is shown through the message callback and added as
 * one more line.
 */
#include "pcasp/verificaconsistencia.h"

#include <QHash>

#include "common/funcoes_numero.h"
#include "session/db/connection.h"
#include "session/db/error.h"
#include "session/db/statement.h"
#include "session/db/transaction.h"

namespace tcepb {

namespace sqlverificacao {

// The typed entity and the month are bound, never pasted into the text: an entity such as
// "1' or '1'='1" must find nothing rather than every entity's payments.

QString empenhadoMes() {
    // Committed amounts of the month where extra is 'N', for the entity; coalesce makes a month
    // with no commitment give 0.
    return QStringLiteral(
        "select cast(coalesce(sum(a.vadem),0) as numeric(14,2)) as valorempenhado from despes a inner join "
        "desdis b on b.ficha = a.ficha where extract(month from a.datae) = ? and b.extra = 'N' and "
        "b.empresa = ?");
}

// No coalesce here: with no matching journal row the sum is null, and valor turns it into zero.
QString diarioEmpenhado() {
    return QStringLiteral(
        "select cast(sum(debit - credi) as numeric(14,2)) as valordiario from condia_tce where balco like "
        "'52292%' and extract(month from datae) = ? and ug = ?");
}

// Realised revenue of the month for the entity; coalesce gives 0 when nothing was received.
QString receitaMes() {
    return QStringLiteral(
        "select cast(coalesce(sum(a.varec),0) as numeric(14,2)) as valorreceita from receit a inner join "
        "recdis b on b.ficha = a.ficha where extract(month from a.dtlan) = ? and b.empresa = ?");
}

// Credit less debit over both account prefixes, the reverse of diarioEmpenhado, so that V002 can
// compare it with the revenue total directly.
QString diarioReceita() {
    return QStringLiteral(
        "select cast(sum(credi - debit) as numeric(14,2)) as valordiario from condia_tce where (balco like "
        "'6212%' or balco like '6213%') and extract(month from datae) = ? and ug = ?");
}

// The only statement here that binds the entity before the month; V003 passes its parameters in
// that order.
QString saldoDiario() {
    return QStringLiteral(
        "select cast(sum(a.debit) - sum(a.credi) as numeric(14,2)) as saldo from condia_tce a  where a.ug = "
        "? "
        "and extract(month from a.datae) = ?");
}

// Pairs each payment with its commitment and compares the court codes of the two sources of funds;
// the order by 3,2 sorts by the commitment's year, then its number.
QString fontePagadora() {
    return QStringLiteral(
        "select distinct a.ordpgseq, b.nempg, extract(year from b.datae) as ano_emp, b.ficha, a.empresa, "
        "emp.vingrupo||'.'||emp.vincodigo as vinculoempenho, pag.vingrupo||'.'||pag.vincodigo as "
        "vinculopagamento from rateio_pagamento a inner join despes b on b.pkemp = a.pkemp inner join desdis "
        "c on c.ficha = b.ficha inner join descon_detalhe d on d.conta = a.conta and d.contad = a.contad "
        "inner join tabempresa e on e.empresa = c.empresa inner join vincodigo emp on emp.vingrupo = "
        "b.vingrupo and emp.vincodigo = b.vincodigo inner join vincodigo pag on pag.vingrupo = d.vingrupo "
        "and "
        "pag.vincodigo = d.vincodigo where (c.balco like '3211%' or c.extra = 'N')  and emp.vincodigo_tce <> "
        "pag.vincodigo_tce and extract(month from a.dtlan) = ? and a.empresa = ? order by 3,2 ");
}

namespace {

// The last day is pasted into the CONCILIA call as text, and the one bound parameter is the
// entity; rows of accounts under '3111%' are left out of all three reconciliation queries.
QString conciliacao(const QString& colunas, const QString& ultimoDia, const QString& resto) {
    return QStringLiteral("SELECT A.CONTA, B.empresa,  A.GRUPO, ") + colunas +
           QStringLiteral(" FROM CONCILIA(") + ultimoDia +
           QStringLiteral(
               ") A INNER JOIN DESCON B ON B.CONTA = A.CONTA WHERE (B.BALCO NOT LIKE '3111%') and B.empresa "
               "= "
               "? ") +
           resto;
}

const QString kSaldo = QStringLiteral("CAST(A.SALDO AS NUMERIC(14,2)) AS VALOR");

}  // namespace

QString saldosBanco(const QString& ultimoDia) {
    return conciliacao(kSaldo, ultimoDia, QStringLiteral("AND A.GRUPO = 0 ORDER BY B.EMPRESA, A.CONTA "));
}

QString saldosExtrato(const QString& ultimoDia) {
    return conciliacao(kSaldo, ultimoDia, QStringLiteral("AND A.GRUPO = 5 ORDER BY B.EMPRESA, A.CONTA "));
}

QString pendencias(const QString& ultimoDia) {
    return conciliacao(
        QStringLiteral(
            "CASE WHEN A.GRUPO = 1 THEN CAST(SUM(A.CREDI - A.DEBIT) AS NUMERIC(14,2)) WHEN A.GRUPO = 2 "
            "THEN CAST(SUM(A.DEBIT - A.CREDI) AS NUMERIC(14,2)) WHEN A.GRUPO = 3 THEN "
            "CAST(SUM(A.DEBIT - A.CREDI) AS NUMERIC(14,2)) WHEN A.GRUPO = 4 THEN CAST(SUM(A.CREDI - "
            "A.DEBIT) AS NUMERIC(14,2)) END VALOR"),
        ultimoDia, QStringLiteral("AND A.GRUPO NOT IN (0,5) GROUP BY 1,2,3 ORDER BY A.CONTA, A.GRUPO"));
}

}  // namespace sqlverificacao

namespace {

// Line of 112 asterisks that closes the block of V004 or V006.
const QString kAsteriscos = QString(112, QLatin1Char('*'));

// The first column of the first row; a null (no journal entry at all) counts as zero.
Decimal valor(db::Transaction& t, const QString& sql, const db::Params& params) {
    // Only the first row is read; a query with no row at all also gives an empty Decimal.
    db::Cursor c = t.query(sql, params);
    return c.next() ? c[0].toDecimal() : Decimal();
}

}  // namespace

VerificacaoConsistencia::VerificacaoConsistencia(db::Connection& conexao,
                                                 std::function<void(const QString&)> mensagem)
    : m_conexao(conexao), m_mensagem(std::move(mensagem)) {}

bool VerificacaoConsistencia::VerificaConsistencia(const ConsistencyRequest& r, QStringList& linhas) {
    // Both are cleared so that the lines and CdsConcTemp reflect only this call, even when it
    // fails early.
    linhas.clear();
    m_concTemp.clear();
    bool resultado = false;
    QString erro;
    try {
        // All checks read through this one transaction, and it is committed only when every check
        // that was chosen has finished.
        db::Transaction t = m_conexao.begin({.readOnly = true});
        // The monthly comparisons: only outside a daily run.
        if (!r.diario) {
            // Every check runs even after an earlier one found something; the result is true if
            // any of them did.
            if (V001(t, r, linhas)) resultado = true;
            if (V002(t, r, linhas)) resultado = true;
            if (V003(t, r, linhas)) resultado = true;
        }
        // With both diario and pulaVerificacoes set, no check runs and the result is false.
        if (!r.pulaVerificacoes) {
            if (V004(t, r, linhas)) resultado = true;
            if (V006(t, r, linhas)) resultado = true;
        }
        t.commit();
    } catch (const db::Error& e) {
        erro = e.message();
    } catch (const std::exception& e) {
        erro = QString::fromLocal8Bit(e.what());
    }
    if (!erro.isNull()) {
        // The lines found before the error stay; the window opens with the error among them.
        if (m_mensagem)
            m_mensagem(QStringLiteral("Erro: ") + erro + QStringLiteral("\r\rOperação Cancelada!"));
        // The error line comes after any lines already found, and the result is forced to true so
        // the window opens.
        linhas << QStringLiteral("Erro: ") + erro;
        resultado = true;
    }
    return resultado;
}

bool VerificacaoConsistencia::V001(db::Transaction& t, const ConsistencyRequest& r, QStringList& linhas) {
    const Decimal empenhado = valor(t, sqlverificacao::empenhadoMes(), {r.mes, r.entidade});
    const Decimal diario = valor(t, sqlverificacao::diarioEmpenhado(), {r.mes, r.entidade});
    // Exact comparison of the two decimals: a difference of one cent is reported. The finding is
    // one line followed by two blank lines.
    if (empenhado == diario) return false;
    linhas << QStringLiteral("V001: Total Empenhado R$ ") + DecimalFixo(2, empenhado) +
                  QStringLiteral(" diverge do total da Conta Contábil 52292xx R$ ") + DecimalFixo(2, diario)
           << QString() << QString();
    return true;
}

bool VerificacaoConsistencia::V002(db::Transaction& t, const ConsistencyRequest& r, QStringList& linhas) {
    const Decimal receita = valor(t, sqlverificacao::receitaMes(), {r.mes, r.entidade});
    const Decimal diario = valor(t, sqlverificacao::diarioReceita(), {r.mes, r.entidade});
    // Same rule as V001: any difference is reported, as one line and two blanks.
    if (receita == diario) return false;
    linhas << QStringLiteral("V002: Total da Receita Realizada R$ ") + DecimalFixo(2, receita) +
                  QStringLiteral(" diverge do total da Conta Contábil 6212xx e 6213xx R$ ") +
                  DecimalFixo(2, diario)
           << QString() << QString();
    return true;
}

bool VerificacaoConsistencia::V003(db::Transaction& t, const ConsistencyRequest& r, QStringList& linhas) {
    // Rounded to two places before the zero test; a month with no journal entry sums to null,
    // counts as zero and passes.
    const Decimal saldo = Arredonda(2, valor(t, sqlverificacao::saldoDiario(), {r.entidade, r.mes}));
    if (saldo.isZero()) return false;
    linhas << QStringLiteral("V003: Total da Débito menos o Total de Crédito do Diário Razão deve ser zero");
    return true;
}

// Payments whose paying account's source of funds has another court code than the commitment's.
// The month is the whole month of the run's first day, in a daily run too.
bool VerificacaoConsistencia::V004(db::Transaction& t, const ConsistencyRequest& r, QStringList& linhas) {
    // Binds the month, then the entity, as fontePagadora takes them.
    db::Cursor c = t.query(sqlverificacao::fontePagadora(), {r.mes, r.entidade});
    bool achou = false;
    while (c.next()) {
        // The header is written only before the first row, so a month with no mismatch adds
        // nothing and returns false.
        if (!achou) {
            linhas << QStringLiteral(
                "V004: Os Pagamentos abaixo estão com a Fonte Pagadora diferente da Fonte de Empenho "
                "***************************************");
            achou = true;
        }
        // The '\r' characters put both sources on lines of their own inside this single list
        // entry.
        linhas << QStringLiteral("OP: ") + c[QStringLiteral("ORDPGSEQ")].toString() +
                      QStringLiteral(" -- Empenho: ") + c[QStringLiteral("NEMPG")].toString() +
                      QLatin1Char('/') + c[QStringLiteral("ANO_EMP")].toString() +
                      QStringLiteral(" -- Ficha: ") + c[QStringLiteral("FICHA")].toString() +
                      QStringLiteral(" -- Entidade: ") + c[QStringLiteral("EMPRESA")].toString() +
                      QLatin1Char('\r') + QStringLiteral(" -- Fonte Empenho: ") +
                      c[QStringLiteral("VINCULOEMPENHO")].toString() + QLatin1Char('\r') +
                      QStringLiteral(" -- Fonte Pagadora: ") +
                      c[QStringLiteral("VINCULOPAGAMENTO")].toString();
    }
    if (achou) linhas << kAsteriscos;
    return achou;
}

// The bank reconciliation at the end of the period: book balance plus the items to add, less the
// items to deduct, against the statement's balance (zero when the account has none).
bool VerificacaoConsistencia::V006(db::Transaction& t, const ConsistencyRequest& r, QStringList& linhas) {
    struct Pendencia {
        int grupo;
        Decimal valor;
    };
    // Only the first VALOR per account is kept; any later row for the same account is ignored.
    QHash<QString, Decimal> extratos;
    // Every group row of an account is kept in the order the query returns it, for summing below.
    QHash<QString, std::vector<Pendencia>> pendencias;
    {
        db::Cursor c = t.query(sqlverificacao::saldosExtrato(r.ultimoDia), {r.entidade});
        while (c.next()) {
            const QString conta = c[QStringLiteral("CONTA")].toString();
            if (!extratos.contains(conta)) extratos.insert(conta, c[QStringLiteral("VALOR")].toDecimal());
        }
    }
    {
        db::Cursor c = t.query(sqlverificacao::pendencias(r.ultimoDia), {r.entidade});
        while (c.next())
            pendencias[c[QStringLiteral("CONTA")].toString()].push_back(
                {static_cast<int>(c[QStringLiteral("GRUPO")].toInt()),
                 c[QStringLiteral("VALOR")].toDecimal()});
    }
    {
        // The loop runs over the book-side accounts only, so an account that has only statement or
        // pending rows is never checked.
        db::Cursor c = t.query(sqlverificacao::saldosBanco(r.ultimoDia), {r.entidade});
        while (c.next()) {
            ConciliacaoConta x;
            x.CONTA = c[QStringLiteral("CONTA")].toString();
            x.VALORBANCO = Arredonda(2, c[QStringLiteral("VALOR")].toDecimal());
            // An account without a statement row reads as zero here. For example, book 1,000.00
            // plus 50.00 to add, less 20.00 to deduct, against a statement of 1,030.00 gives DIF
            // 0; against a statement of 1,000.00 it gives DIF 30.00, which is reported.
            x.VALOREXTRATO = Arredonda(2, extratos.value(x.CONTA));
            for (const Pendencia& p : pendencias.value(x.CONTA)) {
                // Groups 1 and 3 add and groups 2 and 4 deduct; each partial sum is rounded. Any
                // other group number is ignored.
                if (p.grupo == 1 || p.grupo == 3) x.ADICIONA = Arredonda(2, x.ADICIONA + p.valor);
                if (p.grupo == 2 || p.grupo == 4) x.DEDUZ = Arredonda(2, x.DEDUZ + p.valor);
            }
            x.DIF = Arredonda(2, (x.VALORBANCO + x.ADICIONA - x.DEDUZ) - x.VALOREXTRATO);
            // Every account is kept, including those with no difference, because CdsConcTemp
            // exposes the full list.
            m_concTemp.push_back(x);
        }
    }
    bool achou = false;
    for (const ConciliacaoConta& x : m_concTemp) {
        // Only accounts whose rounded difference is not zero are listed, with the header before
        // the first one.
        if (x.DIF.isZero()) continue;
        if (!achou) {
            linhas << QStringLiteral(
                "V006: As Contas Bancárias abaixo estão com diferença na Conciliação Bancária "
                "*************************************************");
            achou = true;
        }
        // The labels are those the users know: the statement's label shows the book balance and
        // the accounting's label the statement's.
        linhas << QStringLiteral("Conta: ") + x.CONTA
               << QStringLiteral("Vlr. Extrato Bancário: ") + DecimalMilhar(2, x.VALORBANCO)
               << QStringLiteral("Vlr. Compensação (Adicionar): ") + DecimalMilhar(2, x.ADICIONA)
               << QStringLiteral("Vlr. Compensação (Deduzir): ") + DecimalMilhar(2, x.DEDUZ)
               << QStringLiteral("Vlr. Contabilidade: ") + DecimalMilhar(2, x.VALOREXTRATO)
               << QStringLiteral("Diferença: ") + DecimalMilhar(2, x.DIF) << QString();
    }
    // The block ends with the asterisk line and three blank lines, written only when at least one
    // account differs.
    if (achou) linhas << kAsteriscos << QString() << QString() << QString();
    return achou;
}

}  // namespace tcepb
