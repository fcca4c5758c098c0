/*
 * Keeps the TCEPB_ORDENADOR register. The rows are read into an EditList, joined to TABEMPRESA for
 * the entity name, and a current row (m_linha) and a state (m_estado) track what the view shows.
 * Inserts and edits stay in the list until _Ok saves them through saveEditList with destino().
 * _Excluir saves at once, and _ExcluirTodos and _Replicar run their own statements inside a
 * TransactionScope. Every action ends by rereading the list and calling the view's modoEdicao and
 * atualiza. The CPF and name checks are static, so the form can also run them when a field is
 * left.
 */
#include "registries/agpoliticoordenador.h"

#include <algorithm>

#include "common/cp1252.h"
#include "common/funcoes_janela.h"
#include "session/transactioncontrol.h"

namespace tcepb {

// LEFT JOIN keeps authorisers whose UNIDADE has no TABEMPRESA row; their DESCRICAO is then null.
const QString Tdm_AgPoliticoOrdenador::kSqlLista = QStringLiteral(
    "SELECT O.CODIGO, O.NOME, O.UNIDADE, E.NOME AS DESCRICAO, O.DTPRESTACAO, O.DTPRESTACAO_FIM FROM "
    "TCEPB_ORDENADOR O  LEFT JOIN TABEMPRESA E ON E.EMPRESA = O.UNIDADE");
const QString Tdm_AgPoliticoOrdenador::kSqlEntidade =
    QStringLiteral("SELECT DISTINCT   EMPRESA,   NOME FROM TABEMPRESA WHERE EMPRESA = ?");
const QString Tdm_AgPoliticoOrdenador::kSqlEntidades = QStringLiteral(
    "SELECT DISTINCT   TABEMPRESA.EMPRESA AS EMPRESA,   TABEMPRESA.NOME FROM TABEMPRESA ORDER BY 1");
// There is no WHERE clause, so this removes every authoriser of every entity.
const QString Tdm_AgPoliticoOrdenador::kSqlExcluirTodos = QStringLiteral("DELETE FROM TCEPB_ORDENADOR");
const QString Tdm_AgPoliticoOrdenador::kSqlInsereOrdenador = QStringLiteral(
    "INSERT INTO TCEPB_ORDENADOR (CODIGO, NOME, UNIDADE, DTPRESTACAO, DTPRESTACAO_FIM) VALUES (?, ?, ?, ?, "
    "?)");
const QString Tdm_AgPoliticoOrdenador::kTituloPergunta = QStringLiteral("TCE-PE");
const QString Tdm_AgPoliticoOrdenador::kPerguntaExcluirTodos =
    QStringLiteral("Deseja Realmente Excluir Toda a Lista de Ordenadores?");
const QString Tdm_AgPoliticoOrdenador::kPerguntaReplicar =
    QStringLiteral("Deseja Cadastrar o Mesmo Ordenador de Despesa para Todas a Unidades Orçamentárias?");
const QString Tdm_AgPoliticoOrdenador::kMsgCpfIncorreto = QStringLiteral("CPF incorreto. Verifique!");
const QString Tdm_AgPoliticoOrdenador::kMsgCpfInvalido = QStringLiteral("CPF inválido!");
const QString Tdm_AgPoliticoOrdenador::kMsgEntidade = QStringLiteral("Unidade Orçamentária não Encontrada!");
const QString Tdm_AgPoliticoOrdenador::kMsgNome =
    QStringLiteral("O campo \"Nome do Ordenador\" é obrigatório!");
const QString Tdm_AgPoliticoOrdenador::kMsgExcluirTodos = QStringLiteral("Operação Realizada com Sucesso!");
const QString Tdm_AgPoliticoOrdenador::kMsgReplicado =
    QStringLiteral("Ordenadores de Despesa Cadastrados Com Sucesso!");

Tdm_AgPoliticoOrdenador::Tdm_AgPoliticoOrdenador(Tdm& dm, VisaoOrdenador& tela)
    : m_tela(tela), m_transacao(dm.Conexao()) {}

// CODIGO and UNIDADE form the second list and the five stored columns the third. DESCRICAO, which
// only comes from the join, is in neither list.
EditTarget Tdm_AgPoliticoOrdenador::destino() {
    return {QStringLiteral("TCEPB_ORDENADOR"),
            {QStringLiteral("CODIGO"), QStringLiteral("UNIDADE")},
            {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("UNIDADE"),
             QStringLiteral("DTPRESTACAO"), QStringLiteral("DTPRESTACAO_FIM")}};
}

QStringList Tdm_AgPoliticoOrdenador::instrucoes() {
    return {kSqlLista, kSqlEntidade, kSqlEntidades, kSqlExcluirTodos, kSqlInsereOrdenador};
}

// The length is taken after trimming. For example, "1234567890" (10 characters) and "" are
// Incorreto, while any text of 11 or more characters goes on to the check-digit test in ValidaCPF.
Tdm_AgPoliticoOrdenador::ResultadoCPF Tdm_AgPoliticoOrdenador::VerificaCPF(const QString& texto) {
    const QString cpf = texto.trimmed();
    if (cpf.size() <= 10) return ResultadoCPF::Incorreto;
    return ValidaCPF(cpf) ? ResultadoCPF::Valido : ResultadoCPF::Invalido;
}

// Valido answers "", which is the value callers test for a pass.
QString Tdm_AgPoliticoOrdenador::MensagemCPF(ResultadoCPF r) {
    switch (r) {
        case ResultadoCPF::Incorreto:
            return kMsgCpfIncorreto;
        case ResultadoCPF::Invalido:
            return kMsgCpfInvalido;
        case ResultadoCPF::Valido:
            break;
    }
    return {};
}

// The checks run in order (empty, then unstorable characters, then length), and the first one that
// fails gives the message.
QString Tdm_AgPoliticoOrdenador::MensagemNome(const QString& texto) {
    const QString nome = texto.trimmed();
    if (nome.isEmpty()) return kMsgNome;
    const QStringList estranhos = cp1252::foreignCharacters(nome);
    if (!estranhos.isEmpty()) {
        QStringList mostrados;
        for (const QString& c : estranhos) {
            // Each unstorable character is shown by its first code point. Control characters
            // (below 0x20, or 0x7F to 0x9F) are written as code points because they would print as
            // nothing; a tab gives "U+0009". Others are shown in quotes.
            const char32_t u = c.toUcs4().value(0);
            mostrados
                << (u < 0x20 || (u >= 0x7F && u <= 0x9F)
                        ? QStringLiteral("U+%1").arg(static_cast<uint>(u), 4, 16, QLatin1Char('0')).toUpper()
                        : QStringLiteral("\"%1\"").arg(c));
        }
        return QStringLiteral(
                   "O campo \"Nome do Ordenador\" contém caracteres que não podem ser gravados: %1.")
            .arg(mostrados.join(QStringLiteral(", ")));
    }
    // The length is counted in UTF-16 units of the trimmed name. A 101-character name gives
    // "admite até 100 caracteres; o nome informado tem 101".
    if (nome.size() > kTamanhoNome)
        return QStringLiteral(
                   "O campo \"Nome do Ordenador\" admite até %1 caracteres; o nome informado tem %2.")
            .arg(kTamanhoNome)
            .arg(nome.size());
    return {};
}

// Replaces the list, and with it any unsaved change. The cursor goes to row 0, or to -1 when the
// list is empty.
void Tdm_AgPoliticoOrdenador::abreLista() {
    m_lista = EditList(m_transacao.query(kSqlLista));
    m_linha = m_lista.isEmpty() ? -1 : 0;
}

void Tdm_AgPoliticoOrdenador::_Show() {
    abreLista();
    m_estado = Estado::Consulta;
    m_tela.modoEdicao(false);
    m_tela.atualiza();
}

CamposOrdenador Tdm_AgPoliticoOrdenador::campos() const {
    // A missing or out-of-range row gives an empty struct with null dates, which the form shows as
    // blank fields.
    if (m_linha < 0 || m_linha >= m_lista.rowCount()) return {};
    auto data = [&](const char* c) {
        // An invalid variant, such as a missing column, gives a null date.
        const QVariant v = m_lista.valor(m_linha, QString::fromLatin1(c));
        return v.isValid() ? v.toDate() : QDate();
    };
    return {m_lista.texto(m_linha, QStringLiteral("CODIGO")),
            m_lista.texto(m_linha, QStringLiteral("UNIDADE")),
            m_lista.texto(m_linha, QStringLiteral("DESCRICAO")),
            m_lista.texto(m_linha, QStringLiteral("NOME")),
            data("DTPRESTACAO"),
            data("DTPRESTACAO_FIM")};
}

std::optional<EntidadeEncontrada> Tdm_AgPoliticoOrdenador::LocalizaEntidade(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool numero = false;
    // Only whole numbers are looked up. "12a" skips the query and shows kMsgEntidade. "007" is
    // looked up as 7, and the answer carries the code as the database returns it.
    const qlonglong empresa = t.toLongLong(&numero);
    if (numero) {
        const ClientDataSet ds = m_transacao.query(kSqlEntidade, {empresa});
        if (!ds.isEmpty()) return EntidadeEncontrada{ds.text(0, 0), ds.text(0, 1)};
    }
    m_tela.mensagem(kMsgEntidade);
    return std::nullopt;
}

void Tdm_AgPoliticoOrdenador::_Inserir() {
    // The new row exists only in the list until _Ok saves it; _Cancelar discards it.
    m_linha = m_lista.acrescenta();
    m_estado = Estado::Insercao;
    m_tela.modoEdicao(true);
    m_tela.atualiza();
    m_tela.focoCpf();
}

// No atualiza call is made: the row and the fields already show what is about to be edited.
void Tdm_AgPoliticoOrdenador::_Alterar() {
    if (m_lista.isEmpty() || m_linha < 0) return;
    m_estado = Estado::Edicao;
    m_tela.modoEdicao(true);
    m_tela.focoCpf();
}

void Tdm_AgPoliticoOrdenador::_Excluir() {
    if (m_lista.isEmpty() || m_linha < 0) return;
    // The index is kept because abreLista resets m_linha to 0. For example, deleting row 4 of 5
    // leaves 4 rows, and min(4, 3) puts the cursor on row 3.
    const int linha = m_linha;
    m_lista.exclui(m_linha);
    try {
        // The deletion is written at once. On failure the list is restored and the view redrawn
        // before the error goes on to the caller.
        saveEditList(m_transacao, m_lista, destino());
    } catch (...) {
        m_lista.descarta();  // the deletion is cancelled
        m_tela.atualiza();
        throw;
    }
    abreLista();
    // The cursor stays where the deleted row was (on the row that took its place, or the last
    // one): a second press must not delete an unrelated authoriser at the top of the list.
    m_linha = m_lista.isEmpty() ? -1 : std::min(linha, m_lista.rowCount() - 1);
    m_estado = Estado::Consulta;
    m_tela.modoEdicao(false);
    m_tela.atualiza();
}

void Tdm_AgPoliticoOrdenador::_Ok(const CamposOrdenador& c) {
    // In browse mode, or without a row, the fields are not copied, but any change already pending
    // in the list is still written.
    if (m_estado != Estado::Consulta && m_linha >= 0) {
        // Text that is blank after trimming becomes NULL; other text is stored untrimmed, as
        // typed.
        auto textoOuNulo = [](const QString& t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t); };
        auto dataOuNula = [](const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); };
        m_lista.define(m_linha, QStringLiteral("CODIGO"), textoOuNulo(c.cpf));
        m_lista.define(m_linha, QStringLiteral("UNIDADE"), textoOuNulo(c.unidade));
        m_lista.define(m_linha, QStringLiteral("DESCRICAO"), textoOuNulo(c.descricao));
        m_lista.define(m_linha, QStringLiteral("NOME"), textoOuNulo(c.nome));
        m_lista.define(m_linha, QStringLiteral("DTPRESTACAO"), dataOuNula(c.inicio));
        m_lista.define(m_linha, QStringLiteral("DTPRESTACAO_FIM"), dataOuNula(c.fim));
    }
    // Nothing is written when the list holds no change; the list is reread either way.
    if (m_lista.pendente()) saveEditList(m_transacao, m_lista, destino());
    abreLista();
    m_estado = Estado::Consulta;
    m_tela.modoEdicao(false);
    m_tela.atualiza();
}

