// Writes the year's movement: commitments, liquidations and invoices, payment orders with their
// splits and cheques, revenue receipts and retentions, and the assets the purchases created.
#include <algorithm>
#include <numeric>

#include "demo/gen_sink.h"
#include "demo/gen_steps.h"

namespace tcepb::demo::gen {
namespace {

// Returns row indices, not rows, ordered by key(row) ascending; stable_sort keeps equal keys in
// input order, so rows at positions 3 and 1 sharing key 5 come out as 1, 3. The key only needs
// operator<, which is why a std::pair works for the liquidations.
template <class T, class Key>
std::vector<int> sortedBy(const std::vector<T>& rows, Key key) {
    // Starts from the identity order 0..n-1; an empty input gives an empty order.
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return key(rows[static_cast<std::size_t>(a)]) < key(rows[static_cast<std::size_t>(b)]);
    });
    return order;
}

// Writes one DESPES row per commitment in key order; every related value is found by index into
// the demo vectors, so each index must be in range, or negative where a null is allowed.
void writeEmpenhos(const Demo& demo, Sink& sink) {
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
    for (int i : sortedBy(demo.empenhos, [](const Empenho& c) { return c.key; })) {
        const Empenho& c = demo.empenhos[static_cast<std::size_t>(i)];
        const Ficha& f = demo.fichas[static_cast<std::size_t>(c.ficha)];
        // A commitment with no link of its own (vinculo below zero) takes its ficha's link.
        const Vinculo& l = demo.vinculos[static_cast<std::size_t>(c.vinculo >= 0 ? c.vinculo : f.vinculo)];
        QString catec;
        // With no category, catec stays empty and the five split columns below go out null.
        if (c.categoria >= 0) catec = demo.categorias[static_cast<std::size_t>(c.categoria)].catec;
        // Cuts the code at fixed offsets: for a code laid out as d.d.dd.dd.dd, the calls below
        // take the characters at 0, 2, 4-5, 7-8 and 10-11, skipping the dots.
        const auto part = [&](int from, int n) {
            return catec.isEmpty() ? db::Value(db::Null{}) : db::Value(catec.mid(from, n));
        };
        // Null when the commitment came from no bidding; then both PROCLIC and NUMLIC go out null.
        const Licitacao* b =
            c.licitacao >= 0 ? &demo.licitacoes[static_cast<std::size_t>(c.licitacao)] : nullptr;
        // Values must follow the column list given to sink.table above; PKEMPA carries the
        // parent's key rather than its index, ENVIOU_TCE is always N, and the flags become single
        // letters (E or N for PRECATORIO, S or N for REFORCO).
        t.insert(
            {c.key,
             c.parent >= 0 ? db::Value(demo.empenhos[static_cast<std::size_t>(c.parent)].key) : db::Null{},
             c.number,
             f.number,
             part(0, 1),
             part(2, 1),
             part(4, 2),
             part(7, 2),
             part(10, 2),
             text(catec),
             text(c.catecAnterior),
             b ? db::Value(b->process) : db::Null{},
             b ? db::Value(b->number) : db::Null{},
             c.entered,
             c.type,
             c.date,
             money(c.amount),
             c.history,
             demo.fornecedores[static_cast<std::size_t>(c.fornecedor)].codif,
             c.obra >= 0 ? db::Value(demo.obras[static_cast<std::size_t>(c.obra)].sequence) : db::Null{},
             l.group,
             l.code,
             date(c.liquidatedOn),  // an annulment carries it when the commitment was liquidated
             text(c.unidadeAnterior),
             QStringLiteral("N"),
             c.precatorio ? QStringLiteral("E") : QStringLiteral("N"),
             text(c.debitAccount),
             text(c.creditAccount),
             c.reinforcement ? QStringLiteral("S") : QStringLiteral("N")});
    }
}

