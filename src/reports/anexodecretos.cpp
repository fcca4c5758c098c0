/*
 * Builds annex VIII: one page per decree of the period, made of text bands from the pp* helpers
 * plus the lines of dotation that the decree credits and reduces. monta first reads the entity
 * type to choose decree or portaria wording. It then reads the decree list and, for each decree,
 * the four detail sets through cdsImprimirAfterScroll. The page amount is the sum of the positive
 * budget-change values, and the credit kind comes from the expense entry of the first
 * budget-change row. Imprime shows kNenhumDecreto instead of printing when the composed report is
 * empty.
 */
#include "reports/anexodecretos.h"

#include <QLocale>

#include "common/funcoes_janela.h"
#include "common/funcoes_numero.h"

namespace tcepb::reports {

const QString kNenhumDecreto = QStringLiteral("Nenhum Decreto encontrado no período selecionado!");

namespace {

// The memo texts end their paragraphs with one or two of these.
const QChar CR = QLatin1Char('\r');

// Upper case of the letters a to z only, as the title is composed.
QString maiusculasAscii(QString s) {
    for (QChar& c : s)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
    return s;
}

// Day of the month, always two digits.
QString dia(const QDate& d) {
    return d.toString(QStringLiteral("dd"));
}

}  // namespace

// Month 1 to 12 in the Brazilian Portuguese locale, with the case the locale gives; unlike nomeMes
// it is not upper-cased here.
QString nomeMesExtenso(int mes) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).standaloneMonthName(mes, QLocale::LongFormat);
}

// The checks run in this order. No expense entry gives especial. A positive dotac gives
// suplementar, whatever CREDITO holds. Otherwise the trimmed CREDITO code decides: OR gives
// suplementar, EX gives extraordinário, and anything else gives especial. For example, dotac 0
// with CREDITO "EX " gives " extraordinário ".
QString tipoCredito(bool temEntrada, const Decimal& dotac, const QString& credito) {
    if (!temEntrada) return QStringLiteral(" especial ");
    if (dotac > Decimal()) return QStringLiteral(" suplementar ");
    const QString c = credito.trimmed();
    if (c == QLatin1String("OR")) return QStringLiteral(" suplementar ");
    if (c == QLatin1String("EX")) return QStringLiteral(" extraordinário ");
    return QStringLiteral(" especial ");
}

// The date part is ASCII-upper-cased and its ç turned into Ç, then the whole title is upper-cased
// again. Decree 12 of the 5th of March gives "DECRETO Nº 12 , DE 05 DE MARÇO DE " followed by the
// year, " - LEI N." and the law.
QString PPLABELDECRETOPrint(bool decreto, const QString& numdec, const QDate& dtlan, const QString& lei) {
    const QString data = maiusculasAscii(dia(dtlan) + QStringLiteral(" DE ") + nomeMesExtenso(dtlan.month()) +
                                         QStringLiteral(" DE ") + dtlan.toString(QStringLiteral("yyyy")))
                             .replace(QStringLiteral("ç"), QStringLiteral("Ç"));
    return maiusculasAscii((decreto ? QStringLiteral("DECRETO Nº ") : QStringLiteral("PORTARIA Nº ")) +
                           numdec + QStringLiteral(" , DE ") + data + QStringLiteral(" - LEI N.") + lei);
}

// The credit kind carries a blank on each side, so it sits between "adicional" and the next word
// with no other spacing.
QString ppMemo1Print(const QString& tipo) {
    return QStringLiteral("Abre no orçamento vigente crédito adicional") + tipo +
           QStringLiteral("e da outras providências") + CR + CR;
}

// Decree wording ends in " DECRETA:", portaria wording in " resolve:", on its own line after a
// blank one.
QString ppMemo2Print(bool decreto, const QString& cid) {
    return QStringLiteral("O(A) PREFEITO(A) MUNICIPAL DE ") + cid +
           QStringLiteral(", no uso de suas atribuições legais.") + CR + CR +
           (decreto ? QStringLiteral(" DECRETA:") : QStringLiteral(" resolve:")) + CR;
}

// The amount given by monta is the sum of the positive budget-change values of the decree. It is
// formatted with DecimalMilhar and padded by AlinhaDireita to 17 characters after "R$".
QString ppMemo3Print(const QString& tipo, const Decimal& valor) {
    return QStringLiteral("Artigo 1o.- Fica aberto no orçamento vigente, um crédito adicional") + tipo +
           QStringLiteral("na importância de ") + QStringLiteral("R$") +
           AlinhaDireita(DecimalMilhar(2, valor), 17) +
           QStringLiteral(" distribuídos as seguintes dotações:") + CR + CR;
}

