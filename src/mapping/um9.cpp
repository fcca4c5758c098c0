/*
 * Builds and runs the four lists of the account-to-court-code window. SqlLista composes each tab's
 * SELECT and counts its entity placeholders, so leLista can pass the entity number once per
 * placeholder. destino names the table, the key and the writable columns of a save, and instrucoes
 * gathers every statement the module can issue. _Show and _Aplicar read the list, run corrige
 * (which fixes budget revenue codes and saves them at once) and ask the view to redraw. Other
 * edits stay in m_lista until _Gravar writes them or _Cancelar drops them. carregaTabela loads the
 * tab's court table file from m_pasta for codigoValido and _Classificar.
 */
#include "mapping/um9.h"

#include <QFile>

#include "common/funcoes_texto.h"
#include "session/courttables.h"
#include "session/paths.h"

namespace tcepb {

const QString TDM_UM9::kMsgCorrecao =
    QStringLiteral("Algumas Receitas foram Corrigidas Automáticamente, Clique em \"Salvar\"");
const QString TDM_UM9::kMsgSalvo = QStringLiteral("Informações Salvas Com Sucesso!");
const QString TDM_UM9::kMsgClassificado = QStringLiteral("Relacionamento Automático Concluído com Sucesso!");
const QString TDM_UM9::kMsgSelecione = QStringLiteral("Selecione uma Entidade ...");
// The published text of the federal revenue-classification ordinance.
const QString TDM_UM9::kEnderecoPortaria =
    QStringLiteral("https://www.tesouro.fazenda.gov.br/documents/10180/0/Portaria+SOF+303+2005.pdf");

namespace {
const QString kCodTce = QStringLiteral("COD_TCE");
const QString kExp = QStringLiteral("EXP_TCE");
const QString kRet = QStringLiteral("TIPO_RET_PB");
const QString kCodre = QStringLiteral("CODRE");

// The court ledger account with the entity's two digits ("00": these lists carry no entity);
// empty when the account is blank.
QString balcoEmp(const QString& conta) {
    // Example: a value of ' 1234 ' becomes '123400', while NULL or blanks give '' instead of NULL,
    // so the column can be sorted on.
    return QStringLiteral(
               "CAST(CASE WHEN COALESCE(TRIM(%1), '') = '' THEN '' ELSE TRIM(%1) || '00' END AS "
               "VARCHAR(17)) AS BALCOEMP")
        .arg(conta);
}
QString fixa(const char* conta) {
    // A literal account used as a column, so UNION branches without the EXTRA join still have a
    // BALCO_TCE. Only literals from this file pass through it.
    return QStringLiteral("CAST('%1' AS VARCHAR(15))").arg(QLatin1String(conta));
}

QString receitaExtra(const QString& conta, const QString& onde, bool comExtra) {
    // `conta` appears twice, as BALCO_TCE and inside BALCOEMP. The EXTRA join is added only when
    // `comExtra`, because the COALESCE expressions read EXTRA.BALCO_TCE. `onde` follows "AND", so
    // it must start with a condition. The columns run COD_TCE(1) to BALCOEMP(8), which is why the
    // callers order by 8, 2.
    return QStringLiteral(
               "SELECT RECDIS.COD_TCE, RECDIS.FICHA, RECDIS.CODRE, RECTAB.NOMRE, %1 AS BALCO_TCE, "
               "RECDIS.EXP_TCE, RECDIS.TIPO_RET_PB, %2 FROM RECDIS INNER JOIN RECTAB ON RECTAB.CODRE = "
               "RECDIS.CODRE ")
               .arg(conta, balcoEmp(conta)) +
           (comExtra
                ? QStringLiteral("INNER JOIN EXTRA ON EXTRA.EXTRA = RECDIS.FICHA_EXTRA AND EXTRA.EMPRESA = "
                                 "RECDIS.EMPRESA ")
                : QString()) +
           QStringLiteral("WHERE RECDIS.EXTRA = 'S' AND ") + onde;
}

QString despesaExtra(const QString& conta, const QString& onde, bool comExtra) {
    // The same pattern as receitaExtra, but with no TIPO_RET_PB column, so BALCOEMP is column 7
    // and the callers order by 7, 2.
    return QStringLiteral(
               "SELECT DESDIS.COD_TCE, DESDIS.FICHA, DESDIS.CODLO, TABUNIDADE.NOME, %1 AS BALCO_TCE, "
               "DESDIS.EXP_TCE, %2 FROM DESDIS INNER JOIN TABUNIDADE ON TABUNIDADE.CODLO = DESDIS.CODLO ")
               .arg(conta, balcoEmp(conta)) +
           (comExtra
                ? QStringLiteral("INNER JOIN EXTRA ON EXTRA.EXTRA = DESDIS.FICHA_EXTRA AND EXTRA.EMPRESA = "
                                 "DESDIS.EMPRESA ")
                : QString()) +
           QStringLiteral("WHERE DESDIS.EXTRA = 'S' AND ") + onde;
}
}  // namespace

std::pair<QString, int> TDM_UM9::SqlLista(AbaUM9 aba, bool filtrado, bool comEntidade) {
    const QString rec = comEntidade ? QStringLiteral(" AND RECDIS.EMPRESA = ?") : QString();
    const QString des = comEntidade ? QStringLiteral(" AND DESDIS.EMPRESA = ?") : QString();
    // Each branch ends with at most one placeholder. For example, the filtered extra expenditure
    // list with an entity has four branches and answers 4; without an entity every count is 0.
    const int n = comEntidade ? 1 : 0;
    switch (aba) {
        case AbaUM9::ReceitaOrcamentaria:
            // Codes whose first four characters are '9510' are left out here; the deduction tab
            // selects rows by that same prefix in CODRE_REF. After Filtrar the rows are grouped by
            // court account.
            return {
                QStringLiteral("SELECT   RECDIS.COD_TCE,   RECDIS.FICHA,   RECDIS.CODRE,   RECTAB.NOMRE,   "
                               "RECDIS.BALCO_TCE,   RECDIS.EXP_TCE,   RECDIS.TIPO_RET_PB,   ") +
                    balcoEmp(QStringLiteral("RECDIS.BALCO_TCE")) +
                    QStringLiteral(" FROM RECDIS INNER JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE WHERE "
                                   "RECDIS.EXTRA = 'N' AND SUBSTRING(RECDIS.CODRE FROM 1 FOR 4) <> '9510'") +
                    rec +
                    (filtrado ? QStringLiteral(" ORDER BY RECDIS.BALCO_TCE, RECDIS.CODRE")
                              : QStringLiteral(" ORDER BY RECDIS.CODRE")),
                n};
        case AbaUM9::Deducao:
            // The shown CODRE is the stored one with its first character replaced by '9', 12
            // characters in all, and ORDER BY 4 sorts on that derived code. `filtrado` does not
            // change this statement.
            return {
                QStringLiteral(
                    "SELECT D.COD_TCE, D.FICHA, D.CODRE_REF, CAST('9'||SUBSTRING(D.CODRE FROM 2 FOR 11) AS "
                    "VARCHAR(15)) AS CODRE, T.NOMRE, T.CODRE_ORIGEM FROM RECORC_DEDUCOES D INNER JOIN RECDIS "
                    "ON RECDIS.FICHA = D.FICHA INNER JOIN RECTAB T ON T.CODRE = D.CODRE WHERE RECDIS.EXTRA "
                    "= 'N' AND SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510' AND T.VALIDO = 'S'") +
                    rec + QStringLiteral(" ORDER BY 4, D.FICHA"),
                n};
        case AbaUM9::ReceitaExtra: {
            const QString conta = QStringLiteral("COALESCE(RECDIS.BALCO_TCE, EXTRA.BALCO_TCE)");
            // At opening only accounts not starting with '3237' are listed. After Filtrar a second
            // branch adds those, under a fixed account and without the EXTRA join, which adds a
            // second placeholder when an entity is chosen.
            QString sql = receitaExtra(conta, QStringLiteral("RECDIS.BALCO NOT LIKE '3237%'") + rec, true);
            int vezes = n;
            if (filtrado) {
                sql +=
                    QStringLiteral(" UNION ALL ") +
                    receitaExtra(fixa("451120200"), QStringLiteral("RECDIS.BALCO LIKE '3237%'") + rec, false);
                vezes += n;
            }
            return {sql + QStringLiteral(" ORDER BY 8, 2"), vezes};
        }
        case AbaUM9::DespesaExtra: {
            const QString conta = QStringLiteral("COALESCE(DESDIS.BALCO_TCE, EXTRA.BALCO_TCE)");
            // At opening: the main branch, plus the '3211' accounts with RPROC 'S' or 'N' under
            // one fixed account (two placeholders). After Filtrar: the main branch, the '3237'
            // branch, and the '3211' rows split by RPROC into two fixed accounts (four
            // placeholders). `rproc` starts with " AND", hence the "1 = 1" before it.
            QString sql =
                despesaExtra(conta,
                             QStringLiteral("DESDIS.BALCO NOT LIKE '3237%' AND DESDIS.BALCO NOT LIKE "
                                            "'3211%'") +
                                 des,
                             true);
            const QString rproc = QStringLiteral(" AND DESDIS.BALCO LIKE '3211%' AND DESDIS.RPROC = '%1'");
            if (!filtrado) {
                sql += QStringLiteral(" UNION ALL ") +
                       despesaExtra(
                           fixa("2XXXXXXXX"),
                           QStringLiteral("DESDIS.BALCO LIKE '3211%' AND DESDIS.RPROC IN ('S', 'N')") + des,
                           false);
                return {sql + QStringLiteral(" ORDER BY 7, 2"), 2 * n};
            }
            sql += QStringLiteral(" UNION ALL ") +
                   despesaExtra(fixa("351120100"), QStringLiteral("DESDIS.BALCO LIKE '3237%'") + des, false) +
                   QStringLiteral(" UNION ALL ") +
                   despesaExtra(fixa("532200000"),
                                QStringLiteral("1 = 1") + rproc.arg(QStringLiteral("S")) + des, false) +
                   QStringLiteral(" UNION ALL ") +
                   despesaExtra(fixa("531200000"),
                                QStringLiteral("1 = 1") + rproc.arg(QStringLiteral("N")) + des, false);
            return {sql + QStringLiteral(" ORDER BY 7, 2"), 4 * n};
        }
    }
    // Only reached for a value outside the four tabs: an empty statement and a count of 0.
    return {};
}

EditTarget TDM_UM9::destino(AbaUM9 aba) {
    // Deductions write only COD_TCE, keyed on FICHA and CODRE_REF. Extra expenditure has no
    // TIPO_RET_PB. The default covers both RECDIS tabs.
    switch (aba) {
        case AbaUM9::Deducao:
            return {QStringLiteral("RECORC_DEDUCOES"),
                    {QStringLiteral("FICHA"), QStringLiteral("CODRE_REF")},
                    {kCodTce}};
        case AbaUM9::DespesaExtra:
            return {QStringLiteral("DESDIS"), {QStringLiteral("FICHA")}, {kCodTce, kExp}};
        default:
            return {QStringLiteral("RECDIS"), {QStringLiteral("FICHA")}, {kCodTce, kExp, kRet}};
    }
}

QStringList TDM_UM9::instrucoes() {
    QStringList todas;
    // Four tabs times four filter and entity combinations, plus each tab's update command.
    // removeDuplicates collapses repeats, such as Deducao's, whose statement ignores `filtrado`.
    for (AbaUM9 a :
         {AbaUM9::ReceitaOrcamentaria, AbaUM9::Deducao, AbaUM9::ReceitaExtra, AbaUM9::DespesaExtra}) {
        for (bool filtrado : {false, true})
            for (bool entidade : {false, true}) todas << SqlLista(a, filtrado, entidade).first;
        const EditTarget d = destino(a);
        todas << d.comando(d.colunas);
    }
    todas.removeDuplicates();
    return todas;
}

TDM_UM9::TDM_UM9(Tdm& dm, VisaoUM9& tela, AbaUM9 aba, QString pastaTabelas)
    : m_dm(dm), m_tela(tela), m_aba(aba), m_pasta(std::move(pastaTabelas)), m_transacao(dm.Conexao()) {
    if (m_pasta.isEmpty()) m_pasta = CaminhoSistema(QStringLiteral("TD"), dm.zeltIni());
}

QStringList TDM_UM9::entidades() {
    QStringList itens{QStringLiteral("00 - CONSOLIDADO")};
    const ClientDataSet e =
        m_dm.cdsAux(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA"));
    for (int r = 0; r < e.rowCount(); ++r)
        itens << QStringLiteral("%1 - %2")
                     .arg(e.value(r, 0).toLongLong(), 2, 10, QLatin1Char('0'))
                     .arg(e.text(r, QStringLiteral("NOME")));
    return itens;
}

QString TDM_UM9::ajuda() const {
    switch (m_aba) {
        case AbaUM9::ReceitaOrcamentaria:
            return QStringLiteral("::/IDH_Topic810.htm");
        case AbaUM9::DespesaExtra:
            return QStringLiteral("::/IDH_Topic830.htm");
        case AbaUM9::ReceitaExtra:
            return QStringLiteral("::/IDH_Topic820.htm");
        // The deduction tab has no help topic and answers an empty string.
        default:
            return {};
    }
}

void TDM_UM9::carregaTabela() {
    // Both revenue tabs (budget and deductions) check codes against the budget revenue file.
    const QString arquivo = revenue()                       ? courttables::kReceitaOrc
                            : m_aba == AbaUM9::ReceitaExtra ? courttables::kReceitaExt
                                                            : courttables::kDespesaExt;
    m_temTabela = false;
    // The state is reset before the existence check, so a missing file leaves an empty table and
    // m_temTabela false instead of the previous tab's table.
    m_tabela = ClientDataSet();
    if (!QFile::exists(m_pasta + arquivo)) return;
    m_tabela = courttables::load(m_pasta, arquivo);
    // Indexed on CODIGO, so findKey and findNearest search and walk the codes in that order.
    m_tabela.setIndexFields(QStringLiteral("CODIGO"));
    m_temTabela = true;
}

void TDM_UM9::leLista() {
    const auto [sql, vezes] = SqlLista(m_aba, m_filtrado, m_entidade > 0);
    const db::Value entidade = static_cast<long long>(m_entidade);
    // The entity number is repeated once per placeholder. With entity 0, comEntidade is false,
    // `vezes` is 0 and no parameter is passed. Replacing m_lista drops any unsaved edits.
    const db::Params params(static_cast<std::size_t>(vezes), entidade);
    m_lista = EditList(m_dm.cdsAux(sql, params));
}

bool TDM_UM9::corrige() {
    if (m_aba != AbaUM9::ReceitaOrcamentaria) return false;
    bool corrigiu = false;
    bool pontos = false;
    for (int r = 0; r < m_lista.rowCount(); ++r) {
        // A NULL court code is filled with the row's CODRE.
        if (m_lista.valor(r, kCodTce).isNull()) {
            m_lista.define(r, kCodTce, m_lista.valor(r, kCodre));
            corrigiu = true;
        }
        // After Filtrar only the NULL fix runs.
        if (m_filtrado) continue;
        const QString codigo = m_lista.texto(r, kCodTce);
        if (codigo.contains(u'.')) {
            // A dotted code is cut to its first eight digits: "1.1.1.2.04.10" gives "11120410".
            m_lista.define(r, kCodTce, SoNumeros(codigo).left(8));
            pontos = true;
        }
    }
    if (!corrigiu && !pontos) return false;
    // Saved at once and without a word: the revenue file relies on filled codes.
    saveEditList(m_transacao, m_lista, destino(m_aba));
    m_tela.mostraCorrecao(kMsgCorrecao);
    // The list is read again so the grid shows what was stored.
    leLista();
    return true;
}

void TDM_UM9::_Show() {
    carregaTabela();
    // Each opening clears the filter and the entity. The table is loaded first so codigoValido can
    // use it when the grid redraws.
    m_filtrado = false;
    m_entidade = 0;
    leLista();
    corrige();
    m_tela.atualizaGrade();
}

void TDM_UM9::_Aplicar(const QString& item) {
    const QString numero = item.section(QStringLiteral(" - "), 0, 0).trimmed();
    if (numero.isEmpty()) {
        m_tela.mensagem(kMsgSelecione);
        return;
    }
    // "03 - Name" gives 3. A text with no number gives 0, and negatives are clamped to 0; in both
    // cases the list is filtered with no entity parameter.
    m_entidade = std::max(0, numero.toInt());
    m_filtrado = true;
    leLista();
    corrige();
    m_tela.atualizaGrade();
}

void TDM_UM9::_Importar() {
    // Reads again with the current filter and entity, without corrige and without reloading the
    // court table.
    leLista();
    m_tela.atualizaGrade();
}

bool TDM_UM9::codigoValido(int linha) const {
    if (linha < 0 || linha >= m_lista.rowCount()) return false;
    const QString codigo = m_lista.texto(linha, kCodTce).trimmed();
    if (codigo.isEmpty()) return false;
    // Without a table a code cannot be checked: the revenue tabs treat it as invalid and the
    // extra-budget tabs as valid.
    if (!m_temTabela) return !revenue();
    const QString digitos = SoNumeros(codigo);
    if (digitos.isEmpty()) return false;
    // Extra-budget codes must match a CODIGO exactly once dots and other non-digits are removed:
    // "4.5.1" is looked up as "451".
    if (!revenue()) return m_tabela.findKey({digitos}) >= 0;
    // A revenue nature: an analytic one whose code begins with the digits.
    const int escriturada = m_tabela.fieldIndex(QStringLiteral("ESCRITURADA"));
    // The walk starts at the nearest key (index 0 when findNearest answers negative) and stops at
    // the first CODIGO that does not start with the digits. For example, digits "1112" are valid
    // if "11120100" is marked 'S'.
    for (int r = std::max(0, m_tabela.findNearest({digitos})); r < m_tabela.rowCount(); ++r) {
        const QString c = m_tabela.text(r, QStringLiteral("CODIGO"));
        if (!c.startsWith(digitos)) break;
        if (escriturada >= 0 && m_tabela.text(r, escriturada) == u"S") return true;
    }
    return false;
}

bool TDM_UM9::exporta(int linha) const {
    // A list without an EXP_TCE column, such as the deduction list, is never exported.
    return linha >= 0 && linha < m_lista.rowCount() && m_lista.coluna(kExp) >= 0 &&
           m_lista.texto(linha, kExp) == u"S";
}

void TDM_UM9::_Classificar() {
    if (m_aba != AbaUM9::ReceitaOrcamentaria || !m_temTabela) return;
    const int escriturada = m_tabela.fieldIndex(QStringLiteral("ESCRITURADA"));
    for (int r = 0; r < m_lista.rowCount(); ++r) {
        if (!m_lista.texto(r, kCodTce).trimmed().isEmpty()) continue;
        // Example: a CODRE of "1.1.1.2.04.10" gives the prefix "111204". The first code marked 'S'
        // in index order that starts with it is written into the row; rows with no match stay
        // blank.
        const QString prefixo = m_lista.texto(r, kCodre).left(10).remove(u'.');
        for (int t = std::max(0, m_tabela.findNearest({prefixo})); t < m_tabela.rowCount(); ++t) {
            const QString c = m_tabela.text(t, QStringLiteral("CODIGO"));
            if (!c.startsWith(prefixo)) break;
            if (escriturada >= 0 && m_tabela.text(t, escriturada) == u"S") {
                m_lista.define(r, kCodTce, c);
                break;
            }
        }
    }
    // Nothing is saved here, and the message is shown even when no row changed.
    m_tela.atualizaGrade();
    m_tela.mensagem(kMsgClassificado);
}

void TDM_UM9::marca(const QString& valor) {
    if (m_aba == AbaUM9::Deducao) return;
    // Every row is set but not saved; the deduction list has no export flag to set.
    for (int r = 0; r < m_lista.rowCount(); ++r) m_lista.define(r, kExp, valor);
    m_tela.atualizaGrade();
}

void TDM_UM9::AlternaExportacao(int linha) {
    if (m_aba == AbaUM9::Deducao || linha < 0 || linha >= m_lista.rowCount()) return;
    // Any value other than "S", NULL included, becomes "S".
    m_lista.define(linha, kExp, exporta(linha) ? QStringLiteral("N") : QStringLiteral("S"));
    m_tela.atualizaGrade();
}

void TDM_UM9::_AlteraCodigo(int linha, const QString& texto) {
    if (linha < 0 || linha >= m_lista.rowCount()) return;
    // A blank code is stored as NULL, which corrige refills from CODRE at the next opening of the
    // budget revenue list.
    m_lista.define(linha, kCodTce, texto.trimmed().isEmpty() ? QVariant() : QVariant(texto.trimmed()));
}

void TDM_UM9::_GridKeyDown(int linha, bool f3) {
    if (linha < 0 || linha >= m_lista.rowCount()) return;
    const bool despesa = m_aba == AbaUM9::DespesaExtra;
    // The status line shows the unit ("CODLO - NOME") on the expenditure list and the revenue
    // ("CODRE - NOMRE") on the other lists.
    const QString status = despesa ? m_lista.texto(linha, QStringLiteral("CODLO")) + QStringLiteral(" - ") +
                                         m_lista.texto(linha, QStringLiteral("NOME"))
                                   : m_lista.texto(linha, kCodre) + QStringLiteral(" - ") +
                                         m_lista.texto(linha, QStringLiteral("NOMRE"));
    if (f3) {
        // F3 works only on the two revenue lists (budget and extra). On the others it does
        // nothing, not even a redraw.
        if (m_aba != AbaUM9::ReceitaOrcamentaria && m_aba != AbaUM9::ReceitaExtra) return;
        const auto e = m_tela.abreListaRetencao(QStringLiteral("Código do Tipo de Retenção"), status);
        if (e) m_lista.define(linha, kRet, e->codigo);
        m_tela.atualizaGrade();
        return;
    }
    std::optional<CodigoEscolhido> e;
    switch (m_aba) {
        case AbaUM9::ReceitaExtra:
            e = m_tela.abreLista(QStringLiteral("09"), QStringLiteral("Código da Receita Extra"), status);
            break;
        case AbaUM9::DespesaExtra:
            e = m_tela.abreLista(QStringLiteral("10"), QStringLiteral("Código da Despesa Extra"), status);
            break;
        case AbaUM9::ReceitaOrcamentaria:
            // The lookup opens with the first four characters of CODRE; the deduction lookup below
            // is locked to "9".
            e = m_tela.abreListaOrc(QStringLiteral("Código da Receita Orçamentária"),
                                    m_lista.texto(linha, kCodre).left(4), false, status);
            break;
        case AbaUM9::Deducao:
            e = m_tela.abreListaOrc(QStringLiteral("Códigos das Receitas de Dedução"), QStringLiteral("9"),
                                    true, status);
            break;
    }
    // The lookup may have written a missing extra-budget table.
    carregaTabela();
    // A cancelled lookup (nullopt) leaves the row unchanged.
    if (e) m_lista.define(linha, kCodTce, e->codigo);
    m_tela.atualizaGrade();
}

std::int64_t TDM_UM9::_Gravar(bool avisa) {
    // The number of rows written is whatever saveEditList answers. If it throws, neither the
    // message nor the redraw happens and the edits stay in the list.
    const std::int64_t n = saveEditList(m_transacao, m_lista, destino(m_aba));
    if (avisa) m_tela.mensagem(kMsgSalvo);
    m_tela.atualizaGrade();
    return n;
}

void TDM_UM9::_Cancelar() {
    // The unsaved edits are dropped in memory; the list is not read again from the database.
    m_lista.descarta();
    m_tela.atualizaGrade();
}

}  // namespace tcepb
