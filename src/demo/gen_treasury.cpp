// Writes the treasury: bank accounts and their detail lines, transfers between entities, and
// the reconciliation stand-in (month-end book and statement balances with pending items), with
// balances that follow the demo's own receipts and payments.
#include <array>
#include <map>

#include "demo/gen_calendar.h"
#include "demo/gen_sink.h"
#include "demo/gen_steps.h"

namespace tcepb::demo::gen {
namespace {

// Every movement of money in an account: receipts, payments net of what they withhold, and
// transfers, as (account, date, signed amount).
template <class F>
void eachMove(const Demo& demo, F f) {
    for (const Arrecadacao& r : demo.arrecadacoes)
        if (r.empenho < 0) f(demo.fichasReceita[static_cast<std::size_t>(r.ficha)].conta, r.date, r.amount);
    for (const Pagamento& p : demo.pagamentos) {
        Money withheld = 0;
        for (const auto& x : p.retentions) withheld += x.second;
        f(p.conta, p.date, -(p.gross - withheld));
    }
    for (const Transferencia& t : demo.transferencias) {
        f(t.contaOrigem, t.date, -t.amount);
        f(t.contaDestino, t.date, t.amount);
    }
}

// Money moved per account and month (index 1..12) by receipts, payments and transfers.
std::vector<std::array<Money, 13>> movement(const Demo& demo) {
    std::vector<std::array<Money, 13>> m(demo.contasBancarias.size());
    for (auto& row : m) row.fill(0);
    eachMove(demo, [&](int conta, const QDate& d, Money amount) {
        if (conta >= 0 && d.year() == demo.year)
            m[static_cast<std::size_t>(conta)][static_cast<std::size_t>(d.month())] += amount;
    });
    return m;
}

// The book balance of an account at the end of a day of the demo year.
Money bookAt(const Demo& demo, int conta, const QDate& day) {
    Money book = 0;
    for (const LinhaConta& l : demo.contasBancarias[static_cast<std::size_t>(conta)].lines) book += l.opening;
    eachMove(demo, [&](int a, const QDate& d, Money amount) {
        if (a == conta && d.year() == demo.year && d <= day) book += amount;
    });
    return book;
}

struct Item {
    int conta;
    int group;
    QString name;
    QDate date;
    QString cheque;
    Money credit = 0;
    Money debit = 0;
    QDate cleared;
};

// Items still pending at each month's end: cheques of the last days not yet cleared, bank
// charges and interest the books have not taken in, deposits the bank has not credited.
std::vector<Item> pendingItems(const Demo& demo, Random& random) {
    std::vector<Item> items;
    for (std::size_t i = 0; i < demo.pagamentos.size(); ++i) {
        const Pagamento& p = demo.pagamentos[i];
        // Only a cheque waits for the bank; a transfer or a cash payment is settled at once.
        if (p.gross <= 0 || !p.cheque) continue;
        const QDate end = lastWorkingDay(demo.year, p.date.month());
        if (p.date < addWorkingDays(end.addDays(-4), 0) || !random.chance(30)) continue;
        Money withheld = 0;
        for (const auto& x : p.retentions) withheld += x.second;
        items.push_back({p.conta, 1, QStringLiteral("CHEQUE EMITIDO E NÃO COMPENSADO"), p.date, p.document,
                         p.gross - withheld, 0, addWorkingDays(end.addDays(1), random.between(1, 3))});
    }
    for (std::size_t a = 0; a < demo.contasBancarias.size(); ++a) {
        const ContaBancaria& acc = demo.contasBancarias[a];
        if (acc.cash()) continue;
        for (int month = 1; month <= 12; ++month) {
            const QDate end = lastWorkingDay(demo.year, month);
            if (end < acc.opened) continue;
            const QDate next = addWorkingDays(end.addDays(1), random.between(1, 4));
            if (random.chance(40))
                items.push_back({static_cast<int>(a),
                                 2,
                                 QStringLiteral("TARIFA BANCÁRIA NÃO CONTABILIZADA"),
                                 end,
                                 {},
                                 0,
                                 random.between(std::int64_t{1500}, std::int64_t{12000}),
                                 next});
            if (random.chance(25))
                items.push_back({static_cast<int>(a),
                                 3,
                                 QStringLiteral("RENDIMENTO DE APLICAÇÃO CREDITADO PELO BANCO"),
                                 end,
                                 {},
                                 0,
                                 random.between(std::int64_t{5000}, std::int64_t{80000}),
                                 next});
            if (acc.conta == QLatin1String("3001-9") && random.chance(60))
                items.push_back({static_cast<int>(a),
                                 4,
                                 QStringLiteral("DEPÓSITO DA ARRECADAÇÃO NÃO CREDITADO PELO BANCO"),
                                 end,
                                 {},
                                 random.between(std::int64_t{20000}, std::int64_t{350000}),
                                 0,
                                 next});
        }
    }
    // Interest credited on the last working day of March on the investment account, which the
    // books take in on the first days of April: March always holds an item of each group.
    for (std::size_t a = 0; a < demo.contasBancarias.size(); ++a)
        if (demo.contasBancarias[a].conta == QLatin1String("20938-1")) {
            const QDate end = lastWorkingDay(demo.year, 3);
            items.push_back({static_cast<int>(a),
                             3,
                             QStringLiteral("RENDIMENTO DE APLICAÇÃO CREDITADO PELO BANCO"),
                             end,
                             {},
                             0,
                             43752 * demo.scale,
                             addWorkingDays(end.addDays(1), 2)});
        }
    return items;
}

}  // namespace

void writeTreasury(const Demo& demo, Sink& sink) {
    Table descon =
        sink.table(QStringLiteral("DESCON"),
                   {QStringLiteral("CONTA"), QStringLiteral("AGENCIA"), QStringLiteral("BANCO"),
                    QStringLiteral("CONTAC"), QStringLiteral("RECUR"), QStringLiteral("EMPRESA"),
                    QStringLiteral("BALCO"), QStringLiteral("BALCO_TCE"), QStringLiteral("VINGRUPO"),
                    QStringLiteral("VINCODIGO"), QStringLiteral("DTLAN"), QStringLiteral("DT_INSERIR"),
                    QStringLiteral("DATA_ENCERRA")});
    Table detalhe =
        sink.table(QStringLiteral("DESCON_DETALHE"),
                   {QStringLiteral("CONTA"), QStringLiteral("CONTAD"), QStringLiteral("BALCO_TCE"),
                    QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO"), QStringLiteral("SALDOINICIAL"),
                    QStringLiteral("DATA_ENCERRA")});
    // An account line without application link (-1) leaves both columns empty.
    const auto vinculoOf = [&](int vinculo) {
        return vinculo >= 0 ? demo.vinculos[static_cast<std::size_t>(vinculo)] : Vinculo{};
    };
    for (const ContaBancaria& a : demo.contasBancarias) {
        const Vinculo first = vinculoOf(a.lines.front().vinculo);
        descon.insert({a.conta, a.agencia, a.banco, a.balco, a.title, a.entidade, a.balco, a.balcoTce,
                       text(first.group), text(first.code), a.opened, a.registered, date(a.closed)});
        for (const LinhaConta& l : a.lines) {
            const Vinculo vinculo = vinculoOf(l.vinculo);
            detalhe.insert({a.conta, l.contad, l.balcoTce, text(vinculo.group), text(vinculo.code),
                            money(l.opening), date(a.closed)});
        }
    }

    Table transf =
        sink.table(QStringLiteral("TRANSFENTIDADE"),
                   {QStringLiteral("ID"), QStringLiteral("ENTIDADEORIGEM"), QStringLiteral("ENTIDADEDESTINO"),
                    QStringLiteral("CONTAORIGEM"), QStringLiteral("CONTADESTINO"), QStringLiteral("VALOR"),
                    QStringLiteral("DTLAN")});
    int id = 0;
    for (const Transferencia& t : demo.transferencias)
        transf.insert(
            {++id, t.from, t.to, demo.contasBancarias[static_cast<std::size_t>(t.contaOrigem)].conta,
             demo.contasBancarias[static_cast<std::size_t>(t.contaDestino)].conta, money(t.amount), t.date});

    // Reconciliation: the items are drawn from their own stream so that they never shift the
    // rest of the demo.
    Random random(demo.seed ^ 0x5EEDu);
    const std::vector<Item> items = pendingItems(demo, random);
    Table item = sink.table(QStringLiteral("CONCILIACAO_ITEM"),
                            {QStringLiteral("ID"), QStringLiteral("CONTA"), QStringLiteral("GRUPO"),
                             QStringLiteral("NOME"), QStringLiteral("DTLAN"), QStringLiteral("CHEQN"),
                             QStringLiteral("CREDI"), QStringLiteral("DEBIT"), QStringLiteral("DTBAIXA")});
    id = 0;
    for (const Item& x : items)
        item.insert({++id, demo.contasBancarias[static_cast<std::size_t>(x.conta)].conta, x.group, x.name,
                     x.date, text(x.cheque), money(x.credit), money(x.debit), x.cleared});

    // The items pending on a day, as the statement sees them: what the bank has and the books not
    // yet (groups 1 and 3) adds, what the books have and the bank not yet (groups 2 and 4)
    // subtracts.
    const auto pendingOn = [&](std::size_t a, const QDate& day) {
        Money sum = 0;
        for (const Item& x : items) {
            if (x.conta != static_cast<int>(a) || x.date > day || (x.cleared.isValid() && x.cleared <= day))
                continue;
            const Money value = x.credit + x.debit;
            sum += (x.group == 1 || x.group == 3) ? value : -value;
        }
        return sum;
    };
    const auto moved = movement(demo);
    Table saldo = sink.table(QStringLiteral("CONCILIACAO_SALDO"),
                             {QStringLiteral("CONTA"), QStringLiteral("DTSALDO"),
                              QStringLiteral("SALDO_CONTABIL"), QStringLiteral("SALDO_EXTRATO")});
    for (std::size_t a = 0; a < demo.contasBancarias.size(); ++a) {
        const ContaBancaria& acc = demo.contasBancarias[a];
        Money book = 0;
        for (const LinhaConta& l : acc.lines) book += l.opening;
        for (int month = 1; month <= 12; ++month) {
            book += moved[a][static_cast<std::size_t>(month)];
            const QDate day = QDate(demo.year, month, 1).addMonths(1).addDays(-1);
            if (acc.opened > day) continue;
            saldo.insert({acc.conta, day, money(book), money(book + pendingOn(a, day))});
        }
        // Deliberate fault of the faulty day: the statement of the account a payment of that day
        // came from shows a deposit that neither the books nor any pending item explain, so that
        // day's reconciliation does not close; the next working day's balance closes again.
        if (demo.faultyPagamento >= 0 &&
            static_cast<int>(a) == demo.pagamentos[static_cast<std::size_t>(demo.faultyPagamento)].conta)
            for (const QDate& day : {demo.faultyDay, addWorkingDays(demo.faultyDay, 1)}) {
                const Money bookOfDay = bookAt(demo, static_cast<int>(a), day);
                Money statement = bookOfDay + pendingOn(a, day);
                if (day == demo.faultyDay) statement += 123456 * demo.scale;
                saldo.insert({acc.conta, day, money(bookOfDay), money(statement)});
            }
    }
}

}  // namespace tcepb::demo::gen