QString ppMemo4Print() {
    return QStringLiteral(
        "Artigo 2o.- O crédito aberto na forma do artigo anterior será coberto com recursos "
        "provenientes de: ");
}

// The suffix completes the demonstrative: "Est" plus "e decreto" or "a portaria" gives "Este
// decreto" or "Esta portaria".
QString ppMemo5Print(bool decreto) {
    return QStringLiteral("Artigo 3o.- Est") +
           (decreto ? QStringLiteral("e decreto") : QStringLiteral("a portaria")) +
           QStringLiteral(" entra em vigor na data de sua publicação.") + CR + CR;
}

// Unlike the title, this place-and-date line keeps the month name as nomeMesExtenso returns it.
QString ppdataPrint(const QString& cid, const QDate& dtlan) {
    return cid + QStringLiteral(", ") + dia(dtlan) + QStringLiteral(" de ") + nomeMesExtenso(dtlan.month()) +
           QStringLiteral(" de ") + dtlan.toString(QStringLiteral("yyyy"));
}

QString ppprefPrint(const QString& pren) {
    return pren;
}
QString ppcargoPrint(const QString& pre) {
    return pre;
}

// Both ends of the period are pasted in as quoted literals and both are included. DISTINCT folds
// repeated decree rows, ordering is by decree number, and no parameter is bound.
AnexoQuery TdmAnexoDecretos::consultaDecretos() const {
    AnexoQuery c;
    c.sql = QStringLiteral("SELECT DISTINCT DECRETO AS NUMDEC, DTLAN, LEI FROM CADDECRETO WHERE (DTLAN >= ") +
            AnexoParameters::literal(m_p.dtIni) + QStringLiteral(" AND DTLAN <= ") +
            AnexoParameters::literal(m_p.dtFim) + QStringLiteral(") ORDER BY DECRETO");
    return c;
}

// The type of the client's company. monta treats a trimmed "1" as decree wording.
QString TdmAnexoDecretos::sqlTipoEntidade() {
    return QStringLiteral(
        "SELECT TABEMPRESA.TIPO FROM TABEMPRESA WHERE TABEMPRESA.EMPRESA = (SELECT CADCLI.EMPRESA FROM "
        "CADCLI)");
}

// The inner joins keep only budget-change rows whose expense entry matches a category, a project
// and an action. monta sums their positive VALOR and takes the FICHA of the first row, in NLANC
// order, for the credit kind.
QString TdmAnexoDecretos::sqlAlteracoes() {
    return QStringLiteral(
        "SELECT DESALD.NLANC, DESALD.FICHA, DESALD.VALOR, DESALD.IE FROM DESALD "
        "INNER JOIN DESDIS ON DESDIS.FICHA = DESALD.FICHA "
        "INNER JOIN TABCATEC ON TABCATEC.CATEGORIA = DESDIS.CATEGORIA AND TABCATEC.GRUPO = DESDIS.GRUPO "
        "AND TABCATEC.MODALIDADE = DESDIS.MODALIDADE AND TABCATEC.ELEMENTO = DESDIS.ELEMENTO "
        "AND TABCATEC.DESDOBRO = DESDIS.DESDOBRO "
        "INNER JOIN TABPROJATIV ON TABPROJATIV.PROJATIV = DESDIS.PROJATIV "
        "INNER JOIN TABACAO ON TABACAO.PROJATIV = DESDIS.PROJATIV AND TABACAO.ACAO = DESDIS.ACAO "
        "WHERE DESALD.DECRETO = ? ORDER BY DESALD.NLANC");
}

