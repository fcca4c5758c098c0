/*
 * Implements the logic shared by the code-mapping editors. _Show loads the court table (when its
 * file exists) from m_pasta, reads the editable list from sqlLista and asks the view to repaint.
 * Codes reach the code column when typed (_AlteraCodigo) or when picked through the view's
 * abreLista (pesquisa). linhaTabela looks a row's code up in the table by its digits, which feeds
 * both the description line and the validity check. _Salvar writes the list through m_transacao to
 * config.destino.
 */
#include "mapping/relacionamento.h"

#include <QFile>

#include "common/funcoes_texto.h"
#include "session/courttables.h"
#include "session/paths.h"

namespace tcepb {

const QString RelacionamentoCodigo::kMsgSalvo = QStringLiteral("Informações Salvas Com Sucesso!");

RelacionamentoCodigo::RelacionamentoCodigo(Tdm& dm, VisaoRelacionamento& tela, ConfigRelacionamento config,
                                           QString pastaTabelas)
    : m_dm(dm),
      m_tela(tela),
      m_config(std::move(config)),
      m_pasta(std::move(pastaTabelas)),
      m_transacao(dm.Conexao()) {
    // An empty folder falls back to the "TD" path resolved from the ZELT.INI settings.
    if (m_pasta.isEmpty()) m_pasta = CaminhoSistema(QStringLiteral("TD"), dm.zeltIni());
}

void RelacionamentoCodigo::carregaTabela() {
    // The flag and the table are reset before the existence check, so a missing file leaves no
    // stale table and temTabela() false.
    m_temTabela = false;
    m_tabela = ClientDataSet();
    if (!QFile::exists(m_pasta + m_config.arquivo)) return;
    m_tabela = courttables::load(m_pasta, m_config.arquivo);
    m_tabela.setIndexFields(QStringLiteral("CODIGO"));
    m_temTabela = true;
}

void RelacionamentoCodigo::_Show() {
    carregaTabela();
    m_lista = EditList(m_dm.cdsAux(m_config.sqlLista));
    m_tela.atualizaGrade();
}

int RelacionamentoCodigo::linhaTabela(int linha) const {
    if (!m_temTabela || linha < 0 || linha >= m_lista.rowCount()) return -1;
    // Only the digits of the trimmed code are used as the CODIGO key, so a code with separators
    // matches the table's entry for the same digits.
    const QString digitos = SoNumeros(m_lista.texto(linha, colunaCodigo()).trimmed());
    if (digitos.isEmpty()) return -1;
    return m_tabela.findKey({digitos});
}

QString RelacionamentoCodigo::linhaDescricao(int linha) const {
    const int r = linhaTabela(linha);
    return r < 0 ? QString() : QString(17, u' ') + m_tabela.text(r, QStringLiteral("DESCRICAO"));
}

bool RelacionamentoCodigo::codigoValido(int linha) const {
    if (linha < 0 || linha >= m_lista.rowCount()) return false;
    if (m_lista.texto(linha, colunaCodigo()).trimmed().isEmpty()) return false;
    // Without a court table, any non-blank code counts as valid.
    return !m_temTabela || linhaTabela(linha) >= 0;
}

// An empty code becomes a null QVariant, so the column is written as NULL.
QVariant RelacionamentoCodigo::valorDe(const QString& codigo) const {
    return codigo.isEmpty() ? QVariant() : QVariant(codigo);
}

void RelacionamentoCodigo::_AlteraCodigo(int linha, const QString& texto) {
    if (linha < 0 || linha >= m_lista.rowCount()) return;
    m_lista.define(linha, colunaCodigo(), valorDe(texto.trimmed()));
}

void RelacionamentoCodigo::pesquisa(int linha, const QString& status) {
    if (linha < 0 || linha >= m_lista.rowCount()) return;
    const std::optional<CodigoEscolhido> e =
        m_tela.abreLista(m_config.tipoLista, m_config.tituloLista, status);
    // The lookup may just have written the table's file.
    carregaTabela();
    if (e) m_lista.define(linha, colunaCodigo(), valorDe(e->codigo.trimmed()));
    m_tela.atualizaGrade();
}

std::int64_t RelacionamentoCodigo::_Salvar(bool avisa) {
    const std::int64_t n = saveEditList(m_transacao, m_lista, m_config.destino);
    // The message comes only after saveEditList returns, so a refused save shows no success text.
    if (avisa) m_tela.mensagem(kMsgSalvo);
    return n;
}

void RelacionamentoCodigo::_Cancelar() {
    m_lista.descarta();
    m_tela.atualizaGrade();
}

}  // namespace tcepb
