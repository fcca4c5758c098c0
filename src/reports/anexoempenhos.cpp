#include "reports/anexoempenhos.h"

#include <QLocale>
#include <unordered_map>

namespace tcepb::reports {
namespace {

// The summed columns, in the same order as kColunasValores and valores(). Totals only line up
// under their headers while all three keep this order.
const QStringList kValores{QStringLiteral("EMPENHADO"), QStringLiteral("ANULADO"),
                           QStringLiteral("LIQUIDADO"), QStringLiteral("PAGO"), QStringLiteral("APAGAR")};

// The position sums of every commitment up to a day, each read once for the whole period and
// grouped by commitment: a sub-select per listed commitment would walk the period's rows (the
// date index) for every one of them. The sums of a child row (reinforcement, reversal) count for
// its parent as well, as the position columns ask.
class Posicoes {
  public:
    // Three passes fill m_somas. Reversals and reinforcements are keyed by the parent PKEMPA.
    // Settlements and payments are keyed by the commitment itself and also, when it has one, by
    // its parent.
    Posicoes(db::Connection& conexao, const QDate& fim) {
        const db::Params dia{db::Value(fim)};
        // ANULADO negates the sum of the negative VADEM values, so reversals of -10 and -5 give
        // 15. IIF turns the rows that do not match into NULL so SUM skips them.
        for (const Record& r : readRecords(
                 conexao,
                 QStringLiteral("SELECT X.PKEMPA AS CHAVE, -SUM(IIF(X.VADEM < 0, X.VADEM, NULL)) AS ANULADO, "
                                "SUM(IIF(X.REFORCO = 'S', X.VADEM, NULL)) AS REFORCO FROM DESPES X "
                                "WHERE X.PKEMPA IS NOT NULL AND X.DATAE <= ? GROUP BY X.PKEMPA"),
                 dia)) {
            // operator[] creates a zeroed Somas for a key seen for the first time, so repeated
            // keys accumulate.
            Somas& s = m_somas[chave(r, QStringLiteral("CHAVE"))];
            s.anulado += r.amount(QStringLiteral("ANULADO"));
            s.reforco += r.amount(QStringLiteral("REFORCO"));
        }
        // The pointer to member chooses which field of Somas a pass adds to, so one loop serves
        // both settlements and payments.
        const auto porEmpenhoEPai = [&](const QString& sql, Decimal Somas::*campo) {
            for (const Record& r : readRecords(conexao, sql, dia)) {
                const Decimal valor = r.amount(QStringLiteral("VALOR"));
                m_somas[chave(r, QStringLiteral("PKEMP"))].*campo += valor;
                // Because of the LEFT JOIN, a commitment with no parent, or absent from DESPES,
                // has a null PKEMPA and counts only for itself.
                if (!r.value(QStringLiteral("PKEMPA")).isNull())
                    m_somas[chave(r, QStringLiteral("PKEMPA"))].*campo += valor;
            }
        };
        porEmpenhoEPai(QStringLiteral("SELECT L.PKEMP, F.PKEMPA, SUM(L.VADEM) AS VALOR FROM VIEWLIQ L "
                                      "LEFT JOIN DESPES F ON F.PKEMP = L.PKEMP WHERE L.DATAE <= ? "
                                      "GROUP BY L.PKEMP, F.PKEMPA"),
                       &Somas::liquidado);
        porEmpenhoEPai(
            QStringLiteral("SELECT P.PKEMP, F.PKEMPA, SUM(P.VALOR) AS VALOR FROM RATEIO_PAGAMENTO P "
                           "LEFT JOIN DESPES F ON F.PKEMP = P.PKEMP WHERE P.DTLAN <= ? "
                           "GROUP BY P.PKEMP, F.PKEMPA"),
            &Somas::pago);
    }

    // The rows with the position columns of their commitment (column PKEMP) added.
    std::vector<Record> completa(std::vector<Record> rows) const {
        for (Record& r : rows) {
            const auto it = m_somas.find(chave(r, QStringLiteral("PKEMP")));
            // A commitment without any movement up to the day gets zero in all four columns.
            const Somas s = it == m_somas.end() ? Somas() : it->second;
            // Names and values are appended in the same order, so each new value sits at the index
            // of its name.
            r.names << QStringLiteral("ANULADO") << QStringLiteral("LIQUIDADO") << QStringLiteral("PAGO")
                    << QStringLiteral("REFORCO");
            for (const Decimal& d : {s.anulado, s.liquidado, s.pago, s.reforco})
                r.values.push_back(QVariant::fromValue(d));
        }
        return rows;
    }

