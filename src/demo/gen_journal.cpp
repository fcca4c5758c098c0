// Writes the court chart (CONPLA_TCE) and the accounting journal for the court (CONDIA_TCE):
// a double entry for every budget and patrimonial event of the year, carrying the details the
// PCASP current accounts are formed from (unit, commitment, liquidation, link, revenue code, bank
// account, appropriation, creditor).
#include <algorithm>
#include <tuple>

#include "demo/gen_calendar.h"
#include "demo/gen_catalog.h"
#include "demo/gen_sink.h"
#include "demo/gen_steps.h"

namespace tcepb::demo::gen {
namespace {

struct ChartRow {
    const char* balco;
    const char* title;
    // Only the two liquidation accounts and the cash, bank, liability and withholding accounts
    // carry "F", and the patrimonial balance accounts carry "P"; result and control accounts leave
    // it empty.
    const char* type;  // ESPECIFIC: the current-account type first
    const char* isf;
};

// Written to CONPLA_TCE in this order. The fixed account codes used by writeEvent come from this
// list; bank and liability accounts come instead from the balcoTce fields of the demo's bank
// accounts and entries.
const ChartRow kChart[] = {
    {"111110100", "CAIXA", "(1) INDICADOR DE SUPERÁVIT FINANCEIRO", "F"},
    {"111110600", "BANCOS CONTA MOVIMENTO - DEMAIS CONTAS", "(5) DOMICÍLIO BANCÁRIO", "F"},
    {"111115000", "APLICAÇÕES FINANCEIRAS DE LIQUIDEZ IMEDIATA", "(5) DOMICÍLIO BANCÁRIO", "F"},
    {"123110000", "BENS MÓVEIS", "", "P"},
    {"123210000", "BENS IMÓVEIS", "", "P"},
    {"211110101", "SALÁRIOS, REMUNERAÇÕES E BENEFÍCIOS A PAGAR", "(7) CREDOR", "F"},
    {"213110100", "FORNECEDORES E CONTAS A PAGAR NACIONAIS A CURTO PRAZO", "(7) CREDOR", "F"},
    {"218810101", "INSS - CONTRIBUIÇÕES RETIDAS A RECOLHER", "(3) FONTE DE RECURSOS", "F"},
    {"218810199", "OUTRAS CONSIGNAÇÕES A RECOLHER", "(3) FONTE DE RECURSOS", "F"},
    {"222110000", "EMPRÉSTIMOS E FINANCIAMENTOS A LONGO PRAZO - PARCELAMENTOS", "", "P"},
    {"311110100", "VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL", "", ""},
    {"312110200", "ENCARGOS PATRONAIS - RGPS", "", ""},
    {"331110000", "CONSUMO DE MATERIAL", "", ""},
    {"332110000", "SERVIÇOS DE TERCEIROS", "", ""},
    {"351200000", "TRANSFERÊNCIAS CONCEDIDAS INTRA OFSS", "", ""},
    {"352110000", "TRANSFERÊNCIAS AO FUNDEB", "", ""},
    {"352200000", "TRANSFERÊNCIAS A INSTITUIÇÕES PRIVADAS E A PESSOAS", "", ""},
    {"399000000", "OUTRAS VARIAÇÕES PATRIMONIAIS DIMINUTIVAS", "", ""},
    {"411100000", "IMPOSTOS", "", ""},
    {"412100000", "TAXAS", "", ""},
    {"421000000", "CONTRIBUIÇÕES", "", ""},
    {"441000000", "REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS", "", ""},
    {"451200000", "TRANSFERÊNCIAS RECEBIDAS INTRA OFSS", "", ""},
    {"452100000", "TRANSFERÊNCIAS INTERGOVERNAMENTAIS", "", ""},
    {"499000000", "OUTRAS VARIAÇÕES PATRIMONIAIS AUMENTATIVAS", "", ""},
    {"521110000", "PREVISÃO INICIAL DA RECEITA", "(4) NATUREZA DA RECEITA E FONTE", ""},
    {"522110000", "DOTAÇÃO INICIAL", "(6) DOTAÇÃO", ""},
    {"522120000", "DOTAÇÃO ADICIONAL POR TIPO DE CRÉDITO", "(6) DOTAÇÃO", ""},
    {"621100000", "RECEITA A REALIZAR", "(4) NATUREZA DA RECEITA E FONTE", ""},
    {"621200000", "RECEITA REALIZADA", "(4) NATUREZA DA RECEITA E FONTE", ""},
    {"621310000", "DEDUÇÕES DA RECEITA REALIZADA - FUNDEB", "(4) NATUREZA DA RECEITA E FONTE", ""},
    {"622110000", "CRÉDITO DISPONÍVEL", "(6) DOTAÇÃO", ""},
    {"622130100", "CRÉDITO EMPENHADO A LIQUIDAR", "(2) EMPENHO", ""},
    // The liquidation detail ends with the financial indicator: these two carry it.
    {"622130300", "CRÉDITO EMPENHADO LIQUIDADO A PAGAR", "(8) LIQUIDAÇÃO", "F"},
    {"622130400", "CRÉDITO EMPENHADO LIQUIDADO PAGO", "(8) LIQUIDAÇÃO", "F"},
    {"631100000", "RP NÃO PROCESSADOS A LIQUIDAR", "(9) EMPENHO POR EXERCÍCIO", ""},
    {"631300000", "RP NÃO PROCESSADOS LIQUIDADOS A PAGAR", "(9) EMPENHO POR EXERCÍCIO", ""},
    {"631400000", "RP NÃO PROCESSADOS PAGOS", "(9) EMPENHO POR EXERCÍCIO", ""},
    {"632100000", "RP PROCESSADOS A PAGAR", "(9) EMPENHO POR EXERCÍCIO", ""},
    {"632200000", "RP PROCESSADOS PAGOS", "(9) EMPENHO POR EXERCÍCIO", ""},
    {"821110000", "EXECUÇÃO DA PROGRAMAÇÃO POR EXERCÍCIO DE COMPETÊNCIA",
     "(10) PROGRAMA E AÇÃO POR COMPETÊNCIA", ""},
};

// What every row of one document carries.
struct Doc {
    // Written as the UG column. Transfers set it per side, and the Manual event fixes it at 2.
    int entidade = 0;
    // Written as IE. Transfers set it to 2 and closings to 32; every other event keeps 1.
    int ie = 1;
    // Written as DATAE. Its year also becomes EXERC_COMPET.
    QDate date;
    QString event;
    // Becomes ESTORNO "S" or "N". It is set from the sign of the amount for commitments,
    // liquidations and payments.
    bool reversal = false;
    // Written as CHAVE. Each kind of event gives it its own prefix, such as DOT, PRV, EMP, LIQ or
    // PAG.
    QString key;
    QString history;
    // Set to "E" only when the Doc is filled from a commitment.
    QString ndocType;
    QString unidade;
    QString ndoc;
    QString numliq;
    QString docYear;
    QString vinculoGrupo, vinculoCodigo;
    // Revenue code with its dots removed by CodigoReceita::numero(), except on FUNDEB deductions,
    // which take deductionCourt as it stands.
    QString codre;
    QString conta;
    // Filled only when the expense entry names an action; otherwise these fields stay empty.
    QString function, subfunction, programa, acao, catec;
    QString fornecedor;
};

// Holds the CONDIA_TCE table and a running row number. writeEvent fills a Doc and calls pair, and
// each pair turns that Doc into two rows that share every detail but the account and the side.
class Journal {
  public:
    // The column list must match, in the same order, the 27 values that row() inserts.
    Journal(const Demo& demo, Sink& sink) : m_demo(demo) {
        m_table = sink.table(
            QStringLiteral("CONDIA_TCE"),
            {QStringLiteral("SEQUENCIA"),   QStringLiteral("UG"),         QStringLiteral("IE"),
             QStringLiteral("DATAE"),       QStringLiteral("EVENTO"),     QStringLiteral("ESTORNO"),
             QStringLiteral("CHAVE"),       QStringLiteral("BALCO"),      QStringLiteral("DISCRI"),
             QStringLiteral("NDOC_TIPO"),   QStringLiteral("ANO_DOC"),    QStringLiteral("CODLO"),
             QStringLiteral("NDOC"),        QStringLiteral("NUMLIQ"),     QStringLiteral("CREDI"),
             QStringLiteral("DEBIT"),       QStringLiteral("VINGRUPO"),   QStringLiteral("VINCODIGO"),
             QStringLiteral("CODRE"),       QStringLiteral("CONTA"),      QStringLiteral("CDFUNCAO"),
             QStringLiteral("CDSUBFUNCAO"), QStringLiteral("CDPROGRAMA"), QStringLiteral("CDPROJATIV"),
             QStringLiteral("CDCATEC"),     QStringLiteral("FORN_IDENT"), QStringLiteral("EXERC_COMPET")});
    }

