#include "mapping/consulta.h"

#include "session/mensagemerro.h"
#include "session/tdm.h"

namespace tcepb {

namespace {
const QString kParametro = QStringLiteral("CAST(? AS VARCHAR(1000))");
}  // namespace

void TDM_Consulta::_Show() {
    m_aberto = false;
    m_cds = ClientDataSet();
    m_cds = m_dm.cdsAux(ComandoBase);
    m_aberto = true;
}

QString TDM_Consulta::comandoPesquisa() const {
    // A parameter of LIKE takes the column's length; a typed text longer than that must find
    // nothing rather than be refused.
    return ComandoBase + FiltroCodigo + kParametro + FiltroDescricao + kParametro;
}

QString TDM_Consulta::parametro(const QString& texto) {
    return QStringLiteral("%") + MaiusculasAscii(texto) + QStringLiteral("%");
}

void TDM_Consulta::_Procurar(const QString& codigo, const QString& descricao) {
    m_aberto = false;
    m_cds = ClientDataSet();
    if (codigo.isEmpty() && descricao.isEmpty())
        m_cds = m_dm.cdsAux(ComandoBase);
    else
        m_cds = m_dm.cdsAux(comandoPesquisa(), {parametro(codigo), parametro(descricao)});
    m_aberto = true;
}

QString TDM_Consulta::valor(int linha, const QString& coluna) const {
    if (!m_aberto || linha < 0 || linha >= m_cds.rowCount() || m_cds.fieldIndex(coluna) < 0) return {};
    return m_cds.text(linha, coluna);
}

}  // namespace tcepb