  private:
    struct Somas {
        Decimal anulado{0, 2}, reforco{0, 2}, liquidado{0, 2}, pago{0, 2};
    };
    // Keys are the column's value converted to a 64-bit integer, the same for PKEMP and PKEMPA
    // lookups.
    static qint64 chave(const Record& r, const QString& coluna) { return r.value(coluna).toLongLong(); }
    std::unordered_map<qint64, Somas> m_somas;
};

const QString kJuncoes = QStringLiteral(
    "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
    "INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
    "INNER JOIN TABUNIDADE D ON D.PODER = B.PODER AND D.ORGAO = B.ORGAO AND D.UNIDADE = B.UNIDADE "
    "INNER JOIN TABPROJATIV E ON E.PROJATIV = B.PROJATIV ");

// Annex III: the prior-year commitments it exists to include sit on 3211 entries, which have
// neither budget unit nor action; it prints neither, so those two joins may not drop its rows.
const QString kJuncoesRestos = QStringLiteral(
    "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
    "INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
    "LEFT JOIN TABUNIDADE D ON D.PODER = B.PODER AND D.ORGAO = B.ORGAO AND D.UNIDADE = B.UNIDADE "
    "LEFT JOIN TABPROJATIV E ON E.PROJATIV = B.PROJATIV ");

// Orders by unit, using the prior-year unit when one is set, then project, element, date and
// number. This matches the three grouping levels of annex I.
const QString kOrdem = QStringLiteral(
    "ORDER BY COALESCE(A.CODLO_ANT, B.CODLO), B.PROJATIV, COALESCE(A.CATEC_ANT, A.CATEC), A.DATAE, A.NEMPG");

// The source-of-funds filter and the entity condition, with their values bound.
QString filtros(const AnexoParameters& p, db::Params& params) {
    // The group filter is always added. With vgrupo "1", an empty vcodigo and a consolidated
    // entity, the SQL gets one condition and params gains "1%". Parameters are appended after any
    // already in the list, in the order of their placeholders.
    QString sql = QStringLiteral(" AND (A.VINGRUPO LIKE ?) ");
    params.emplace_back(p.vgrupo + QLatin1Char('%'));
    if (!p.vcodigo.isEmpty()) {
        sql += QStringLiteral(" AND (A.VINCODIGO LIKE ?) ");
        params.emplace_back(p.vcodigo + QLatin1Char('%'));
    }
    // The entity condition is only added for a single entity, binding its number from empresa().
    if (!p.consolidado()) {
        sql += QStringLiteral(" AND (B.EMPRESA = ?) ");
        params.emplace_back(p.empresa());
    }
    return sql;
}

// Five money cells in kValores order, taken from the position of the row.
Row valores(const Record& r) {
    const PosicaoEmpenho x = posicao(r);
    return {dinheiro(x.empenhado), dinheiro(x.anulado), dinheiro(x.liquidado), dinheiro(x.pago),
            dinheiro(x.apagar)};
}

// The records with their balance computed, so that the groups can sum it.
std::vector<Record> comSaldo(std::vector<Record> rows) {
    for (Record& r : rows) {
        const PosicaoEmpenho x = posicao(r);
        r.names << QStringLiteral("APAGAR");
        r.values.push_back(QVariant::fromValue(x.apagar));
    }
    return rows;
}

// The rows of an annex query with the position of each commitment up to the last day of the
// month, and its balance.
std::vector<Record> comPosicao(db::Connection& conexao, const AnexoQuery& c, const QDate& fim) {
    return comSaldo(Posicoes(conexao, fim).completa(readRecords(conexao, c.sql, c.params)));
}

// The caption spans the leading descriptive columns. In annex I, span 4 covers fornecedor through
// categoria, followed by the five values.
Band totalBand(BandKind kind, const QString& caption, int span, const std::vector<Decimal>& s) {
    Band b;
    b.kind = kind;
    b.bold = true;
    Row row{{caption, span, Align::Left}};
    for (const Decimal& d : s) row.push_back(dinheiro(d));
    b.rows.push_back(row);
    return b;
}

const std::vector<Column> kColunasValores{{QStringLiteral("EMPENHADO"), 1.1, Align::Right},
                                          {QStringLiteral("ANULADO"), 1.1, Align::Right},
                                          {QStringLiteral("LIQUIDADO"), 1.1, Align::Right},
                                          {QStringLiteral("PAGO"), 1.1, Align::Right},
                                          {QStringLiteral("A PAGAR"), 1.1, Align::Right}};

std::vector<Column> comValores(std::vector<Column> c) {
    c.insert(c.end(), kColunasValores.begin(), kColunasValores.end());
    return c;
}

}  // namespace

// The balance is the committed value plus reinforcements minus reversals minus payments. For
// example, VADEM_EMPENHO 1000, REFORCO 200, ANULADO 150 and PAGO 600 give 450. LIQUIDADO does not
// enter the balance, and EMPENHADO is read as its own column.
PosicaoEmpenho posicao(const Record& r) {
    PosicaoEmpenho x;
    x.empenhado = r.amount(QStringLiteral("EMPENHADO"));
    x.anulado = r.amount(QStringLiteral("ANULADO"));
    x.liquidado = r.amount(QStringLiteral("LIQUIDADO"));
    x.pago = r.amount(QStringLiteral("PAGO"));
    x.apagar =
        r.amount(QStringLiteral("VADEM_EMPENHO")) + r.amount(QStringLiteral("REFORCO")) - x.anulado - x.pago;
    return x;
}

// Upper-cased with QString::toUpper, so accented letters are converted too, unlike the ASCII-only
// upper-casing of annex VIII.
QString nomeMes(int mes) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil)
        .standaloneMonthName(mes, QLocale::LongFormat)
        .toUpper();
}

