#include "reports/anexoempenhos.h"

#include <QLocale>

namespace tcepb::reports {
namespace {

const QStringList kValores{QStringLiteral("EMPENHADO"), QStringLiteral("ANULADO"),
                           QStringLiteral("LIQUIDADO"), QStringLiteral("PAGO"), QStringLiteral("APAGAR")};

// The position columns of commitment A, counting the rows dated up to `fim` (a quoted literal).
QString colunasPosicao(const QString& fim) {
    return QStringLiteral(
               "COALESCE((SELECT -SUM(X.VADEM) FROM DESPES X WHERE X.PKEMPA = A.PKEMP AND X.VADEM < 0 "
               "AND X.DATAE <= %1), 0) AS ANULADO, "
               "CAST(COALESCE((SELECT SUM(L.VADEM) FROM VIEWLIQ L WHERE L.PKEMP = A.PKEMP AND L.DATAE <= "
               "%1), 0) "
               "+ COALESCE((SELECT SUM(L.VADEM) FROM VIEWLIQ L INNER JOIN DESPES F ON F.PKEMP = L.PKEMP "
               "WHERE F.PKEMPA = A.PKEMP AND L.DATAE <= %1), 0) AS NUMERIC(15,2)) AS LIQUIDADO, "
               "CAST(COALESCE((SELECT SUM(P.VALOR) FROM RATEIO_PAGAMENTO P WHERE P.PKEMP = A.PKEMP "
               "AND P.DTLAN <= %1), 0) "
               "+ COALESCE((SELECT SUM(P.VALOR) FROM RATEIO_PAGAMENTO P INNER JOIN DESPES F ON F.PKEMP = "
               "P.PKEMP "
               "WHERE F.PKEMPA = A.PKEMP AND P.DTLAN <= %1), 0) AS NUMERIC(15,2)) AS PAGO, "
               "COALESCE((SELECT SUM(X.VADEM) FROM DESPES X WHERE X.PKEMPA = A.PKEMP AND X.REFORCO = 'S' "
               "AND X.DATAE <= %1), 0) AS REFORCO, "
               "A.VADEM AS VADEM_EMPENHO ")
        .arg(fim);
}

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

const QString kOrdem = QStringLiteral(
    "ORDER BY COALESCE(A.CODLO_ANT, B.CODLO), B.PROJATIV, COALESCE(A.CATEC_ANT, A.CATEC), A.DATAE, A.NEMPG");

// The source-of-funds filter and the entity condition, with their values bound.
QString filtros(const AnexoParameters& p, db::Params& params) {
    QString sql = QStringLiteral(" AND (A.VINGRUPO LIKE ?) ");
    params.emplace_back(p.vgrupo + QLatin1Char('%'));
    if (!p.vcodigo.isEmpty()) {
        sql += QStringLiteral(" AND (A.VINCODIGO LIKE ?) ");
        params.emplace_back(p.vcodigo + QLatin1Char('%'));
    }
    if (!p.consolidado()) {
        sql += QStringLiteral(" AND (B.EMPRESA = ?) ");
        params.emplace_back(p.empresa());
    }
    return sql;
}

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

QString nomeMes(int mes) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil)
        .standaloneMonthName(mes, QLocale::LongFormat)
        .toUpper();
}

// Annex I: the commitments of the exercise year dated up to the last day of the month.
AnexoQuery TdmAnexoEmpenhos::consulta() const {
    AnexoQuery c;
    const QString ini = AnexoParameters::literal(QDate(ano(), 1, 1));
    const QString fim = AnexoParameters::literal(lastDayOfMonth(m_p.mes, ano()));
    c.sql = QStringLiteral(
                "SELECT A.PKEMP, A.NEMPG, A.DATAE, COALESCE(A.CFPRO_ANT, B.CFPRO) AS CFPRO, "
                "COALESCE(A.CODLO_ANT, B.CODLO) AS CODLO, D.NOME AS NOME_UNIDADE, "
                "COALESCE(A.CATEC_ANT, A.CATEC) AS CATEC, B.PROJATIV, E.NOME AS NOME_PROJETO, "
                "C.NOME AS FORNECEDOR, A.VADEM AS EMPENHADO, ") +
            colunasPosicao(fim) + QStringLiteral("FROM DESPES A ") + kJuncoes +
            QStringLiteral("WHERE (A.DATAE >= %1 AND A.DATAE <= %2) AND (A.VADEM > 0) ").arg(ini, fim);
    c.sql += filtros(m_p, c.params) + kOrdem;
    return c;
}

