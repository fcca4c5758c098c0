// Writes the year's movement: commitments, liquidations and invoices, payment orders with their
// splits and cheques, revenue receipts and retentions, and the assets the purchases created.
#include <algorithm>
#include <numeric>

#include "demo/gen_sink.h"
#include "demo/gen_steps.h"

namespace tcepb::demo::gen {
namespace {

template <class T, class Key>
std::vector<int> sortedBy(const std::vector<T>& rows, Key key) {
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return key(rows[static_cast<std::size_t>(a)]) < key(rows[static_cast<std::size_t>(b)]);
    });
    return order;
}

void writeCommitments(const Demo& demo, Sink& sink) {
    Table t = sink.table(
        QStringLiteral("DESPES"),
        {QStringLiteral("PKEMP"),         QStringLiteral("PKEMPA"),     QStringLiteral("NEMPG"),
         QStringLiteral("FICHA"),         QStringLiteral("CATEGORIA"),  QStringLiteral("GRUPO"),
         QStringLiteral("MODALIDADE"),    QStringLiteral("ELEMENTO"),   QStringLiteral("DESDOBRO"),
         QStringLiteral("CATEC"),         QStringLiteral("CATEC_ANT"),  QStringLiteral("PROCLIC"),
         QStringLiteral("NUMLIC"),        QStringLiteral("DT_INSERIR"), QStringLiteral("TPEM"),
         QStringLiteral("DATAE"),         QStringLiteral("VADEM"),      QStringLiteral("PRODU"),
         QStringLiteral("CODIF"),         QStringLiteral("CODOBRA"),    QStringLiteral("VINGRUPO"),
         QStringLiteral("VINCODIGO"),     QStringLiteral("DTLIQ"),      QStringLiteral("CODLO_ANT"),
         QStringLiteral("ENVIOU_TCE"),    QStringLiteral("PRECATORIO"), QStringLiteral("BALCO_DEBITO"),
         QStringLiteral("BALCO_CREDITO"), QStringLiteral("REFORCO")});
    for (int i : sortedBy(demo.commitments, [](const Commitment& c) { return c.key; })) {
        const Commitment& c = demo.commitments[static_cast<std::size_t>(i)];
        const Ficha& f = demo.fichas[static_cast<std::size_t>(c.ficha)];
        const Link& l = demo.links[static_cast<std::size_t>(c.link >= 0 ? c.link : f.link)];
        QString catec;
        if (c.category >= 0) catec = demo.categories[static_cast<std::size_t>(c.category)].catec;
        const auto part = [&](int from, int n) {
            return catec.isEmpty() ? db::Value(db::Null{}) : db::Value(catec.mid(from, n));
        };
        const Bidding* b = c.bidding >= 0 ? &demo.biddings[static_cast<std::size_t>(c.bidding)] : nullptr;
        t.insert(
            {c.key,
             c.parent >= 0 ? db::Value(demo.commitments[static_cast<std::size_t>(c.parent)].key) : db::Null{},
             c.number,
             f.number,
             part(0, 1),
             part(2, 1),
             part(4, 2),
             part(7, 2),
             part(10, 2),
             text(catec),
             text(c.catecBefore),
             b ? db::Value(b->process) : db::Null{},
             b ? db::Value(b->number) : db::Null{},
             c.entered,
             c.type,
             c.date,
             money(c.amount),
             c.history,
             demo.suppliers[static_cast<std::size_t>(c.supplier)].codif,
             c.works >= 0 ? db::Value(demo.works[static_cast<std::size_t>(c.works)].sequence) : db::Null{},
             l.group,
             l.code,
             date(c.liquidatedOn),  // an annulment carries it when the commitment was liquidated
             text(c.unitBefore),
             QStringLiteral("N"),
             c.precatorio ? QStringLiteral("E") : QStringLiteral("N"),
             text(c.debitAccount),
             text(c.creditAccount),
             c.reinforcement ? QStringLiteral("S") : QStringLiteral("N")});
    }
}

