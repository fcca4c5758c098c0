// Bank accounts, the suite's extra-budget accounts, revenue codes and revenue entries, and the
// extra-budget expense entries through which retained amounts and prior-year commitments are
// paid.
#include <stdexcept>

#include "demo/gen_catalog.h"
#include "demo/gen_steps.h"

namespace tcepb::demo::gen {
namespace {

const char* const kBankLedger = "111110600";
const char* const kInvestmentLedger = "111115000";
const char* const kCashLedger = "111110100";

int addContaBancaria(Demo& demo, int entidade, const char* conta, const char* banco, const char* agencia,
                     const char* title, const char* balco, const char* ledger,
                     std::vector<std::pair<int, Money>> lines, int month = 0) {
    ContaBancaria a;
    a.conta = QString::fromLatin1(conta);
    a.banco = QString::fromLatin1(banco);
    a.agencia = QString::fromLatin1(agencia);
    a.title = u8(title);
    a.entidade = entidade;
    a.balco = QString::fromLatin1(balco);
    a.balcoTce = QString::fromLatin1(ledger);
    if (month > 0) {
        a.opened = demo.day(month, 6);
        a.registered = a.opened;
    } else {
        a.opened = QDate(demo.year - 3 + entidade % 2, 2 + entidade, 10);
        a.registered = demo.first();
    }
    int contad = 0;
    for (const auto& [vinculo, opening] : lines) {
        LinhaConta l;
        l.contad = ++contad;
        l.balcoTce = a.balcoTce;
        l.vinculo = vinculo;
        l.opening = month > 0 ? 0 : opening * demo.scale;
        a.lines.push_back(l);
    }
    demo.contasBancarias.push_back(a);
    return static_cast<int>(demo.contasBancarias.size()) - 1;
}

void addContasBancarias(Demo& demo) {
    const int ord = demo.vinculoIndex(QStringLiteral("001"), QStringLiteral("001"));
    const auto L = [&](const char* g, const char* c) {
        return demo.vinculoIndex(QString::fromLatin1(g), QString::fromLatin1(c));
    };
    addContaBancaria(demo, 1, "20931-4", "001", "0815-3", "PMLS - FPM / RECURSOS ORDINÁRIOS", "3112.01.0001",
                     kBankLedger, {{ord, 85000000}});
    addContaBancaria(demo, 1, "20932-2", "001", "0815-3", "PMLS - FUNDEB", "3112.01.0002", kBankLedger,
                     {{L("002", "002"), 15000000}, {L("002", "003"), 7000000}});
    addContaBancaria(demo, 1, "3001-9", "104", "0612-0", "PMLS - ARRECADAÇÃO DE TRIBUTOS", "3112.02.0001",
                     kBankLedger, {{ord, 12000000}});
    addContaBancaria(demo, 1, "20933-0", "001", "0815-3", "PMLS - FNDE (PNAE, PNATE E SALÁRIO-EDUCAÇÃO)",
                     "3112.01.0003", kBankLedger, {{L("002", "004"), 6000000}});
    addContaBancaria(demo, 1, "20935-7", "001", "0815-3", "PMLS - FUNDO MUNICIPAL DE ASSISTÊNCIA SOCIAL",
                     "3112.01.0005", kBankLedger, {{L("004", "001"), 4500000}});
    addContaBancaria(demo, 1, "20936-5", "001", "0815-3", "PMLS - CONVÊNIO PAVIMENTAÇÃO", "3112.01.0006",
                     kBankLedger, {{L("005", "002"), 15000000}});
    addContaBancaria(demo, 1, "20937-3", "001", "0815-3", "PMLS - CONTRIBUIÇÃO DE ILUMINAÇÃO PÚBLICA",
                     "3112.01.0007", kBankLedger, {{L("006", "001"), 8000000}});
    addContaBancaria(demo, 1, "20938-1", "001", "0815-3", "PMLS - FPM APLICAÇÃO FINANCEIRA", "3112.01.0008",
                     kInvestmentLedger, {{ord, 150000000}});
    addContaBancaria(demo, 1, "0001", "000", "0000", "CAIXA DA TESOURARIA", "3111.01.0001", kCashLedger,
                     {{ord, 35000}});
    addContaBancaria(demo, 2, "8150-1", "001", "0815-3", "CML - CONTA MOVIMENTO", "3112.01.0001", kBankLedger,
                     {{ord, 4000000}});
    addContaBancaria(demo, 3, "20940-3", "001", "0815-3", "FMS - BLOCO DE CUSTEIO DO SUS", "3112.01.0010",
                     kBankLedger, {{L("003", "002"), 18000000}});
    addContaBancaria(demo, 3, "20941-1", "001", "0815-3", "FMS - RECURSOS PRÓPRIOS (ASPS)", "3112.01.0011",
                     kBankLedger, {{L("003", "001"), 6000000}});
    // Opened in March for the ambulance agreement: the March bank-account register sends it.
    addContaBancaria(demo, 3, "21001-0", "001", "0815-3", "FMS - CONVÊNIO AQUISIÇÃO DE AMBULÂNCIA",
                     "3112.01.0012", kBankLedger, {{L("005", "001"), 0}}, 3);
    // Opened in duplicate in March, without application link, and closed on the 10th: the March
    // register sends it with closing indicator "0", the paying-source relationship with source
    // "0000", and the reconciliation no longer lists it.
    const int duplicate = addContaBancaria(demo, 1, "20939-0", "001", "0815-3", "PMLS - FNDE PDDE",
                                           "3112.01.0009", kBankLedger, {{-1, 0}}, 3);
    demo.contasBancarias[static_cast<std::size_t>(duplicate)].closed = QDate(demo.year, 3, 10);
    // Deliberate faults of the chamber's March register: an account typed with bank "000" that is
    // not a cash account, and one whose title was cut to three letters.
    addContaBancaria(demo, 2, "8151-0", "000", "0815-3", "CML - DUODÉCIMOS A RECOLHER", "3112.01.0002",
                     kBankLedger, {{ord, 0}}, 3);
    addContaBancaria(demo, 2, "8152-8", "001", "0815-3", "CML", "3112.01.0003", kBankLedger, {{ord, 0}}, 3);
    // A second cash account of the town hall, of the same branch, bank and type as the first: the
    // opening balances of both add up in one line.
    addContaBancaria(demo, 1, "0002", "000", "0000", "CAIXA - SUPRIMENTO DE FUNDOS", "3111.01.0002",
                     kCashLedger, {{ord, 150000}});
}

void addContasExtras(Demo& demo) {
    for (const Entidade& e : demo.entidades) {
        demo.contasExtras.push_back({1, e.id, QStringLiteral("3221.01.0001"), QStringLiteral("218810101"),
                                     u8("INSS RETIDO - REPASSE AO RGPS"), 0});
        demo.contasExtras.push_back({2, e.id, QStringLiteral("3221.01.0099"), QStringLiteral("218810199"),
                                     u8("CONSIGNAÇÕES DIVERSAS"), 0});
        demo.contasExtras.push_back({3, e.id, QStringLiteral("3211.01.0001"), QStringLiteral("213110100"),
                                     u8("RESTOS A PAGAR PROCESSADOS"), 0});
    }
    // Deliberate fault: the chamber's guarantee deposits, exported, but neither the entry nor the
    // suite's account carries a court ledger account.
    demo.contasExtras.push_back(
        {4, 2, QStringLiteral("3221.02.0001"), {}, u8("DEPÓSITOS E CAUÇÕES RECEBIDOS"), 0});
}

int contaExtraIndex(const Demo& demo, int entidade, int number) {
    for (std::size_t i = 0; i < demo.contasExtras.size(); ++i)
        if (demo.contasExtras[i].entidade == entidade && demo.contasExtras[i].number == number)
            return static_cast<int>(i);
    throw std::logic_error("demo: unknown extra-budget account");
}

int codeIndex(const Demo& demo, const QString& codre) {
    for (std::size_t i = 0; i < demo.codigosReceita.size(); ++i)
        if (demo.codigosReceita[i].codre == codre) return static_cast<int>(i);
    throw std::logic_error("demo: unknown revenue code " + codre.toStdString());
}

// The first account of the entity whose first line carries the link (or, for the town hall's
// own resources, the main account).
int contaFor(const Demo& demo, int entidade, int vinculo) {
    for (std::size_t i = 0; i < demo.contasBancarias.size(); ++i) {
        const ContaBancaria& a = demo.contasBancarias[i];
        if (a.entidade != entidade || a.cash() || a.balcoTce == QLatin1String(kInvestmentLedger)) continue;
        for (const LinhaConta& l : a.lines)
            if (l.vinculo == vinculo) return static_cast<int>(i);
    }
    for (std::size_t i = 0; i < demo.contasBancarias.size(); ++i)
        if (demo.contasBancarias[i].entidade == entidade && !demo.contasBancarias[i].cash())
            return static_cast<int>(i);
    throw std::logic_error("demo: entity without bank account");
}

void addFichasReceita(Demo& demo) {
    for (const CodigoReceitaCatalogo& s : catalogoReceitas())
        demo.codigosReceita.push_back({s.codre, s.name, s.type, {}});
    struct Row {
        int entidade;
        const char* codre;
        const char* group;
        const char* code;
        const char* deduction;  // FUNDEB deduction code, or empty
        const char* retention;  // TIPO_RET_PB
    };
    static const Row rows[] = {
        {1, "1118.01.1.1.00", "001", "001", "", ""},
        {1, "1118.01.1.3.00", "001", "001", "", ""},
        {1, "1118.01.4.1.00", "001", "001", "", ""},
        {1, "1118.02.3.1.00", "001", "001", "", "1"},
        {1, "1113.03.1.1.00", "001", "001", "", "2"},
        {1, "1113.03.4.1.00", "001", "001", "", "2"},
        {1, "1121.01.1.1.00", "001", "001", "", ""},
        {1, "1122.01.1.1.00", "001", "001", "", ""},
        {1, "1240.00.1.1.00", "006", "001", "", ""},
        {1, "1321.00.1.1.00", "001", "001", "", ""},
        {1, "1718.01.2.1.00", "001", "001", "9518.01.2.1.00", ""},
        {1, "1718.01.3.1.00", "001", "001", "", ""},
        {1, "1718.01.4.1.00", "001", "001", "", ""},
        {1, "1718.01.5.1.00", "001", "001", "9518.01.5.1.00", ""},
        {1, "1718.05.1.1.00", "002", "004", "", ""},
        {1, "1718.05.3.1.00", "002", "004", "", ""},
        {1, "1718.05.4.1.00", "002", "004", "", ""},
        {1, "1718.06.1.1.00", "001", "001", "9518.06.1.1.00", ""},
        {1, "1718.12.1.1.00", "004", "001", "", ""},
        {1, "1728.01.1.1.00", "001", "001", "9528.01.1.1.00", ""},
        {1, "1728.01.2.1.00", "001", "001", "9528.01.2.1.00", ""},
        {1, "1728.01.3.1.00", "001", "001", "9528.01.3.1.00", ""},
        {1, "1728.01.4.1.00", "006", "002", "", ""},
        {1, "1758.01.1.1.00", "002", "002", "", ""},
        {1, "1758.01.1.1.00", "002", "003", "", ""},
        {1, "1922.99.1.1.00", "001", "001", "", ""},
        {1, "2418.10.9.1.00", "005", "002", "", ""},
        {3, "1718.03.1.1.00", "003", "002", "", ""},
        {3, "1718.03.2.1.00", "003", "002", "", ""},
        {3, "1718.03.3.1.00", "003", "002", "", ""},
        {3, "1718.03.4.1.00", "003", "002", "", ""},
        {3, "1321.00.1.1.00", "003", "001", "", ""},
        {3, "2418.10.9.1.00", "005", "001", "", ""},
    };
    int number = 0;
    for (const Row& r : rows) {
        FichaReceita f;
        f.number = ++number;
        f.entidade = r.entidade;
        f.code = codeIndex(demo, QString::fromLatin1(r.codre));
        f.court = courtNature(QString::fromLatin1(r.codre));
        f.vinculo = demo.vinculoIndex(QString::fromLatin1(r.group), QString::fromLatin1(r.code));
        f.balco = QStringLiteral("4") + f.court.left(4);
        f.retention = QString::fromLatin1(r.retention);
        f.irrf = f.retention == QLatin1String("2");
        f.conta = contaFor(demo, f.entidade, f.vinculo);
        if (*r.deduction) {
            f.deduction = codeIndex(demo, QString::fromLatin1(r.deduction));
            f.deductionCourt = courtNature(QString::fromLatin1(r.deduction));
        }
        demo.fichasReceita.push_back(f);
    }
    // Extra-budget entries that receive the retentions of each entity.
    number = 500;
    for (const Entidade& e : demo.entidades) {
        for (int kind = 1; kind <= 2; ++kind) {
            const ContaExtra& x =
                demo.contasExtras[static_cast<std::size_t>(contaExtraIndex(demo, e.id, kind))];
            FichaReceita f;
            f.number = ++number;
            f.entidade = e.id;
            f.code = codeIndex(
                demo, kind == 1 ? QStringLiteral("2188.01.1.1.01") : QStringLiteral("2188.01.1.1.99"));
            // Deliberate fault: the chamber's miscellaneous deductions carry a court code typed with
            // two digits swapped, which the court's table of extra-budget revenue does not hold.
            f.court = e.id == 2 && kind == 2 ? QStringLiteral("10000041") : QStringLiteral("10000014");
            f.vinculo = demo.vinculoIndex(QStringLiteral("001"), QStringLiteral("001"));
            f.extra = true;
            f.balco = x.balco;
            f.balcoTce = x.balcoTce;
            f.contaExtra = contaExtraIndex(demo, e.id, kind);
            f.retention = kind == 1 ? QStringLiteral("3") : QStringLiteral("5");
            f.inss = kind == 1;
            f.conta = contaFor(demo, e.id, f.vinculo);
            demo.fichasReceita.push_back(f);
        }
    }
}

// Extra-budget expense entries: the payment of retained amounts and the prior-year commitments.
void addExtraFichas(Demo& demo) {
    int number = 900;
    for (const Entidade& e : demo.entidades) {
        for (int kind = 1; kind <= 3; ++kind) {
            const int xi = contaExtraIndex(demo, e.id, kind);
            const ContaExtra& x = demo.contasExtras[static_cast<std::size_t>(xi)];
            Ficha f;
            f.number = kind == 3 ? 950 + e.id : ++number;
            f.entidade = e.id;
            f.unidade = e.unidadePrincipal;
            f.vinculo = demo.vinculoIndex(QStringLiteral("001"), QStringLiteral("001"));
            f.created = demo.first();
            f.extra = true;
            f.credit.clear();
            f.balco = x.balco;
            f.balcoTce = x.balcoTce;
            f.codTce = kind == 3 ? QStringLiteral("20000010") : QStringLiteral("20000017");
            f.contaExtra = xi;
            if (kind == 3) f.rproc = QStringLiteral("S");
            demo.fichas.push_back(f);
        }
    }
    const int deposits = contaExtraIndex(demo, 2, 4);
    Ficha f;
    f.number = 970;
    f.entidade = 2;
    f.unidade = demo.entidade(2).unidadePrincipal;
    f.vinculo = demo.vinculoIndex(QStringLiteral("001"), QStringLiteral("001"));
    f.created = demo.first();
    f.extra = true;
    f.credit.clear();
    f.balco = demo.contasExtras[static_cast<std::size_t>(deposits)].balco;
    f.codTce = QStringLiteral("20000018");
    f.contaExtra = deposits;
    demo.fichas.push_back(f);
}

}  // namespace

void planAccounts(Demo& demo, Random&) {
    addContasBancarias(demo);
    addContasExtras(demo);
    addFichasReceita(demo);
    addExtraFichas(demo);
}

}  // namespace tcepb::demo::gen