    // Writes the debit row, then the credit row. A zero amount writes nothing. A negative amount
    // swaps the two accounts and posts the absolute value: debit 622110000 and credit 622130100
    // for -500 becomes a debit of 500 on 622130100 and a credit of 500 on 622110000.
    void pair(const Doc& d, const char* debit, const char* credit, Money amount) {
        if (amount == 0) return;
        if (amount < 0) {
            std::swap(debit, credit);
            amount = -amount;
        }
        // row() takes credit before debit, so the debit row passes 0 as credit and the amount as
        // debit.
        row(d, QString::fromLatin1(debit), 0, amount);
        row(d, QString::fromLatin1(credit), amount, 0);
    }

    // The document details of an expense entry (appropriation and link).
    void fromFicha(Doc& d, const Ficha& f) const {
        // Copies the entity, unit and link of the entry. The action fields are copied only when
        // the entry has an action, and catec becomes the entry's element, such as "3.3.90.30.00".
        d.entidade = f.entidade;
        d.unidade = f.unidade;
        const Vinculo& l = m_demo.vinculos[static_cast<std::size_t>(f.vinculo)];
        d.vinculoGrupo = l.group;
        d.vinculoCodigo = l.code;
        if (!f.acao.isEmpty()) {
            const Acao& a = m_demo.acao(f.acao);
            d.function = a.function;
            d.subfunction = a.subfunction;
            d.programa = a.programa;
            d.acao = a.code;
        }
        d.catec = f.element;
    }

