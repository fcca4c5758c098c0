/*
 * Maps the economic categories used by DESPES (as CATEC or CATEC_ANT) to a court code: the first
 * ten characters of CATEC plus a three-character sub-element. The court sub-element table, indexed
 * on ELEMENTO;SUB, supplies the descriptions kept in the added column NDESDO_TCE and decides
 * whether a code is valid. Codes come from typing (_AlteraCodigo), from the lookup
 * (_Abrir_Pesqusia) or from _Classificar, which picks the sub-element when the element has a
 * single match. _Salvar turns codes that are only the mask into NULL, writes COD_TCE keyed on
 * ELEMENTO and DESDOBRO, then reloads both the table and the list.
 */
#include "mapping/relacionarcatec.h"

#include <QFile>

#include "session/courttables.h"
#include "session/paths.h"

namespace tcepb {

// The UNION merges the categories reached through either join, without duplicates, and ORDER BY
// 1,2 sorts them by CATEC and then ELEMENTO.
const QString TDM_RelacionarCATEC::kSqlLista = QStringLiteral(
    "SELECT DISTINCT TABCATEC.CATEC, TABCATEC.ELEMENTO, TABCATEC.DESDOBRO, TABCATEC.NOME, TABCATEC.COD_TCE "
    "FROM TABCATEC INNER JOIN DESPES ON DESPES.CATEC = TABCATEC.CATEC "
    "UNION "
    "SELECT DISTINCT TABCATEC.CATEC, TABCATEC.ELEMENTO, TABCATEC.DESDOBRO, TABCATEC.NOME, TABCATEC.COD_TCE "
    "FROM TABCATEC INNER JOIN DESPES ON DESPES.CATEC_ANT= TABCATEC.CATEC "
    "ORDER BY 1,2");
const QString TDM_RelacionarCATEC::kMsgNaoEncontrada =
    QStringLiteral("Categorias Econômicas não encontrada na tabela do TCE-PR!");
const QString TDM_RelacionarCATEC::kMsgClassificado =
    QStringLiteral("Relacionamento Automático Concluído com Sucesso!");
const QString TDM_RelacionarCATEC::kMsgSalvo = QStringLiteral("Arquivos alterados com sucesso!");

namespace {
const QString kCod = QStringLiteral("COD_TCE");
const QString kDesc = QStringLiteral("NDESDO_TCE");
const QString kCatec = QStringLiteral("CATEC");
const QString kElemento = QStringLiteral("ELEMENTO");
const QString kDesdobro = QStringLiteral("DESDOBRO");
}  // namespace

TDM_RelacionarCATEC::TDM_RelacionarCATEC(Tdm& dm, VisaoRelacionarCATEC& tela, QString pastaTabelas)
    : m_dm(dm), m_tela(tela), m_pasta(std::move(pastaTabelas)), m_transacao(dm.Conexao()) {
    if (m_pasta.isEmpty()) m_pasta = CaminhoSistema(QStringLiteral("TD"), dm.zeltIni());
}

EditTarget TDM_RelacionarCATEC::destino() {
    // Keyed on element and desdobro: every category of the table with them gets the code, listed
    // or not, and of two listed rows that share them the later one decides.
    return {QStringLiteral("TABCATEC"), {kElemento, kDesdobro}, {kCod}, true};
}

// Returns the list query and the update statement built from destino(), in that order.
QStringList TDM_RelacionarCATEC::instrucoes() {
    return {kSqlLista, destino().comando(destino().colunas)};
}

// A code made only of dots, blanks and underscores, as the untouched edit mask is, counts as no
// code; so does a string with no characters, since the loop finds nothing to reject.
bool TDM_RelacionarCATEC::SemCodigo(const QString& codigo) {
    for (QChar c : codigo)
        if (c != u'.' && c != u' ' && c != u'_') return false;
    return true;
}

void TDM_RelacionarCATEC::carregaTabela() {
    m_temTabela = false;
    m_tabela = ClientDataSet();
    if (!QFile::exists(m_pasta + courttables::kSubElementos)) return;
    m_tabela = courttables::load(m_pasta, courttables::kSubElementos);
    m_tabela.setIndexFields(QStringLiteral("ELEMENTO;SUB"));
    // A table file without rows counts as no table, so every non-mask code then passes
    // codigoValido.
    m_temTabela = !m_tabela.isEmpty();
}

QString TDM_RelacionarCATEC::descricao(const QString& elemento, const QString& codigo) const {
    if (!m_temTabela || SemCodigo(codigo)) return {};
    // The sub-element is the three characters after the first ten, which is how atribui builds the
    // code: the first ten characters of CATEC followed by "012" give "012" back here.
    const int r = m_tabela.findKey({elemento, codigo.mid(10, 3)});
    return r < 0 ? QString() : m_tabela.text(r, QStringLiteral("DESCRICAO"));
}

bool TDM_RelacionarCATEC::codigoValido(int linha) const {
    const QString codigo = m_lista.texto(linha, kCod);
    if (SemCodigo(codigo)) return false;
    // Without a court table, any code that is not just the mask counts as valid.
    if (!m_temTabela) return true;
    return m_tabela.findKey({m_lista.texto(linha, kElemento), codigo.mid(10, 3)}) >= 0;
}

void TDM_RelacionarCATEC::leLista() {
    m_lista = EditList(m_dm.cdsAux(kSqlLista));
    // NDESDO_TCE is not part of the query; it is added here and filled for each row from the court
    // table, and it stays null when no description is found.
    m_lista.adicionaColuna(kDesc);
    for (int r = 0; r < m_lista.rowCount(); ++r) {
        const QString d = descricao(m_lista.texto(r, kElemento), m_lista.texto(r, kCod));
        m_lista.define(r, kDesc, d.isEmpty() ? QVariant() : QVariant(d));
    }
    m_lista.confirma();
}

void TDM_RelacionarCATEC::_Show() {
    carregaTabela();
    leLista();
    m_tela.atualizaGrade();
}

void TDM_RelacionarCATEC::atribui(int linha, const QString& sub, const QString& desc) {
    // The new code is the first ten characters of the row's CATEC followed by the chosen
    // sub-element.
    m_lista.define(linha, kCod, m_lista.texto(linha, kCatec).left(10) + sub);
    m_lista.define(linha, kDesc, desc);
}

void TDM_RelacionarCATEC::_Abrir_Pesqusia(int linha) {
    if (linha < 0 || linha >= m_lista.rowCount()) return;
    const QString elemento = m_lista.texto(linha, kElemento);
    // The lookup's status line reads as "<CATEC> - ELEMENTO (<element>)  <NOME>"; the lookup
    // itself is opened for the row's element and desdobro.
    const QString status = m_lista.texto(linha, kCatec) + QStringLiteral(" - ELEMENTO (") + elemento +
                           QStringLiteral(")  ") + m_lista.texto(linha, QStringLiteral("NOME"));
    const std::optional<SubElementoEscolhido> e =
        m_tela.abreLista(elemento, m_lista.texto(linha, kDesdobro), status);
    // When the lookup is left without a choice, the row and the grid stay as they were.
    if (!e) return;
    atribui(linha, e->sub, e->descricao);
    m_tela.atualizaGrade();
}

void TDM_RelacionarCATEC::_AlteraCodigo(int linha, const QString& codigo) {
    // The code is stored even without a table; only the description depends on it. A mask-only
    // code clears the description, and a code the table does not hold also clears it and shows
    // kMsgNaoEncontrada.
    m_lista.define(linha, kCod, codigo.isEmpty() ? QVariant() : QVariant(codigo));
    if (!m_temTabela) return;
    if (SemCodigo(codigo)) {
        m_lista.define(linha, kDesc, QVariant());
        return;
    }
    const int r = m_tabela.findKey({m_lista.texto(linha, kElemento), codigo.mid(10, 3)});
    if (r >= 0) {
        m_lista.define(linha, kDesc, m_tabela.text(r, QStringLiteral("DESCRICAO")));
    } else {
        m_lista.define(linha, kDesc, QVariant());
        m_tela.mensagem(kMsgNaoEncontrada);
    }
}

// The one court row of the element (whose sub-element begins with `prefixo` when given); -1
// when there is none or more than one.
int TDM_RelacionarCATEC::unicoSubElemento(const QString& elemento, const QString* prefixo) const {
    int achada = -1;
    int n = 0;
    // findNearest places the scan at the first index entry for the element; the scan ends at the
    // first row of another element and stops early at a second match.
    for (int r = m_tabela.findNearest({elemento}); r >= 0 && r < m_tabela.rowCount(); ++r) {
        if (m_tabela.text(r, kElemento) != elemento) break;
        if (prefixo && !m_tabela.text(r, QStringLiteral("SUB")).startsWith(*prefixo)) continue;
        achada = r;
        if (++n > 1) return -1;
    }
    return n == 1 ? achada : -1;
}

// Each row first tries the sub-elements that begin with its DESDOBRO and then, failing a single
// match, any sub-element of its element; a row with no single match keeps its code. For example,
// with subs "010" and "020" and desdobro "01", the prefix leaves only "010". Only real changes are
// returned, as (CATEC, old, new). Without a table no row changes, but the grid still repaints and
// the message is still shown.
std::vector<MudancaCATEC> TDM_RelacionarCATEC::_Classificar(bool avisa) {
    std::vector<MudancaCATEC> mudancas;
    for (int r = 0; r < m_lista.rowCount() && m_temTabela; ++r) {
        const QString elemento = m_lista.texto(r, kElemento);
        const QString desdobro = m_lista.texto(r, kDesdobro);
        int achada = unicoSubElemento(elemento, &desdobro);
        if (achada < 0) achada = unicoSubElemento(elemento, nullptr);
        if (achada < 0) continue;
        const QString anterior = m_lista.texto(r, kCod);
        atribui(r, m_tabela.text(achada, QStringLiteral("SUB")),
                m_tabela.text(achada, QStringLiteral("DESCRICAO")));
        const QString novo = m_lista.texto(r, kCod);
        if (novo != anterior) mudancas.push_back({m_lista.texto(r, kCatec), anterior, novo});
    }
    m_tela.atualizaGrade();
    if (avisa) m_tela.mensagem(kMsgClassificado);
    return mudancas;
}

void TDM_RelacionarCATEC::_Limpar(int linha) {
    if (linha < 0 || linha >= m_lista.rowCount()) return;
    m_lista.define(linha, kCod, QVariant());
    m_lista.define(linha, kDesc, QVariant());
    m_tela.atualizaGrade();
}

bool TDM_RelacionarCATEC::_Salvar(bool avisa) {
    // An empty list writes nothing and returns false.
    if (m_lista.isEmpty()) return false;
    // The untouched mask is no code: the column gets NULL.
    for (int r = 0; r < m_lista.rowCount(); ++r)
        if (!m_lista.valor(r, kCod).isNull() && SemCodigo(m_lista.texto(r, kCod)))
            m_lista.define(r, kCod, QVariant());
    saveEditList(m_transacao, m_lista, destino());
    if (avisa) m_tela.mensagem(kMsgSalvo);
    // The table and the list are re-read after the save, so the grid and the descriptions show
    // what was written.
    carregaTabela();
    leLista();
    m_tela.atualizaGrade();
    return true;
}

}  // namespace tcepb
