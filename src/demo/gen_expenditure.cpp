// The year's recurring expenditure: payrolls and their employer contributions, day-to-day
// purchases, and annual contracts liquidated month by month.
#include "demo/gen_calendar.h"
#include "demo/gen_cycle.h"
#include "demo/gen_histories.h"
#include "demo/gen_special.h"
#include "demo/gen_steps.h"

namespace tcepb::demo::gen {
namespace {

int vinculo(const Demo& demo, const char* groupDotCode) {
    const QString s = l1(groupDotCode);
    return demo.vinculoIndex(s.left(3), s.mid(4, 3));
}

// A supplier of the role, chosen at random among those that sell it.
int fornecedorOf(const Demo& demo, Random& random, const char* role) {
    return demo.fornecedorByRole(l1(role), random.between(0, 7));
}

int licitacaoIndex(int number) {
    return number > 0 ? number - 1 : -1;
}

// ---------------------------------------------------------------------------------------------
// Payroll

struct FolhaRow {
    int entidade;
    const char* unidade;
    const char* acao;
    const char* catec;
    const char* vinculo;
    const char* code;  // payroll grouping code ("" for the employer's contribution)
    int low, high;     // reais a month
    int fromMonth;
    const char* who;
};

const FolhaRow kPayroll[] = {
    {1, "20101", "2002", "3.1.90.11.01", "001.001", "2", 45000, 48000, 1,
     "DOS SERVIDORES COMISSIONADOS DO GABINETE"},
    {1, "20201", "2003", "3.1.90.11.01", "001.001", "1", 95000, 99000, 1,
     "DOS SERVIDORES DA SECRETARIA DE ADMINISTRAÇÃO"},
    {1, "20301", "2004", "3.1.90.11.01", "001.001", "1", 60000, 63000, 1,
     "DOS SERVIDORES DA SECRETARIA DE FINANÇAS"},
    {1, "20401", "2006", "3.1.90.11.01", "002.002", "5", 420000, 440000, 1, "DOS PROFESSORES - FUNDEB 60%"},
    {1, "20401", "2007", "3.1.90.11.01", "002.003", "1", 110000, 118000, 1,
     "DOS SERVIDORES DA EDUCAÇÃO - FUNDEB 40%"},
    {1, "20401", "2005", "3.1.90.04.01", "002.001", "3", 55000, 65000, 1, "DOS CONTRATADOS DA EDUCAÇÃO"},
    {1, "20601", "2013", "3.1.90.11.01", "001.001", "1", 40000, 43000, 1, "DOS SERVIDORES DA AÇÃO SOCIAL"},
    {1, "20701", "2015", "3.1.90.11.01", "001.001", "1", 70000, 74000, 1, "DOS SERVIDORES DA INFRAESTRUTURA"},
    {1, "20701", "2015", "3.1.90.04.01", "001.001", "3", 35000, 42000, 1,
     "DOS CONTRATADOS DA INFRAESTRUTURA"},
    {1, "20701", "2015", "3.1.90.16.44", "001.001", "1", 3000, 6000, 1, "DE HORAS EXTRAS DA LIMPEZA URBANA"},
    {1, "20801", "2017", "3.1.90.11.01", "001.001", "1", 28000, 30000, 1, "DOS SERVIDORES DA AGRICULTURA"},
    {1, "20201", "2003", "3.1.90.13.02", "001.001", "", 68000, 72000, 1,
     "- OBRIGAÇÕES PATRONAIS (INSS) DOS SERVIDORES"},
    {1, "20401", "2006", "3.1.90.13.02", "002.002", "", 88000, 92000, 1,
     "- OBRIGAÇÕES PATRONAIS (INSS) DO MAGISTÉRIO"},
    {1, "20401", "2007", "3.1.90.13.02", "002.003", "", 23000, 25000, 1,
     "- OBRIGAÇÕES PATRONAIS (INSS) - FUNDEB 40%"},
    {2, "10101", "2001", "3.1.90.11.01", "001.001", "4", 38000, 38000, 1, "DOS SUBSÍDIOS DOS VEREADORES"},
    {2, "10101", "2001", "3.1.90.11.01", "001.001", "2", 22000, 24000, 1,
     "DOS SERVIDORES DA CÂMARA MUNICIPAL"},
    {2, "10101", "2001", "3.1.90.13.02", "001.001", "", 12000, 13000, 1,
     "- OBRIGAÇÕES PATRONAIS (INSS) DA CÂMARA"},
    {3, "20501", "2010", "3.1.90.11.01", "003.001", "1", 150000, 158000, 1,
     "DOS SERVIDORES DA ATENÇÃO BÁSICA"},
    {3, "20501", "2010", "3.1.90.04.01", "003.002", "3", 60000, 70000, 1, "DOS CONTRATADOS DA SAÚDE"},
    {3, "20501", "2011", "3.1.90.11.01", "003.001", "1", 45000, 48000, 1,
     "DOS SERVIDORES DA MÉDIA COMPLEXIDADE"},
    {3, "20501", "2010", "3.1.90.11.01", "003.002", "6", 30000, 32000, 3,
     "DOS AGENTES COMUNITÁRIOS DE SAÚDE"},
    {3, "20501", "2010", "3.1.90.13.02", "003.002", "", 44000, 47000, 1,
     "- OBRIGAÇÕES PATRONAIS (INSS) DA SAÚDE"},
};

void planFolhaLine(Demo& demo, Cycle& cycle, const FolhaRow& r, const QString& catec, int month,
                   int complement, Money amount, const QString& history) {
    const bool employer = QLatin1String(r.code).isEmpty();
    PlanoEmpenho plano;
    plano.entidade = r.entidade;
    plano.unidade = l1(r.unidade);
    plano.acao = l1(r.acao);
    plano.catec = catec;
    plano.vinculo = vinculo(demo, r.vinculo);
    plano.type = employer ? QStringLiteral("ES") : QStringLiteral("OR");
    plano.fornecedor = employer ? demo.fornecedorByRole(QStringLiteral("inss"))
                                : demo.fornecedorByRole(QStringLiteral("folha%1").arg(r.entidade));
    plano.date = demo.day(month, 1 + complement % 4);
    plano.amount = amount;
    plano.history = history;
    const int c = cycle.empenha(plano);
    const QDate liquidacao = demo.day(month, 24 + complement % 3);
    const int l = cycle.liquida(c, liquidacao, amount,
                                QStringLiteral("LIQUIDAÇÃO DA %1").arg(history.left(200)), l1(r.code));
    if (employer) {
        // The employer's contribution is paid on the 20th of the following month.
        if (month < 12) cycle.paga(l, demo.day(month + 1, 20), false);
    } else {
        cycle.paga(l, lastWorkingDay(demo.year, month));
    }
}

void planFolha(Demo& demo, Cycle& cycle, Random& random) {
    for (int month = 1; month <= 12; ++month) {
        for (const FolhaRow& r : kPayroll) {
            if (month < r.fromMonth) continue;
            for (int k = 0; k < demo.scale; ++k) {
                Money amount = random.between(std::int64_t{r.low} * 100, std::int64_t{r.high} * 100);
                if (k > 0) amount = amount / 20 + random.between(0, 99);  // a complementary payroll is small
                const QString history = payrollHistory(u8(r.who), month, demo.year, k);
                planFolhaLine(demo, cycle, r, l1(r.catec), month, k, amount, history);
                const bool salary = QLatin1String(r.catec) == QLatin1String("3.1.90.11.01");
                if (k == 0 && salary && month == 12) {
                    // The 13th salary, paid with December's payroll.
                    planFolhaLine(
                        demo, cycle, r, QStringLiteral("3.1.90.11.43"), month, 1, amount,
                        QStringLiteral("13º SALÁRIO %1 - EXERCÍCIO DE %2.").arg(u8(r.who)).arg(demo.year));
                }
                if (k == 0 && salary && month == 1 && QLatin1String(r.code) == QLatin1String("5")) {
                    // Teachers take their holidays in January: the constitutional third.
                    planFolhaLine(demo, cycle, r, QStringLiteral("3.1.90.11.45"), month, 2, amount / 3,
                                  QStringLiteral("ABONO CONSTITUCIONAL DE FÉRIAS (1/3) %1 - JANEIRO/%2.")
                                      .arg(u8(r.who))
                                      .arg(demo.year));
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Day-to-day purchases

struct PurchaseRow {
    int entidade;
    const char* unidade;
    const char* acao;
    const char* catec;
    const char* vinculo;
    const char* role;
    int low, high;       // reais per commitment
    int tenthsPerMonth;  // expected commitments a month, in tenths
    int licitacao;       // bidding number, 0 for none
    int fromMonth, toMonth;
    const char* object;
};

const PurchaseRow kPurchases[] = {
    {1, "20201", "2003", "3.3.90.30.16", "001.001", "expediente", 800, 4500, 10, 3, 1, 12,
     "AQUISIÇÃO DE MATERIAL DE EXPEDIENTE"},
    {1, "20401", "2005", "3.3.90.30.16", "002.001", "expediente", 1500, 6000, 5, 3, 2, 11,
     "AQUISIÇÃO DE MATERIAL DE EXPEDIENTE PARA AS ESCOLAS"},
    {1, "20201", "2003", "3.3.90.30.22", "001.001", "limpeza", 1200, 5000, 6, 4, 1, 12,
     "AQUISIÇÃO DE MATERIAL DE LIMPEZA E HIGIENIZAÇÃO"},
    {1, "20401", "2008", "3.3.90.30.07", "002.004", "alimentos", 9000, 28000, 15, 2, 2, 11,
     "AQUISIÇÃO DE GÊNEROS ALIMENTÍCIOS PARA A MERENDA ESCOLAR"},
    {1, "20701", "2015", "3.3.90.30.39", "001.001", "pecas", 1500, 9000, 6, 18, 1, 12,
     "AQUISIÇÃO DE PEÇAS E ACESSÓRIOS PARA OS VEÍCULOS DA FROTA"},
    {1, "20701", "2015", "3.3.90.39.19", "001.001", "oficina", 1000, 7500, 6, 10, 1, 12,
     "PRESTAÇÃO DE SERVIÇOS DE MANUTENÇÃO DE VEÍCULOS"},
    {1, "20201", "2003", "3.3.90.14.14", "001.001", "servidor", 150, 900, 8, 0, 1, 12,
     "CONCESSÃO DE DIÁRIAS PARA VIAGEM A JOÃO PESSOA A SERVIÇO DO MUNICÍPIO"},
    {1, "20101", "2002", "3.3.90.14.14", "001.001", "servidor", 300, 1200, 4, 0, 1, 12,
     "CONCESSÃO DE DIÁRIAS AO GABINETE PARA REUNIÕES NA CAPITAL"},
    {1, "20601", "2013", "3.3.90.48.01", "001.001", "carente", 150, 600, 12, 0, 1, 12,
     "CONCESSÃO DE BENEFÍCIO EVENTUAL A FAMÍLIA EM SITUAÇÃO DE VULNERABILIDADE"},
    {1, "20602", "2014", "3.3.90.32.02", "004.001", "alimentos", 2000, 8000, 4, 2, 2, 12,
     "AQUISIÇÃO DE CESTAS BÁSICAS PARA DISTRIBUIÇÃO ÀS FAMÍLIAS ATENDIDAS PELO CRAS"},
    {1, "20301", "2004", "3.3.90.39.90", "001.001", "publicidade", 500, 3000, 5, 0, 1, 12,
     "PUBLICAÇÃO DE ATOS OFICIAIS E EXTRATOS DE CONTRATOS"},
    {1, "20201", "2003", "3.3.90.36.35", "001.001", "prestador", 900, 2500, 6, 0, 1, 12,
     "PRESTAÇÃO DE SERVIÇOS DE APOIO ADMINISTRATIVO"},
    {1, "20301", "2004", "3.3.90.36.06", "001.001", "juridico", 3000, 6000, 3, 0, 1, 12,
     "PRESTAÇÃO DE SERVIÇOS DE ASSESSORIA JURÍDICA"},
    {1, "20701", "2016", "3.3.90.30.26", "006.001", "eletrico", 2000, 9000, 4, 13, 1, 12,
     "AQUISIÇÃO DE MATERIAL ELÉTRICO PARA A MANUTENÇÃO DA ILUMINAÇÃO PÚBLICA"},
    {1, "20601", "2013", "3.3.50.43.01", "001.001", "apae", 5000, 5000, 10, 0, 1, 12,
     "SUBVENÇÃO SOCIAL À APAE CONFORME TERMO DE COLABORAÇÃO"},
    {1, "20201", "2003", "4.4.90.52.42", "001.001", "moveis", 2000, 12000, 2, 0, 1, 12,
     "AQUISIÇÃO DE MOBILIÁRIO PARA AS REPARTIÇÕES PÚBLICAS"},
    {1, "20401", "2005", "4.4.90.52.35", "002.001", "informatica", 3000, 25000, 1, 14, 1, 12,
     "AQUISIÇÃO DE COMPUTADORES E IMPRESSORAS PARA AS ESCOLAS"},
    {1, "20301", "0001", "4.6.90.71.01", "001.001", "inss", 18000, 18000, 10, 0, 1, 12,
     "AMORTIZAÇÃO DO PARCELAMENTO DE DÉBITOS PREVIDENCIÁRIOS JUNTO AO INSS"},
    {1, "20701", "2015", "3.3.90.39.23", "001.001", "eventos", 40000, 80000, 10, 19, 6, 6,
     "CONTRATAÇÃO DE ESTRUTURA E ATRAÇÕES PARA AS FESTIVIDADES JUNINAS"},
    {1, "20201", "2003", "3.3.90.93.01", "001.001", "indenizacao", 300, 2500, 1, 0, 1, 12,
     "INDENIZAÇÃO POR DANOS CAUSADOS EM VEÍCULO PARTICULAR"},
    {2, "10101", "2001", "3.3.90.30.16", "001.001", "expediente", 500, 2000, 4, 0, 1, 12,
     "AQUISIÇÃO DE MATERIAL DE EXPEDIENTE PARA A CÂMARA"},
    {2, "10101", "2001", "3.3.90.14.14", "001.001", "servidor", 300, 1500, 5, 0, 1, 12,
     "DIÁRIAS A VEREADOR PARA PARTICIPAÇÃO EM CURSO NA CAPITAL"},
    {2, "10101", "2001", "3.3.90.39.90", "001.001", "publicidade", 500, 1500, 3, 0, 1, 12,
     "PUBLICAÇÃO DE ATOS DO PODER LEGISLATIVO"},
    {2, "10101", "2001", "3.3.90.30.01", "001.001", "combustivel", 1500, 3000, 8, 0, 1, 12,
     "AQUISIÇÃO DE COMBUSTÍVEL PARA O VEÍCULO DA CÂMARA"},
    {3, "20501", "2012", "3.3.90.30.09", "003.002", "farmacia", 6000, 22000, 12, 6, 1, 12,
     "AQUISIÇÃO DE MEDICAMENTOS PARA A FARMÁCIA BÁSICA"},
    {3, "20501", "2010", "3.3.90.30.36", "003.002", "hospitalar", 3000, 15000, 10, 7, 1, 12,
     "AQUISIÇÃO DE MATERIAL MÉDICO-HOSPITALAR PARA AS UNIDADES DE SAÚDE"},
    {3, "20501", "2010", "3.3.90.36.06", "003.002", "prestador", 4000, 9000, 8, 0, 1, 12,
     "PLANTÕES MÉDICOS NA UNIDADE MISTA DE SAÚDE"},
    {3, "20501", "0002", "3.3.71.70.01", "003.001", "consorcio", 12000, 12000, 10, 0, 1, 12,
     "CONTRIBUIÇÃO MENSAL AO CONSÓRCIO INTERMUNICIPAL DE SAÚDE (CONTRATO DE RATEIO)"},
    {3, "20501", "2010", "4.4.90.52.08", "003.002", "equipmedico", 5000, 30000, 1, 0, 1, 12,
     "AQUISIÇÃO DE EQUIPAMENTOS MÉDICO-HOSPITALARES"},
    {3, "20501", "2010", "3.3.90.14.14", "003.001", "servidor", 150, 600, 4, 0, 1, 12,
     "DIÁRIAS PARA ACOMPANHAMENTO DE PACIENTES EM TRATAMENTO FORA DO DOMICÍLIO"},
};

void planPurchase(Demo& demo, Cycle& cycle, Random& random, const PurchaseRow& r, int month) {
    PlanoEmpenho plano;
    plano.entidade = r.entidade;
    plano.unidade = l1(r.unidade);
    plano.acao = l1(r.acao);
    plano.catec = l1(r.catec);
    plano.vinculo = vinculo(demo, r.vinculo);
    plano.type = QStringLiteral("OR");
    plano.fornecedor = fornecedorOf(demo, random, r.role);
    plano.licitacao = licitacaoIndex(r.licitacao);
    plano.date = demo.day(month, random.between(1, 26));
    plano.amount = random.between(std::int64_t{r.low} * 100, std::int64_t{r.high} * 100);
    if (r.low == r.high) plano.amount = std::int64_t{r.low} * 100;
    plano.history = purchaseHistory(demo, random, u8(r.object), plano.fornecedor, plano.licitacao,
                                    plano.unidade, plano.date);
    const int c = cycle.empenha(plano);

    const int roll = random.between(0, 99);
    if (roll < 6) {
        // Part of the commitment is not used and is annulled after the delivery.
        const Money used = plano.amount * random.between(70, 95) / 100;
        cycle.runOrdinary(c, random.between(2, 10), random.between(2, 8), used);
        QDate annul = addWorkingDays(plano.date, random.between(14, 24));
        if (!cycle.inYear(annul)) annul = lastWorkingDay(demo.year, 12);
        cycle.child(c, annul, used - plano.amount,
                    QStringLiteral("ANULAÇÃO PARCIAL DO EMPENHO: SALDO NÃO UTILIZADO APÓS O FORNECIMENTO."),
                    false);
    } else if (roll < 8) {
        // The invoice came with wrong data: liquidation reversed, then liquidated again.
        const QDate first = addWorkingDays(plano.date, random.between(2, 8));
        if (!cycle.inYear(first)) return;
        const int l = cycle.liquida(c, first, plano.amount, {});
        cycle.estornaLiquidacao(
            l, addWorkingDays(first, 2),
            QStringLiteral("ESTORNO DA LIQUIDAÇÃO: NOTA FISCAL EMITIDA COM DADOS INCORRETOS DO TOMADOR."));
        const QDate again = addWorkingDays(first, 5);
        if (!cycle.inYear(again)) return;
        const int l2 = cycle.liquida(c, again, plano.amount, {});
        cycle.paga(l2, addWorkingDays(again, random.between(2, 6)));
    } else if (roll < 9) {
        // The bank returned the payment (the creditor's account was closed); paid again later.
        const QDate day = addWorkingDays(plano.date, random.between(2, 8));
        if (!cycle.inYear(day)) return;
        const int l = cycle.liquida(c, day, plano.amount, {});
        const int p = cycle.paga(l, addWorkingDays(day, random.between(2, 5)), false);
        if (p < 0) return;
        const QDate back = addWorkingDays(demo.pagamentos[static_cast<std::size_t>(p)].date, 2);
        if (!cycle.inYear(back)) return;
        cycle.estornaPagamento(p, back,
                               QStringLiteral("ESTORNO DE PAGAMENTO: CRÉDITO DEVOLVIDO PELO BANCO - CONTA DO "
                                              "FAVORECIDO ENCERRADA."));
        cycle.paga(l, addWorkingDays(back, 3), false);
    } else {
        cycle.runOrdinary(c, random.between(2, 12), random.between(2, 8), plano.amount);
    }
}

void planPurchases(Demo& demo, Cycle& cycle, Random& random) {
    for (int month = 1; month <= 12; ++month)
        for (const PurchaseRow& r : kPurchases) {
            if (month < r.fromMonth || month > r.toMonth) continue;
            for (int k = 0; k < demo.scale; ++k) {
                int count = r.tenthsPerMonth / 10;
                if (random.between(0, 9) < r.tenthsPerMonth % 10) ++count;
                for (int i = 0; i < count; ++i) planPurchase(demo, cycle, random, r, month);
            }
        }
}

// ---------------------------------------------------------------------------------------------
// Annual contracts: committed once, liquidated every month.

struct ContratoRow {
    int entidade;
    const char* unidade;
    const char* acao;
    const char* catec;
    const char* vinculo;
    const char* role;
    const char* type;
    int low, high;  // reais a month
    int fromMonth;
    int toMonth;
    int licitacao;
    bool reinforced;  // committed for half a year, reinforced in July
    const char* object;
};

const ContratoRow kContracts[] = {
    {1, "20201", "2003", "3.3.90.39.43", "001.001", "energia", "ES", 9000, 14000, 1, 12, 0, false,
     "FORNECIMENTO DE ENERGIA ELÉTRICA AOS PRÉDIOS PÚBLICOS"},
    {1, "20701", "2016", "3.3.90.39.43", "006.001", "energia", "ES", 28000, 34000, 1, 12, 0, false,
     "FORNECIMENTO DE ENERGIA ELÉTRICA PARA A ILUMINAÇÃO PÚBLICA"},
    {1, "20401", "2005", "3.3.90.39.43", "002.001", "energia", "ES", 6000, 9000, 1, 12, 0, false,
     "FORNECIMENTO DE ENERGIA ELÉTRICA ÀS ESCOLAS MUNICIPAIS"},
    {3, "20501", "2010", "3.3.90.39.43", "003.002", "energia", "ES", 4000, 7000, 1, 12, 0, false,
     "FORNECIMENTO DE ENERGIA ELÉTRICA ÀS UNIDADES DE SAÚDE"},
    {2, "10101", "2001", "3.3.90.39.43", "001.001", "energia", "ES", 1500, 2500, 1, 12, 0, false,
     "FORNECIMENTO DE ENERGIA ELÉTRICA À CÂMARA MUNICIPAL"},
    {1, "20201", "2003", "3.3.90.39.58", "001.001", "telecom", "ES", 2500, 3500, 1, 12, 15, false,
     "SERVIÇOS DE TELEFONIA FIXA E ACESSO À INTERNET"},
    {1, "20201", "2003", "3.3.90.30.01", "001.001", "combustivel", "GL", 25000, 35000, 2, 12, 1, true,
     "FORNECIMENTO DE COMBUSTÍVEIS PARA A FROTA MUNICIPAL"},
    {1, "20401", "2009", "3.3.90.33.03", "002.004", "transporte", "GL", 14000, 16000, 2, 12, 5, false,
     "LOCAÇÃO DE VEÍCULOS PARA O TRANSPORTE ESCOLAR DA ZONA RURAL"},
    {3, "20501", "2010", "3.3.90.30.01", "003.002", "combustivel", "GL", 8000, 12000, 2, 12, 1, false,
     "FORNECIMENTO DE COMBUSTÍVEIS PARA AS AMBULÂNCIAS E VEÍCULOS DA SAÚDE"},
    {1, "20301", "2004", "3.3.90.39.05", "001.001", "contabil", "GL", 9500, 9500, 1, 12, 12, false,
     "ASSESSORIA E CONSULTORIA CONTÁBIL E FINANCEIRA"},
    {1, "20301", "2004", "3.3.90.39.57", "001.001", "software", "GL", 7800, 7800, 1, 12, 11, false,
     "LICENÇA DE USO E MANUTENÇÃO DOS SISTEMAS DE CONTABILIDADE, FOLHA E TRIBUTOS"},
    {1, "20601", "2013", "3.3.90.36.15", "001.001", "locador", "GL", 1200, 1200, 1, 12, 0, false,
     "LOCAÇÃO DO IMÓVEL ONDE FUNCIONA O CENTRO DE REFERÊNCIA DE ASSISTÊNCIA SOCIAL"},
    {1, "20701", "2015", "3.3.90.39.78", "001.001", "limpezaurbana", "GL", 38000, 42000, 1, 12, 0, false,
     "SERVIÇOS DE COLETA DE RESÍDUOS SÓLIDOS E LIMPEZA URBANA"},
};

void planContrato(Demo& demo, Cycle& cycle, Random& random, const ContratoRow& r, int k) {
    std::vector<Money> months;
    Money total = 0;
    for (int m = r.fromMonth; m <= r.toMonth; ++m) {
        Money v = random.between(std::int64_t{r.low} * 100, std::int64_t{r.high} * 100);
        if (k > 0) v /= 4;
        months.push_back(v);
        total += v;
    }
    const bool estimative = QLatin1String(r.type) == QLatin1String("ES");
    PlanoEmpenho plano;
    plano.entidade = r.entidade;
    plano.unidade = l1(r.unidade);
    plano.acao = l1(r.acao);
    plano.catec = l1(r.catec);
    plano.vinculo = vinculo(demo, r.vinculo);
    plano.type = l1(r.type);
    plano.fornecedor = demo.fornecedorByRole(l1(r.role), k);
    plano.licitacao = licitacaoIndex(r.licitacao);
    plano.date = demo.day(r.fromMonth, 2 + k % 5);
    // Estimative commitments leave room; the unused balance is annulled in December.
    plano.amount = estimative ? total + total / 12 : (r.reinforced ? total * 55 / 100 : total);
    plano.history = contractHistory(demo, random, u8(r.object), plano.fornecedor, plano.licitacao,
                                    plano.unidade, plano.date, total);
    const int c = cycle.empenha(plano);
    if (r.reinforced)
        cycle.child(
            c, demo.day(7, 1), total - plano.amount,
            QStringLiteral("REFORÇO DO EMPENHO GLOBAL PARA COBERTURA DAS DESPESAS DO SEGUNDO SEMESTRE."),
            true);
    Money liquidated = 0;
    for (std::size_t i = 0; i < months.size(); ++i) {
        const int month = r.fromMonth + static_cast<int>(i);
        const QDate day = demo.day(month, random.between(8, 18));
        const int l = cycle.liquida(c, day, months[i], {});
        liquidated += months[i];
        cycle.paga(l, addWorkingDays(day, random.between(3, 9)));
    }
    if (estimative && plano.amount > liquidated)
        cycle.child(c, demo.day(12, 20), liquidated - plano.amount,
                    QStringLiteral("ANULAÇÃO DO SALDO DO EMPENHO ESTIMATIVO NO ENCERRAMENTO DO EXERCÍCIO."),
                    false);
}

void planContratos(Demo& demo, Cycle& cycle, Random& random) {
    for (const ContratoRow& r : kContracts)
        for (int k = 0; k < demo.scale; ++k) planContrato(demo, cycle, random, r, k);
}

// The late-March cases of the liquidation, payment and retention files. They come after every
// other plan, on days after the 18th, and leave the appropriations as the year's own spending
// sized them: the demo's other files of March and of the budget stay as they were.
void planMarchCycle(Demo& demo, Cycle& cycle) {
    auto empenha = [&](int entidade, const char* unidade, const char* acao, const char* catec,
                       const char* vinculo, const char* role, int day, Money amount, const char* history) {
        PlanoEmpenho s;
        s.entidade = entidade;
        s.unidade = l1(unidade);
        s.acao = l1(acao);
        s.catec = l1(catec);
        s.vinculo = gen::vinculo(demo, vinculo);
        s.type = QStringLiteral("OR");
        s.fornecedor = demo.fornecedorByRole(l1(role));
        s.date = demo.day(3, day);
        s.amount = amount;
        s.history = u8(history);
        const int c = cycle.empenha(s);
        demo.fichas[static_cast<std::size_t>(demo.empenhos[static_cast<std::size_t>(c)].ficha)].planned -=
            amount;
        return c;
    };
    // A payment from the treasury's cash account.
    {
        const int c = empenha(1, "20601", "2013", "3.3.90.48.01", "001.001", "carente", 19, 12000,
                              "AUXÍLIO FUNERAL A FAMÍLIA ATENDIDA PELO CRAS, PAGO EM ESPÉCIE NA TESOURARIA.");
        const int l = cycle.liquida(c, demo.day(3, 20), 12000, {});
        const int p = cycle.paga(l, demo.day(3, 21), false);
        for (std::size_t i = 0; i < demo.contasBancarias.size(); ++i)
            if (demo.contasBancarias[i].entidade == 1 && demo.contasBancarias[i].cash()) {
                demo.pagamentos[static_cast<std::size_t>(p)].conta = static_cast<int>(i);
                demo.pagamentos[static_cast<std::size_t>(p)].line = 0;
                break;  // the treasury's own cash, not the petty cash
            }
    }
    // Two liquidations of one service, both paid with the social security withheld; part of the
    // second one's retention is reversed.
    {
        const int c = empenha(3, "20501", "2010", "3.3.90.36.06", "003.002", "prestador", 19, 240000,
                              "SERVIÇOS DE FISIOTERAPIA PRESTADOS NA UNIDADE BÁSICA DE SAÚDE EM MARÇO.");
        const int first = cycle.liquida(c, demo.day(3, 20), 120000, {});
        cycle.paga(first, demo.day(3, 22));
        const int second = cycle.liquida(c, demo.day(3, 21), 120000, {});
        const int p = cycle.paga(second, demo.day(3, 22));
        cycle.estornaRetencao(p, demo.day(3, 26), 1500);
    }
    // Deliberate faults of the 27th: an invoice without series, an element-39 liquidation without
    // invoice, a payroll liquidation without its grouping code.
    {
        const int c = empenha(1, "20201", "2003", "3.3.90.30.22", "001.001", "limpeza", 25, 56000,
                              "AQUISIÇÃO DE SACOS DE LIXO E DESINFETANTE PARA O MERCADO PÚBLICO.");
        const int l = cycle.liquida(c, demo.day(3, 27), 56000, {});
        demo.notasFiscais.back().series.clear();
        (void)l;
    }
    {
        const int c = empenha(1, "20701", "2015", "3.3.90.39.19", "001.001", "oficina", 25, 38000,
                              "SERVIÇOS DE BORRACHARIA NA FROTA DA SECRETARIA DE INFRAESTRUTURA.");
        const int l = cycle.liquida(c, demo.day(3, 27), 38000, {});
        demo.notasFiscais.pop_back();
        Liquidacao& target = demo.liquidacoes[static_cast<std::size_t>(l)];
        target.doc = QStringLiteral("RECIBO");
        target.history = QStringLiteral("LIQUIDAÇÃO SEM NOTA FISCAL ANEXADA.");
    }
    {
        const int c = empenha(1, "20601", "2013", "3.1.90.11.01", "001.001", "servidor", 25, 150000,
                              "FOLHA COMPLEMENTAR DOS SERVIDORES DA AÇÃO SOCIAL - DIFERENÇAS DE MARÇO.");
        cycle.liquida(c, demo.day(3, 27), 150000, {});
    }
    // Deliberate fault of the 28th: a payment of a commitment whose application link the court
    // mapping has not reached.
    {
        demo.vinculos.push_back({QStringLiteral("001"), QStringLiteral("099"),
                                 QStringLiteral("RECURSOS A CLASSIFICAR"), QString(), QStringLiteral("1"),
                                 QStringLiteral("099")});
        const int c = empenha(1, "20601", "2013", "3.3.90.48.01", "001.001", "carente", 27, 30000,
                              "AUXÍLIO ALUGUEL A FAMÍLIA DESABRIGADA PELAS CHUVAS, CONFORME PARECER SOCIAL.");
        demo.empenhos[static_cast<std::size_t>(c)].vinculo = static_cast<int>(demo.vinculos.size()) - 1;
        const int l = cycle.liquida(c, demo.day(3, 27), 30000, {});
        cycle.paga(l, demo.day(3, 28), false);
    }
}

}  // namespace

void planExpenditure(Demo& demo, Random& random) {
    Cycle cycle(demo, random);
    Random payroll = random.fork(1);
    Random purchases = random.fork(2);
    Random contracts = random.fork(3);
    Random special = random.fork(4);
    planFolha(demo, cycle, payroll);
    planPurchases(demo, cycle, purchases);
    planContratos(demo, cycle, contracts);
    planSpecial(demo, cycle, special);
    planMarchCycle(demo, cycle);
    planPriorYearLedgers(demo, cycle);
    planFaultyDay(demo);
    planPriorYearMarch(demo, cycle);
}

}  // namespace tcepb::demo::gen
