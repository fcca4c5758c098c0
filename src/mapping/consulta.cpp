#include "mapping/consulta.h"

#include "session/mensagemerro.h"
#include "session/tdm.h"

namespace tcepb {

void TDM_Consulta::_Show() {
    m_aberto = false;
    m_cds = ClientDataSet();
    m_cds = m_dm.cdsAux(ComandoBase);
    m_aberto = true;
}

QString TDM_Consulta::comandoPesquisa() const {
    return ComandoBase + FiltroCodigo + QStringLiteral("?") + FiltroDescricao + QStringLiteral("?");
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
