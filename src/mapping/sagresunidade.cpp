/*
 * Lists the TABUNIDADE rows of the budget units used in the year and edits five SAGRES fields of
 * one row at a time. The view fills its fields from _Editar, and then either _Salvar writes the
 * row and the list's other edits through saveEditList, or _Cancelar drops them. Each step then
 * disables the fields and refreshes the grid through the view.
 */
#include "mapping/sagresunidade.h"

#include <QDate>

namespace tcepb {

// Joins three sources of unit codes: allocations not marked extra that have a company, previous
// units of expenses whose allocation has a company, and expenses in CALCULA_APAGAR rows with VADEM
// above zero and a BALCO starting with 3211. The parameter is the date, and UNION removes repeated
// codes.
const QString TDM_SagresUnidade::kSqlUnidadesEmUso = QStringLiteral(
    "SELECT DESDIS.CODLO FROM DESDIS WHERE DESDIS.EXTRA = 'N' AND DESDIS.EMPRESA IS NOT NULL "
    "UNION "
    "SELECT DESPES.CODLO_ANT FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
    "WHERE DESDIS.EMPRESA IS NOT NULL "
    "UNION "
    "SELECT DESPES.CODLO_ANT FROM CALCULA_APAGAR(?) P INNER JOIN DESPES ON DESPES.PKEMP = P.PKEMP "
    "INNER JOIN DESDIS ON DESDIS.FICHA = P.FICHA WHERE DESDIS.BALCO LIKE '3211%' AND P.VADEM > 0");

TDM_SagresUnidade::TDM_SagresUnidade(Tdm& dm, VisaoSagresUnidade& tela)
    : m_dm(dm), m_tela(tela), m_transacao(dm.Conexao()) {}

// Each item begins with its code digit followed by its label.
const QStringList& TDM_SagresUnidade::itensTipo() {
    static const QStringList itens{QStringLiteral("1 Câmara Municipal"),
                                   QStringLiteral("2 Prefeitura Municipal/Secretarias"),
                                   QStringLiteral("3 Autarquia"),
                                   QStringLiteral("4 Fundação"),
                                   QStringLiteral("5 Sociedade de Economia Mista"),
                                   QStringLiteral("6 Fundos"),
                                   QStringLiteral("7 Empresas Públicas"),
                                   QStringLiteral("8 Autarquia Previdenciária"),
                                   QStringLiteral("9 Fundo Previdenciário")};
    return itens;
}

const QStringList& TDM_SagresUnidade::itensAto() {
    static const QStringList itens{QStringLiteral("1 Lei"), QStringLiteral("2 Decreto"),
                                   QStringLiteral("3 Portaria"), QStringLiteral("4 Outros")};
    return itens;
}

EditTarget TDM_SagresUnidade::destino() {
    return {QStringLiteral("TABUNIDADE"),
            {QStringLiteral("CODLO")},
            {QStringLiteral("CODAUDESP"), QStringLiteral("CODTCE"), QStringLiteral("SAGRES_NOME"),
             QStringLiteral("SAGRES_CPF"), QStringLiteral("SAGRES_ATO")}};
}

// One placeholder per code; n = 3 gives "... CODLO IN (?,?,?)".
QString TDM_SagresUnidade::sqlLista(int n) {
    QStringList marcas;
    for (int i = 0; i < n; ++i) marcas << QStringLiteral("?");
    return QStringLiteral("SELECT * FROM TABUNIDADE WHERE TABUNIDADE.CODLO IN (") +
           marcas.join(QStringLiteral(",")) + QStringLiteral(")");
}

QStringList TDM_SagresUnidade::instrucoes() {
    // The one-code and three-code forms are listed as samples of sqlLista.
    return {kSqlUnidadesEmUso, sqlLista(1), sqlLista(3), destino().comando(destino().colunas)};
}

void TDM_SagresUnidade::_Show() {
    // The date is the first of January of the year in exercicio().
    const QDate data(m_dm.exercicio().toInt(), 1, 1);
    const ClientDataSet emUso = m_dm.cdsAux(kSqlUnidadesEmUso, {data});
    db::Params codigos;
    for (int r = 0; r < emUso.rowCount(); ++r) {
        const QString codigo = emUso.text(r, 0);
        // Blank codes, including those read from NULL, are skipped.
        if (!codigo.trimmed().isEmpty()) codigos.push_back(codigo);
    }
    if (codigos.empty()) {
        // With no code in use, the list is still rebuilt from TABUNIDADE with an empty code as its
        // only parameter, instead of keeping the previous rows.
        m_lista = EditList(m_dm.cdsAux(sqlLista(1), {QString()}));
        m_tela.atualizaGrade();
        m_tela.mensagem(QStringLiteral("Nenhuma Unidade Orçamentária foi Encontrada Nessa Base de Dados!"));
        return;
    }
    // The number of placeholders always matches the number of codes bound.
    m_lista = EditList(m_dm.cdsAux(sqlLista(static_cast<int>(codigos.size())), codigos));
    m_tela.atualizaGrade();
}

// The five fields are read as text for the view, and the view's fields are enabled for editing.
CamposUnidade TDM_SagresUnidade::_Editar(int linha) {
    CamposUnidade c{m_lista.texto(linha, QStringLiteral("CODAUDESP")),
                    m_lista.texto(linha, QStringLiteral("CODTCE")),
                    m_lista.texto(linha, QStringLiteral("SAGRES_NOME")),
                    m_lista.texto(linha, QStringLiteral("SAGRES_CPF")),
                    m_lista.texto(linha, QStringLiteral("SAGRES_ATO"))};
    m_tela.habilitaCampos(true);
    return c;
}

namespace {
// An empty field becomes NULL, so clearing a field stores NULL rather than an empty string.
QVariant ouNulo(const QString& texto) {
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}
}  // namespace

void TDM_SagresUnidade::_Salvar(int linha, const CamposUnidade& c) {
    // When the row is out of range, no field is set, but the list's pending edits are still saved.
    if (linha >= 0 && linha < m_lista.rowCount()) {
        m_lista.define(linha, QStringLiteral("CODAUDESP"), ouNulo(c.codaudesp));
        m_lista.define(linha, QStringLiteral("CODTCE"), ouNulo(c.codtce));
        m_lista.define(linha, QStringLiteral("SAGRES_NOME"), ouNulo(c.nome));
        m_lista.define(linha, QStringLiteral("SAGRES_CPF"), ouNulo(c.cpf));
        m_lista.define(linha, QStringLiteral("SAGRES_ATO"), ouNulo(c.ato));
    }
    // The write happens before the fields are disabled and the grid refreshed, so a refused save
    // leaves the fields enabled.
    saveEditList(m_transacao, m_lista, destino());
    m_tela.habilitaCampos(false);
    m_tela.atualizaGrade();
}

void TDM_SagresUnidade::_Cancelar() {
    // Pending edits are dropped and the transaction control is rolled back before the view is
    // reset.
    m_lista.descarta();
    m_transacao.rollback();
    m_tela.habilitaCampos(false);
    m_tela.atualizaGrade();
}

}  // namespace tcepb
