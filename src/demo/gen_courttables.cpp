// The court-tables database TCE_PCASP.FDB: which rule sets each state uses, the expense rules of
// the demo's categories (for Paraíba and the standard 'ZZ' rows of the year), the revenue rules
// of its revenue natures, the counterpart groups and one auxiliary file.
#include <set>

#include "demo/gen_catalog.h"
#include "demo/gen_sink.h"
#include "demo/generator.h"

namespace tcepb::demo {
namespace {

using gen::Sink;
using gen::Table;

void writeStates(Sink& sink) {
    Table t = sink.table(QStringLiteral("ESTADOS_PCASP"),
                         {QStringLiteral("UF"), QStringLiteral("UTILIZA_RECEITA_PADRAO"),
                          QStringLiteral("UTILIZA_DESPESA_PADRAO"), QStringLiteral("UTILIZA_PLANO_PADRAO"),
                          QStringLiteral("EXERC_INICIAL")});
    static const char* const states[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                                         "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                                         "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    // States whose court keeps a chart of its own; states with revenue codes or category
    // sub-details of their own length keep their own revenue or expense rules.
    const std::set<QString> ownChart = {"AC", "AM", "BA", "MG", "MT", "PA",
                                        "PB", "PE", "PI", "PR", "RO", "RR"};
    const std::set<QString> ownRevenue = {"AC", "AL", "BA", "CE", "MT", "PA",
                                          "PB", "PR", "RN", "RO", "RS", "TO"};
    const std::set<QString> ownExpense = {"AL", "MT", "PA", "PB", "PR", "RO", "RS", "TO"};
    const std::set<QString> late = {"AP", "MA", "RR", "TO"};
    for (const char* s : states) {
        const QString uf = QString::fromLatin1(s);
        auto yes = [](bool own) { return own ? QStringLiteral("N") : QStringLiteral("S"); };
        t.insert({uf, yes(ownRevenue.count(uf) > 0), yes(ownExpense.count(uf) > 0),
                  yes(ownChart.count(uf) > 0),
                  late.count(uf) ? QStringLiteral("2015") : QStringLiteral("2014")});
    }
}

// Digits of a dotted category followed by Paraíba's default sub-detail "00".
QString ruleKey(const QString& dotted) {
    return QString(dotted).remove(QLatin1Char('.')) + QStringLiteral("00");
}

void writeCategorias(Sink& sink, const QString& year) {
    Table t = sink.table(QStringLiteral("TABCATEC"),
                         {QStringLiteral("CATEC"), QStringLiteral("UF"), QStringLiteral("ANO"),
                          QStringLiteral("CATEGORIA"), QStringLiteral("GRUPO"), QStringLiteral("MODALIDADE"),
                          QStringLiteral("ELEMENTO"), QStringLiteral("DESDOBRO"), QStringLiteral("TIPO"),
                          QStringLiteral("EMPENHO_DEBITO"), QStringLiteral("EMPENHO_CREDITO"),
                          QStringLiteral("CONTA_VARIACAO"), QStringLiteral("CONTA_COMPETEN")});
    struct Rule {
        QString dotted;  // "3.3.90.30" or "3.3.90.30.01"
        QString type;    // 'S' element, 'A' analytic
    };
    std::vector<Rule> rules;
    std::set<QString> elements;
    for (const gen::Categoria& c : gen::catalogoCategorias()) {
        if (elements.insert(c.catec.left(9)).second) rules.push_back({c.catec.left(9), QStringLiteral("S")});
        rules.push_back({c.catec, QStringLiteral("A")});
    }
    for (const QString& uf : {QStringLiteral("PB"), QStringLiteral("ZZ")})
        for (const Rule& r : rules) {
            const QString e = r.dotted.mid(7, 2);
            const QString detail = r.dotted.size() > 9 ? r.dotted.mid(10, 2) : QStringLiteral("00");
            t.insert({ruleKey(r.dotted), uf, year, r.dotted.mid(0, 1), r.dotted.mid(2, 1), r.dotted.mid(4, 2),
                      e, detail, r.type, QStringLiteral("/*CONTA*/ LIKE '6221101%'"),
                      QStringLiteral("/*CONTA*/ LIKE '6221301%'"),
                      QString::fromLatin1(gen::expenseAccount(e)),
                      QString::fromLatin1(gen::creditorAccount(e))});
        }
}

void writeReceita(Sink& sink, const QString& year) {
    Table t = sink.table(QStringLiteral("TABRECEITA"),
                         {QStringLiteral("CODRE"), QStringLiteral("UF"), QStringLiteral("ANO"),
                          QStringLiteral("FILTRO_VARIACAO"), QStringLiteral("FILTRO_COMPETEN"),
                          QStringLiteral("CONTA_VARIACAO"), QStringLiteral("CONTA_COMPETEN")});
    std::set<QString> seen;
    for (const gen::CodigoReceitaCatalogo& r : gen::catalogoReceitas()) {
        if (!r.budget || r.type != QLatin1String("A")) continue;
        const QString nature = gen::courtNature(r.codre);
        if (!seen.insert(nature).second) continue;
        const bool deduction = nature.startsWith(QLatin1Char('9'));
        t.insert({nature, QStringLiteral("PB"), year, QStringLiteral("/*CONTA*/ LIKE '4%'"),
                  QStringLiteral("/*CONTA*/ LIKE '1%'"),
                  deduction ? QStringLiteral("352110000") : QString::fromLatin1(gen::revenueAccount(nature)),
                  nature.startsWith(QLatin1String("11")) ? QStringLiteral("112110100")
                                                         : QStringLiteral("113810000")});
    }
}

void writeGroups(Sink& sink, int year) {
    Table t = sink.table(QStringLiteral("GRUPO"),
                         {QStringLiteral("UF"), QStringLiteral("ANO"), QStringLiteral("EVENTO"),
                          QStringLiteral("GRUPO"), QStringLiteral("CONTA"), QStringLiteral("D_C")});
    static const char* const rows[][2] = {{"211110101", "D"}, {"211110199", "C"}, {"213110100", "D"},
                                          {"213110199", "C"}, {"218810101", "D"}, {"218810199", "C"}};
    int group = 0;
    for (const auto& r : rows)
        t.insert({QStringLiteral("PB"), QString::number(year - 1), QStringLiteral("8.13-22"), ++group,
                  QString::fromLatin1(r[0]), QString::fromLatin1(r[1])});
}

}  // namespace

void generateCourtTablesData(db::Connection& connection, const GeneratorOptions& options) {
    Sink sink(connection);
    const QString year = QString::number(options.year);
    writeStates(sink);
    writeCategorias(sink, year);
    writeReceita(sink, year);
    writeGroups(sink, options.year);
    sink.table(QStringLiteral("ARQ_AUX"),
               {QStringLiteral("NOMEARQ"), QStringLiteral("CODIGO"), QStringLiteral("DADOS")})
        .insert({QStringLiteral("LEIAME.TXT"), 1,
                 QStringLiteral("Tabelas de regras do PCASP da instalação de demonstração (exercício %1).")
                     .arg(year)});
    sink.commit();
}

}  // namespace tcepb::demo
