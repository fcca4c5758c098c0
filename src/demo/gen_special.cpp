/*
 * Plans the demo's non-routine expense cases on top of the regular cycle: public works paid by
 * monthly measurements, the March cases, the ambulance, last year's commitments with entry 8001,
 * the monthly paying-over of retentions, open payment orders and the assets taken from
 * liquidations. Each planner builds a PlanoEmpenho, usually through plano, and drives Cycle in
 * order: empenha or empenhaNaFicha, then liquida, paga and the reversals, each returning an index
 * into the Demo vectors that the next step takes. planSpecial fixes the order. planRepasses sums
 * the retentions recorded before it runs and planBens reads every liquidation, so both come last,
 * and the Random draws follow that same order. planPriorYearLedgers and planFaultyDay are separate
 * entry points; planFaultyDay edits a payment that is already planned.
 */
#include "demo/gen_special.h"

#include <map>
#include <stdexcept>

#include "demo/gen_calendar.h"
#include "demo/gen_histories.h"

namespace tcepb::demo::gen {
namespace {

// Returns the index of the first entry with that number. A missing number stops planning with
// logic_error, for example a lookup of 8001 before planPriorYear pushes that entry.
int fichaByNumber(const Demo& demo, int number) {
    for (std::size_t i = 0; i < demo.fichas.size(); ++i)
        if (demo.fichas[i].number == number) return static_cast<int>(i);
    throw std::logic_error("demo: unknown expense entry");
}

// Sets only the fields the plans below share. obra and licitacao are left untouched, so callers
// that need them set them on the returned copy, as planObras and planAmbulance do.
PlanoEmpenho plano(const Demo& demo, int entidade, const char* unidade, const char* acao, const char* catec,
                   const char* group, const char* code, const char* type, int fornecedor, const QDate& date,
                   Money amount, const QString& history) {
    PlanoEmpenho s;
    s.entidade = entidade;
    s.unidade = l1(unidade);
    s.acao = l1(acao);
    s.catec = l1(catec);
    s.vinculo = demo.vinculoIndex(l1(group), l1(code));
    s.type = l1(type);
    s.fornecedor = fornecedor;
    s.date = date;
    s.amount = amount;
    s.history = history;
    return s;
}

// ---------------------------------------------------------------------------------------------
// Public works: one global commitment, paid by monthly measurements.

void planObras(Demo& demo, Cycle& cycle, Random& random) {
    struct Row {
        int entidade;
        const char* unidade;
        const char* acao;
        const char* catec;
        const char* group;
        const char* code;
        // Passed as the nth argument to fornecedorByRole("construtora"), so 0 and 1 pick different
        // firms.
        int builder;    // which construction firm
        int obra;       // works number (1-based)
        int licitacao;  // bidding number (1-based), 0 for none
        int month, day;
        // measurements is how many liquidations there are; they start in the month
        // firstMeasurement and fall one month apart.
        int measurements;
        int firstMeasurement;
        int total;  // reais
    };
    static const Row rows[] = {
        {1, "20701", "1002", "4.4.90.51.91", "005", "002", 0, 1, 8, 3, 8, 6, 4, 480000},
        {1, "20401", "1001", "3.3.90.39.44", "002", "001", 0, 2, 9, 3, 18, 4, 4, 185000},
        {3, "20501", "1003", "4.4.90.51.91", "003", "001", 1, 3, 16, 4, 15, 7, 5, 320000},
        {1, "20701", "2015", "3.3.90.39.47", "001", "001", 0, 4, 0, 1, 21, 3, 2, 95000},
        {1, "20701", "2016", "4.4.90.51.92", "006", "001", 0, 5, 0, 7, 8, 2, 8, 60000},
    };
    for (const Row& r : rows)
        for (int k = 0; k < demo.scale; ++k) {
            const int builder = demo.fornecedorByRole(QStringLiteral("construtora"), r.builder);
            // Amounts are in hundredths of a real. The first row gives 480000 × 100 = 48,000,000,
            // and each extra copy made by a larger demo.scale gets a quarter of that, 12,000,000.
            const Money total = std::int64_t{r.total} * 100 / (k == 0 ? 1 : 4);
            // Copies shift by k % 5 days: for the first row, copy k=1 is dated March 9 and copy
            // k=5 falls back on March 8.
            const QDate date = demo.day(r.month, r.day + k % 5);
            PlanoEmpenho s = plano(demo, r.entidade, r.unidade, r.acao, r.catec, r.group, r.code, "GL",
                                   builder, date, total, {});
            // The Row numbers start at 1 and the plan's start at 0, so a licitacao of 0 ("none")
            // becomes -1.
            s.obra = r.obra - 1;
            s.licitacao = r.licitacao - 1;
            s.history = obraHistory(demo, s.obra, builder, s.licitacao, date, total);
            const int c = cycle.empenha(s);
            // Measurements of uneven size; the last one closes the contract.
            Money left = total;
            for (int i = 0; i < r.measurements; ++i) {
                const int month = r.firstMeasurement + i;
                // Measurements that would fall after December are dropped, and whatever is left of
                // the total stays unliquidated.
                if (month > 12) break;
                // Every measurement but the last takes a random share of the total, between 10 and
                // 200/measurements percent. With 4 measurements that is 10–50% each, and the
                // fourth takes exactly what is left.
                const Money part =
                    i + 1 == r.measurements ? left : total * random.between(10, 200 / r.measurements) / 100;
                // Earlier shares can use up the total before the last measurement, for example six
                // shares of up to 33%. The loop then stops, so no zero or overdrawn liquidation is
                // made.
                if (part <= 0 || part > left) break;
                left -= part;
                const QDate day = demo.day(month, random.between(10, 20));
                const int l = cycle.liquida(c, day, part, {});
                // Each measurement is paid 5 to 10 working days after it is liquidated.
                cycle.paga(l, addWorkingDays(day, random.between(5, 10)));
            }
        }
}

// ---------------------------------------------------------------------------------------------
// March: the cases the export must meet in the demo month.

void planMarch(Demo& demo, Cycle& cycle) {
    const int y = demo.year;
    // Deliberate fault: a supplier without CPF or CNPJ.
    {
        // When several suppliers have an empty document, the last one found is used.
        int faulty = -1;
        for (std::size_t i = 0; i < demo.fornecedores.size(); ++i)
            if (demo.fornecedores[i].document.isEmpty()) faulty = static_cast<int>(i);
        const int c = cycle.empenha(plano(
            demo, 1, "20101", "2002", "3.3.90.39.41", "001", "001", "OR", faulty, demo.day(3, 12), 185000,
            QStringLiteral(
                "FORNECIMENTO DE REFEIÇÕES PARA A COMITIVA DA SECRETARIA DE ESTADO DA SAÚDE EM VISITA "
                "TÉCNICA AO MUNICÍPIO NOS DIAS 12 E 13/03/%1.")
                .arg(y)));
        // The amounts in planMarch are not multiplied by demo.scale, so each case appears once at
        // any scale.
        const int l = cycle.liquida(c, demo.day(3, 15), 185000, {});
        cycle.paga(l, demo.day(3, 20));
    }
    // Deliberate fault: a category the court mapping has not reached.
    {
        const int c = cycle.empenha(plano(
            demo, 1, "20301", "2004", "3.3.90.39.57", "001", "001", "OR",
            demo.fornecedorByRole(QStringLiteral("software")), demo.day(3, 6), 420000,
            QStringLiteral(
                "SERVIÇOS DE MIGRAÇÃO DE DADOS E PUBLICAÇÃO DO NOVO PORTAL DA TRANSPARÊNCIA DO MUNICÍPIO, "
                "CONFORME PROPOSTA TÉCNICA APRESENTADA.")));
        const int l = cycle.liquida(c, demo.day(3, 22), 420000, {});
        cycle.paga(l, demo.day(3, 27));
    }
    // A liquidation reversed and done again.
    {
        const int c =
            cycle.empenha(plano(demo, 1, "20201", "2003", "3.3.90.30.22", "001", "001", "OR",
                                demo.fornecedorByRole(QStringLiteral("limpeza")), demo.day(3, 5), 348000,
                                QStringLiteral("AQUISIÇÃO DE MATERIAL DE LIMPEZA PARA AS REPARTIÇÕES.")));
        const int l = cycle.liquida(c, demo.day(3, 11), 348000, {});
        // The history contains a CR LF pair inside the text, so the exported reversal history
        // spans two lines.
        cycle.estornaLiquidacao(
            l, demo.day(3, 13),
            QStringLiteral("ESTORNO DA LIQUIDAÇÃO:\r\nNOTA FISCAL EMITIDA COM O CNPJ DO TOMADOR "
                           "INCORRETO; SUBSTITUÍDA PELO FORNECEDOR."));
        // A second liquidation of the full 348000, made two days after the reversal; only this one
        // is paid.
        const int again = cycle.liquida(c, demo.day(3, 15), 348000, {});
        cycle.paga(again, demo.day(3, 20));
    }
    // A payment returned by the bank and paid again.
    {
        const int c = cycle.empenha(
            plano(demo, 1, "20601", "2013", "3.3.90.48.01", "001", "001", "OR",
                  demo.fornecedorByRole(QStringLiteral("carente"), 3), demo.day(3, 7), 45000,
                  QStringLiteral("BENEFÍCIO EVENTUAL (AUXÍLIO NATALIDADE) A FAMÍLIA ATENDIDA PELO CRAS.")));
        const int l = cycle.liquida(c, demo.day(3, 8), 45000, {});
        // Paid on the 12th, returned on the 14th and paid again on the 19th on the same
        // liquidation l. That last payment is one of the town hall's payments dated the day
        // planFaultyDay scans.
        const int p = cycle.paga(l, demo.day(3, 12), false);
        cycle.estornaPagamento(p, demo.day(3, 14),
                               QStringLiteral("ESTORNO DE PAGAMENTO: CRÉDITO DEVOLVIDO PELO BANCO - CONTA DO "
                                              "BENEFICIÁRIO INATIVA."));
        cycle.paga(l, demo.day(3, 19), false);
    }
    // A retention withheld in excess and partly reversed.
    {
        const int c = cycle.empenha(
            plano(demo, 1, "20201", "2003", "3.3.90.36.35", "001", "001", "OR",
                  demo.fornecedorByRole(QStringLiteral("prestador"), 2), demo.day(3, 4), 220000,
                  QStringLiteral("SERVIÇOS DE DIGITALIZAÇÃO DO ARQUIVO DA SECRETARIA DE ADMINISTRAÇÃO.")));
        const int l = cycle.liquida(c, demo.day(3, 6), 220000, {});
        const int p = cycle.paga(l, demo.day(3, 8));
        // Reverses 2200 of the withheld amount on the 12th, which is 1% of the 220000 paid.
        cycle.estornaRetencao(p, demo.day(3, 12), 2200);
    }
    // A commitment partly annulled, and one annulled in full.
    {
        const int c = cycle.empenha(
            plano(demo, 1, "20701", "2015", "3.3.90.30.39", "001", "001", "OR",
                  demo.fornecedorByRole(QStringLiteral("pecas")), demo.day(3, 6), 600000,
                  QStringLiteral("AQUISIÇÃO DE PNEUS E CÂMARAS PARA A MOTONIVELADORA E O CAMINHÃO "
                                 "COMPACTADOR.")));
        // Only 435000 of the 600000 is liquidated and paid. The annulment below removes exactly
        // the rest: 600000 − 435000 = 165000.
        const int l = cycle.liquida(c, demo.day(3, 12), 435000, {});
        cycle.paga(l, demo.day(3, 18));
        const int annulment = cycle.child(
            c, demo.day(3, 26), -165000,
            QStringLiteral("ANULAÇÃO PARCIAL DO EMPENHO: ITENS NÃO FORNECIDOS PELA CONTRATADA."), false);
        // The annulment of a liquidated commitment carries the liquidation's date.
        demo.empenhos[static_cast<std::size_t>(annulment)].liquidatedOn = demo.day(3, 12);
    }
    // Furniture for the tax office: an asset incorporated in March.
    {
        const int c = cycle.empenha(
            plano(demo, 1, "20301", "2004", "4.4.90.52.42", "001", "001", "OR",
                  demo.fornecedorByRole(QStringLiteral("moveis")), demo.day(3, 7), 784000,
                  QStringLiteral("AQUISIÇÃO DE MESAS, CADEIRAS E ARMÁRIOS DE AÇO PARA O SETOR DE "
                                 "TRIBUTOS DA SECRETARIA DE FINANÇAS.")));
        // Element 52 (equipment), so planBens turns this March liquidation into an asset.
        const int l = cycle.liquida(c, demo.day(3, 19), 784000, {});
        cycle.paga(l, demo.day(3, 25));
    }
    {
        const int c =
            cycle.empenha(plano(demo, 2, "10101", "2001", "3.3.90.39.90", "001", "001", "OR",
                                demo.fornecedorByRole(QStringLiteral("publicidade")), demo.day(3, 11), 98000,
                                QStringLiteral("PUBLICAÇÃO DO EXTRATO DO BALANÇO DA CÂMARA MUNICIPAL.")));
        // A chamber (entidade 2) commitment annulled for its full 98000 before any liquidation.
        cycle.child(c, demo.day(3, 21), -98000,
                    QStringLiteral("ANULAÇÃO DO EMPENHO: PUBLICAÇÃO REALIZADA NO DIÁRIO OFICIAL SEM ÔNUS."),
                    false);
    }
}

// The ambulance bought with a federal agreement on an entry opened by special credit in March.
void planAmbulance(Demo& demo, Cycle& cycle) {
    // 21500000 is not scaled. It equals the amount entity 3 receives on revenue 2418.10.9.1.00 on
    // March 28 in planTransferencias.
    PlanoEmpenho s =
        plano(demo, 3, "20501", "1004", "4.4.90.52.52", "005", "001", "OR",
              demo.fornecedorByRole(QStringLiteral("veiculos")), demo.day(4, 15), 21500000,
              QStringLiteral("AQUISIÇÃO DE VEÍCULO TIPO FURGÃO ADAPTADO PARA AMBULÂNCIA DE SIMPLES "
                             "REMOÇÃO (TIPO A), ZERO QUILÔMETRO, COM RECURSOS DO CONVÊNIO FIRMADO COM O "
                             "MINISTÉRIO DA SAÚDE."));
    // Zero-based like the value planObras stores, so this is the 17th bidding.
    s.licitacao = 16;
    const int c = cycle.empenha(s);
    // The entry chosen by empenha is changed afterwards. Its creation on March 25 comes before the
    // commitment of April 15, and credit "ES" marks how it was opened.
    Ficha& f = demo.fichas[static_cast<std::size_t>(demo.empenhos[static_cast<std::size_t>(c)].ficha)];
    f.created = demo.day(3, 25);
    f.credit = QStringLiteral("ES");
    // Element 52, so this May liquidation also becomes an asset in planBens.
    const int l = cycle.liquida(c, demo.day(5, 20), 21500000, {});
    cycle.paga(l, demo.day(5, 28));
}

// ---------------------------------------------------------------------------------------------
// Commitments of the previous year.

void planPriorYear(Demo& demo, Cycle& cycle, Random& random) {
    struct Kind {
        int entidade;
        const char* unidade;
        const char* acao;
        const char* catec;
        const char* role;
        const char* object;
    };
    static const Kind kinds[] = {
        {1, "20201", "2003", "3.3.90.30.16", "expediente", "AQUISIÇÃO DE MATERIAL DE EXPEDIENTE"},
        {1, "20701", "2015", "3.3.90.39.19", "oficina", "SERVIÇOS DE MANUTENÇÃO DE VEÍCULOS"},
        {1, "20401", "2008", "3.3.90.30.07", "alimentos", "AQUISIÇÃO DE GÊNEROS ALIMENTÍCIOS PARA A MERENDA"},
        {1, "20301", "2004", "3.3.90.39.05", "contabil", "ASSESSORIA CONTÁBIL - DEZEMBRO"},
        {2, "10101", "2001", "3.3.90.39.90", "publicidade", "PUBLICAÇÃO DE ATOS DO PODER LEGISLATIVO"},
        {3, "20501", "2012", "3.3.90.30.09", "farmacia", "AQUISIÇÃO DE MEDICAMENTOS"},
        {3, "20501", "2010", "3.3.90.30.36", "hospitalar", "AQUISIÇÃO DE MATERIAL HOSPITALAR"},
    };
    const int before = demo.year - 1;
    // Indexed by entidade, so slot 0 is unused: 8 commitments for the town hall, 2 for the chamber
    // and 3 for the health fund, each multiplied by demo.scale.
    const int perEntidade[] = {0, 8, 2, 3};
    for (int entidade = 1; entidade <= 3; ++entidade) {
        std::vector<const Kind*> own;
        // Every entidade from 1 to 3 has at least one kind (4, 1 and 2 of them), so random.index
        // never gets an empty list.
        for (const Kind& k : kinds)
            if (k.entidade == entidade) own.push_back(&k);
        // Entries 951, 952 and 953, one for each entidade.
        const int ficha = fichaByNumber(demo, 950 + entidade);
        for (int i = 0; i < perEntidade[entidade] * demo.scale; ++i) {
            const Kind& k = *own[static_cast<std::size_t>(random.index(own.size()))];
            // Dated between October and December of last year, on days 1–20.
            const QDate date = workingDay(before, random.between(10, 12), random.between(1, 20));
            const Money amount = random.between(std::int64_t{200000}, std::int64_t{4000000});
            PlanoEmpenho s =
                plano(demo, entidade, k.unidade, k.acao, k.catec, "001", "001", "OR",
                      demo.fornecedorByRole(l1(k.role), i), date, amount,
                      QString::fromUtf8(k.object) + QStringLiteral(" - EXERCÍCIO DE %1.").arg(before));
            const int c = cycle.empenhaNaFicha(ficha, s);
            Empenho& cm = demo.empenhos[static_cast<std::size_t>(c)];
            cm.unidadeAnterior = s.unidade;
            cm.catecAnterior = s.catec;
            // The same debit and credit accounts that lastYears in gen_restos sets.
            cm.debitAccount = QStringLiteral("622130300");
            cm.creditAccount = QStringLiteral("213110100");
            // Only the town hall's first commitment is cancelled. The continue below skips its
            // liquidation and payment draws, so later random values shift with this choice.
            const bool cancelled = entidade == 1 && i == 0;
            if (cancelled) {
                // Never delivered: the balance is cancelled in March.
                cycle.child(
                    c, demo.day(3, 14), -amount,
                    QStringLiteral("CANCELAMENTO DE RESTOS A PAGAR: FORNECIMENTO NÃO REALIZADO NO PRAZO E "
                                   "OBRIGAÇÃO NÃO EXIGÍVEL, CONFORME DECRETO MUNICIPAL."),
                    false);
                continue;
            }
            QDate liquidated = addWorkingDays(date, random.between(3, 8));
            // A liquidation date that spills past year end is pinned back. For example, December
            // 20 plus 8 working days lands in January, so the date becomes December 27 of last
            // year.
            if (liquidated.year() != before) liquidated = workingDay(before, 12, 27);
            const int l = cycle.liquida(c, liquidated, amount, {});
            // Paid in January to April of the demo year, on days 2–26.
            cycle.paga(l, demo.day(random.between(1, 4), random.between(2, 26)), false);
        }
    }
    // Commitments of last year's budget that are liquidated this year (entry 8001).
    Ficha f;
    // Entry 8001 exists only from here on. Lookups of 8001, such as fichaNumbered in gen_restos,
    // must run after planPriorYear.
    f.number = 8001;
    f.entidade = 1;
    f.unidade = QStringLiteral("20701");
    f.acao = QStringLiteral("2015");
    f.element = QStringLiteral("3.3.90.39.00");
    f.vinculo = demo.vinculoIndex(QStringLiteral("001"), QStringLiteral("001"));
    f.created = demo.first();
    f.balco = QStringLiteral("5339039");
    demo.fichas.push_back(f);
    // The index of the entry just pushed, which is the last element of fichas.
    const int entry = static_cast<int>(demo.fichas.size()) - 1;
    for (int i = 0; i < 2 * demo.scale; ++i) {
        // Committed on December 3–18 of last year.
        const QDate date = workingDay(before, 12, random.between(3, 18));
        const Money amount = random.between(std::int64_t{150000}, std::int64_t{900000});
        PlanoEmpenho s =
            plano(demo, 1, "20701", "2015", "3.3.90.39.19", "001", "001", "OR",
                  demo.fornecedorByRole(QStringLiteral("oficina")), date, amount,
                  QStringLiteral("SERVIÇOS DE MANUTENÇÃO DA FROTA EXECUTADOS EM DEZEMBRO DE %1 (RESTOS A "
                                 "PAGAR NÃO PROCESSADOS).")
                      .arg(before));
        const int c = cycle.empenhaNaFicha(entry, s);
        Empenho& cm = demo.empenhos[static_cast<std::size_t>(c)];
        // Unlike the commitments on 951–953, these keep the default debit and credit accounts.
        cm.unidadeAnterior = s.unidade;
        cm.catecAnterior = s.catec;
        // Liquidated in the demo year: i=0 on February 11, i=1 on March 12, i=2 on February 13.
        // Each is paid 5 working days later.
        const QDate liquidated = demo.day(i % 2 == 0 ? 2 : 3, 11 + i % 7);
        const int l = cycle.liquida(c, liquidated, amount, {});
        cycle.paga(l, addWorkingDays(liquidated, 5));
    }
}

// ---------------------------------------------------------------------------------------------
// Retained amounts are paid over on the 18th of the next month.

void planRepasses(Demo& demo, Cycle& cycle) {
    std::map<std::pair<int, int>, Money> owed;  // (revenue entry, month) -> amount
    for (const Arrecadacao& r : demo.arrecadacoes) {
        // Only receipts tied to a commitment, dated this year and on extra revenue entries, are
        // counted. Negative receipts, such as a reversed retention, reduce their month's sum.
        if (r.empenho < 0 || r.date.year() != demo.year) continue;
        if (!demo.fichasReceita[static_cast<std::size_t>(r.ficha)].extra) continue;
        owed[{r.ficha, r.date.month()}] += r.amount;
    }
    for (const auto& [key, amount] : owed) {
        const auto [fichaReceitaIndex, month] = key;
        // December sums are skipped because the 18th of the next month would fall in the following
        // year. Sums of zero or below are skipped too. March's INSS retentions, for example, are
        // paid on April 18.
        if (month >= 12 || amount <= 0) continue;
        const FichaReceita& rf = demo.fichasReceita[static_cast<std::size_t>(fichaReceitaIndex)];
        int ficha = -1;
        // Takes the last extra expense entry with the same contaExtra as the revenue entry.
        for (std::size_t i = 0; i < demo.fichas.size(); ++i)
            if (demo.fichas[i].extra && demo.fichas[i].contaExtra == rf.contaExtra)
                ficha = static_cast<int>(i);
        // The INSS flag picks both the supplier role ("inss" or "sindicato") and the history text.
        const bool inss = rf.inss;
        const QDate day = demo.day(month + 1, 18);
        PlanoEmpenho s;
        s.entidade = rf.entidade;
        s.unidade = demo.fichas[static_cast<std::size_t>(ficha)].unidade;
        s.vinculo = rf.vinculo;
        s.type = QStringLiteral("OR");
        s.fornecedor = demo.fornecedorByRole(inss ? QStringLiteral("inss") : QStringLiteral("sindicato"));
        s.date = day;
        s.amount = amount;
        s.history =
            inss ? QStringLiteral("REPASSE AO INSS DAS CONTRIBUIÇÕES RETIDAS NA COMPETÊNCIA %1/%2.")
                       .arg(month, 2, 10, QLatin1Char('0'))
                       .arg(demo.year)
                 : QStringLiteral("REPASSE DAS CONSIGNAÇÕES DESCONTADAS EM FOLHA NA COMPETÊNCIA %1/%2.")
                       .arg(month, 2, 10, QLatin1Char('0'))
                       .arg(demo.year);
        // Commitment, liquidation and payment all fall on the same day for the full amount owed.
        const int c = cycle.empenhaNaFicha(ficha, s);
        const int l = cycle.liquida(c, day, amount, {});
        cycle.paga(l, day, false);
    }
}

// Adds one open order per month for each unit of demo.scale, dated on the month's last working
// day, with a first field of 0.
void planOrdensAbertas(Demo& demo) {
    for (int month = 1; month <= 12; ++month)
        for (int k = 0; k < demo.scale; ++k)
            demo.ordensAbertas.push_back(
                {0, lastWorkingDay(demo.year, month),
                 QStringLiteral("ORDEM DE PAGAMENTO EMITIDA E AINDA NÃO COMPENSADA - AGUARDANDO "
                                "ASSINATURA DO ORDENADOR DE DESPESAS.")});
}

// Equipment and works become assets when they are liquidated.
void planBens(Demo& demo) {
    // Asset codes run from 1 in liquidation order, because of the pre-increment below.
    int code = 0;
    for (std::size_t i = 0; i < demo.liquidacoes.size(); ++i) {
        const Liquidacao& l = demo.liquidacoes[i];
        // Reversals and other non-positive amounts are skipped, and so are liquidations dated last
        // year.
        if (l.amount <= 0 || l.date.year() != demo.year) continue;
        const Empenho& c = demo.empenhos[static_cast<std::size_t>(l.empenho)];
        if (c.categoria < 0) continue;
        const Categoria& cat = demo.categorias[static_cast<std::size_t>(c.categoria)];
        // Element 52 counts as equipment and 51 as works; liquidations with any other element make
        // no asset.
        const bool equipment = cat.element() == QLatin1String("52");
        if (!equipment && cat.element() != QLatin1String("51")) continue;
        Bem a;
        a.code = ++code;
        a.liquidacao = static_cast<int>(i);
        // Equipment is named by category and supplier, and works by their obra. A negative obra
        // index falls back to the first works.
        a.description = equipment ? cat.name + QStringLiteral(" - ") +
                                        demo.fornecedores[static_cast<std::size_t>(c.fornecedor)].name
                                  : demo.obras[static_cast<std::size_t>(std::max(c.obra, 0))].name;
        // The tag is the code zero-padded to six digits: code 7 becomes "000007".
        a.tag = QStringLiteral("%1").arg(a.code, 6, 10, QLatin1Char('0'));
        a.balco = equipment ? QStringLiteral("3311.02.0001") : QStringLiteral("3312.01.0001");
        a.sector = c.entidade;
        a.date = l.date;
        a.value = l.amount;
        demo.bens.push_back(a);
    }
}

}  // namespace

// The order matters. planRepasses needs the retentions of the plans before it, planBens needs all
// the liquidations, and every Random draw depends on the calls made before it.
void planSpecial(Demo& demo, Cycle& cycle, Random& random) {
    planObras(demo, cycle, random);
    planMarch(demo, cycle);
    planAmbulance(demo, cycle);
    planPriorYear(demo, cycle, random);
    planRepasses(demo, cycle);
    planOrdensAbertas(demo);
    planBens(demo);
}

// ---------------------------------------------------------------------------------------------
// Prior-year commitments of the town hall's 3211 account paid in the demo month, one for each
// way the court ledger account of such a payment is chosen: a court-ordered payment of element
// 91 (its debit account a 1156 one as well, which it beats), a purchase for the stores debited
// to 1156, a credit account outside group 2, and December's salaries credited to 211110102, paid
// in February and returned by the bank in March, so that ledger account's March sum is negative.
// Planned after everything else, so cheque numbers and draws of the rest stay as they were.

void planPriorYearLedgers(Demo& demo, Cycle& cycle) {
    struct Row {
        const char* unidade;
        const char* acao;
        const char* catec;
        // Last year's category. It differs from catec only in the precatório row (3.1.90.91.01
        // against 3.3.90.93.01).
        const char* catecAnterior;
        bool precatorio;
        const char* debit;
        const char* credit;
        const char* role;
        int day;  // of last December
        Money amount;
        int payMonth, payDay;
        int returnDay;  // in March; 0 when the payment stands
        const char* object;
    };
    static const Row rows[] = {
        {"20201", "2003", "3.3.90.93.01", "3.1.90.91.01", true, "115610100", "213110100", "indenizacao", 26,
         1850000, 3, 13, 0, "PAGAMENTO DE PRECATÓRIO: SENTENÇA JUDICIAL TRANSITADA EM JULGADO"},
        {"20201", "2003", "3.3.90.30.16", "3.3.90.30.16", false, "115610100", "213110100", "expediente", 26,
         312540, 3, 19, 0, "AQUISIÇÃO DE MATERIAL DE EXPEDIENTE PARA O ALMOXARIFADO"},
        {"20701", "2015", "3.3.90.39.19", "3.3.90.39.19", false, "622130300", "631400000", "oficina", 27,
         227000, 3, 21, 0, "SERVIÇOS DE MANUTENÇÃO DE VEÍCULOS"},
        {"20201", "2003", "3.1.90.11.01", "3.1.90.11.01", false, "622130300", "211110102", "servidor", 28,
         164300, 2, 15, 27, "SALDO DE VENCIMENTOS DE DEZEMBRO DE SERVIDOR EXONERADO"},
    };
    const int before = demo.year - 1;
    // All four commitments go to entry 951, the town hall's prior-year entry.
    const int ficha = fichaByNumber(demo, 951);
    for (const Row& r : rows) {
        const QDate date = workingDay(before, 12, r.day);
        PlanoEmpenho s =
            plano(demo, 1, r.unidade, r.acao, r.catec, "001", "001", "OR", demo.fornecedorByRole(l1(r.role)),
                  date, r.amount * demo.scale,
                  QString::fromUtf8(r.object) + QStringLiteral(" - EXERCÍCIO DE %1.").arg(before));
        const int c = cycle.empenhaNaFicha(ficha, s);
        Empenho& cm = demo.empenhos[static_cast<std::size_t>(c)];
        cm.unidadeAnterior = s.unidade;
        cm.catecAnterior = l1(r.catecAnterior);
        cm.precatorio = r.precatorio;
        cm.debitAccount = l1(r.debit);
        cm.creditAccount = l1(r.credit);
        // Liquidated on the commitment's own December date, so the whole cycle of last year comes
        // before the payment.
        const int l = cycle.liquida(c, date, s.amount, {});
        // The salary row is paid on February 15 and reversed on March 27. The other rows are paid
        // in March and stand.
        const int p = cycle.paga(l, demo.day(r.payMonth, r.payDay), false);
        if (r.returnDay > 0)
            cycle.estornaPagamento(
                p, demo.day(3, r.returnDay),
                QStringLiteral("ESTORNO DE PAGAMENTO: CRÉDITO DEVOLVIDO PELO BANCO - CONTA DO "
                               "FAVORECIDO ENCERRADA."));
    }
}

// Deliberate faults of one March day (the 19th, when the demo has a town hall payment that day):
// that payment's account shows on the day a statement whose reconciliation does not close (see
// the treasury), and the journal rows of its commitment were typed without budget unit, those of
// the payment without history as well. (The check before a daily export also lists, over the
// whole month, the payments of the education resources made from the ordinary account, which
// has no account of their own.)
void planFaultyDay(Demo& demo) {
    const QDate day = demo.day(3, 19);
    for (std::size_t i = 0; i < demo.pagamentos.size(); ++i) {
        const Pagamento& p = demo.pagamentos[i];
        // Payments are scanned in plan order, and only those on March 19 with a positive gross
        // qualify.
        if (p.date != day || p.gross <= 0) continue;
        const int ci = demo.liquidacoes[static_cast<std::size_t>(p.liquidacao)].empenho;
        Empenho& c = demo.empenhos[static_cast<std::size_t>(ci)];
        // Commitments of the chamber and the health fund are skipped, and so are those on extra
        // entries such as the paying-over of retentions.
        if (c.entidade != 1 || demo.fichas[static_cast<std::size_t>(c.ficha)].extra) continue;
        c.journalWithoutUnit = true;
        demo.faultyDay = day;
        demo.faultyPagamento = static_cast<int>(i);
        // Only the first match is marked. If none matches, faultyDay and faultyPagamento keep
        // their earlier values.
        return;
    }
}

}  // namespace tcepb::demo::gen
