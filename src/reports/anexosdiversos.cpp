/*
 * Builds the reports of annexes IV, V, VI and VII. In each class, consulta() builds the SQL and
 * its bound values, and adds an entity filter only when the print is not consolidated. monta()
 * sets the title and columns, reads the rows, and passes them to appendGroups with the group
 * levels and a builder for detail rows; it then closes with a bold summary band of the grand
 * totals. Annex V adds three derived amounts to each row before grouping. Annex IV takes its rows
 * from bens(), which filters and values the incorporations using two extra queries.
 */
#include "reports/anexosdiversos.h"

#include <unordered_map>
#include <unordered_set>

namespace tcepb::reports {
namespace {

// Wraps a single row into a band, a plain detail band unless told otherwise; every band of these
// reports is built this way.
Band linha(Row row, BandKind kind = BandKind::Detail, bool bold = false) {
    Band b;
    b.kind = kind;
    b.bold = bold;
    b.rows.push_back(std::move(row));
    return b;
}

// Appends one money cell per sum, in the order of s, after the label cells. The label's number is
// the count of columns it covers: a 3-column label plus four sums fills annex V's seven columns.
Row comSomas(Row row, const std::vector<Decimal>& s) {
    for (const Decimal& d : s) row.push_back(dinheiro(d));
    return row;
}

}  // namespace

std::array<Decimal, 3> divideTipo(const QString& tipo, const Decimal& valor) {
    // All three parts start at zero with two decimals, so an unmatched type yields three zeros
    // while the caller's total still holds the whole amount.
    std::array<Decimal, 3> v{Decimal(0, 2), Decimal(0, 2), Decimal(0, 2)};
    // Trimmed so that a padded type such as "1 " still matches. Example: type "3" with 150.00
    // gives {0.00, 0.00, 150.00}.
    const QString t = tipo.trimmed();
    if (t == QLatin1String("1"))
        v[0] = valor;
    else if (t == QLatin1String("2"))
        v[1] = valor;
    else if (t == QLatin1String("3") || t == QLatin1String("4"))
        v[2] = valor;
    return v;
}

// ---- Annex V ----

AnexoQuery TdmAnexoQDD::consulta() const {
    // The period runs from the first of January to the last day of the reference month, with both
    // dates written into the text as literals; only the entity is bound. VADEM is summed per ficha
    // and category, and rows whose EXTRA is 'S' are left out.
    AnexoQuery c;
    c.sql =
        QStringLiteral(
            "SELECT    DD.FICHA, DD.PODER, PD.NOME NPODER,    DD.CODLO, TU.NOME LOCAL,    DD.CFPRO, TP.NOME,"
            "    TP.PROJATIV,    DP.CATEC, CT.NOME CATEGORIA, TP.TIPO,    SUM(DP.VADEM) VADEM FROM DESPES DP "
            "INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA "
            "INNER JOIN TABUNIDADE TU ON TU.PODER = DD.PODER AND TU.ORGAO = DD.ORGAO AND TU.UNIDADE = "
            "DD.UNIDADE "
            "INNER JOIN TABPROJATIV TP ON TP.PROJATIV = DD.PROJATIV "
            "INNER JOIN TABCATEC CT ON CT.CATEC = DP.CATEC "
            "INNER JOIN TABPODER PD ON PD.PODER = DD.PODER "
            "WHERE (DP.DATAE >= %1 AND DP.DATAE <= %2) AND (DD.EXTRA <> 'S') ")
            .arg(AnexoParameters::literal(QDate(ano(), 1, 1)),
                 AnexoParameters::literal(lastDayOfMonth(m_p.mes, ano())));
    // A consolidated print has no entity filter and takes every entity.
    if (!m_p.consolidado()) {
        c.sql += QStringLiteral(" AND (DD.EMPRESA = ?) ");
        c.params.emplace_back(m_p.empresa());
    }
    // The ORDER BY starts with the same three keys as the group levels in monta(), so each group's
    // rows come out together.
    c.sql += QStringLiteral(
        "GROUP BY DD.FICHA, DD.PODER, PD.NOME, DD.CODLO, TU.NOME, DD.CFPRO, TP.NOME, TP.PROJATIV, DP.CATEC, "
        "CT.NOME, TP.TIPO "
        "ORDER BY DD.PODER,  DD.CODLO, DD.CFPRO, DP.CATEC, DD.FICHA");
    return c;
}

Report TdmAnexoQDD::monta() {
    Report r;
    RelatorioBeforePrint(r, QStringLiteral("QUADRO DE DETALHAMENTO DA DESPESA (EXECUÇÃO)"), exercicio());
    r.columns = {{QStringLiteral("FICHA"), 0.6},
                 {QStringLiteral("CATEGORIA"), 1.0},
                 {QStringLiteral("DESCRIÇÃO"), 3.4},
                 {QStringLiteral("Projeto"), 1.1, Align::Right},
                 {QStringLiteral("Atividade"), 1.1, Align::Right},
                 {QStringLiteral("Op. Especial"), 1.1, Align::Right},
                 {QStringLiteral("TOTAL"), 1.1, Align::Right}};
    const AnexoQuery c = consulta();
    std::vector<Record> rows = readRecords(m_conexao, c.sql, c.params);
    // With no rows, the report keeps its title and columns but has no bands, not even the total.
    if (rows.empty()) return r;
    // The four amount names, in the order of the four money columns. VADEM already comes from the
    // query; the other three are added to each record below.
    const QStringList valores{QStringLiteral("VAL_PROJETO"), QStringLiteral("VAL_ATIVIDADE"),
                              QStringLiteral("VAL_OPESPECIAL"), QStringLiteral("VADEM")};
    // A name and its value are appended together, so a record's names and values stay aligned by
    // position.
    for (Record& x : rows) {
        const auto v = divideTipo(x.text(QStringLiteral("TIPO")), x.amount(QStringLiteral("VADEM")));
        // Only the three split parts are added; the fourth name, VADEM, is already in the record.
        for (int i = 0; i < 3; ++i) {
            x.names << valores[i];
            x.values.push_back(QVariant::fromValue(v[static_cast<std::size_t>(i)]));
        }
    }
    // Each group header puts its text over the three label columns, followed by the group's four
    // sums.
    const auto cabecalho = [](const QString& texto, const std::vector<Decimal>& s) {
        Band b = linha(comSomas({{texto, 3}}, s), BandKind::GroupHeader, true);
        return b;
    };
    // Three levels: power, location, then program (CFPRO with the TABPROJATIV name). Each has a
    // header and no footer.
    std::vector<GroupLevel> niveis{
        {[](const Record& x) { return x.text(QStringLiteral("PODER")); },
         [&](const Record& x, const std::vector<Decimal>& s) {
             return cabecalho(
                 x.text(QStringLiteral("PODER")) + QStringLiteral(" - ") + x.text(QStringLiteral("NPODER")),
                 s);
         },
         {}},
        {[](const Record& x) { return x.text(QStringLiteral("CODLO")); },
         [&](const Record& x, const std::vector<Decimal>& s) {
             return cabecalho(
                 x.text(QStringLiteral("CODLO")) + QStringLiteral(" - ") + x.text(QStringLiteral("LOCAL")),
                 s);
         },
         {}},
        {[](const Record& x) { return x.text(QStringLiteral("CFPRO")); },
         [&](const Record& x, const std::vector<Decimal>& s) {
             return cabecalho(
                 x.text(QStringLiteral("CFPRO")) + QStringLiteral(" - ") + x.text(QStringLiteral("NOME")), s);
         },
         {}}};
    appendGroups(
        rows, valores, niveis,
        [&](const Record& x) {
            // Detail row: ficha, category code and category name, then the three split amounts and
            // the VADEM total.
            Row row{{x.text(QStringLiteral("FICHA"))},
                    {x.text(QStringLiteral("CATEC"))},
                    {x.text(QStringLiteral("CATEGORIA"))}};
            for (const QString& v : valores) row.push_back(dinheiro(x.amount(v)));
            return linha(row);
        },
        r.bands);
    // The grand total sums the four amounts over all rows.
    r.bands.push_back(linha(comSomas({{QStringLiteral("TOTAL"), 3}}, sums(rows, 0, rows.size(), valores)),
                            BandKind::Summary, true));
    return r;
}

// ---- Annex IV ----

// The assets incorporated in the period and not written off in it. An asset's value (all its
// movements up to the end date) and the write-offs of the period are each read once, grouped by
// asset (a sub-select per listed asset would walk the movements by date for every one of them).
AnexoQuery TdmAnexoBens::consulta() const {
    // The type is 'BENS IMÓVEIS' when the first four characters of BALCO_PAT are '3312', otherwise
    // 'BENS MÓVEIS'. Only 'A' movements dated inside the period are listed.
    AnexoQuery c;
    c.sql = QStringLiteral(
        "SELECT DISTINCT CASE WHEN SUBSTRING(P.BALCO_PAT FROM 1 FOR 4) = '3312' THEN 'BENS IMÓVEIS' "
        "ELSE 'BENS MÓVEIS' END AS TIPO, M.DATA_MOV, P.BALCO_PAT, M.CODIGO_PAT_MOV, P.DISCR_PAT, "
        "P.CHAPA_PAT "
        "FROM PT_MOVBEM M "
        "INNER JOIN PT_CADPAT P ON P.CODIGO_PAT  = M.CODIGO_PAT_MOV "
        "LEFT JOIN PT_CADPATS SP ON SP.CODIGO_SET = P.CODIGO_SET_ATU_PAT "
        "LEFT JOIN PT_CADPATD SD ON SD.CODIGO_DES = SP.CODIGO_DES_SET "
        "WHERE (M.TIPO_MOV = 'A') AND (M.DATA_MOV >= ? AND M.DATA_MOV <= ?) ");
    // The period dates are bound here, unlike annex V's literals.
    c.params = {db::Value(m_p.dtIni), db::Value(m_p.dtFim)};
    if (!m_p.consolidado()) {
        // SD comes from a LEFT JOIN, but this condition drops assets without a current sector or
        // destination whenever the print is not consolidated.
        c.sql += QStringLiteral(" AND (SD.EMPRESA_DES = ?) ");
        c.params.emplace_back(m_p.empresa());
    }
    // Assets of the same type and date keep the order of their codes.
    c.sql += QStringLiteral("ORDER BY 1 , 2, 4");
    return c;
}

std::vector<Record> TdmAnexoBens::bens() const {
    const AnexoQuery c = consulta();
    // Maps each asset code to the sum of all its movements, of any type, dated up to the end date.
    std::unordered_map<qint64, Decimal> valores;
    for (const Record& r :
         readRecords(m_conexao,
                     QStringLiteral("SELECT X.CODIGO_PAT_MOV, SUM(X.VALOR_MOV) AS VALOR FROM PT_MOVBEM X "
                                    "WHERE X.DATA_MOV <= ? GROUP BY X.CODIGO_PAT_MOV"),
                     {db::Value(m_p.dtFim)}))
        valores[r.value(QStringLiteral("CODIGO_PAT_MOV")).toLongLong()] = r.amount(QStringLiteral("VALOR"));
    // Codes of the assets with a 'B' movement inside the period.
    std::unordered_set<qint64> baixados;
    for (const Record& r : readRecords(
             m_conexao,
             QStringLiteral("SELECT DISTINCT Y.CODIGO_PAT_MOV FROM PT_MOVBEM Y WHERE Y.TIPO_MOV = 'B' "
                            "AND Y.DATA_MOV >= ? AND Y.DATA_MOV <= ?"),
             {db::Value(m_p.dtIni), db::Value(m_p.dtFim)}))
        baixados.insert(r.value(QStringLiteral("CODIGO_PAT_MOV")).toLongLong());
    std::vector<Record> rows;
    for (Record& r : readRecords(m_conexao, c.sql, c.params)) {
        const qint64 bem = r.value(QStringLiteral("CODIGO_PAT_MOV")).toLongLong();
        // An asset written off in the period is left out even though it was incorporated in it.
        if (baixados.count(bem)) continue;
        const auto v = valores.find(bem);
        r.names << QStringLiteral("VALOR");
        // An asset with no summed movements gets 0.00. Example: asset 7 with movements of 1000.00
        // and 250.00 up to the end date gets VALOR 1250.00; if it also has a 'B' movement in the
        // period, it is not listed at all.
        r.values.push_back(QVariant::fromValue(v == valores.end() ? Decimal(0, 2) : v->second));
        rows.push_back(std::move(r));
    }
    return rows;
}

Report TdmAnexoBens::monta() {
    Report r;
    RelatorioBeforePrint(r, QStringLiteral("BENS INCORPORADOS"), exercicio());
    r.columns = {{QStringLiteral("ESPECIFICAÇÃO DO BEM"), 6},
                 {QStringLiteral("Data de Aquisição"), 1.2, Align::Center},
                 {QStringLiteral("Valor"), 1.4, Align::Right}};
    const std::vector<Record> rows = bens();
    if (rows.empty()) return r;
    // The only summed amount is the VALOR that bens() added.
    const QStringList valor{QStringLiteral("VALOR")};
    // A single level by type. The header shows the type across all three columns; the footer puts
    // a two-column label before the group's value total.
    std::vector<GroupLevel> niveis{
        {[](const Record& x) { return x.text(QStringLiteral("TIPO")); },
         [](const Record& x, const std::vector<Decimal>&) {
             return linha({{x.text(QStringLiteral("TIPO")), 3}}, BandKind::GroupHeader, true);
         },
         [](const Record& x, const std::vector<Decimal>& s) {
             return linha(
                 comSomas({{QStringLiteral("TOTAL DO GRUPO: ") + x.text(QStringLiteral("TIPO")), 2}}, s),
                 BandKind::GroupFooter, true);
         }}};
    appendGroups(
        rows, valor, niveis,
        [](const Record& x) {
            // Detail row: description, acquisition date (the date of the 'A' movement, centred)
            // and value.
            return linha({{x.text(QStringLiteral("DISCR_PAT"))},
                          {dayMonthYear(x.date(QStringLiteral("DATA_MOV"))), 1, Align::Center},
                          dinheiro(x.amount(QStringLiteral("VALOR")))});
        },
        r.bands);
    r.bands.push_back(linha(comSomas({{QStringLiteral("TOTAL GERAL"), 2}}, sums(rows, 0, rows.size(), valor)),
                            BandKind::Summary, true));
    return r;
}

// ---- Annexes VI and VII ----

namespace {

// The FROM clause shared by annexes VI and VII: the RAZAO_EXTRA table function, called with two
// '%' arguments and the period dates as literals, under the alias A.
QString razao(const AnexoParameters& p) {
    return QStringLiteral("FROM RAZAO_EXTRA('%','%',") + AnexoParameters::literal(p.dtIni) +
           QLatin1Char(',') + AnexoParameters::literal(p.dtFim) + QStringLiteral(") A ");
}

// The four money columns of annexes VI and VII, appended after each annex's own label columns;
// their order is that of each monta()'s amount list.
const std::vector<Column> kColunasExtra{{QStringLiteral("Saldo Balanço"), 1.2, Align::Right},
                                        {QStringLiteral("Receitas"), 1.2, Align::Right},
                                        {QStringLiteral("Pagamentos"), 1.2, Align::Right},
                                        {QStringLiteral("Saldo Final"), 1.2, Align::Right}};

}  // namespace

// Sums per entity and extra account. SALDO is the initial balance plus credits less debits, for
// example 100.00 + 30.00 − 20.00 = 110.00.
AnexoQuery TdmAnexoExtra::consulta() const {
    AnexoQuery c;
    c.sql =
        QStringLiteral(
            "SELECT     A.EMPRESA, E.NOME, A.EXTRA, A.TITCO AS DESCRICAO,     SUM(A.SALDO_INICIAL) AS "
            "SALDO_INICIAL,     SUM(A.CREDI) AS CREDIT,     SUM(A.DEBIT) AS DEBIT,     SUM(A.SALDO_INICIAL + "
            "A.CREDI - A.DEBIT) AS SALDO ") +
        razao(m_p) +
        QStringLiteral("INNER JOIN TABEMPRESA E ON A.EMPRESA = E.EMPRESA WHERE (NOT A.EXTRA IS NULL) ");
    if (!m_p.consolidado()) {
        c.sql += QStringLiteral(" AND (E.EMPRESA = ?) ");
        c.params.emplace_back(m_p.empresa());
    }
    c.sql +=
        QStringLiteral("GROUP BY A.EMPRESA, E.NOME, A.EXTRA, A.TITCO ORDER BY A.EMPRESA, A.TITCO, A.EXTRA");
    return c;
}

Report TdmAnexoExtra::monta() {
    Report r;
    RelatorioBeforePrint(
        r, QStringLiteral("DEMONSTRATIVO DA ORIGEM E APLICAÇÃO DE RECURSOS NÃO CONSIGNADOS NO ORÇAMENTO"),
        exercicio());
    r.columns = {{QStringLiteral("Ficha"), 0.7}, {QStringLiteral("Descrição"), 4.2}};
    r.columns.insert(r.columns.end(), kColunasExtra.begin(), kColunasExtra.end());
    const AnexoQuery c = consulta();
    const std::vector<Record> rows = readRecords(m_conexao, c.sql, c.params);
    if (rows.empty()) return r;
    // These names must match the SQL aliases: here the credits are read as CREDIT, while annex VII
    // reads the raw CREDI column.
    const QStringList valores{QStringLiteral("SALDO_INICIAL"), QStringLiteral("CREDIT"),
                              QStringLiteral("DEBIT"), QStringLiteral("SALDO")};
    // A single level by entity. Its header has two label cells (the code passed through zeros4,
    // then the name) and the four sums, filling all six columns.
    std::vector<GroupLevel> niveis{
        {[](const Record& x) { return x.text(QStringLiteral("EMPRESA")); },
         [](const Record& x, const std::vector<Decimal>& s) {
             return linha(
                 comSomas({{zeros4(x.text(QStringLiteral("EMPRESA")))}, {x.text(QStringLiteral("NOME"))}}, s),
                 BandKind::GroupHeader, true);
         },
         {}}};
    appendGroups(
        rows, valores, niveis,
        [&](const Record& x) {
            // Detail row: account code through zeros4 and its description, then the four amounts.
            Row row{{zeros4(x.text(QStringLiteral("EXTRA")))}, {x.text(QStringLiteral("DESCRICAO"))}};
            for (const QString& v : valores) row.push_back(dinheiro(x.amount(v)));
            return linha(row);
        },
        r.bands);
    // The total label covers the two label columns.
    r.bands.push_back(linha(comSomas({{QStringLiteral("TOTAL"), 2}}, sums(rows, 0, rows.size(), valores)),
                            BandKind::Summary, true));
    return r;
}

AnexoQuery TdmAnexoExtraDetalhes::consulta() const {
    AnexoQuery c;
    // Unlike annex VI, nothing is aggregated: each row of the function's result is printed as one
    // posting.
    c.sql = QStringLiteral(
                "SELECT    A.EMPRESA, E.NOME AS NEMPRESA,    A.EXTRA, A.BALCO, A.TITCO, A.DTLAN, A.NOME,    "
                "A.SALDO_INICIAL, A.CREDI, A.DEBIT, A.SALDO ") +
            razao(m_p) +
            QStringLiteral("INNER JOIN TABEMPRESA E ON A.EMPRESA = E.EMPRESA  WHERE (NOT A.EXTRA IS NULL) ");
    if (!m_p.consolidado()) {
        c.sql += QStringLiteral(" AND (A.EMPRESA = ?) ");
        c.params.emplace_back(m_p.empresa());
    }
    // The entity comes first, so that each entity's group holds all its accounts (ordered by
    // account alone, a consolidated print split one entity into several partial groups).
    c.sql += QStringLiteral(
        "ORDER BY A.EMPRESA, A.BALCO, A.DTLAN, A.EXTRA, A.SALDO_INICIAL DESC, A.CREDI, A.DEBIT, A.NOME");
    return c;
}

Report TdmAnexoExtraDetalhes::monta() {
    Report r;
    RelatorioBeforePrint(
        r,
        QStringLiteral(
            "DEMONSTRATIVO DA ORIGEM E APLICAÇÃO DE RECURSOS NÃO CONSIGNADOS NO ORÇAMENTO - DETALHADO"),
        exercicio());
    r.columns = {{QStringLiteral("Ficha"), 0.6},
                 {QStringLiteral("Data Lanç"), 0.9},
                 {QStringLiteral("Descrição"), 3.4}};
    r.columns.insert(r.columns.end(), kColunasExtra.begin(), kColunasExtra.end());
    const AnexoQuery c = consulta();
    const std::vector<Record> rows = readRecords(m_conexao, c.sql, c.params);
    if (rows.empty()) return r;
    const QStringList valores{QStringLiteral("SALDO_INICIAL"), QStringLiteral("CREDI"),
                              QStringLiteral("DEBIT"), QStringLiteral("SALDO")};
    // Two levels, entity then BALCO account. Both headers fill the three label columns before the
    // four sums: 1 + 2 for the entity, 2 + 1 for the account.
    std::vector<GroupLevel> niveis{
        {[](const Record& x) { return x.text(QStringLiteral("EMPRESA")); },
         [](const Record& x, const std::vector<Decimal>& s) {
             return linha(comSomas({{zeros4(x.text(QStringLiteral("EMPRESA")))},
                                    {x.text(QStringLiteral("NEMPRESA")), 2}},
                                   s),
                          BandKind::GroupHeader, true);
         },
         {}},
        {[](const Record& x) { return x.text(QStringLiteral("BALCO")); },
         [](const Record& x, const std::vector<Decimal>& s) {
             return linha(
                 comSomas({{x.text(QStringLiteral("BALCO")), 2}, {x.text(QStringLiteral("TITCO"))}}, s),
                 BandKind::GroupHeader, true);
         },
         {}}};
    appendGroups(
        rows, valores, niveis,
        [&](const Record& x) {
            // Detail row: account through zeros4, posting date and posting name, then the four
            // amounts.
            Row row{{zeros4(x.text(QStringLiteral("EXTRA")))},
                    {dayMonthYear(x.date(QStringLiteral("DTLAN")))},
                    {x.text(QStringLiteral("NOME"))}};
            for (const QString& v : valores) row.push_back(dinheiro(x.amount(v)));
            return linha(row);
        },
        r.bands);
    // The total label covers the three label columns.
    r.bands.push_back(linha(comSomas({{QStringLiteral("TOTAL"), 3}}, sums(rows, 0, rows.size(), valores)),
                            BandKind::Summary, true));
    return r;
}

}  // namespace tcepb::reports