void writeLiquidations(const Demo& demo, Sink& sink) {
    Table t = sink.table(
        QStringLiteral("DESSUB"),
        {QStringLiteral("PKEMP"), QStringLiteral("NUMSUB"), QStringLiteral("NUMSUBA"), QStringLiteral("DOC"),
         QStringLiteral("DATAE"), QStringLiteral("VADEM"), QStringLiteral("PRODU"),
         QStringLiteral("TCMCE_TIPOFOLHA"), QStringLiteral("ENVIOU_TCE")});
    const auto key = [&](const Liquidation& l) {
        return std::make_pair(demo.commitments[static_cast<std::size_t>(l.commitment)].key, l.number);
    };
    for (int i : sortedBy(demo.liquidations, key)) {
        const Liquidation& l = demo.liquidations[static_cast<std::size_t>(i)];
        t.insert({demo.commitments[static_cast<std::size_t>(l.commitment)].key, l.number,
                  l.reverses >= 0 ? db::Value(demo.liquidations[static_cast<std::size_t>(l.reverses)].number)
                                  : db::Null{},
                  text(l.doc), l.date, money(l.amount), l.history, text(l.payroll), QStringLiteral("N")});
    }
    Table nota =
        sink.table(QStringLiteral("NOTA"),
                   {QStringLiteral("ID"), QStringLiteral("PKEMP"), QStringLiteral("NUMSUB"),
                    QStringLiteral("NOTA"), QStringLiteral("SERIE"), QStringLiteral("DTLAN"),
                    QStringLiteral("VALOR"), QStringLiteral("TIPO_PB"), QStringLiteral("NFE_CHAVE_ACESSO")});
    int id = 0;
    for (const Invoice& inv : demo.invoices) {
        const Liquidation& l = demo.liquidations[static_cast<std::size_t>(inv.liquidation)];
        nota.insert({++id, demo.commitments[static_cast<std::size_t>(l.commitment)].key, l.number, inv.number,
                     inv.series, inv.date, money(inv.value), inv.type, text(inv.key)});
    }
}

void writePayments(const Demo& demo, Sink& sink) {
    Table ordpag = sink.table(QStringLiteral("ORDPAG"), {QStringLiteral("ORDPG"), QStringLiteral("PRODU"),
                                                         QStringLiteral("COMP"), QStringLiteral("DTPAG")});
    Table rateio = sink.table(QStringLiteral("RATEIO_PAGAMENTO"),
                              {QStringLiteral("ID"), QStringLiteral("ORDPG"), QStringLiteral("ORDPGSEQ"),
                               QStringLiteral("PKEMP"), QStringLiteral("NEMPG"), QStringLiteral("NUMSUB"),
                               QStringLiteral("DTLAN"), QStringLiteral("CONTA"), QStringLiteral("CONTAD"),
                               QStringLiteral("CHEQN"), QStringLiteral("VALOR"), QStringLiteral("EMPRESA")});
    Table cheque = sink.table(QStringLiteral("CHEQORD"), {QStringLiteral("ORDPG"), QStringLiteral("CHEQN")});

    // Orders in number order; the unsettled ones carry no split.
    std::vector<std::pair<int, int>> orders;  // (order number, payment index or -1 - open index)
    for (std::size_t i = 0; i < demo.payments.size(); ++i)
        orders.emplace_back(demo.payments[i].order, static_cast<int>(i));
    for (std::size_t i = 0; i < demo.openOrders.size(); ++i)
        orders.emplace_back(demo.openOrders[i].order, -1 - static_cast<int>(i));
    std::sort(orders.begin(), orders.end());
    int id = 0;
    for (const auto& [number, index] : orders) {
        if (index < 0) {
            const OpenOrder& o = demo.openOrders[static_cast<std::size_t>(-1 - index)];
            ordpag.insert({number, o.text, QStringLiteral("N"), o.date});
            continue;
        }
        const Payment& p = demo.payments[static_cast<std::size_t>(index)];
        const Liquidation& l = demo.liquidations[static_cast<std::size_t>(p.liquidation)];
        const Commitment& c = demo.commitments[static_cast<std::size_t>(l.commitment)];
        const BankAccount& a = demo.accounts[static_cast<std::size_t>(p.account)];
        const int contad = a.lines[static_cast<std::size_t>(p.line)].contad;
        const QString produ = !p.text.isEmpty()
                                  ? p.text
                                  : QStringLiteral("PAGAMENTO DO EMPENHO Nº %1/%2 (LIQUIDAÇÃO %3) A %4")
                                        .arg(c.number)
                                        .arg(c.date.year())
                                        .arg(l.number)
                                        .arg(demo.suppliers[static_cast<std::size_t>(c.supplier)].name);
        ordpag.insert({number, produ, QStringLiteral("S"), p.date});
        Money withheld = 0;
        for (const auto& r : p.retentions) withheld += r.second;
        int seq = 0;
        rateio.insert({++id, number, ++seq, c.key, c.number, l.number, p.date, a.conta, contad, p.document,
                       money(p.gross - withheld), c.entity});
        for (const auto& r : p.retentions)
            rateio.insert({++id, number, ++seq, c.key, c.number, l.number, p.date, a.conta, contad,
                           QStringLiteral("DESCONTO"), money(r.second), c.entity});
        if (p.cheque) cheque.insert({number, p.document});
    }
}

