// Database keys in date order: the suite numbers commitments, liquidations, payment orders and
// receipts as they are entered, so a reader of the demo sees them grow with the dates.
#include <algorithm>
#include <map>
#include <numeric>

#include "demo/gen_steps.h"

namespace tcepb::demo::gen {
namespace {

template <class T>
std::vector<int> byDate(const std::vector<T>& rows) {
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const T& x = rows[static_cast<std::size_t>(a)];
        const T& y = rows[static_cast<std::size_t>(b)];
        return x.date != y.date ? x.date < y.date : x.seq < y.seq;
    });
    return order;
}

}  // namespace

void numberRows(Demo& demo) {
    // Commitments: one key sequence; numbers per entity and year.
    std::map<std::pair<int, int>, int> counters;  // (entity, year) -> last number
    int key = 0;
    for (int i : byDate(demo.empenhos)) {
        Empenho& c = demo.empenhos[static_cast<std::size_t>(i)];
        c.key = ++key;
        const int year = c.date.year();
        int& n = counters[{c.entidade, year}];
        if (n == 0 && year != demo.year) n = 480 + 20 * c.entidade;  // last year's book was well advanced
        ++n;
        c.number = year == demo.year ? QStringLiteral("%1").arg(n, 7, 10, QLatin1Char('0'))
                                     : QStringLiteral("%1%2")
                                           .arg(year % 100, 2, 10, QLatin1Char('0'))
                                           .arg(n, 5, 10, QLatin1Char('0'));
    }
    // Liquidations: numbered within their commitment.
    std::map<int, int> perEmpenho;
    for (int i : byDate(demo.liquidacoes)) {
        Liquidacao& l = demo.liquidacoes[static_cast<std::size_t>(i)];
        l.number = ++perEmpenho[l.empenho];
    }
    // Payment orders, the unsettled ones included, in date order.
    struct Slot {
        QDate date;
        int seq;
        int pagamento;  // -1 for an open order
        int open;
    };
    std::vector<Slot> pending;
    for (std::size_t i = 0; i < demo.pagamentos.size(); ++i)
        pending.push_back({demo.pagamentos[i].date, demo.pagamentos[i].seq, static_cast<int>(i), -1});
    for (std::size_t i = 0; i < demo.ordensAbertas.size(); ++i)
        pending.push_back(
            {demo.ordensAbertas[i].date, demo.nextSeq + 1 + static_cast<int>(i), -1, static_cast<int>(i)});
    std::stable_sort(pending.begin(), pending.end(), [](const Slot& a, const Slot& b) {
        return a.date != b.date ? a.date < b.date : a.seq < b.seq;
    });
    int order = 0;
    for (const Slot& s : pending) {
        if (s.pagamento >= 0)
            demo.pagamentos[static_cast<std::size_t>(s.pagamento)].order = ++order;
        else
            demo.ordensAbertas[static_cast<std::size_t>(s.open)].order = ++order;
    }
    int nlanc = 0;
    for (int i : byDate(demo.arrecadacoes)) demo.arrecadacoes[static_cast<std::size_t>(i)].number = ++nlanc;
}

}  // namespace tcepb::demo::gen