// Annex I: the commitments of the exercise year dated up to the last day of the month.
AnexoQuery TdmAnexoEmpenhos::consulta() const {
    // The first day of the year and the last day of the month are pasted in as literals. Only
    // positive VADEM rows are listed, so reversal rows are left out here but still counted by
    // Posicoes.
    AnexoQuery c;
    const QString ini = AnexoParameters::literal(QDate(ano(), 1, 1));
    const QString fim = AnexoParameters::literal(lastDayOfMonth(m_p.mes, ano()));
    c.sql = QStringLiteral(
                "SELECT A.PKEMP, A.NEMPG, A.DATAE, COALESCE(A.CFPRO_ANT, B.CFPRO) AS CFPRO, "
                "COALESCE(A.CODLO_ANT, B.CODLO) AS CODLO, D.NOME AS NOME_UNIDADE, "
                "COALESCE(A.CATEC_ANT, A.CATEC) AS CATEC, B.PROJATIV, E.NOME AS NOME_PROJETO, "
                "C.NOME AS FORNECEDOR, A.VADEM AS EMPENHADO, A.VADEM AS VADEM_EMPENHO ") +
            QStringLiteral("FROM DESPES A ") + kJuncoes +
            QStringLiteral("WHERE (A.DATAE >= %1 AND A.DATAE <= %2) AND (A.VADEM > 0) ").arg(ini, fim);
    // filtros appends its conditions after the date filter, and the ordering clause comes last.
    c.sql += filtros(m_p, c.params) + kOrdem;
    return c;
}