// Writes the liquidations to DESSUB, then one NOTA row per invoice.
void writeLiquidacoes(const Demo& demo, Sink& sink) {
    Table t = sink.table(
        QStringLiteral("DESSUB"),
        {QStringLiteral("PKEMP"), QStringLiteral("NUMSUB"), QStringLiteral("NUMSUBA"), QStringLiteral("DOC"),
         QStringLiteral("DATAE"), QStringLiteral("VADEM"), QStringLiteral("PRODU"),
         QStringLiteral("TCMCE_TIPOFOLHA"), QStringLiteral("ENVIOU_TCE")});
    // Orders by the owning commitment's key first and the liquidation number second, so each
    // commitment's liquidations sit together.
    const auto key = [&](const Liquidacao& l) {
        return std::make_pair(demo.empenhos[static_cast<std::size_t>(l.empenho)].key, l.number);
    };
    for (int i : sortedBy(demo.liquidacoes, key)) {
        const Liquidacao& l = demo.liquidacoes[static_cast<std::size_t>(i)];
        // NUMSUBA holds the number, not the index, of the liquidation this one reverses; a
        // liquidation that reverses none gets null.
        t.insert({demo.empenhos[static_cast<std::size_t>(l.empenho)].key, l.number,
                  l.reverses >= 0 ? db::Value(demo.liquidacoes[static_cast<std::size_t>(l.reverses)].number)
                                  : db::Null{},
                  text(l.doc), l.date, money(l.amount), l.history, text(l.payroll), QStringLiteral("N")});
    }
    Table nota =
        sink.table(QStringLiteral("NOTA"),
                   {QStringLiteral("ID"), QStringLiteral("PKEMP"), QStringLiteral("NUMSUB"),
                    QStringLiteral("NOTA"), QStringLiteral("SERIE"), QStringLiteral("DTLAN"),
                    QStringLiteral("VALOR"), QStringLiteral("TIPO_PB"), QStringLiteral("NFE_CHAVE_ACESSO")});
    // Invoice ids count from 1 in the vector's own order, unsorted; each invoice is tied back to
    // its liquidation's commitment key and number.
    int id = 0;
    for (const NotaFiscal& inv : demo.notasFiscais) {
        const Liquidacao& l = demo.liquidacoes[static_cast<std::size_t>(inv.liquidacao)];
        nota.insert({++id, demo.empenhos[static_cast<std::size_t>(l.empenho)].key, l.number, inv.number,
                     inv.series, inv.date, money(inv.value), inv.type, text(inv.key)});
    }
}

// Writes every payment order, settled or open, to ORDPAG, the settled ones' splits to
// RATEIO_PAGAMENTO and their cheque numbers to CHEQORD.
void writePagamentos(const Demo& demo, Sink& sink) {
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
    // Both kinds share one list: payment i is stored as i and open order j as -1 - j, so j = 0
    // becomes -1 and j = 2 becomes -3, keeping every open entry negative and apart from payment 0.
    for (std::size_t i = 0; i < demo.pagamentos.size(); ++i)
        orders.emplace_back(demo.pagamentos[i].order, static_cast<int>(i));
    for (std::size_t i = 0; i < demo.ordensAbertas.size(); ++i)
        orders.emplace_back(demo.ordensAbertas[i].order, -1 - static_cast<int>(i));
    // Pairs sort by order number, then by index, so within one number an open order (negative)
    // comes before any payment.
    std::sort(orders.begin(), orders.end());
    int id = 0;
    for (const auto& [number, index] : orders) {
        // Decoding reverses the encoding: index -3 gives -1 - (-3) = 2. An open order gets COMP N
        // and no split or cheque.
        if (index < 0) {
            const OrdemAberta& o = demo.ordensAbertas[static_cast<std::size_t>(-1 - index)];
            ordpag.insert({number, o.text, QStringLiteral("N"), o.date});
            continue;
        }
        const Pagamento& p = demo.pagamentos[static_cast<std::size_t>(index)];
        const Liquidacao& l = demo.liquidacoes[static_cast<std::size_t>(p.liquidacao)];
        const Empenho& c = demo.empenhos[static_cast<std::size_t>(l.empenho)];
        const ContaBancaria& a = demo.contasBancarias[static_cast<std::size_t>(p.conta)];
        // CONTAD comes from the account line the payment names, so p.line must index a.lines.
        const int contad = a.lines[static_cast<std::size_t>(p.line)].contad;
        // A payment without text gets a generated history naming the commitment number and year,
        // the liquidation number and the supplier.
        const QString produ = !p.text.isEmpty()
                                  ? p.text
                                  : QStringLiteral("PAGAMENTO DO EMPENHO Nº %1/%2 (LIQUIDAÇÃO %3) A %4")
                                        .arg(c.number)
                                        .arg(c.date.year())
                                        .arg(l.number)
                                        .arg(demo.fornecedores[static_cast<std::size_t>(c.fornecedor)].name);
        ordpag.insert({number, produ, QStringLiteral("S"), p.date});
        // The first split row is the net paid: a gross of 1000 with retentions of 100 and 50
        // writes 850, then one DESCONTO row per retention, so the rows add back up to the gross.
        Money withheld = 0;
        for (const auto& r : p.retentions) withheld += r.second;
        // seq restarts at 1 for each order while id keeps climbing across all orders, so every
        // split row has its own ID.
        int seq = 0;
        rateio.insert({++id, number, ++seq, c.key, c.number, l.number, p.date, a.conta, contad, p.document,
                       money(p.gross - withheld), c.entidade});
        for (const auto& r : p.retentions)
            rateio.insert({++id, number, ++seq, c.key, c.number, l.number, p.date, a.conta, contad,
                           QStringLiteral("DESCONTO"), money(r.second), c.entidade});
        // Only cheque payments get a CHEQORD row, which reuses the payment document as the cheque
        // number.
        if (p.cheque) cheque.insert({number, p.document});
    }
}

