// Writes the budget: expense entries, unit budgets, decrees and budget changes, revenue codes
// and entries with their FUNDEB deductions, and the suite's extra-budget accounts.
#include <algorithm>
#include <map>
#include <numeric>

#include "demo/gen_sink.h"
#include "demo/gen_steps.h"

namespace tcepb::demo::gen {
namespace {

// Turns a boolean into the "S"/"N" text the tables expect. In writeFichas and writeReceita, EXTRA
// and EXP_TCE both come from the same extra flag, so the two columns always agree.
db::Value flag(bool b) {
    return b ? QStringLiteral("S") : QStringLiteral("N");
}

// Writes the expense entries to DESDIS in ascending entry number, then the total appropriation of
// each unit within its entity to DESORC.
void writeFichas(const Demo& demo, Sink& sink) {
    Table t = sink.table(
        QStringLiteral("DESDIS"),
        {QStringLiteral("FICHA"),       QStringLiteral("EMPRESA"),   QStringLiteral("FUNCAO"),
         QStringLiteral("SUBFUNCAO"),   QStringLiteral("PROGRAMA"),  QStringLiteral("PROJATIV"),
         QStringLiteral("ACAO"),        QStringLiteral("CODLO"),     QStringLiteral("PODER"),
         QStringLiteral("ORGAO"),       QStringLiteral("UNIDADE"),   QStringLiteral("CFPRO"),
         QStringLiteral("EXTRA"),       QStringLiteral("BALCO"),     QStringLiteral("CATEC"),
         QStringLiteral("CATEGORIA"),   QStringLiteral("GRUPO"),     QStringLiteral("MODALIDADE"),
         QStringLiteral("ELEMENTO"),    QStringLiteral("DESDOBRO"),  QStringLiteral("CREDITO"),
         QStringLiteral("DOTAC"),       QStringLiteral("FONINDUSO"), QStringLiteral("FONGRUPO"),
         QStringLiteral("FONCODIGO"),   QStringLiteral("VINGRUPO"),  QStringLiteral("VINCODIGO"),
         QStringLiteral("COD_TCE"),     QStringLiteral("BALCO_TCE"), QStringLiteral("EXP_TCE"),
         QStringLiteral("FICHA_EXTRA"), QStringLiteral("RPROC"),     QStringLiteral("DT_INSERIR")});
    // The demo is const, so the code sorts a list of indices instead of the entries. stable_sort
    // keeps demo order among equal numbers: numbers {7, 3, 7} give the order {1, 0, 2}.
    std::vector<int> order(demo.fichas.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return demo.fichas[static_cast<std::size_t>(a)].number <
               demo.fichas[static_cast<std::size_t>(b)].number;
    });
    for (int i : order) {
        const Ficha& f = demo.fichas[static_cast<std::size_t>(i)];
        const Unidade& u = demo.unidade(f.unidade);
        // The link is indexed directly, with no -1 check as in the treasury, so every expense
        // entry must carry a valid link index.
        const Vinculo& l = demo.vinculos[static_cast<std::size_t>(f.vinculo)];
        // The six functional columns stay NULL unless the entry names an action.
        db::Value funcao = db::Null{}, subfuncao = db::Null{}, programa = db::Null{}, projativ = db::Null{},
                  acao = db::Null{}, cfpro = db::Null{};
        if (!f.acao.isEmpty()) {
            const Acao& a = demo.acao(f.acao);
            funcao = a.function;
            subfuncao = a.subfunction;
            programa = a.programa;
            projativ = a.code;
            // Every entry with an action gets the same ACAO code, "0001".
            acao = QStringLiteral("0001");
            // CFPRO joins the four codes with dots. Function "04", subfunction "122", programme
            // "0001" and action "2001" give "04.122.0001.2001".
            cfpro = QStringLiteral("%1.%2.%3.%4").arg(a.function, a.subfunction, a.programa, a.code);
        }
        // The element is cut at fixed offsets 0, 2, 4–5, 7–8 and 10–11, so it must follow the
        // dotted layout. "3.3.90.39.00" yields categoria "3", grupo "3", modalidade "90", elemento
        // "39" and desdobro "00". Extra-budget entries get NULL in all six columns.
        const QString e = f.element;
        const bool budget = !f.extra;
        t.insert({f.number,
                  f.entidade,
                  funcao,
                  subfuncao,
                  programa,
                  projativ,
                  acao,
                  u.codlo,
                  u.power(),
                  u.organ(),
                  u.unidade(),
                  cfpro,
                  flag(f.extra),
                  f.balco,
                  budget ? db::Value(e) : db::Null{},
                  budget ? db::Value(e.mid(0, 1)) : db::Null{},
                  budget ? db::Value(e.mid(2, 1)) : db::Null{},
                  budget ? db::Value(e.mid(4, 2)) : db::Null{},
                  budget ? db::Value(e.mid(7, 2)) : db::Null{},
                  budget ? db::Value(e.mid(10, 2)) : db::Null{},
                  text(f.credit),
                  money(f.dotac),
                  QStringLiteral("00"),
                  l.fonGroup,
                  l.fonCode,
                  l.group,
                  l.code,
                  text(f.codTce),
                  text(f.balcoTce),
                  flag(f.extra),
                  f.contaExtra >= 0
                      ? db::Value(demo.contasExtras[static_cast<std::size_t>(f.contaExtra)].number)
                      : db::Null{},
                  text(f.rproc),
                  f.created});
    }
    // The budget of each unit in its entity.
    std::map<std::pair<QString, int>, Money> perUnidade;
    // Only budget entries count toward a unit's budget. Because the key is a std::map over (unit,
    // entity), the DESORC rows come out sorted by unit and then by entity.
    for (const Ficha& f : demo.fichas)
        if (!f.extra) perUnidade[{f.unidade, f.entidade}] += f.dotac;
    Table desorc = sink.table(QStringLiteral("DESORC"),
                              {QStringLiteral("CODLO"), QStringLiteral("EMPRESA"), QStringLiteral("VALOR")});
    for (const auto& [key, amount] : perUnidade) desorc.insert({key.first, key.second, money(amount)});
}

// Writes the decrees, then the budget changes, which are numbered 1, 2, 3… in date order.
void writeAlteracoes(const Demo& demo, Sink& sink) {
    Table decreto = sink.table(QStringLiteral("CADDECRETO"),
                               {QStringLiteral("DECRETO"), QStringLiteral("LEI"), QStringLiteral("DTLAN")});
    for (const Decreto& d : demo.decretos)
        decreto.insert({d.number, d.lawBlank ? db::Value(QStringLiteral("")) : text(d.law), d.date});
    Table desald = sink.table(QStringLiteral("DESALD"),
                              {QStringLiteral("NLANC"), QStringLiteral("FICHA"), QStringLiteral("DECRETO"),
                               QStringLiteral("IE"), QStringLiteral("VALOR"), QStringLiteral("DTLAN")});
    std::vector<int> order(demo.alteracoes.size());
    std::iota(order.begin(), order.end(), 0);
    // stable_sort keeps demo order among changes on the same date, so NLANC follows date first and
    // demo order second.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return demo.alteracoes[static_cast<std::size_t>(a)].date <
               demo.alteracoes[static_cast<std::size_t>(b)].date;
    });
    int nlanc = 0;
    for (int i : order) {
        const AlteracaoOrcamentaria& c = demo.alteracoes[static_cast<std::size_t>(i)];
        // The change stores indices into the demo's entries and decrees. These are translated here
        // to their numbers, so every change must point at existing rows.
        desald.insert({++nlanc, demo.fichas[static_cast<std::size_t>(c.ficha)].number,
                       demo.decretos[static_cast<std::size_t>(c.decreto)].number, c.kind, money(c.amount),
                       c.date});
    }
}