Report TdmAnexoEmpenhos::monta() {
    Report r;
    RelatorioBeforePrint(
        r, QStringLiteral("RELAÇÃO DE EMPENHOS EMITIDOS"),
        QStringLiteral("REFERÊNCIA : ") + nomeMes(m_p.mes) + QStringLiteral(" DE ") + m_cliente.mexer);
    // Four descriptive columns plus five values make nine, which is why headers span 9 and footers
    // span 4.
    r.columns = comValores({{QStringLiteral("FORNECEDOR"), 3.2},
                            {QStringLiteral("EMPENHO"), 0.8},
                            {QStringLiteral("DATA"), 0.8},
                            {QStringLiteral("CATEGORIA"), 1.0}});
    const AnexoQuery c = consulta();
    const std::vector<Record> rows = comPosicao(m_conexao, c, lastDayOfMonth(m_p.mes, ano()));
    // With no rows, the report keeps its heading and columns but has no bands, not even the
    // general total.
    if (rows.empty()) return r;
    const auto cabecalho = [](const QString& texto) {
        Band b;
        b.bold = true;
        b.rows.push_back({{texto, 9}});
        return b;
    };
    // Three nested levels keyed on unit, project and element. Each prints a bold header and closes
    // with a footer of the group's sums.
    std::vector<GroupLevel> niveis{
        {[](const Record& x) { return x.text(QStringLiteral("CODLO")); },
         [&](const Record& x, const std::vector<Decimal>&) {
             return cabecalho(QStringLiteral("UNIDADE ORÇAMENTÁRIA: ") + x.text(QStringLiteral("CODLO")) +
                              QStringLiteral(" - ") + x.text(QStringLiteral("NOME_UNIDADE")));
         },
         [](const Record&, const std::vector<Decimal>& s) {
             return totalBand(BandKind::GroupFooter, QStringLiteral("TOTAL DA UNIDADE ORÇAMENTÁRIA"), 4, s);
         }},
        {[](const Record& x) { return x.text(QStringLiteral("PROJATIV")); },
         [&](const Record& x, const std::vector<Decimal>&) {
             return cabecalho(QStringLiteral("PROJETO ATIVIDADE: ") + x.text(QStringLiteral("PROJATIV")) +
                              QStringLiteral(" - ") + x.text(QStringLiteral("NOME_PROJETO")));
         },
         [](const Record&, const std::vector<Decimal>& s) {
             return totalBand(BandKind::GroupFooter, QStringLiteral("TOTAL DO PROJETO ATIVIDADE"), 4, s);
         }},
        {[](const Record& x) { return x.text(QStringLiteral("CATEC")); },
         [&](const Record& x, const std::vector<Decimal>&) {
             return cabecalho(QStringLiteral("ELEMENTO: ") + x.text(QStringLiteral("CATEC")));
         },
         [](const Record&, const std::vector<Decimal>& s) {
             return totalBand(BandKind::GroupFooter, QStringLiteral("TOTAL DO ELEMENTO"), 4, s);
         }}};
    appendGroups(
        rows, kValores, niveis,
        [](const Record& x) {
            Band b;
            Row row{{x.text(QStringLiteral("FORNECEDOR"))},
                    {x.text(QStringLiteral("NEMPG"))},
                    {dayMonthYear(x.date(QStringLiteral("DATAE")))},
                    {x.text(QStringLiteral("CATEC"))}};
            for (Cell& v : valores(x)) row.push_back(v);
            b.rows.push_back(row);
            return b;
        },
        r.bands);
    // The general total sums every row, not the group footers.
    r.bands.push_back(
        totalBand(BandKind::Summary, QStringLiteral("TOTAL GERAL"), 4, sums(rows, 0, rows.size(), kValores)));
    return r;
}

namespace {

// Annexes II and III: the commitments with an open balance on the end date, dated up to the last
// day of the month.
QString restosSql(const QString& colunas, const QString& juncoes, const QString& condicao,
                  const QString& ordem, const AnexoParameters& p, int ano, db::Params& params) {
    // CALCULA_APAGAR is called with the period's end date, while commitments are limited to those
    // dated up to the last day of the month. Both dates are pasted in as literals.
    const QString fimMes = AnexoParameters::literal(lastDayOfMonth(p.mes, ano));
    QString sql = QStringLiteral("SELECT ") + colunas + QStringLiteral("COALESCE(R.VADEM,0) AS EMPENHADO, ") +
                  QStringLiteral("A.VADEM AS VADEM_EMPENHO FROM CALCULA_APAGAR(") +
                  AnexoParameters::literal(p.dtFim) +
                  QStringLiteral(") R INNER JOIN DESPES A ON A.PKEMP = R.PKEMP ") + juncoes +
                  QStringLiteral("WHERE (A.DATAE <= %1) AND (A.VADEM > 0) ").arg(fimMes) + condicao;
    sql += filtros(p, params) + ordem;
    return sql;
}

}  // namespace