namespace {

// The columns and left joins shared by the credited and reduced lines. Left joins keep every
// DESALD row even when a lookup table has no match, leaving that name null.
const QString kColunasDetalhe = QStringLiteral(
    "SELECT DESDIS.FONINDUSO, DESDIS.FONGRUPO, DESDIS.FONCODIGO, DESALD.FICHA, DESDIS.VINGRUPO, "
    "DESDIS.VINCODIGO, "
    "FONINDUSO.DESCRICAO AS FONINDUSODESCR, FONGRUPO.FONGRUPODESC AS FONGRUPODESCR, "
    "FONCODIGO.FONCODIGODESC AS FONCODIGODESCR, VINGRUPO.VINGRUPONOME AS VINGRUPODESCR, "
    "VINCODIGO.VINCODIGONOME AS VINCODIGODESCR, DESDIS.PODER, TABPODER.NOME AS PODER_NOME, DESDIS.ORGAO, "
    "TABORGAO.NOME AS ORGAO_NOME, DESDIS.UNIDADE, TABUNIDADE.NOME AS UNIDADE_NOME, DESDIS.PROGRAMA, "
    "TABPROJATIV.NOME AS PROGRAMA_NOME, DESDIS.CFPRO, DESDIS.CATEC, TABCATEC.NOME, DESALD.VALOR "
    "FROM DESALD LEFT JOIN DESDIS ON DESDIS.FICHA = DESALD.FICHA "
    "LEFT JOIN TABCATEC ON TABCATEC.CATEC = DESDIS.CATEC "
    "LEFT JOIN TABPODER ON TABPODER.PODER = DESDIS.PODER "
    "LEFT JOIN TABORGAO ON TABORGAO.ORGAO = DESDIS.ORGAO AND TABORGAO.PODER = DESDIS.PODER "
    "LEFT JOIN TABUNIDADE ON TABUNIDADE.CODLO = DESDIS.CODLO "
    "LEFT JOIN TABPROGRAMA ON TABPROGRAMA.PROGRAMA = DESDIS.PROGRAMA "
    "LEFT JOIN TABPROJATIV ON TABPROJATIV.PROJATIV = DESDIS.PROJATIV "
    "LEFT JOIN FONINDUSO ON FONINDUSO.FONINDUSO = DESDIS.FONINDUSO "
    "LEFT JOIN FONGRUPO ON FONGRUPO.FONGRUPO = DESDIS.FONGRUPO "
    "LEFT JOIN FONCODIGO ON FONCODIGO.FONGRUPO = DESDIS.FONGRUPO AND FONCODIGO.FONCODIGO = DESDIS.FONCODIGO "
    "LEFT JOIN VINGRUPO ON VINGRUPO.VINGRUPO = DESDIS.VINGRUPO "
    "LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = DESDIS.VINGRUPO AND VINCODIGO.VINCODIGO = "
    "DESDIS.VINCODIGO ");

}  // namespace

// Only credited values above zero. The order puts power, organ and unit first, so linhasDotacao
// meets each unit's rows one after another.
QString TdmAnexoDecretos::sqlPositivos() {
    return kColunasDetalhe +
           QStringLiteral(
               "WHERE DESALD.DECRETO = ? AND DESALD.VALOR>0 ORDER BY "
               "DESDIS.PODER,DESDIS.ORGAO,DESDIS.UNIDADE,DESDIS.PROGRAMA,DESALD.FICHA,DESDIS.CFPRO,"
               "DESDIS.CATEC,DESALD.VALOR");
}

// Only negative values with IE 1 or 3. Here FICHA comes before PROGRAMA in the order, unlike the
// credited lines.
QString TdmAnexoDecretos::sqlReducoes() {
    return kColunasDetalhe +
           QStringLiteral(
               "WHERE DESALD.DECRETO = ? AND DESALD.VALOR<0 AND (DESALD.IE=1 OR DESALD.IE=3) ORDER BY "
               "DESDIS.PODER,DESDIS.ORGAO,DESDIS.UNIDADE,DESALD.FICHA, DESDIS.PROGRAMA,DESDIS.CFPRO,"
               "DESDIS.CATEC,DESALD.VALOR");
}

// The cover totals read exact, as the database keeps them.
QString TdmAnexoDecretos::sqlTotais() {
    // One row per IE value other than 1, each with its summed VALOR. monta prints one
    // right-aligned total per row under article 2.
    return QStringLiteral("select ie, sum(VALOR) as Total from DESALD where DECRETO=? and ie<>1 group by ie");
}

// The expense entry of one ficha. monta reads DOTAC and CREDITO from its first row only.
QString TdmAnexoDecretos::sqlEntrada() {
    return QStringLiteral("select dotac,ESPECIAL,CREDITO from desdis where ficha=?");
}