void Tdm_AgPoliticoOrdenador::_Cancelar() {
    // The pending edits are dropped and the open transaction is rolled back.
    m_lista.descarta();
    m_transacao.rollback();
    // The cursor is clamped after the discard. For example, with a row appended at index 5 to 5
    // saved rows, the discard leaves 5 rows and m_linha becomes 4; on an empty list it becomes -1.
    if (m_linha >= m_lista.rowCount()) m_linha = m_lista.rowCount() - 1;
    m_estado = Estado::Consulta;
    m_tela.modoEdicao(false);
    m_tela.atualiza();
}

void Tdm_AgPoliticoOrdenador::_ExcluirTodos() {
    {
        // The braces end the scope before the list is reread, so the reread comes after the
        // commit.
        TransactionScope escopo(m_transacao);
        escopo.transaction().execute(kSqlExcluirTodos);
        escopo.commit();
    }
    abreLista();
    m_estado = Estado::Consulta;
    m_tela.modoEdicao(false);
    m_tela.atualiza();
    m_tela.mensagem(kMsgExcluirTodos);
}

QString Tdm_AgPoliticoOrdenador::_Replicar(const CamposOrdenador& c) {
    const QString cpf = c.cpf.trimmed();
    const QString nome = c.nome.trimmed();
    // Both checks run on the trimmed texts, and a refusal returns its message before anything is
    // written.
    if (const QString m = MensagemCPF(VerificaCPF(cpf)); !m.isEmpty()) return m;
    if (const QString m = MensagemNome(nome); !m.isEmpty()) return m;
    // Invalid dates become database NULLs in the inserted rows.
    auto dataOuNula = [](const QDate& d) { return d.isValid() ? db::Value(d) : db::Value(db::Null{}); };
    // Every entity or none: a refusal half-way leaves the register as it was.
    m_lista.descarta();
    {
        TransactionScope escopo(m_transacao);
        const ClientDataSet entidades = m_transacao.query(kSqlEntidades);
        // One INSERT is made for each TABEMPRESA row, with column 0 (EMPRESA) as UNIDADE, all
        // inside the one transaction.
        for (int r = 0; r < entidades.rowCount(); ++r)
            m_transacao.execute(kSqlInsereOrdenador,
                                {cpf, nome, entidades.text(r, 0), dataOuNula(c.inicio), dataOuNula(c.fim)});
        escopo.commit();
    }
    abreLista();
    m_estado = Estado::Consulta;
    m_tela.modoEdicao(false);
    m_tela.atualiza();
    m_tela.mensagem(kMsgReplicado);
    return {};
}

}  // namespace tcepb