void writeReceipts(const Demo& demo, Sink& sink) {
    Table t = sink.table(QStringLiteral("RECEIT"),
                         {QStringLiteral("NLANC"), QStringLiteral("FICHA"), QStringLiteral("PKEMP"),
                          QStringLiteral("NUMSUB"), QStringLiteral("DTLAN"), QStringLiteral("VAREC"),
                          QStringLiteral("FICHADEDUZ"), QStringLiteral("TIPOLANC")});
    for (int i : sortedBy(demo.receipts, [](const Receipt& r) { return r.number; })) {
        const Receipt& r = demo.receipts[static_cast<std::size_t>(i)];
        const int ficha = demo.revenue[static_cast<std::size_t>(r.ficha)].number;
        t.insert({r.number, ficha,
                  r.commitment >= 0 ? db::Value(demo.commitments[static_cast<std::size_t>(r.commitment)].key)
                                    : db::Null{},
                  r.liquidation >= 0
                      ? db::Value(demo.liquidations[static_cast<std::size_t>(r.liquidation)].number)
                      : db::Null{},
                  r.date, money(r.amount), r.deduction ? db::Value(ficha) : db::Null{}, 1});
    }
}

void writeAssets(const Demo& demo, Sink& sink) {
    Table pat =
        sink.table(QStringLiteral("PT_CADPAT"),
                   {QStringLiteral("CODIGO_PAT"), QStringLiteral("BALCO_PAT"), QStringLiteral("DISCR_PAT"),
                    QStringLiteral("CHAPA_PAT"), QStringLiteral("CODIGO_SET_ATU_PAT")});
    Table mov =
        sink.table(QStringLiteral("PT_MOVBEM"),
                   {QStringLiteral("CODIGO_MOV"), QStringLiteral("CODIGO_PAT_MOV"),
                    QStringLiteral("TIPO_MOV"), QStringLiteral("DATA_MOV"), QStringLiteral("VALOR_MOV")});
    for (const Asset& a : demo.assets) {
        pat.insert({a.code, a.balco, a.description.left(255), a.tag, a.sector});
        mov.insert({a.code, a.code, QStringLiteral("A"), a.date, money(a.value)});
    }
}

}  // namespace

void writeMovement(const Demo& demo, Sink& sink) {
    writeCommitments(demo, sink);
    writeLiquidations(demo, sink);
    writePayments(demo, sink);
    writeReceipts(demo, sink);
    writeAssets(demo, sink);
}

}  // namespace tcepb::demo::gen