// The four reads run one after another, each in its own read-only transaction through readRecords,
// all with the same decree number bound.
TdmAnexoDecretos::Detalhes TdmAnexoDecretos::cdsImprimirAfterScroll(const Record& decreto) {
    Detalhes d;
    const qlonglong numero = decreto.value(QStringLiteral("NUMDEC")).toLongLong();
    // A decree numbered 0 or less has no sets of its own: it prints without rows rather than with
    // those of the decree before it.
    if (numero <= 0) return d;
    const db::Params p{static_cast<long long>(numero)};
    d.alteracoes = readRecords(m_conexao, sqlAlteracoes(), p);
    d.positivos = readRecords(m_conexao, sqlPositivos(), p);
    d.reducoes = readRecords(m_conexao, sqlReducoes(), p);
    d.totais = readRecords(m_conexao, sqlTotais(), p);
    return d;
}

// Called after RelatorioBeforePrint in monta, it replaces that empty reference with the exercise
// line and sets the entity line again.
void TdmAnexoDecretos::RelatorioPreviewFormCreate(Report& r) const {
    r.reference = exercicio();
    r.entityLine = linhaEntidade(m_p);
}

// The whole report is composed before the check, so a period with no decree still runs every query
// of monta.
void TdmAnexoDecretos::Imprime(AnexoView& view) {
    Report r = monta();
    if (r.empty()) {
        view.aviso(kNenhumDecreto);
        return;
    }
    view.imprime(r);
}

namespace {

// One row spanning all six columns, wrapped, so long memo text flows across the page width.
Band texto(const QString& t, bool bold = false) {
    Band b;
    b.kind = BandKind::Text;
    b.wrap = true;
    b.bold = bold;
    b.rows.push_back({{t, 6}});
    return b;
}

// The rows of one set grouped by unit, each with its second line of sources.
void linhasDotacao(const std::vector<Record>& rows, std::vector<Band>& out) {
    // A single level keyed on power, organ and unit joined by '|'. The separator keeps keys such
    // as 1|23 and 12|3 apart. The level has a header band and no footer.
    std::vector<GroupLevel> niveis{
        {[](const Record& x) {
             return x.text(QStringLiteral("PODER")) + QLatin1Char('|') + x.text(QStringLiteral("ORGAO")) +
                    QLatin1Char('|') + x.text(QStringLiteral("UNIDADE"));
         },
         [](const Record& x, const std::vector<Decimal>&) {
             Band b;
             b.bold = true;
             b.rows.push_back(
                 {{QStringLiteral("UNIDADE ") + x.text(QStringLiteral("UNIDADE")) + QStringLiteral("  ") +
                       x.text(QStringLiteral("PODER")) + QLatin1Char('.') + x.text(QStringLiteral("ORGAO")) +
                       QStringLiteral("  ") + x.text(QStringLiteral("UNIDADE_NOME")),
                   6}});
             return b;
         },
         {}}};
    // VALOR is the only summed column. Each line band holds two rows: the dotation line and, under
    // an empty first cell, the source-of-funds line spanning the other five columns.
    appendGroups(
        rows, {QStringLiteral("VALOR")}, niveis,
        [](const Record& x) {
            Band b;
            b.rows.push_back({{x.text(QStringLiteral("FICHA"))},
                              {x.text(QStringLiteral("CFPRO"))},
                              {x.text(QStringLiteral("PROGRAMA_NOME"))},
                              {x.text(QStringLiteral("CATEC"))},
                              {x.text(QStringLiteral("NOME"))},
                              {money(x.amount(QStringLiteral("VALOR"))), 1, Align::Right}});
            // Joined by single blanks, so an empty field leaves two blanks side by side.
            const QStringList fontes{
                x.text(QStringLiteral("FONINDUSO")),     x.text(QStringLiteral("FONGRUPO")),
                x.text(QStringLiteral("FONCODIGO")),     x.text(QStringLiteral("FONGRUPODESCR")),
                x.text(QStringLiteral("VINGRUPO")),      x.text(QStringLiteral("VINCODIGO")),
                x.text(QStringLiteral("VINCODIGODESCR"))};
            b.rows.push_back(
                {{QString()}, {QStringLiteral("F.R. Grupo: ") + fontes.join(QLatin1Char(' ')), 5}});
            return b;
        },
        out);
}

}  // namespace

