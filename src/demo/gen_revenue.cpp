// The year's revenue: tax collections, constitutional transfers with their FUNDEB deductions,
// health and education transfers, agreements; and the monthly transfers of the town hall to the
// chamber and to the health fund.
#include "demo/gen_calendar.h"
#include "demo/gen_steps.h"

namespace tcepb::demo::gen {
namespace {

int fichaReceitaIndex(const Demo& demo, int entidade, const char* codre, int nth = 0) {
    for (std::size_t i = 0; i < demo.fichasReceita.size(); ++i) {
        const FichaReceita& f = demo.fichasReceita[i];
        if (f.entidade == entidade && !f.extra &&
            demo.codigosReceita[static_cast<std::size_t>(f.code)].codre == QLatin1String(codre) && nth-- == 0)
            return static_cast<int>(i);
    }
    return -1;
}

void receive(Demo& demo, int ficha, const QDate& date, Money amount) {
    if (ficha < 0 || amount == 0) return;
    Arrecadacao r;
    r.ficha = ficha;
    r.date = date;
    r.amount = amount;
    r.seq = ++demo.nextSeq;
    demo.arrecadacoes.push_back(r);
    const FichaReceita& f = demo.fichasReceita[static_cast<std::size_t>(ficha)];
    if (f.deduction >= 0) {
        // 20% of the transfer goes to the FUNDEB before it reaches the municipality.
        Arrecadacao d = r;
        d.amount = -((amount * 20 + 50) / 100);
        d.deduction = true;
        d.seq = ++demo.nextSeq;
        demo.arrecadacoes.push_back(d);
    }
}

struct Schedule {
    int entidade;
    const char* codre;
    int fromMonth, toMonth;
    int perMonth;   // receipts a month (at scale 1)
    int busyMonth;  // a month with more receipts (0: none)
    int busyPerMonth;
    int low, high;  // reais per receipt
};

const Schedule kSchedules[] = {
    {1, "1118.01.1.1.00", 1, 12, 8, 3, 60, 80, 900},     {1, "1118.01.1.3.00", 1, 12, 3, 0, 0, 200, 2500},
    {1, "1118.01.4.1.00", 1, 12, 2, 0, 0, 800, 6000},    {1, "1118.02.3.1.00", 1, 12, 15, 0, 0, 150, 4000},
    {1, "1121.01.1.1.00", 1, 12, 2, 2, 8, 80, 600},      {1, "1122.01.1.1.00", 1, 12, 4, 0, 0, 30, 300},
    {1, "1240.00.1.1.00", 1, 12, 1, 0, 0, 36000, 40000}, {1, "1321.00.1.1.00", 1, 12, 1, 0, 0, 800, 2500},
    {1, "1718.01.5.1.00", 8, 11, 1, 0, 0, 500, 3000},    {1, "1718.05.1.1.00", 2, 12, 1, 0, 0, 18000, 24000},
    {1, "1718.05.3.1.00", 2, 11, 1, 0, 0, 15000, 19000}, {1, "1718.05.4.1.00", 3, 11, 1, 0, 0, 8000, 9500},
    {1, "1718.06.1.1.00", 1, 12, 1, 0, 0, 1500, 2500},   {1, "1718.12.1.1.00", 1, 12, 1, 0, 0, 20000, 28000},
    {1, "1728.01.1.1.00", 1, 12, 4, 0, 0, 45000, 65000}, {1, "1728.01.2.1.00", 1, 12, 2, 1, 4, 1500, 9000},
    {1, "1728.01.3.1.00", 1, 12, 1, 0, 0, 1000, 2000},   {1, "1922.99.1.1.00", 5, 5, 1, 0, 0, 200, 3000},
    {3, "1718.03.1.1.00", 1, 12, 2, 0, 0, 75000, 85000}, {3, "1718.03.2.1.00", 1, 12, 1, 0, 0, 90000, 100000},
    {3, "1718.03.3.1.00", 1, 12, 1, 0, 0, 7000, 9000},   {3, "1718.03.4.1.00", 1, 12, 1, 0, 0, 5000, 7000},
    {3, "1321.00.1.1.00", 1, 12, 1, 0, 0, 200, 600},
};

void planScheduled(Demo& demo, Random& random) {
    for (const Schedule& s : kSchedules) {
        const int ficha = fichaReceitaIndex(demo, s.entidade, s.codre);
        for (int month = s.fromMonth; month <= s.toMonth; ++month) {
            const int count = (month == s.busyMonth ? s.busyPerMonth : s.perMonth) * demo.scale;
            for (int i = 0; i < count; ++i) {
                const QDate day = demo.day(month, random.between(1, 28));
                receive(demo, ficha, day,
                        random.between(std::int64_t{s.low} * 100, std::int64_t{s.high} * 100));
            }
        }
    }
}

// Transfers that arrive on fixed days: the FPM every ten days, the FUNDEB every week, the CIDE
// every quarter, the agreements in instalments.
void planTransfersReceived(Demo& demo, Random& random) {
    const int fpm = fichaReceitaIndex(demo, 1, "1718.01.2.1.00");
    const int fundeb60 = fichaReceitaIndex(demo, 1, "1758.01.1.1.00", 0);
    const int fundeb40 = fichaReceitaIndex(demo, 1, "1758.01.1.1.00", 1);
    const int cide = fichaReceitaIndex(demo, 1, "1728.01.4.1.00");
    for (int month = 1; month <= 12; ++month)
        for (int k = 0; k < demo.scale; ++k) {
            const Money fpmMonth = random.between(std::int64_t{115000000}, std::int64_t{135000000});
            receive(demo, fpm, demo.day(month, 10), fpmMonth * 40 / 100);
            receive(demo, fpm, demo.day(month, 20), fpmMonth * 25 / 100);
            receive(demo, fpm, demo.day(month, 30), fpmMonth - fpmMonth * 40 / 100 - fpmMonth * 25 / 100);
            for (int week = 0; week < 4; ++week) {
                const Money total = random.between(std::int64_t{16000000}, std::int64_t{17500000});
                const QDate day = demo.day(month, 3 + week * 7);
                receive(demo, fundeb60, day, total * 60 / 100);
                receive(demo, fundeb40, day, total - total * 60 / 100);
            }
            if (month % 3 == 0)
                receive(demo, cide, demo.day(month, 12),
                        random.between(std::int64_t{200000}, std::int64_t{400000}));
        }
    receive(demo, fichaReceitaIndex(demo, 1, "1718.01.4.1.00"), demo.day(7, 10),
            120000000 * static_cast<Money>(demo.scale));
    receive(demo, fichaReceitaIndex(demo, 1, "1718.01.3.1.00"), demo.day(12, 10),
            125000000 * static_cast<Money>(demo.scale));
    const int roads = fichaReceitaIndex(demo, 1, "2418.10.9.1.00");
    receive(demo, roads, demo.day(3, 28), 20000000 * static_cast<Money>(demo.scale));
    receive(demo, roads, demo.day(5, 10), 16000000 * static_cast<Money>(demo.scale));
    receive(demo, roads, demo.day(8, 10), 12000000 * static_cast<Money>(demo.scale));
    receive(demo, fichaReceitaIndex(demo, 3, "2418.10.9.1.00"), demo.day(3, 28), 21500000);
}

// The forecast of each entry follows what it collects, within a few percent; the FUNDEB
// deduction forecast is a fifth of it.
void planForecasts(Demo& demo, Random& random) {
    std::vector<Money> collected(demo.fichasReceita.size(), 0);
    for (const Arrecadacao& r : demo.arrecadacoes)
        if (!r.deduction && r.amount > 0) collected[static_cast<std::size_t>(r.ficha)] += r.amount;
    for (std::size_t i = 0; i < demo.fichasReceita.size(); ++i) {
        FichaReceita& f = demo.fichasReceita[i];
        if (f.extra) continue;
        const Money estimate = collected[i] * random.between(95, 110) / 100;
        f.forecast = (estimate / 100000) * 100000;  // whole thousands of reais
        if (f.forecast == 0) f.forecast = 500000;
        if (f.deduction >= 0) f.deductionForecast = f.forecast / 5;
    }
}

}  // namespace

void planReceita(Demo& demo, Random& random) {
    planScheduled(demo, random);
    planTransfersReceived(demo, random);
    planForecasts(demo, random);
}

void planTransferencias(Demo& demo, Random& random) {
    auto contaBancaria = [&](const char* numero) {
        for (std::size_t i = 0; i < demo.contasBancarias.size(); ++i)
            if (demo.contasBancarias[i].conta == QLatin1String(numero)) return static_cast<int>(i);
        return 0;
    };
    const int hall = contaBancaria("20931-4");
    const int chamber = contaBancaria("8150-1");
    const int health = contaBancaria("20941-1");
    for (int month = 1; month <= 12; ++month) {
        const Money s = demo.scale;
        demo.transferencias.push_back({1, 2, hall, chamber, 8500000 * s, demo.day(month, 20)});
        demo.transferencias.push_back(
            {1, 3, hall, health, (24000000 + random.between(0, 20) * 100000) * s, demo.day(month, 10)});
    }
    // In March the chamber also gives part of its share back to the town hall, and part of that
    // return is reversed two days later: a transfer each way between the two court units, one of
    // them negative.
    const Money s = demo.scale;
    demo.transferencias.push_back({2, 1, chamber, hall, 1500000 * s, demo.day(3, 25)});
    demo.transferencias.push_back({2, 1, chamber, hall, -300000 * s, demo.day(3, 27)});
}

}  // namespace tcepb::demo::gen