// Writes revenue receipts in number order; PKEMP and NUMSUB are null unless the receipt names a
// commitment or a liquidation.
void writeArrecadacoes(const Demo& demo, Sink& sink) {
    Table t = sink.table(QStringLiteral("RECEIT"),
                         {QStringLiteral("NLANC"), QStringLiteral("FICHA"), QStringLiteral("PKEMP"),
                          QStringLiteral("NUMSUB"), QStringLiteral("DTLAN"), QStringLiteral("VAREC"),
                          QStringLiteral("FICHADEDUZ"), QStringLiteral("TIPOLANC")});
    for (int i : sortedBy(demo.arrecadacoes, [](const Arrecadacao& r) { return r.number; })) {
        const Arrecadacao& r = demo.arrecadacoes[static_cast<std::size_t>(i)];
        const int ficha = demo.fichasReceita[static_cast<std::size_t>(r.ficha)].number;
        // A deduction repeats its own ficha number in FICHADEDUZ while others leave it null;
        // TIPOLANC is always 1.
        t.insert(
            {r.number, ficha,
             r.empenho >= 0 ? db::Value(demo.empenhos[static_cast<std::size_t>(r.empenho)].key) : db::Null{},
             r.liquidacao >= 0 ? db::Value(demo.liquidacoes[static_cast<std::size_t>(r.liquidacao)].number)
                               : db::Null{},
             r.date, money(r.amount), r.deduction ? db::Value(ficha) : db::Null{}, 1});
    }
}

// Each asset gets one register row and one movement row of type A under the same code, carrying
// its date and value; descriptions longer than 255 characters are cut.
void writeBens(const Demo& demo, Sink& sink) {
    Table pat =
        sink.table(QStringLiteral("PT_CADPAT"),
                   {QStringLiteral("CODIGO_PAT"), QStringLiteral("BALCO_PAT"), QStringLiteral("DISCR_PAT"),
                    QStringLiteral("CHAPA_PAT"), QStringLiteral("CODIGO_SET_ATU_PAT")});
    Table mov =
        sink.table(QStringLiteral("PT_MOVBEM"),
                   {QStringLiteral("CODIGO_MOV"), QStringLiteral("CODIGO_PAT_MOV"),
                    QStringLiteral("TIPO_MOV"), QStringLiteral("DATA_MOV"), QStringLiteral("VALOR_MOV")});
    for (const Bem& a : demo.bens) {
        pat.insert({a.code, a.balco, a.description.left(255), a.tag, a.sector});
        mov.insert({a.code, a.code, QStringLiteral("A"), a.date, money(a.value)});
    }
}

}  // namespace

// Each writer resolves keys from demo rather than from rows already written, so the order here
// sets only the order in which the tables reach the sink.
void writeMovement(const Demo& demo, Sink& sink) {
    writeEmpenhos(demo, sink);
    writeLiquidacoes(demo, sink);
    writePagamentos(demo, sink);
    writeArrecadacoes(demo, sink);
    writeBens(demo, sink);
}

}  // namespace tcepb::demo::gen
