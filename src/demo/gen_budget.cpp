// The budget: every expense entry gets an appropriation a little above what is committed on it;
// decrees through the year move appropriations between entries, the ambulance agreement opens a
// new entry by special credit in March, and so does the town hall's paving roller.
#include <algorithm>
#include <numeric>

#include "demo/gen_steps.h"

namespace tcepb::demo::gen {
namespace {

void numberFichas(Demo& demo) {
    std::vector<int> order;
    for (std::size_t i = 0; i < demo.fichas.size(); ++i)
        if (demo.fichas[i].number == 0) order.push_back(static_cast<int>(i));
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const Ficha& x = demo.fichas[static_cast<std::size_t>(a)];
        const Ficha& y = demo.fichas[static_cast<std::size_t>(b)];
        return std::tie(x.entidade, x.unidade, x.acao, x.element, x.vinculo) <
               std::tie(y.entidade, y.unidade, y.acao, y.element, y.vinculo);
    });
    int number = 0;
    for (int i : order) demo.fichas[static_cast<std::size_t>(i)].number = ++number;
}

bool initial(const Demo& demo, const Ficha& f) {
    return !f.extra && f.number < 8000 && f.created == demo.first();
}

// The town hall's March decree: a paving roller bought on an entry opened by special credit, paid
// for by a reduction of the town hall's largest appropriation. Its law was typed as nothing (an
// empty text, which the budget law does not replace): a deliberate fault of the March decree file.
void planMarchCases(Demo& demo) {
    int largest = -1;
    int lastNumber = 0;
    for (std::size_t i = 0; i < demo.fichas.size(); ++i) {
        const Ficha& f = demo.fichas[i];
        if (f.number < 8000) lastNumber = std::max(lastNumber, f.number);
        if (initial(demo, f) && f.entidade == 1 &&
            (largest < 0 || f.dotac > demo.fichas[static_cast<std::size_t>(largest)].dotac))
            largest = static_cast<int>(i);
    }
    if (largest < 0) return;
    Ficha roller;
    roller.number = lastNumber + 1;
    roller.entidade = 1;
    roller.unidade = QStringLiteral("20701");
    roller.acao = QStringLiteral("1002");
    roller.element = QStringLiteral("4.4.90.52.00");
    roller.vinculo = demo.vinculoIndex(QStringLiteral("001"), QStringLiteral("001"));
    roller.created = demo.day(3, 27);
    roller.credit = QStringLiteral("ES");
    roller.balco = QStringLiteral("5449052");
    demo.fichas.push_back(roller);
    const int rollerIndex = static_cast<int>(demo.fichas.size()) - 1;

    Decreto decreto;
    decreto.date = roller.created;
    decreto.lawBlank = true;
    demo.decretos.push_back(decreto);
    const int decretoIndex = static_cast<int>(demo.decretos.size()) - 1;
    const Money amount =
        std::min<Money>(18000000 * static_cast<Money>(demo.scale),
                        demo.fichas[static_cast<std::size_t>(largest)].dotac / 2 / 100000 * 100000);
    demo.alteracoes.push_back({largest, decretoIndex, 1, -amount, decreto.date});
    demo.alteracoes.push_back({rollerIndex, decretoIndex, 2, amount, decreto.date});
}

}  // namespace

void planOrcamento(Demo& demo, Random& random) {
    numberFichas(demo);
    std::vector<int> initialFichas;
    for (std::size_t i = 0; i < demo.fichas.size(); ++i) {
        Ficha& f = demo.fichas[i];
        if (!initial(demo, f)) continue;
        const Money planned = std::max<Money>(f.planned, 100000);
        f.dotac = (planned * random.between(102, 125) / 100 / 100000 + 1) * 100000;
        initialFichas.push_back(static_cast<int>(i));
    }

    // One decree a month (two in the busier months), each moving money between entries.
    int number = 0;
    for (int month = 1; month <= 12; ++month) {
        const int decretos = (month == 3 || month == 6 || month == 11) ? 2 : 1;
        for (int d = 0; d < decretos; ++d) {
            Decreto decreto;
            decreto.number = ++number;
            decreto.date = demo.day(month, 6 + d * 12 + random.between(0, 4));
            // The budget law authorises most decrees; a few cite no law of their own.
            decreto.law = random.chance(80) ? QStringLiteral("512") : QString();
            demo.decretos.push_back(decreto);
            const int decretoIndex = static_cast<int>(demo.decretos.size()) - 1;
            const int moves = random.between(1, 3);
            for (int m = 0; m < moves; ++m) {
                const int to = random.pick(initialFichas);
                const int from = random.pick(initialFichas);
                if (to == from) continue;
                const Ficha& source = demo.fichas[static_cast<std::size_t>(from)];
                if (source.entidade != demo.fichas[static_cast<std::size_t>(to)].entidade) continue;
                const Money amount = (source.dotac * random.between(2, 8) / 100 / 10000) * 10000;
                if (amount <= 0) continue;
                const int kind = random.chance(70) ? 1 : 9;
                demo.alteracoes.push_back({to, decretoIndex, kind, amount, decreto.date});
                demo.alteracoes.push_back({from, decretoIndex, kind, -amount, decreto.date});
            }
            if (random.chance(30)) {
                // Supplementation by an excess of revenue.
                const int to = random.pick(initialFichas);
                const Money amount = (random.between(5, 60) * 100000) * demo.scale;
                demo.alteracoes.push_back({to, decretoIndex, 2, amount, decreto.date});
            }
        }
    }
    // Entries opened during the year by special credit (the ambulance, in March).
    for (std::size_t i = 0; i < demo.fichas.size(); ++i) {
        const Ficha& f = demo.fichas[i];
        if (f.extra || f.number >= 8000 || f.created == demo.first()) continue;
        Decreto decreto;
        decreto.number = ++number;
        decreto.date = f.created;
        decreto.law = QStringLiteral("517");
        demo.decretos.push_back(decreto);
        demo.alteracoes.push_back({static_cast<int>(i), static_cast<int>(demo.decretos.size()) - 1, 2,
                                   std::max<Money>(f.planned, 100000), f.created});
    }
    planMarchCases(demo);
    // Decrees are numbered in the order they were signed.
    std::vector<int> order(demo.decretos.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return demo.decretos[static_cast<std::size_t>(a)].date <
               demo.decretos[static_cast<std::size_t>(b)].date;
    });
    number = 0;
    for (int i : order) demo.decretos[static_cast<std::size_t>(i)].number = ++number;
}

}  // namespace tcepb::demo::gen