    void fromEmpenho(Doc& d, const Empenho& c) const {
        fromFicha(d, m_demo.fichas[static_cast<std::size_t>(c.ficha)]);
        // A commitment with a category overrides the entry's element with the category's analytic
        // catec.
        if (c.categoria >= 0) d.catec = m_demo.categorias[static_cast<std::size_t>(c.categoria)].catec;
        // Clears the unit that fromFicha just set, so these rows carry an empty CODLO.
        if (c.journalWithoutUnit) d.unidade.clear();
        d.ndoc = c.number;
        // This is the commitment's own year, which is earlier than demo.year for a commitment
        // carried over from a prior year.
        d.docYear = QString::number(c.date.year());
        d.ndocType = QStringLiteral("E");
        d.fornecedor = m_demo.fornecedores[static_cast<std::size_t>(c.fornecedor)].document;
    }

  private:
    // The sequence is pre-incremented, so the first journal row is 1. Numbering runs across all
    // events in the order writeJournal emits them.
    void row(const Doc& d, const QString& balco, Money credit, Money debit) {
        m_table.insert({++m_sequence,
                        d.entidade,
                        d.ie,
                        d.date,
                        d.event,
                        d.reversal ? QStringLiteral("S") : QStringLiteral("N"),
                        d.key,
                        balco,
                        text(d.history.left(1000)),
                        text(d.ndocType),
                        text(d.docYear),
                        text(d.unidade),
                        text(d.ndoc),
                        text(d.numliq),
                        money(credit),
                        money(debit),
                        text(d.vinculoGrupo),
                        text(d.vinculoCodigo),
                        text(d.codre),
                        text(d.conta),
                        text(d.function),
                        text(d.subfunction),
                        text(d.programa),
                        text(d.acao),
                        text(d.catec),
                        text(d.fornecedor),
                        QString::number(d.date.year())});
    }

