/*
 * Sets DT_INSERIR, for a chosen reference month, on one program, action or budget unit typed by
 * the user, or on every row of DESCON and CONPLA at once. Each operation turns the reference into
 * the first day of its month, checks the input, runs through the registry's transaction and
 * reports the outcome to the view with one message. The statements for each group sit in a static
 * table indexed by Grupo, and instrucoes lists every statement the class uses.
 */
#include "registries/acerto.h"

#include "session/db/error.h"
#include "session/transactioncontrol.h"

namespace tcepb {

const QString TDM_Acerto::kMsgReferencia = QStringLiteral("Selecione um Referência Antes de Executar ...");
const QString TDM_Acerto::kMsgSucesso = QStringLiteral("Operação Efetuada Com Sucesso!");
const QString TDM_Acerto::kMsgErro = QStringLiteral("Ocorreram Alguns Erros, Operação Cancelada");
const QString TDM_Acerto::kAjuda = QStringLiteral("::/IDH_Topic1800.htm");

// grupos[g] uses the Grupo value as the index, so each entry must sit at the position of its
// enumerator.
const TDM_Acerto::DefinicaoGrupo& TDM_Acerto::grupo(Grupo g) {
    // A typed code is bound; cast wide so that one longer than the column finds nothing.
    static const DefinicaoGrupo grupos[3] = {
        {QStringLiteral(" Acerto de Cadastro de Programas (Orçamento) "),
         QStringLiteral("Informe o Programa:"), QStringLiteral("   Localizar Programa"),
         QStringLiteral(
             " SELECT DISTINCT A.PROGRAMA, A.NOME, B.OBJETIVOS, DT_INSERIR  FROM TABPROGRAMA A  LEFT "
             "JOIN PPATABPROGRAMAS B ON B.PROGRAMA = A.PROGRAMA "),
         QStringLiteral(" where UPPER(A.PROGRAMA) LIKE "), QStringLiteral(" AND UPPER(A.NOME) LIKE "),
         QStringLiteral("PROGRAMA"), QStringLiteral("Digite um Programa Antes de Executar ..."),
         QStringLiteral("Programa Não Encontrada, Verifique a Existencia dessa Conta"),
         QStringLiteral(
             "SELECT A.PROGRAMA, A.NOME FROM TABPROGRAMA A WHERE A.PROGRAMA = CAST(? AS VARCHAR(255))"),
         QStringLiteral("UPDATE TABPROGRAMA SET DT_INSERIR = ? WHERE PROGRAMA = CAST(? AS VARCHAR(255))")},
        {QStringLiteral(" Acerto de Cadastro de Ação (Orçamento)"), QStringLiteral("Informe a Ação:"),
         QStringLiteral("   Localizar Ação"),
         QStringLiteral(" SELECT DISTINCT PROJATIV, NOME, DT_INSERIR  FROM TABPROJATIV "),
         QStringLiteral(" where UPPER(PROJATIV) LIKE "), QStringLiteral(" And UPPER(NOME) LIKE "),
         QStringLiteral("PROJATIV"), QStringLiteral("Digite uma Ação Antes de Executar ..."),
         QStringLiteral("Ação Não Encontrada, Verifique a Existencia dessa Conta"),
         QStringLiteral("SELECT * FROM TABPROJATIV WHERE PROJATIV = CAST(? AS VARCHAR(255))"),
         QStringLiteral("UPDATE TABPROJATIV SET DT_INSERIR = ? WHERE PROJATIV = CAST(? AS VARCHAR(255))")},
        {QStringLiteral(" Acerto de Cadastro de Unidades Orçamentárias (Orçamento)"),
         QStringLiteral("Informe a Unidade:"), QStringLiteral("   Localizar Unidade Orçamentária"),
         QStringLiteral(
             " SELECT DISTINCT TABUNIDADE.CODLO AS CODLO, TABUNIDADE.NOME, TABUNIDADE.DT_INSERIR  FROM "
             "TABUNIDADE  LEFT JOIN DESORC ON DESORC.CODLO = TABUNIDADE.CODLO "),
         QStringLiteral(" where UPPER(TABUNIDADE.CODLO) LIKE "), QStringLiteral(" AND UPPER(NOME) LIKE "),
         QStringLiteral("CODLO"), QStringLiteral("Digite uma Unidade Antes de Executar ..."),
         QStringLiteral("Unidade Não Encontrada, Verifique a Existencia dessa Conta"),
         QStringLiteral("SELECT * FROM TABUNIDADE WHERE CODLO = CAST(? AS VARCHAR(255))"),
         QStringLiteral("UPDATE TABUNIDADE SET DT_INSERIR = ? WHERE CODLO = CAST(? AS VARCHAR(255))")},
    };
    return grupos[g];
}

// Neither statement has a WHERE clause: every row of both tables gets the date.
const QStringList& TDM_Acerto::comandosTodasContas() {
    static const QStringList c{QStringLiteral("UPDATE DESCON SET DT_INSERIR = ? "),
                               QStringLiteral("UPDATE CONPLA SET DT_INSERIR = ? ")};
    return c;
}

// The two whole-table updates come first, then the search base, existence query and update of each
// group.
QStringList TDM_Acerto::instrucoes() {
    QStringList t = comandosTodasContas();
    for (Grupo g : {Programa, Acao, Unidade})
        t << grupo(g).comandoBase << grupo(g).sqlExiste << grupo(g).sqlAtualiza;
    return t;
}

TDM_Acerto::TDM_Acerto(Tdm& dm, VisaoAcerto& tela) : m_dm(dm), m_tela(tela), m_transacao(dm.Conexao()) {}

QStringList TDM_Acerto::Referencias() const {
    QStringList r;
    const QString ano = m_dm.exercicio().trimmed();
    // Twelve entries, "01." through "12." followed by the trimmed exercise year, in the form
    // PrimeiroDia parses.
    for (int m = 1; m <= 12; ++m) r << QStringLiteral("%1.").arg(m, 2, 10, QLatin1Char('0')) + ano;
    return r;
}

QDate TDM_Acerto::PrimeiroDia(const QString& referencia) {
    // Prepends "01." and parses the result as dd.MM.yyyy; an empty or malformed reference gives an
    // invalid date, which both callers reject.
    return QDate::fromString(QStringLiteral("01.") + referencia.trimmed(), QStringLiteral("dd.MM.yyyy"));
}

bool TDM_Acerto::_Executar(Grupo g, const QString& referencia, const QString& texto) {
    const DefinicaoGrupo& d = grupo(g);
    const QDate dia = PrimeiroDia(referencia);
    // The reference is checked before the code, and focus goes back to the field that failed.
    if (!dia.isValid()) {
        m_tela.mensagem(kMsgReferencia);
        m_tela.focoReferencia(g);
        return false;
    }
    const QString codigo = texto.trimmed();
    if (codigo.isEmpty()) {
        m_tela.mensagem(d.msgSemCodigo);
        m_tela.focoCodigo(g);
        return false;
    }
    try {
        // The existence query runs first, so a code that is not registered is reported as not
        // found instead of updating no row without a word.
        if (m_transacao.query(d.sqlExiste, {codigo}).isEmpty()) {
            m_tela.mensagem(d.msgNaoEncontrado);
            return false;
        }
        // Binds the date, then the code, matching the placeholders of sqlAtualiza; a database
        // error from either statement is reported with kMsgErro and returns false.
        m_transacao.execute(d.sqlAtualiza, {dia, codigo});
    } catch (const db::Error&) {
        m_tela.mensagem(kMsgErro);
        return false;
    }
    m_tela.mensagem(kMsgSucesso);
    return true;
}

bool TDM_Acerto::_ColocarTodas(const QString& referencia) {
    const QDate dia = PrimeiroDia(referencia);
    if (!dia.isValid()) {
        m_tela.mensagem(kMsgReferencia);
        // No group is chosen here, so an invalid reference sends focus to the program's reference
        // field.
        m_tela.focoReferencia(Programa);
        return false;
    }
    // Both tables or neither.
    try {
        TransactionScope escopo(m_transacao);
        // DESCON is updated first, then CONPLA; the commit comes only after both have succeeded.
        for (const QString& sql : comandosTodasContas()) m_transacao.execute(sql, {dia});
        escopo.commit();
    } catch (const db::Error&) {
        // Rolled back on the way out of the scope; the message below is all the user is told.
        m_tela.mensagem(kMsgErro);
        return false;
    }
    m_tela.mensagem(kMsgSucesso);
    return true;
}

}  // namespace tcepb
