/*
 * Keeps the payroll grouping codes in two edit lists on one transaction. m_lista is the grid's
 * full list, and m_tipo holds the single code being viewed or edited. m_estado moves from Consulta
 * to Insercao or Edicao and back to Consulta after a save or cancel. The view is told through
 * atualiza and modoEdicao. salva writes m_tipo only when it has pending changes, then reads the
 * list again.
 */
#include "registries/tipofolha.h"

#include "session/queryloader.h"

namespace tcepb {

const QString TDM_TipoFolha::kSqlLista = QStringLiteral("select * from TCEPB_TIPOFOLHA");
const QString TDM_TipoFolha::kSqlTipo =
    QStringLiteral("select * from TCEPB_TIPOFOLHA where CODIGO =:codigo;");
const QString TDM_TipoFolha::kMsgCodigo = QStringLiteral("O Campo Código não pode Ficar Vázio!");
const QString TDM_TipoFolha::kMsgDescricao = QStringLiteral("O Campo Descrição não pode Ficar Vázio!");

TDM_TipoFolha::TDM_TipoFolha(Tdm& dm, VisaoTipoFolha& tela) : m_tela(tela), m_transacao(dm.Conexao()) {}

EditTarget TDM_TipoFolha::destino() {
    return {QStringLiteral("TCEPB_TIPOFOLHA"),
            {QStringLiteral("CODIGO")},
            {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("DATACAD")}};
}

namespace {
// The statement as the client library takes it: the trailing ";" is the quoted text's own.
QString comandoTipo() {
    // The named :codigo becomes a positional parameter, and the trailing ';' is then removed from
    // the text sent.
    QString sql = positional(TDM_TipoFolha::kSqlTipo, {QStringLiteral("codigo")});
    if (sql.endsWith(QLatin1Char(';'))) sql.chop(1);
    return sql;
}
}  // namespace

QStringList TDM_TipoFolha::instrucoes() {
    return {kSqlLista, comandoTipo()};
}

void TDM_TipoFolha::_Show() {
    m_lista = EditList(m_transacao.query(kSqlLista));
    // The editing set is opened with an empty code before the form shows any fields.
    abreTipo(QString());
    m_estado = Estado::Consulta;
    m_tela.modoEdicao(false);
    m_tela.atualiza();
}

void TDM_TipoFolha::abreTipo(const QString& codigo) {
    m_tipo = EditList(m_transacao.query(comandoTipo(), {codigo}));
}

CamposTipoFolha TDM_TipoFolha::campos() const {
    // With no row, the fields are blank and the date is null.
    if (m_tipo.isEmpty()) return {};
    const QVariant data = m_tipo.valor(0, QStringLiteral("DATACAD"));
    return {m_tipo.valor(0, QStringLiteral("CODIGO")).toString(),
            m_tipo.valor(0, QStringLiteral("DESCRICAO")).toString(),
            data.isValid() ? data.toDate() : QDate()};
}

void TDM_TipoFolha::_Carrega(const QString& codigo) {
    abreTipo(codigo);
    m_estado = Estado::Consulta;
    m_tela.atualiza();
}

void TDM_TipoFolha::_Inserir() {
    abreTipo(QString());
    // The set is reopened first, so the appended row is its only one, at index 0, which _Ok writes
    // into.
    m_tipo.acrescenta();
    m_estado = Estado::Insercao;
    m_tela.modoEdicao(true);
    m_tela.atualiza();
    m_tela.focoCodigo();
}

void TDM_TipoFolha::_Alterar() {
    m_tela.modoEdicao(true);
    // With no row loaded, the state stays Consulta, so a later _Ok writes nothing to a row and
    // only saves and reloads.
    if (m_tipo.isEmpty()) return;
    m_estado = Estado::Edicao;
    m_tela.focoCodigo();
}

void TDM_TipoFolha::_Excluir() {
    if (m_tipo.isEmpty()) return;
    // The row is marked deleted and the state set to Consulta before the save.
    m_tipo.exclui(0);
    m_estado = Estado::Consulta;
    try {
        salva();
    } catch (...) {
        // On a refusal, the pending deletion is discarded so the row shows again, and the error
        // goes on to the caller.
        m_tipo.descarta();  // the deletion is cancelled
        m_tela.atualiza();
        throw;
    }
    m_tela.modoEdicao(false);
}

bool TDM_TipoFolha::_Ok(const CamposTipoFolha& c) {
    // Checks and copies happen only while inserting or editing a loaded row. In Consulta, _Ok goes
    // straight to salva, which writes only what is pending.
    if (m_estado != Estado::Consulta && !m_tipo.isEmpty()) {
        const QString codigo = c.codigo.trimmed();
        const QString descricao = c.descricao.trimmed();
        if (codigo.isEmpty()) {
            m_tela.mensagem(kMsgCodigo);
            m_tela.focoCodigo();
            return false;
        }
        if (descricao.isEmpty()) {
            m_tela.mensagem(kMsgDescricao);
            m_tela.focoDescricao();
            return false;
        }
        // The untrimmed texts are stored; trimming serves only the emptiness checks.
        m_tipo.define(0, QStringLiteral("CODIGO"), c.codigo);
        m_tipo.define(0, QStringLiteral("DESCRICAO"), c.descricao);
        m_tipo.define(0, QStringLiteral("DATACAD"), c.datacad.isValid() ? QVariant(c.datacad) : QVariant());
    }
    salva();  // a refusal leaves the state as it was: the row stays in edit
    // Reached only after salva returns, so a thrown refusal leaves the state and edit mode
    // unchanged.
    m_estado = Estado::Consulta;
    m_tela.modoEdicao(false);
    return true;
}

void TDM_TipoFolha::salva() {
    // The row is written keyed by CODIGO, with CODIGO, DESCRICAO and DATACAD named by destino.
    if (m_tipo.pendente()) saveEditList(m_transacao, m_tipo, destino());
    m_lista = EditList(m_transacao.query(kSqlLista));
    m_tela.atualiza();
}

void TDM_TipoFolha::_Cancelar() {
    // The edits are discarded before the rollback, so the refreshed fields show the last saved
    // values.
    m_tipo.descarta();
    m_transacao.rollback();
    m_estado = Estado::Consulta;
    m_tela.modoEdicao(false);
    m_tela.atualiza();
}

}  // namespace tcepb