    const Demo& m_demo;
    Table m_table;
    // Shared by every row this Journal writes; it rises by one per row.
    int m_sequence = 0;
};

// The order of the enumerators matters: within one day writeJournal sorts by kind, so openings
// come first, then changes, commitments, liquidations, payments, receipts and transfers, with
// closings and manual entries last.
enum Kind { Opening, Change, Empenha, Liquida, Paga, Arrecada, Transfere, Closing, Manual };

// Builds a fresh Doc for each event and reads the demo row that index selects for the given kind.
// Opening is the only kind that encodes two collections in one index.
void writeEvent(const Demo& demo, Journal& j, Kind kind, int index) {
    Doc d;
    switch (kind) {
        case Opening: {
            // A non-negative index selects an expense entry. A negative one selects revenue entry
            // -1 - index, so -1 gives entry 0 and -3 gives entry 2.
            if (index >= 0) {
                const Ficha& f = demo.fichas[static_cast<std::size_t>(index)];
                j.fromFicha(d, f);
                d.date = demo.day(1, 2);
                d.event = QStringLiteral("ABERTURA");
                d.key = QStringLiteral("DOT%1").arg(f.number);
                d.history =
                    QStringLiteral("REGISTRO DA DOTAÇÃO INICIAL DA FICHA %1 NA LEI ORÇAMENTÁRIA ANUAL.")
                        .arg(f.number);
                // Records the appropriation as DOTAÇÃO INICIAL against CRÉDITO DISPONÍVEL.
                j.pair(d, "522110000", "622110000", f.dotac);
            } else {
                const FichaReceita& r = demo.fichasReceita[static_cast<std::size_t>(-1 - index)];
                const CodigoReceita& code = demo.codigosReceita[static_cast<std::size_t>(r.code)];
                const Vinculo& l = demo.vinculos[static_cast<std::size_t>(r.vinculo)];
                d.entidade = r.entidade;
                d.date = demo.day(1, 2);
                d.event = QStringLiteral("ABERTURA");
                d.key = QStringLiteral("PRV%1").arg(r.number);
                d.history = QStringLiteral("PREVISÃO INICIAL DA RECEITA: ") + code.name;
                d.vinculoGrupo = l.group;
                d.vinculoCodigo = l.code;
                d.codre = code.numero();
                // Records the forecast as PREVISÃO INICIAL DA RECEITA against RECEITA A REALIZAR.
                j.pair(d, "521110000", "621100000", r.forecast);
            }
            return;
        }
        case Change: {
            const AlteracaoOrcamentaria& c = demo.alteracoes[static_cast<std::size_t>(index)];
            j.fromFicha(d, demo.fichas[static_cast<std::size_t>(c.ficha)]);
            const Decreto& decreto = demo.decretos[static_cast<std::size_t>(c.decreto)];
            d.date = c.date;
            d.event = QStringLiteral("ALTORC");
            // The change's own index is appended, so two changes under decree 12 get distinct
            // keys, "DEC12/0" and "DEC12/1".
            d.key = QStringLiteral("DEC%1/%2").arg(decreto.number).arg(index);
            d.history = QStringLiteral("ALTERAÇÃO ORÇAMENTÁRIA CONFORME DECRETO Nº %1/%2.")
                            .arg(decreto.number)
                            .arg(demo.year);
            // A reduction has a negative amount, which pair posts with the two accounts swapped.
            j.pair(d, "522120000", "622110000", c.amount);
            return;
        }
        case Empenha: {
            const Empenho& c = demo.empenhos[static_cast<std::size_t>(index)];
            j.fromEmpenho(d, c);
            d.date = c.date;
            d.event = QStringLiteral("EMPENHO");
            d.reversal = c.amount < 0;
            d.key = QStringLiteral("EMP%1").arg(c.key);
            d.history = c.history;
            // Moves the amount from available credit to credit committed and awaiting liquidation.
            // A negative amount makes this a reversal, with the accounts swapped.
            j.pair(d, "622110000", "622130100", c.amount);
            return;
        }
        case Liquida: {
            const Liquidacao& l = demo.liquidacoes[static_cast<std::size_t>(index)];
            const Empenho& c = demo.empenhos[static_cast<std::size_t>(l.empenho)];
            j.fromEmpenho(d, c);
            // Takes the two-digit element of the category, so "3.3.90.30.01" gives "30"; it is
            // empty without a category. The result selects the expense and creditor accounts
            // below.
            const QString element = c.categoria >= 0
                                        ? demo.categorias[static_cast<std::size_t>(c.categoria)].element()
                                        : QString();
            d.date = l.date;
            d.event = QStringLiteral("LIQUIDACAO");
            d.reversal = l.amount < 0;
            d.key = QStringLiteral("LIQ%1/%2").arg(c.key).arg(l.number);
            d.numliq = QString::number(l.number);
            d.history = l.history;
            // A commitment from an earlier year is liquidated in the unprocessed RP accounts; a
            // current-year commitment moves from A LIQUIDAR to LIQUIDADO A PAGAR.
            if (c.date.year() < demo.year)
                j.pair(d, "631100000", "631300000", l.amount);
            else
                j.pair(d, "622130100", "622130300", l.amount);
            // The patrimonial side of the liquidation: the expense is recognised against the
            // creditor's liability.
            j.pair(d, expenseAccount(element), creditorAccount(element), l.amount);
            return;
        }
        case Paga: {
            const Pagamento& p = demo.pagamentos[static_cast<std::size_t>(index)];
            const Liquidacao& l = demo.liquidacoes[static_cast<std::size_t>(p.liquidacao)];
            const Empenho& c = demo.empenhos[static_cast<std::size_t>(l.empenho)];
            const Ficha& f = demo.fichas[static_cast<std::size_t>(c.ficha)];
            const ContaBancaria& a = demo.contasBancarias[static_cast<std::size_t>(p.conta)];
            j.fromEmpenho(d, c);
            const QString element = c.categoria >= 0
                                        ? demo.categorias[static_cast<std::size_t>(c.categoria)].element()
                                        : QString();
            // The bytes are kept in a named local so that constData() stays valid across the pair
            // calls that use it.
            const QByteArray bank = a.balcoTce.toLatin1();
            d.date = p.date;
            d.event = QStringLiteral("PAGAMENTO");
            d.reversal = p.gross < 0;
            d.key = QStringLiteral("PAG%1").arg(p.order);
            d.numliq = QString::number(l.number);
            d.conta = a.conta;
            d.history = p.text.isEmpty() ? QStringLiteral("PAGAMENTO DO EMPENHO Nº %1/%2, LIQUIDAÇÃO %3.")
                                               .arg(c.number)
                                               .arg(c.date.year())
                                               .arg(l.number)
                                         : p.text;
            // The deliberate fault's payment was typed without history as well.
            if (c.journalWithoutUnit) d.history.clear();
            // Only the net amount leaves the bank. For example, a gross of 1000.00 with
            // withholdings of 110.00 and 20.00 credits the bank with 870.00.
            Money withheld = 0;
            for (const auto& r : p.retentions) withheld += r.second;
            // This branch handles an extra-budget entry whose suite account starts with "3211". It
            // moves the gross amount from RP PROCESSADOS A PAGAR to PAGOS, then pays the supplier
            // liability net through the bank.
            if (f.extra && f.balco.startsWith(QLatin1String("3211"))) {
                j.pair(d, "632100000", "632200000", p.gross);
                j.pair(d, "213110100", bank.constData(), p.gross - withheld);
                // What a prior-year payment withholds goes to the account that keeps it.
                for (const auto& [ficha, amount] : p.retentions) {
                    const QByteArray liability =
                        demo.fichasReceita[static_cast<std::size_t>(ficha)].balcoTce.toLatin1();
                    j.pair(d, "213110100", liability.constData(), amount);
                }
                return;
            }
            // Any other extra-budget entry posts the gross amount from its own court liability to
            // the bank in a single pair; withholdings are not posted on this path.
            if (f.extra) {
                const QByteArray liability = f.balcoTce.toLatin1();
                j.pair(d, liability.constData(), bank.constData(), p.gross);
                return;
            }
            // For a budget payment, liquidated-to-pay becomes paid, either in the processed RP
            // accounts or in the current-year credit accounts, depending on the commitment's year.
            j.pair(d, c.date.year() < demo.year ? "631300000" : "622130300",
                   c.date.year() < demo.year ? "631400000" : "622130400", p.gross);
            j.pair(d, creditorAccount(element), bank.constData(), p.gross - withheld);
            for (const auto& [ficha, amount] : p.retentions) {
                const FichaReceita& r = demo.fichasReceita[static_cast<std::size_t>(ficha)];
                // An extra-budget withholding moves its amount from the creditor to the
                // withholding account's court ledger.
                if (r.extra) {
                    const QByteArray liability = r.balcoTce.toLatin1();
                    j.pair(d, creditorAccount(element), liability.constData(), amount);
                } else {
                    // A tax the municipality withholds is its own revenue.
                    Doc rd = d;
                    rd.codre = demo.codigosReceita[static_cast<std::size_t>(r.code)].numero();
                    j.pair(rd, creditorAccount(element), revenueAccount(r.court), amount);
                    // The withheld tax is also realised against its forecast, just as a receipt
                    // is.
                    j.pair(rd, "621100000", "621200000", amount);
                }
            }
            return;
        }
        // Only receipts with no commitment are scheduled as Arrecada events; receipts tied to a
        // commitment are withholdings, which Paga posts.
        case Arrecada: {
            const Arrecadacao& r = demo.arrecadacoes[static_cast<std::size_t>(index)];
            const FichaReceita& f = demo.fichasReceita[static_cast<std::size_t>(r.ficha)];
            const CodigoReceita& code = demo.codigosReceita[static_cast<std::size_t>(f.code)];
            const ContaBancaria& a = demo.contasBancarias[static_cast<std::size_t>(f.conta)];
            const Vinculo& l = demo.vinculos[static_cast<std::size_t>(f.vinculo)];
            const QByteArray bank = a.balcoTce.toLatin1();
            d.entidade = f.entidade;
            d.date = r.date;
            d.key = QStringLiteral("REC%1").arg(r.number);
            d.vinculoGrupo = l.group;
            d.vinculoCodigo = l.code;
            d.conta = a.conta;
            if (r.deduction) {
                d.event = QStringLiteral("DEDUCAO");
                d.codre = f.deductionCourt;
                d.history = QStringLiteral("DEDUÇÃO PARA A FORMAÇÃO DO FUNDEB SOBRE ") + code.name;
                // The amount is negated before posting. A deduction stored as -200.00 therefore
                // debits DEDUÇÕES DA RECEITA REALIZADA by 200.00 against RECEITA A REALIZAR, and a
                // positive one posts the reverse.
                j.pair(d, "621310000", "621100000", -r.amount);
                // The same amount is posted as a transfer to FUNDEB paid out of the receiving bank
                // account.
                j.pair(d, "352110000", bank.constData(), -r.amount);
            } else {
                d.event = QStringLiteral("RECEITA");
                d.codre = code.numero();
                d.history = QStringLiteral("ARRECADAÇÃO DE ") + code.name;
                // The bank is debited against the revenue account chosen from the entry's court
                // code, and the next pair realises the forecast.
                j.pair(d, bank.constData(), revenueAccount(f.court), r.amount);
                j.pair(d, "621100000", "621200000", r.amount);
            }
            return;
        }
        case Transfere: {
            const Transferencia& t = demo.transferencias[static_cast<std::size_t>(index)];
            const ContaBancaria& from = demo.contasBancarias[static_cast<std::size_t>(t.contaOrigem)];
            const ContaBancaria& to = demo.contasBancarias[static_cast<std::size_t>(t.contaDestino)];
            d.ie = 2;
            d.date = t.date;
            d.event = QStringLiteral("TRANSF");
            d.key = QStringLiteral("TRF%1").arg(index + 1);
            // The month is zero-padded, so March 2019 is written as "03/2019".
            d.history = QStringLiteral("TRANSFERÊNCIA FINANCEIRA DA %1 À %2 - %3/%4.")
                            .arg(demo.entidade(t.from).name, demo.entidade(t.to).name)
                            .arg(t.date.month(), 2, 10, QLatin1Char('0'))
                            .arg(t.date.year());
            // One transfer produces two entries, each under its own entity and bank account. The
            // giving side records TRANSFERÊNCIAS CONCEDIDAS against its bank, and the receiving
            // side records its bank against TRANSFERÊNCIAS RECEBIDAS.
            Doc out = d;
            out.entidade = t.from;
            out.conta = from.conta;
            // Each QByteArray stays in scope for the whole pair call that reads its constData().
            const QByteArray fromBank = from.balcoTce.toLatin1();
            j.pair(out, "351200000", fromBank.constData(), t.amount);
            Doc in = d;
            in.entidade = t.to;
            in.conta = to.conta;
            const QByteArray toBank = to.balcoTce.toLatin1();
            j.pair(in, toBank.constData(), "451200000", t.amount);
            return;
        }
        case Manual: {
            // Deliberate fault: the chamber's accountant typed an adjustment of the available
            // appropriation without the appropriation it belongs to, so these rows of a typed
            // account carry no current-account detail.
            d.entidade = 2;
            d.date = demo.day(3, 15);
            d.event = QStringLiteral("AJUSTE");
            d.key = QStringLiteral("AJU%1").arg(index + 1);
            d.unidade = demo.entidade(2).unidadePrincipal;
            d.history = QStringLiteral("AJUSTE DO CRÉDITO DISPONÍVEL LANÇADO SEM A DOTAÇÃO CORRESPONDENTE.");
            // Money is in cents, so the amount is 1000.00 times the scale. It debits CRÉDITO
            // DISPONÍVEL and credits DOTAÇÃO ADICIONAL.
            j.pair(d, "622110000", "522120000", 100000 * demo.scale);
            return;
        }
        // Here the index is a plain revenue entry index, never negative, unlike under Opening.
        case Closing: {
            const FichaReceita& r = demo.fichasReceita[static_cast<std::size_t>(index)];
            Money realised = 0;
            // Sums every non-deduction receipt of the entry dated in the demo year, including
            // receipts tied to a commitment. For example, receipts of 300.00 and 200.00 plus a
            // deduction give 500.00.
            for (const Arrecadacao& x : demo.arrecadacoes)
                if (x.ficha == index && !x.deduction && x.date.year() == demo.year) realised += x.amount;
            const CodigoReceita& code = demo.codigosReceita[static_cast<std::size_t>(r.code)];
            const Vinculo& l = demo.vinculos[static_cast<std::size_t>(r.vinculo)];
            d.entidade = r.entidade;
            d.ie = 32;
            d.date = demo.last();
            d.event = QStringLiteral("ENCERRA");
            d.key = QStringLiteral("ENC%1").arg(r.number);
            d.history = QStringLiteral("ENCERRAMENTO DO EXERCÍCIO: RECEITA REALIZADA - ") + code.name;
            d.vinculoGrupo = l.group;
            d.vinculoCodigo = l.code;
            d.codre = code.numero();
            // Closes the realised revenue against the initial forecast. An entry that realised
            // nothing writes no rows.
            j.pair(d, "621200000", "521110000", realised);
            return;
        }
    }
}

}  // namespace

// Writes the chart first. It then gathers every event of the year into month buckets, orders each
// bucket, and posts them through one Journal, so sequence numbers follow date order.
void writeJournal(const Demo& demo, Sink& sink) {
    Table chart = sink.table(QStringLiteral("CONPLA_TCE"),
                             {QStringLiteral("BALCO"), QStringLiteral("TITCO"), QStringLiteral("ESPECIFIC"),
                              QStringLiteral("IDENTIFICADOR_SUP_FINAN")});
    // Titles and types are read as UTF-8, while codes and indicators are read as Latin-1.
    for (const ChartRow& r : kChart)
        chart.insert({QString::fromLatin1(r.balco), QString::fromUtf8(r.title),
                      text(QString::fromUtf8(r.type)), text(QString::fromLatin1(r.isf))});

    // The events of the year by month, each month in date order.
    struct Event {
        QDate date;
        // A Kind stored as an int, cast back before writeEvent is called.
        int kind;
        int index;
    };
    // Thirteen buckets let month numbers 1 to 12 index directly; bucket 0 stays empty.
    std::vector<std::vector<Event>> months(13);
    auto add = [&](const QDate& d, Kind k, int i) {
        // Events with an invalid date or a date outside the demo year are dropped. A prior-year
        // commitment is therefore never posted as Empenha, although its liquidations and payments
        // in this year are.
        if (d.isValid() && d.year() == demo.year)
            months[static_cast<std::size_t>(d.month())].push_back({d, k, i});
    };
    // The first working day on or after 2 January; writeEvent uses the same date for every
    // opening.
    const QDate opening = demo.day(1, 2);
    for (std::size_t i = 0; i < demo.fichas.size(); ++i)
        if (demo.fichas[i].dotac > 0) add(opening, Opening, static_cast<int>(i));
    for (std::size_t i = 0; i < demo.fichasReceita.size(); ++i)
        if (!demo.fichasReceita[i].extra && demo.fichasReceita[i].forecast > 0)
            add(opening, Opening, -1 - static_cast<int>(i));
    for (std::size_t i = 0; i < demo.alteracoes.size(); ++i)
        add(demo.alteracoes[i].date, Change, static_cast<int>(i));
    for (std::size_t i = 0; i < demo.empenhos.size(); ++i) {
        const Empenho& c = demo.empenhos[i];
        // Commitments and liquidations on extra-budget entries are skipped. Their payments are
        // still scheduled, since payments are added without this filter.
        if (!demo.fichas[static_cast<std::size_t>(c.ficha)].extra) add(c.date, Empenha, static_cast<int>(i));
    }
    for (std::size_t i = 0; i < demo.liquidacoes.size(); ++i) {
        const Liquidacao& l = demo.liquidacoes[i];
        const Empenho& c = demo.empenhos[static_cast<std::size_t>(l.empenho)];
        if (!demo.fichas[static_cast<std::size_t>(c.ficha)].extra) add(l.date, Liquida, static_cast<int>(i));
    }
    for (std::size_t i = 0; i < demo.pagamentos.size(); ++i)
        add(demo.pagamentos[i].date, Paga, static_cast<int>(i));
    for (std::size_t i = 0; i < demo.arrecadacoes.size(); ++i)
        if (demo.arrecadacoes[i].empenho < 0) add(demo.arrecadacoes[i].date, Arrecada, static_cast<int>(i));
    for (std::size_t i = 0; i < demo.transferencias.size(); ++i)
        add(demo.transferencias[i].date, Transfere, static_cast<int>(i));
    for (std::size_t i = 0; i < demo.fichasReceita.size(); ++i)
        if (!demo.fichasReceita[i].extra) add(demo.last(), Closing, static_cast<int>(i));

    // Matches the day that writeEvent writes for the Manual event, so the event falls in the March
    // bucket.
    add(demo.day(3, 15), Manual, 0);

    Journal journal(demo, sink);
    for (auto& events : months) {
        // The sort is stable, so events with equal date and kind keep their insertion order, which
        // is index order within each collection. On the opening day, expense entries therefore
        // precede revenue entries.
        std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
            return std::tie(a.date, a.kind) < std::tie(b.date, b.kind);
        });
        for (const Event& e : events) writeEvent(demo, journal, static_cast<Kind>(e.kind), e.index);
    }
}

}  // namespace tcepb::demo::gen