Report TdmAnexoDecretos::monta() {
    Report r;
    // Empty title and reference: RelatorioPreviewFormCreate sets the reference, and the title is
    // taken at the end from the first page.
    RelatorioBeforePrint(r, QString(), QString());
    RelatorioPreviewFormCreate(r);
    r.paper = Paper::Letter;
    r.orientation = Orientation::Portrait;
    // Six columns with widths adding up to 9.0. Each text band spans all six, and the second row
    // of a dotation line spans the last five.
    r.columns = {{QString(), 0.6}, {QString(), 1.6}, {QString(), 2.2},
                 {QString(), 1.0}, {QString(), 2.4}, {QString(), 1.2, Align::Right}};

    const std::vector<Record> tipo = readRecords(m_conexao, sqlTipoEntidade());
    // Only a trimmed TIPO of "1" in the first row gives decree wording. No row, or any other type,
    // gives portaria wording.
    m_decreto = !tipo.empty() && tipo[0].text(QStringLiteral("TIPO")).trimmed() == QLatin1String("1");
    const AnexoQuery c = consultaDecretos();
    const std::vector<Record> decretos = readRecords(m_conexao, c.sql, c.params);
    for (const Record& dec : decretos) {
        const Detalhes d = cdsImprimirAfterScroll(dec);
        // The values of the page: amount of the first article and kind of credit.
        Decimal valor(0, 4);
        for (const Record& a : d.alteracoes)
            if (a.amount(QStringLiteral("VALOR")) > Decimal()) valor += a.amount(QStringLiteral("VALOR"));
        // Stays especial when the decree has no budget-change rows or its first ficha has no
        // expense entry.
        QString tipoCred = tipoCredito(false, {}, {});
        if (!d.alteracoes.empty()) {
            const std::vector<Record> e = readRecords(
                m_conexao, sqlEntrada(),
                {static_cast<long long>(d.alteracoes[0].value(QStringLiteral("FICHA")).toLongLong())});
            if (!e.empty())
                tipoCred = tipoCredito(true, e[0].amount(QStringLiteral("DOTAC")),
                                       e[0].text(QStringLiteral("CREDITO")));
        }
        const QDate dt = dec.date(QStringLiteral("DTLAN"));
        Band titulo = texto(ppMemo1Print(tipoCred));
        // Each decree starts a new page, titled with its decree or portaria label.
        titulo.newPage = true;
        titulo.pageTitle = PPLABELDECRETOPrint(m_decreto, dec.text(QStringLiteral("NUMDEC")), dt,
                                               dec.text(QStringLiteral("LEI")));
        r.bands.push_back(titulo);
        r.bands.push_back(texto(ppMemo2Print(m_decreto, m_cliente.cid)));
        r.bands.push_back(texto(ppMemo3Print(tipoCred, valor)));
        linhasDotacao(d.positivos, r.bands);
        r.bands.push_back(texto(QString()));
        r.bands.push_back(texto(ppMemo4Print()));
        for (const Record& t : d.totais) {
            const Decimal total = t.amount(QStringLiteral("TOTAL"));
            Band b;
            // A zero total leaves the value cell empty instead of printing 0,00.
            b.rows.push_back({{QString(), 5}, {total.isZero() ? QString() : money(total), 1, Align::Right}});
            r.bands.push_back(b);
        }
        r.bands.push_back(texto(QStringLiteral("Anulação:"), true));
        linhasDotacao(d.reducoes, r.bands);
        r.bands.push_back(texto(QString()));
        r.bands.push_back(texto(ppMemo5Print(m_decreto)));
        // The closing band holds the place and date, two blank rows, the signature line, the
        // mayor's name and office, a blank row and the closing heading, all wrapped.
        Band fim = texto(ppdataPrint(m_cliente.cid, dt));
        fim.rows.push_back({{QString(), 6}});
        fim.rows.push_back({{QString(), 6}});
        fim.rows.push_back({{QStringLiteral("________________________________________"), 6, Align::Center}});
        fim.rows.push_back({{ppprefPrint(m_cliente.pren), 6, Align::Center}});
        fim.rows.push_back({{ppcargoPrint(m_cliente.pre), 6, Align::Center}});
        fim.rows.push_back({{QString(), 6}});
        fim.rows.push_back({{QStringLiteral("DADOS DE ENCERRAMENTO"), 6, Align::Center}});
        fim.wrap = true;
        r.bands.push_back(fim);
    }
    // The report title is the first decree's page title. With no decree, no band exists and the
    // title stays empty.
    if (!r.bands.empty()) r.title = r.bands.front().pageTitle;
    return r;
}

}  // namespace tcepb::reports
