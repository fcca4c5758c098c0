/*
 * Holds the DT_INSERIR date of each bank account and lets a window list the accounts of every
 * entity or of one, change dates in memory and write them back. Queries and the save run on
 * m_transacao, and m_lista keeps the rows with their pending edits. Each change ends with the
 * view's atualizaGrade so the grid reads the list again. _Voltar drops the pending edits and rolls
 * the transaction back.
 */
#include "registries/contacorrentepi.h"

namespace tcepb {

const QString TDM_ContaCorrentePI::kSqlContas = QStringLiteral(
    " SELECT C.BANCO, C.AGENCIA, C.CONTA, C.BALCO, C.RECUR, C.DT_INSERIR, C.EMPRESA, E.NOME  FROM DESCON C  "
    "INNER "
    "JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA ");
const QString TDM_ContaCorrentePI::kConsolidado = QStringLiteral("00 - CONSOLIDADO");
const QString TDM_ContaCorrentePI::kMsgEntidade = QStringLiteral("Selecione uma Entidade ...");
const QString TDM_ContaCorrentePI::kMsgData = QStringLiteral("Data Inválida!");
const QString TDM_ContaCorrentePI::kMsgSalvo = QStringLiteral("Informações Salvas Com Sucesso!");
const QString TDM_ContaCorrentePI::kAjuda = QStringLiteral("::/IDH_Topic1790.htm");

namespace {
const QString kOrdem = QStringLiteral(" order by C.CONTA ");
}

TDM_ContaCorrentePI::TDM_ContaCorrentePI(Tdm& dm, VisaoContaCorrente& tela)
    : m_dm(dm), m_tela(tela), m_transacao(dm.Conexao()) {}

EditTarget TDM_ContaCorrentePI::destino() {
    // Rows are addressed by CONTA, and DT_INSERIR is the one other column named; the remaining
    // columns come from the join with TABEMPRESA.
    return {QStringLiteral("DESCON"), {QStringLiteral("CONTA")}, {QStringLiteral("DT_INSERIR")}};
}

QString TDM_ContaCorrentePI::comandoEntidade() {
    // The WHERE goes after the join and before the ORDER BY, which leaves one positional parameter
    // for the entity number.
    return kSqlContas + QStringLiteral(" WHERE C.EMPRESA=?") + QStringLiteral(" ") + kOrdem;
}

QStringList TDM_ContaCorrentePI::instrucoes() {
    return {kSqlContas + kOrdem, comandoEntidade(),
            QStringLiteral("UPDATE DESCON SET DT_INSERIR = ? WHERE CONTA = ?")};
}

int TDM_ContaCorrentePI::EntidadeDoItem(const QString& item) {
    // "07 - name" gives "07", which is trimmed and converted to 7, and "00 - CONSOLIDADO" gives 0.
    // Text with no number, or with a negative one, gives -1.
    const qsizetype fim = item.indexOf(QStringLiteral(" - "));
    bool ok = false;
    const int n = (fim < 0 ? item : item.left(fim)).trimmed().toInt(&ok);
    return ok && n >= 0 ? n : -1;
}

QStringList TDM_ContaCorrentePI::itensEntidade() {
    QStringList itens{kConsolidado};
    const ClientDataSet e = m_dm.cdsempresa();
    const int cEmpresa = e.fieldIndex(QStringLiteral("EMPRESA"));
    const int cNome = e.fieldIndex(QStringLiteral("NOME"));
    for (int r = 0; r < e.rowCount(); ++r)
        itens << QStringLiteral("%1").arg(e.value(r, cEmpresa).toLongLong(), 2, 10, QLatin1Char('0')) +
                     QStringLiteral(" - ") + e.text(r, cNome);
    return itens;
}

void TDM_ContaCorrentePI::_Show() {
    m_lista = EditList(m_transacao.query(kSqlContas + kOrdem));
    m_tela.atualizaGrade();
}

void TDM_ContaCorrentePI::_Aplicar(const QString& item) {
    const int entidade = EntidadeDoItem(item);
    if (entidade < 0) {
        m_tela.mensagem(kMsgEntidade);
        return;
    }
    // Entity 0, the consolidated item, lists every account; any other entity is bound as a long
    // long. Rebuilding m_lista drops pending edits.
    m_lista = entidade == 0
                  ? EditList(m_transacao.query(kSqlContas + kOrdem))
                  : EditList(m_transacao.query(comandoEntidade(), {static_cast<long long>(entidade)}));
    m_tela.atualizaGrade();
}

bool TDM_ContaCorrentePI::_AlterarTodas(const QDate& data) {
    if (!data.isValid()) {
        m_tela.mensagem(kMsgData);
        m_tela.focoData();
        return false;
    }
    // Only the rows currently listed get the date, so accounts outside the chosen entity keep
    // theirs.
    for (int r = 0; r < m_lista.rowCount(); ++r) m_lista.define(r, QStringLiteral("DT_INSERIR"), data);
    m_tela.atualizaGrade();
    return true;
}

void TDM_ContaCorrentePI::_DefineData(int linha, const QDate& data) {
    // An invalid date is stored as a null QVariant, which empties the cell.
    m_lista.define(linha, QStringLiteral("DT_INSERIR"), data.isValid() ? QVariant(data) : QVariant());
    m_tela.atualizaGrade();
}

bool TDM_ContaCorrentePI::_Salvar() {
    // If this throws, the refresh and the success message are skipped and the caller gets the
    // exception instead of true.
    saveEditList(m_transacao, m_lista, destino());
    m_tela.atualizaGrade();
    m_tela.mensagem(kMsgSalvo);
    return true;
}

void TDM_ContaCorrentePI::_Voltar() {
    // The list is discarded before the rollback so the grid no longer shows unsaved dates.
    m_lista.descarta();
    m_transacao.rollback();
}

}  // namespace tcepb