AnexoQuery TdmAnexoRestos::consulta() const {
    AnexoQuery c;
    // Annex II keeps only entries with EXTRA = 'N' and uses the inner joins, so every row has a
    // unit and a project.
    c.sql = restosSql(QStringLiteral("R.PKEMP, R.NEMPG, A.DATAE, COALESCE(A.CFPRO_ANT, B.CFPRO) AS CFPRO, "
                                     "COALESCE(A.CATEC_ANT, A.CATEC) AS CATEC, C.NOME AS FORNECEDOR, "
                                     "A.proclic AS LICITACAO, "),
                      kJuncoes, QStringLiteral(" AND (B.EXTRA = 'N')"), kOrdem, m_p, ano(), c.params);
    return c;
}

Report TdmAnexoRestos::monta() {
    Report r;
    RelatorioBeforePrint(r, QStringLiteral("RELAÇÃO DE RESTOS A PAGAR DO EXERCÍCIO"), exercicio());
    r.columns = comValores({{QStringLiteral("EMPENHO"), 0.85},
                            {QStringLiteral("DATA"), 0.8},
                            {QStringLiteral("FUNCIONAL"), 1.6},
                            {QStringLiteral("CATEGORIA"), 1.0},
                            {QStringLiteral("FORNECEDOR"), 2.4},
                            {QStringLiteral("LICITAÇÃO"), 0.8}});
    const AnexoQuery c = consulta();
    const std::vector<Record> rows = comPosicao(m_conexao, c, lastDayOfMonth(m_p.mes, ano()));
    if (rows.empty()) return r;
    // Rows print flat, one band each, in kOrdem order, with no group totals.
    for (const Record& x : rows) {
        Band b;
        Row row{{x.text(QStringLiteral("NEMPG"))},      {dayMonthYear(x.date(QStringLiteral("DATAE")))},
                {x.text(QStringLiteral("CFPRO"))},      {x.text(QStringLiteral("CATEC"))},
                {x.text(QStringLiteral("FORNECEDOR"))}, {x.text(QStringLiteral("LICITACAO"))}};
        for (Cell& v : valores(x)) row.push_back(v);
        b.rows.push_back(row);
        r.bands.push_back(b);
    }
    // Span 6 covers the six descriptive columns before the five values.
    r.bands.push_back(
        totalBand(BandKind::Summary, QStringLiteral("Total Geral"), 6, sums(rows, 0, rows.size(), kValores)));
    return r;
}

AnexoQuery TdmAnexoRestosFornecedor::consulta() const {
    AnexoQuery c;
    // Equal names keep a fixed order (date, then commitment), so two prints of the same data agree.
    c.sql = restosSql(QStringLiteral("R.PKEMP, C.NOME AS FORNECEDOR, R.NEMPG, A.DATAE, "), kJuncoesRestos,
                      QStringLiteral(" AND ((B.EXTRA = 'N') OR (B.EXTRA = 'S' AND B.BALCO LIKE '3211%'))"),
                      QStringLiteral("ORDER BY C.NOME, A.DATAE, R.PKEMP"), m_p, ano(), c.params);
    return c;
}

Report TdmAnexoRestosFornecedor::monta() {
    Report r;
    RelatorioBeforePrint(r, QStringLiteral("RELAÇÃO DE RESTOS A PAGAR POR FORNCEDOR"), exercicio());
    r.columns = comValores({{QStringLiteral("FORNECEDOR"), 3.4},
                            {QStringLiteral("EMPENHO"), 0.8},
                            {QStringLiteral("DATA"), 0.8}});
    const AnexoQuery c = consulta();
    const std::vector<Record> rows = comPosicao(m_conexao, c, lastDayOfMonth(m_p.mes, ano()));
    if (rows.empty()) return r;
    for (const Record& x : rows) {
        Band b;
        Row row{{x.text(QStringLiteral("FORNECEDOR"))},
                {x.text(QStringLiteral("NEMPG"))},
                {dayMonthYear(x.date(QStringLiteral("DATAE")))}};
        for (Cell& v : valores(x)) row.push_back(v);
        b.rows.push_back(row);
        r.bands.push_back(b);
    }
    // Span 3 covers fornecedor, empenho and data before the five values.
    r.bands.push_back(
        totalBand(BandKind::Summary, QStringLiteral("Total Geral"), 3, sums(rows, 0, rows.size(), kValores)));
    return r;
}

}  // namespace tcepb::reports