Report TdmAnexoEmpenhos::monta() {
    Report r;
    RelatorioBeforePrint(
        r, QStringLiteral("RELAÇÃO DE EMPENHOS EMITIDOS"),
        QStringLiteral("REFERÊNCIA : ") + nomeMes(m_p.mes) + QStringLiteral(" DE ") + m_cliente.mexer);
    r.columns = comValores({{QStringLiteral("FORNECEDOR"), 3.2},
                            {QStringLiteral("EMPENHO"), 0.8},
                            {QStringLiteral("DATA"), 0.8},
                            {QStringLiteral("CATEGORIA"), 1.0}});
    const AnexoQuery c = consulta();
    const std::vector<Record> rows = comSaldo(readRecords(m_conexao, c.sql, c.params));
    if (rows.empty()) return r;
    const auto cabecalho = [](const QString& texto) {
        Band b;
        b.bold = true;
        b.rows.push_back({{texto, 9}});
        return b;
    };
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
    r.bands.push_back(
        totalBand(BandKind::Summary, QStringLiteral("TOTAL GERAL"), 4, sums(rows, 0, rows.size(), kValores)));
    return r;
}

namespace {

// Annexes II and III: the commitments with an open balance on the end date, dated up to the last
// day of the month.
QString restosSql(const QString& colunas, const QString& juncoes, const QString& condicao,
                  const QString& ordem, const AnexoParameters& p, int ano, db::Params& params) {
    const QString fimMes = AnexoParameters::literal(lastDayOfMonth(p.mes, ano));
    QString sql = QStringLiteral("SELECT ") + colunas + QStringLiteral("COALESCE(R.VADEM,0) AS EMPENHADO, ") +
                  colunasPosicao(fimMes) + QStringLiteral("FROM CALCULA_APAGAR(") +
                  AnexoParameters::literal(p.dtFim) +
                  QStringLiteral(") R INNER JOIN DESPES A ON A.PKEMP = R.PKEMP ") + juncoes +
                  QStringLiteral("WHERE (A.DATAE <= %1) AND (A.VADEM > 0) ").arg(fimMes) + condicao;
    sql += filtros(p, params) + ordem;
    return sql;
}

}  // namespace

AnexoQuery TdmAnexoRestos::consulta() const {
    AnexoQuery c;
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
    const std::vector<Record> rows = comSaldo(readRecords(m_conexao, c.sql, c.params));
    if (rows.empty()) return r;
    for (const Record& x : rows) {
        Band b;
        Row row{{x.text(QStringLiteral("NEMPG"))},      {dayMonthYear(x.date(QStringLiteral("DATAE")))},
                {x.text(QStringLiteral("CFPRO"))},      {x.text(QStringLiteral("CATEC"))},
                {x.text(QStringLiteral("FORNECEDOR"))}, {x.text(QStringLiteral("LICITACAO"))}};
        for (Cell& v : valores(x)) row.push_back(v);
        b.rows.push_back(row);
        r.bands.push_back(b);
    }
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
    const std::vector<Record> rows = comSaldo(readRecords(m_conexao, c.sql, c.params));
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
    r.bands.push_back(
        totalBand(BandKind::Summary, QStringLiteral("Total Geral"), 3, sums(rows, 0, rows.size(), kValores)));
    return r;
}

}  // namespace tcepb::reports