// Writes the revenue codes, the revenue entries with at most one deduction row each, and the
// extra-budget accounts.
void writeReceita(const Demo& demo, Sink& sink) {
    Table rectab = sink.table(QStringLiteral("RECTAB"),
                              {QStringLiteral("CODRE"), QStringLiteral("TIPO"), QStringLiteral("VALIDO"),
                               QStringLiteral("NOMRE"), QStringLiteral("CODRENUMERO")});
    // Every revenue code is written as valid ("S"). CODRENUMERO comes from numero() on the code
    // itself.
    for (const CodigoReceita& c : demo.codigosReceita)
        rectab.insert({c.codre, c.type, QStringLiteral("S"), c.name, c.numero()});
    Table recdis = sink.table(
        QStringLiteral("RECDIS"),
        {QStringLiteral("FICHA"), QStringLiteral("EMPRESA"), QStringLiteral("CODRE"),
         QStringLiteral("COD_TCE"), QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO"),
         QStringLiteral("EXTRA"), QStringLiteral("BALCO"), QStringLiteral("BALCO_TCE"),
         QStringLiteral("FICHA_EXTRA"), QStringLiteral("EXP_TCE"), QStringLiteral("TIPO_RET_PB"),
         QStringLiteral("INSS"), QStringLiteral("IRRF"), QStringLiteral("PREV"), QStringLiteral("PREVISAO")});
    Table deducoes =
        sink.table(QStringLiteral("RECORC_DEDUCOES"),
                   {QStringLiteral("FICHA"), QStringLiteral("CODRE_REF"), QStringLiteral("CODRE"),
                    QStringLiteral("COD_TCE"), QStringLiteral("VALOR")});
    // Each entry's code and link are indices into the demo's vectors and are written as the code's
    // CODRE and the link's group and code.
    for (const FichaReceita& r : demo.fichasReceita) {
        const Vinculo& l = demo.vinculos[static_cast<std::size_t>(r.vinculo)];
        recdis.insert(
            {r.number, r.entidade, demo.codigosReceita[static_cast<std::size_t>(r.code)].codre, r.court,
             l.group, l.code, flag(r.extra), r.balco, text(r.balcoTce),
             r.contaExtra >= 0 ? db::Value(demo.contasExtras[static_cast<std::size_t>(r.contaExtra)].number)
                               : db::Null{},
             flag(r.extra), text(r.retention), flag(r.inss), flag(r.irrf), flag(r.prev), money(r.forecast)});
        // A deduction index of -1 means the entry has none. Otherwise, one row references the
        // fixed code "9510.00.0.0.00" together with the deduction's own code, court code and
        // forecast.
        if (r.deduction >= 0)
            deducoes.insert({r.number, QStringLiteral("9510.00.0.0.00"),
                             demo.codigosReceita[static_cast<std::size_t>(r.deduction)].codre,
                             r.deductionCourt, money(r.deductionForecast)});
    }
    Table extra = sink.table(QStringLiteral("EXTRA"),
                             {QStringLiteral("EXTRA"), QStringLiteral("EMPRESA"), QStringLiteral("BALCO_TCE"),
                              QStringLiteral("TITCO"), QStringLiteral("SALDO_ABERTURA")});
    // The opening balance of each extra-budget account is written as given. The FICHA_EXTRA
    // columns above refer to these accounts by their number.
    for (const ContaExtra& x : demo.contasExtras)
        extra.insert({x.number, x.entidade, text(x.balcoTce), x.title, money(x.opening)});
}

}  // namespace

// Runs the expense entries, the budget changes and the revenue writers in that order. Each fills
// its own tables from the planned demo without changing it.
void writeOrcamento(const Demo& demo, Sink& sink) {
    writeFichas(demo, sink);
    writeAlteracoes(demo, sink);
    writeReceita(demo, sink);
}

}  // namespace tcepb::demo::gen
