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
    for (int i : byDate(demo.commitments)) {
        Commitment& c = demo.commitments[static_cast<std::size_t>(i)];
        c.key = ++key;
        const int year = c.date.year();
        int& n = counters[{c.entity, year}];
        if (n == 0 && year != demo.year) n = 480 + 20 * c.entity;  // last year's book was well advanced
        ++n;
        c.number = year == demo.year ? QStringLiteral("%1").arg(n, 7, 10, QLatin1Char('0'))
                                     : QStringLiteral("%1%2")
                                           .arg(year % 100, 2, 10, QLatin1Char('0'))
                                           .arg(n, 5, 10, QLatin1Char('0'));
    }
    // Liquidations: numbered within their commitment.
    std::map<int, int> perCommitment;
    for (int i : byDate(demo.liquidations)) {
        Liquidation& l = demo.liquidations[static_cast<std::size_t>(i)];
        l.number = ++perCommitment[l.commitment];
    }
    // Payment orders, the unsettled ones included, in date order.
    struct Slot {
        QDate date;
        int seq;
        int payment;  // -1 for an open order
        int open;
    };
    std::vector<Slot> pending;
    for (std::size_t i = 0; i < demo.payments.size(); ++i)
        pending.push_back({demo.payments[i].date, demo.payments[i].seq, static_cast<int>(i), -1});
    for (std::size_t i = 0; i < demo.openOrders.size(); ++i)
        pending.push_back(
            {demo.openOrders[i].date, demo.nextSeq + 1 + static_cast<int>(i), -1, static_cast<int>(i)});
    std::stable_sort(pending.begin(), pending.end(), [](const Slot& a, const Slot& b) {
        return a.date != b.date ? a.date < b.date : a.seq < b.seq;
    });
    int order = 0;
    for (const Slot& s : pending) {
        if (s.payment >= 0)
            demo.payments[static_cast<std::size_t>(s.payment)].order = ++order;
        else
            demo.openOrders[static_cast<std::size_t>(s.open)].order = ++order;
    }
    int nlanc = 0;
    for (int i : byDate(demo.receipts)) demo.receipts[static_cast<std::size_t>(i)].number = ++nlanc;
}

}  // namespace tcepb::demo::gen
