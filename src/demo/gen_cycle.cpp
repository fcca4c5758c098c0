#include "demo/gen_cycle.h"

#include <stdexcept>

#include "demo/gen_calendar.h"
#include "demo/gen_documents.h"

namespace tcepb::demo::gen {
namespace {

// Amount withheld, in thousandths of the gross amount, rounded half up.
Money share(Money gross, int permille) {
    return (gross * permille + 500) / 1000;
}

bool needsNotaFiscal(const QString& element) {
    static const QStringList elements = {QStringLiteral("30"), QStringLiteral("32"), QStringLiteral("33"),
                                         QStringLiteral("39"), QStringLiteral("51"), QStringLiteral("52")};
    return elements.contains(element);
}

bool goods(const QString& element) {
    return element == QLatin1String("30") || element == QLatin1String("32") || element == QLatin1String("52");
}

}  // namespace

const Categoria& Cycle::categoria(int empenho) const {
    static const Categoria none;  // commitments of extra-budget entries have no category
    const Empenho& c = m_demo.empenhos[static_cast<std::size_t>(empenho)];
    return c.categoria < 0 ? none : m_demo.categorias[static_cast<std::size_t>(c.categoria)];
}

int Cycle::ficha(int entidade, const QString& unidade, const QString& acao, const QString& catec,
                 int vinculo) {
    const QString element = catec.left(9) + QStringLiteral(".00");
    const QString key =
        QStringLiteral("%1|%2|%3|%4|%5").arg(entidade).arg(unidade, acao, element).arg(vinculo);
    const auto found = m_fichas.find(key);
    if (found != m_fichas.end()) return found->second;
    Ficha f;
    f.entidade = entidade;
    f.unidade = unidade;
    f.acao = acao;
    f.element = element;
    f.vinculo = vinculo;
    f.created = m_demo.first();
    f.balco = QStringLiteral("5") + QString(element.left(9)).remove(QLatin1Char('.'));
    m_demo.fichas.push_back(f);
    const int index = static_cast<int>(m_demo.fichas.size()) - 1;
    m_fichas.emplace(key, index);
    return index;
}

int Cycle::empenha(const PlanoEmpenho& plano) {
    return empenhaNaFicha(ficha(plano.entidade, plano.unidade, plano.acao, plano.catec, plano.vinculo),
                          plano);
}

int Cycle::empenhaNaFicha(int fichaIndex, const PlanoEmpenho& plano) {
    Empenho c;
    c.entidade = plano.entidade;
    c.ficha = fichaIndex;
    c.categoria = plano.catec.isEmpty() ? -1 : m_demo.categoriaIndex(plano.catec);
    c.type = plano.type;
    c.date = plano.date;
    c.entered = plano.date;
    c.amount = plano.amount;
    c.history = plano.history;
    c.fornecedor = plano.fornecedor;
    c.obra = plano.obra;
    // A bidding ratified after the commitment cannot back it.
    if (plano.licitacao >= 0 &&
        m_demo.licitacoes[static_cast<std::size_t>(plano.licitacao)].ratified <= plano.date)
        c.licitacao = plano.licitacao;
    c.seq = ++m_demo.nextSeq;
    m_demo.fichas[static_cast<std::size_t>(c.ficha)].planned += plano.amount;
    m_demo.empenhos.push_back(c);
    return static_cast<int>(m_demo.empenhos.size()) - 1;
}

int Cycle::child(int empenho, const QDate& date, Money amount, const QString& history, bool reinforcement) {
    Empenho c = m_demo.empenhos[static_cast<std::size_t>(empenho)];
    c.parent = empenho;
    c.date = date;
    c.entered = date;
    c.amount = amount;
    c.history = history;
    c.reinforcement = reinforcement;
    c.liquidatedOn = QDate();
    c.seq = ++m_demo.nextSeq;
    m_demo.fichas[static_cast<std::size_t>(c.ficha)].planned += amount;
    m_demo.empenhos.push_back(c);
    return static_cast<int>(m_demo.empenhos.size()) - 1;
}

void Cycle::addNotaFiscal(int liquidacao) {
    const Liquidacao& l = m_demo.liquidacoes[static_cast<std::size_t>(liquidacao)];
    const Empenho& c = m_demo.empenhos[static_cast<std::size_t>(l.empenho)];
    const Fornecedor& s = m_demo.fornecedores[static_cast<std::size_t>(c.fornecedor)];
    auto next = m_notasFiscais.find(c.fornecedor);
    if (next == m_notasFiscais.end())
        next = m_notasFiscais.emplace(c.fornecedor, m_random.between(120, 4800)).first;
    const int number = next->second;
    next->second += m_random.between(1, 40);
    NotaFiscal inv;
    inv.liquidacao = liquidacao;
    inv.number = QString::number(number);
    inv.series = goods(element(l.empenho)) ? QStringLiteral("1") : QStringLiteral("A1");
    inv.type = goods(element(l.empenho)) ? QStringLiteral("01") : QStringLiteral("02");
    QDate issued = l.date.addDays(-m_random.between(0, 3));
    if (issued < c.date) issued = c.date;
    inv.date = issued;
    inv.value = l.amount;
    if (goods(element(l.empenho)) && s.document.size() == 14)
        inv.key = nfeKey(s.document, issued.year(), issued.month(), 1, number, m_random);
    m_demo.notasFiscais.push_back(inv);
    Liquidacao& target = m_demo.liquidacoes[static_cast<std::size_t>(liquidacao)];
    target.doc = inv.number;
    if (target.history.isEmpty())
        target.history = QStringLiteral(
                             "LIQUIDAÇÃO REFERENTE À NOTA FISCAL Nº %1, SÉRIE %2, DE %3, ATESTADA PELO SETOR "
                             "REQUISITANTE.")
                             .arg(inv.number, inv.series, issued.toString(QStringLiteral("dd/MM/yyyy")));
}

int Cycle::liquida(int empenho, const QDate& date, Money amount, const QString& history,
                   const QString& payroll) {
    Liquidacao l;
    l.empenho = empenho;
    l.date = date;
    l.amount = amount;
    l.history = history;
    l.payroll = payroll;
    l.seq = ++m_demo.nextSeq;
    m_demo.liquidacoes.push_back(l);
    const int index = static_cast<int>(m_demo.liquidacoes.size()) - 1;
    Empenho& c = m_demo.empenhos[static_cast<std::size_t>(empenho)];
    if (!c.liquidatedOn.isValid() || date < c.liquidatedOn) c.liquidatedOn = date;
    if (needsNotaFiscal(element(empenho))) {
        addNotaFiscal(index);
    } else {
        Liquidacao& target = m_demo.liquidacoes.back();
        target.doc = payroll.isEmpty()
                         ? QStringLiteral("RECIBO")
                         : QStringLiteral("FOLHA %1").arg(date.toString(QStringLiteral("MM/yyyy")));
        if (target.history.isEmpty())
            target.history =
                QStringLiteral("LIQUIDAÇÃO DA DESPESA CONFORME DOCUMENTOS COMPROBATÓRIOS ATESTADOS EM %1.")
                    .arg(date.toString(QStringLiteral("dd/MM/yyyy")));
    }
    return index;
}

int Cycle::estornaLiquidacao(int liquidacao, const QDate& date, const QString& reason) {
    const Liquidacao original = m_demo.liquidacoes[static_cast<std::size_t>(liquidacao)];
    Liquidacao l;
    l.empenho = original.empenho;
    l.reverses = liquidacao;
    l.date = date;
    l.amount = -original.amount;
    l.history = reason;
    l.payroll = original.payroll;
    l.doc = original.doc;
    l.seq = ++m_demo.nextSeq;
    m_demo.liquidacoes.push_back(l);
    return static_cast<int>(m_demo.liquidacoes.size()) - 1;
}

int Cycle::retentionFicha(int entidade, int kind, bool budget, const QString& codre) const {
    for (std::size_t i = 0; i < m_demo.fichasReceita.size(); ++i) {
        const FichaReceita& f = m_demo.fichasReceita[i];
        if (f.entidade != entidade || f.extra == budget) continue;
        if (budget) {
            if (m_demo.codigosReceita[static_cast<std::size_t>(f.code)].codre == codre)
                return static_cast<int>(i);
        } else if (f.retention == QString::number(kind)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int Cycle::linhaContaFor(int entidade, int vinculo, int* line) const {
    int fallback = -1;
    for (std::size_t i = 0; i < m_demo.contasBancarias.size(); ++i) {
        const ContaBancaria& a = m_demo.contasBancarias[i];
        if (a.entidade != entidade || a.cash() || a.balcoTce != QLatin1String("111110600")) continue;
        if (fallback < 0) fallback = static_cast<int>(i);
        for (std::size_t k = 0; k < a.lines.size(); ++k)
            if (a.lines[k].vinculo == vinculo && a.opened <= m_demo.last()) {
                *line = static_cast<int>(k);
                return static_cast<int>(i);
            }
    }
    if (fallback < 0) throw std::logic_error("demo: entity without bank account");
    *line = 0;
    return fallback;
}

QString Cycle::nextDocument(int conta) {
    auto next = m_documents.find(conta);
    if (next == m_documents.end()) next = m_documents.emplace(conta, 0).first;
    const int n = next->second++;
    return QString::number(100001 + (conta * 20000 + n) % 899999);
}

int Cycle::paga(int liquidacao, const QDate& date, bool withhold) {
    if (!inYear(date)) return -1;
    const Liquidacao& l = m_demo.liquidacoes[static_cast<std::size_t>(liquidacao)];
    const Empenho& c = m_demo.empenhos[static_cast<std::size_t>(l.empenho)];
    const Ficha& f = m_demo.fichas[static_cast<std::size_t>(c.ficha)];
    Pagamento p;
    p.liquidacao = liquidacao;
    p.date = date < l.date ? l.date : date;
    p.gross = l.amount;
    // The account that holds the money of the commitment's link; an account opened later in the
    // year serves only from its opening.
    p.conta = linhaContaFor(c.entidade, f.vinculo, &p.line);
    const ContaBancaria& a = m_demo.contasBancarias[static_cast<std::size_t>(p.conta)];
    if (a.opened > p.date) p.date = a.opened;
    p.document = nextDocument(p.conta);
    p.seq = ++m_demo.nextSeq;
    if (withhold && !f.extra) {
        const Categoria& cat = categoria(l.empenho);
        const QString e = cat.element();
        const QString d = cat.detail();
        const bool hall = c.entidade == 1;
        auto keep = [&](int ficha, int permille) {
            if (ficha >= 0) p.retentions.emplace_back(ficha, share(p.gross, permille));
        };
        if ((e == QLatin1String("11") || e == QLatin1String("04") || e == QLatin1String("16"))) {
            keep(retentionFicha(c.entidade, 3, false), 90);
            keep(retentionFicha(c.entidade, 5, false), 20);
            if (hall) keep(retentionFicha(1, 0, true, QStringLiteral("1113.03.1.1.00")), 35);
        } else if (e == QLatin1String("36")) {
            keep(retentionFicha(c.entidade, 3, false), 110);
            if (hall) keep(retentionFicha(1, 0, true, QStringLiteral("1118.02.3.1.00")), 50);
        } else if (e == QLatin1String("39") && d != QLatin1String("43") && d != QLatin1String("58") &&
                   d != QLatin1String("90")) {
            if (hall) keep(retentionFicha(1, 0, true, QStringLiteral("1118.02.3.1.00")), 30);
            const bool labour =
                d == QLatin1String("78") || d == QLatin1String("44") || d == QLatin1String("47");
            if (hall && (labour || d == QLatin1String("05") || d == QLatin1String("57")))
                keep(retentionFicha(1, 0, true, QStringLiteral("1113.03.4.1.00")), 15);
            if (labour) keep(retentionFicha(c.entidade, 3, false), 110);
        } else if (e == QLatin1String("51")) {
            if (hall) keep(retentionFicha(1, 0, true, QStringLiteral("1118.02.3.1.00")), 30);
            keep(retentionFicha(c.entidade, 3, false), 35);
        }
    }
    m_demo.pagamentos.push_back(p);
    const int index = static_cast<int>(m_demo.pagamentos.size()) - 1;
    for (const auto& [ficha, amount] : p.retentions) {
        Arrecadacao r;
        r.ficha = ficha;
        r.date = p.date;
        r.amount = amount;
        r.empenho = l.empenho;
        r.liquidacao = liquidacao;
        r.seq = ++m_demo.nextSeq;
        m_demo.arrecadacoes.push_back(r);
    }
    return index;
}

int Cycle::estornaPagamento(int pagamento, const QDate& date, const QString& reason) {
    const Pagamento original = m_demo.pagamentos[static_cast<std::size_t>(pagamento)];
    if (!original.retentions.empty())
        throw std::logic_error("demo: a payment with retentions is not reversed");
    Pagamento p = original;
    p.date = date;
    p.gross = -original.gross;
    p.document = nextDocument(p.conta);
    p.text = reason;
    p.seq = ++m_demo.nextSeq;
    m_demo.pagamentos.push_back(p);
    return static_cast<int>(m_demo.pagamentos.size()) - 1;
}

void Cycle::estornaRetencao(int pagamento, const QDate& date, Money amount) {
    const Pagamento& p = m_demo.pagamentos[static_cast<std::size_t>(pagamento)];
    if (p.retentions.empty()) return;
    Arrecadacao r;
    r.ficha = p.retentions.front().first;
    r.date = date;
    r.amount = -std::min(amount, p.retentions.front().second);
    r.empenho = m_demo.liquidacoes[static_cast<std::size_t>(p.liquidacao)].empenho;
    r.liquidacao = p.liquidacao;
    r.seq = ++m_demo.nextSeq;
    m_demo.arrecadacoes.push_back(r);
}

void Cycle::runOrdinary(int empenho, int liquidateAfter, int payAfter, Money liquidated) {
    const QDate start = m_demo.empenhos[static_cast<std::size_t>(empenho)].date;
    const QDate first = addWorkingDays(start, liquidateAfter);
    if (!inYear(first)) return;
    std::vector<std::pair<QDate, Money>> parts;
    if (liquidated > 300000 && m_random.chance(20)) {
        const Money part = liquidated * m_random.between(40, 60) / 100;
        parts.emplace_back(first, part);
        parts.emplace_back(addWorkingDays(first, m_random.between(5, 15)), liquidated - part);
    } else {
        parts.emplace_back(first, liquidated);
    }
    for (const auto& [day, amount] : parts) {
        if (!inYear(day)) return;
        const int l = liquida(empenho, day, amount, {});
        paga(l, addWorkingDays(day, payAfter + m_random.between(0, 4)));
    }
}

}  // namespace tcepb::demo::gen
