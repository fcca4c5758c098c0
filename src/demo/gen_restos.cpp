// The town hall's March cases of the prior-year commitment files, beside the cancellation, the
// liquidations of entry 8001 and the payments (one returned by the bank) that the earlier plans
// already hold: a commitment of last year's 3211 account paid by transfer with two retentions, one
// of them partly reversed; one paid at the treasury's cash account with its retention; and a
// liquidation of entry 8001 reversed with an invoice typed without series (the deliberate fault).
// Fixed values, planned after everything else: the commitments are the last of last year, the
// payments and receipts the last of their days, and payments made without cheque leave nothing
// for the bank to clear, so the numbers and draws of the rest of the demo stay as they were.
#include <stdexcept>

#include "demo/gen_calendar.h"
#include "demo/gen_special.h"

namespace tcepb::demo::gen {
namespace {

int fichaNumbered(const Demo& demo, int number) {
    for (std::size_t i = 0; i < demo.fichas.size(); ++i)
        if (demo.fichas[i].number == number) return static_cast<int>(i);
    throw std::logic_error("demo: unknown expense entry");
}

// A commitment of last year's December 31st on an entry of the town hall.
int lastYears(Demo& demo, Cycle& cycle, int ficha, const char* unidade, const char* catec, const char* role,
              int nth, Money amount, const char* object) {
    const int before = demo.year - 1;
    PlanoEmpenho s;
    s.entidade = 1;
    s.unidade = QString::fromLatin1(unidade);
    s.catec = QString::fromLatin1(catec);
    s.vinculo = demo.vinculoIndex(QStringLiteral("001"), QStringLiteral("001"));
    s.type = QStringLiteral("OR");
    s.fornecedor = demo.fornecedorByRole(QString::fromLatin1(role), nth);
    s.date = workingDay(before, 12, 31);
    s.amount = amount * demo.scale;
    s.history = QString::fromUtf8(object) + QStringLiteral(" - EXERCÍCIO DE %1.").arg(before);
    const int c = cycle.empenhaNaFicha(ficha, s);
    Empenho& cm = demo.empenhos[static_cast<std::size_t>(c)];
    cm.unidadeAnterior = s.unidade;
    cm.catecAnterior = s.catec;
    cm.debitAccount = QStringLiteral("622130300");
    cm.creditAccount = QStringLiteral("213110100");
    return c;
}

// Retentions of a payment made without them: each one a split row marked "DESCONTO" and a receipt
// on the revenue entry that keeps it.
void withhold(Demo& demo, int pagamento, const std::vector<std::pair<int, Money>>& retentions) {
    Pagamento& p = demo.pagamentos[static_cast<std::size_t>(pagamento)];
    const Liquidacao& l = demo.liquidacoes[static_cast<std::size_t>(p.liquidacao)];
    for (const auto& [ficha, amount] : retentions) {
        if (ficha < 0) throw std::logic_error("demo: the town hall keeps no such retention");
        p.retentions.emplace_back(ficha, amount * demo.scale);
        Arrecadacao r;
        r.ficha = ficha;
        r.date = p.date;
        r.amount = amount * demo.scale;
        r.empenho = l.empenho;
        r.liquidacao = p.liquidacao;
        r.seq = ++demo.nextSeq;
        demo.arrecadacoes.push_back(r);
    }
}

}  // namespace

void planPriorYearMarch(Demo& demo, Cycle& cycle) {
    const int restos = fichaNumbered(demo, 951);
    const int inss = cycle.retentionFicha(1, 3, false);
    const int consignacoes = cycle.retentionFicha(1, 5, false);

    // December's salary balance paid by transfer on the 26th, with social security and a payroll
    // deduction withheld; on the 29th part of the deduction, withheld in excess, is reversed.
    {
        const int c = lastYears(demo, cycle, restos, "20201", "3.1.90.11.01", "servidor", 1, 235000,
                                "SALDO DE VENCIMENTOS DE DEZEMBRO DE SERVIDOR EM LICENÇA");
        const QDate date = demo.empenhos[static_cast<std::size_t>(c)].date;
        const int l = cycle.liquida(c, date, 235000 * demo.scale, {}, QStringLiteral("1"));
        const int p = cycle.paga(l, demo.day(3, 26), false);
        demo.pagamentos[static_cast<std::size_t>(p)].cheque = false;
        withhold(demo, p, {{inss, 25850}, {consignacoes, 15000}});
        Arrecadacao r;
        r.ficha = consignacoes;
        r.date = demo.day(3, 29);
        r.amount = -5000 * demo.scale;
        r.empenho = c;
        r.liquidacao = l;
        r.seq = ++demo.nextSeq;
        demo.arrecadacoes.push_back(r);
    }
    // A service of last December paid in cash at the treasury on the 27th, its social security
    // withheld: the cash account has no account number and its deduction row is no payment. (The
    // cash holds 230,00 by then; it is never overdrawn.)
    {
        const int c = lastYears(demo, cycle, restos, "20601", "3.3.90.36.06", "prestador", 3, 20000,
                                "INSTRUTORIA DA OFICINA DE ARTESANATO DO CRAS EM DEZEMBRO");
        const QDate date = demo.empenhos[static_cast<std::size_t>(c)].date;
        const int l = cycle.liquida(c, date, 20000 * demo.scale, {});
        const int p = cycle.paga(l, demo.day(3, 27), false);
        Pagamento& paga = demo.pagamentos[static_cast<std::size_t>(p)];
        for (std::size_t i = 0; i < demo.contasBancarias.size(); ++i)
            if (demo.contasBancarias[i].entidade == 1 &&
                demo.contasBancarias[i].conta == QLatin1String("0001")) {
                paga.conta = static_cast<int>(i);
                paga.line = 0;
            }
        paga.cheque = false;
        withhold(demo, p, {{inss, 2200}});
    }
    // Deliberate fault: a commitment of last year's budget liquidated on the 26th on entry 8001 and
    // reversed on the 29th, the reversal's invoice typed without its series.
    {
        const int c = lastYears(demo, cycle, fichaNumbered(demo, 8001), "20701", "3.3.90.39.19", "oficina", 0,
                                64000, "REVISÃO DOS FREIOS DA AMBULÂNCIA DA SECRETARIA DE SAÚDE");
        const int l = cycle.liquida(c, demo.day(3, 26), 64000 * demo.scale, {});
        NotaFiscal& inv = demo.notasFiscais.back();
        inv.number = QStringLiteral("5184");
        inv.series = QStringLiteral("A1");
        inv.date = demo.day(3, 25);
        Liquidacao& liquidacao = demo.liquidacoes[static_cast<std::size_t>(l)];
        liquidacao.doc = inv.number;
        liquidacao.history = QStringLiteral(
            "LIQUIDAÇÃO REFERENTE À NOTA FISCAL Nº 5184, SÉRIE A1, ATESTADA PELO SETOR REQUISITANTE.");
        const int reversal = cycle.estornaLiquidacao(
            l, demo.day(3, 29),
            QStringLiteral("Estorno da liquidação: serviço recusado pela fiscalização do contrato."));
        NotaFiscal again = inv;
        again.liquidacao = reversal;
        again.series.clear();
        demo.notasFiscais.push_back(again);
    }
}

}  // namespace tcepb::demo::gen
