#include "mapping/lista.h"

#include <QFile>

#include "session/courttables.h"
#include "session/ordenagrade.h"

namespace tcepb {

const QString TDM_Lista::kMsgArquivoAusente = QStringLiteral(
    "Arquivo XML não encontrado, faça o Download do Módulo:\r\rArquivos Auxiliares (Tabdef)\r\rInstale a "
    "Atualização ");
const QString TDM_Lista::kMsgAjuda = QStringLiteral(
    "Atulize o Arquivo XML, faça o Download do Módulo:\r\rArquivos Auxiliares (Tabdef)\r\rInstale o "
    "Aplicativo ");

const QString TDM_Lista::kMsgOrcAusente = QStringLiteral("Erro, Arquivo não Encontrado!");
const QString TDM_Lista::kMsgSintetica = QStringLiteral("Conta Sintética não pode ser Relacionada!");
// Kinds of the two other lookups (not the court's list numbers).
const QString TDM_Lista::kTipoOrc = QStringLiteral("ORC");
const QString TDM_Lista::kTipoRetencao = QStringLiteral("RET");

TDM_Lista TDM_Lista::Orcamentaria(QString pastaTabelas) {
    return TDM_Lista(std::move(pastaTabelas), kTipoOrc);
}

TDM_Lista TDM_Lista::Retencao() {
    return TDM_Lista(QString(), kTipoRetencao);
}

bool TDM_Lista::sintetica(int linha) const {
    if (linha < 0 || linha >= m_tabela.rowCount()) return false;
    const int e = m_tabela.fieldIndex(QStringLiteral("ESCRITURADA"));
    return e >= 0 && m_tabela.text(linha, e).trimmed() == u"N";
}

TDM_Lista::TDM_Lista(QString pastaTabelas, QString tipo)
    : m_pasta(std::move(pastaTabelas)), m_tipo(std::move(tipo)) {}

QString TDM_Lista::Arquivo(const QString& tipo) {
    if (tipo == u"01") return courttables::kFonteRecurso;
    if (tipo == u"09") return courttables::kReceitaExt;
    if (tipo == u"10") return courttables::kDespesaExt;
    if (tipo == u"37") return courttables::kObjMilenio;
    if (tipo == u"11" || tipo == kTipoOrc) return courttables::kReceitaOrc;
    return {};
}

bool TDM_Lista::_Show(const QString& codigo, const QString& descricao) {
    const QString arquivo = Arquivo(m_tipo);
    m_atual = -1;
    if (m_tipo == kTipoRetencao) {
        m_tabela = ClientDataSet();
        m_tabela.addField(QStringLiteral("CODIGO"), FieldType::String, 1);
        m_tabela.addField(QStringLiteral("DESCRICAO"), FieldType::String, 256);
        for (const auto& [c, d] : {std::pair{"1", "ISS"},
                                   {"2", "IRRF"},
                                   {"3", "INSS"},
                                   {"4", "Previdência Própria"},
                                   {"5", "Outras Consignações"}})
            m_tabela.appendRow({QString::fromUtf8(c), QString::fromUtf8(d)});
    } else if (arquivo.isEmpty()) {
        m_tabela = ClientDataSet();
        return false;
    } else if (!QFile::exists(m_pasta + arquivo)) {
        if (courttables::builtinRows(arquivo).empty()) {
            m_tabela = ClientDataSet();
            return false;
        }
        courttables::builtinTable(arquivo).saveToFile(m_pasta + arquivo);
    }
    if (m_tipo != kTipoRetencao) m_tabela = courttables::load(m_pasta, arquivo);
    const int cod = m_tabela.fieldByName(QStringLiteral("CODIGO"));
    const int desc = m_tabela.fieldByName(QStringLiteral("DESCRICAO"));
    const QString prefixo = codigo.toUpper();
    const QString trecho = descricao.toUpper();
    if (!prefixo.isEmpty() || !trecho.isEmpty()) {
        m_tabela.setFilter([=](const RecordRef& r) {
            return r.value(cod).toString().toUpper().startsWith(prefixo) &&
                   r.value(desc).toString().toUpper().contains(trecho);
        });
        m_tabela.setFiltered(true);
    }
    if (!m_indice.isEmpty()) {
        // The order chosen by a title click survives a search.
        const QString indice = m_indice;
        const QString coluna = indice.mid(3, indice.size() - 6);
        m_indice = indice.endsWith(QStringLiteral("Asc"))
                       ? QString()
                       : QStringLiteral("idx") + coluna + QStringLiteral("Asc");
        m_indice = OrdenaGrade(m_tabela, coluna, m_indice);
    }
    m_atual = m_tabela.isEmpty() ? -1 : 0;
    return true;
}

void TDM_Lista::ordena(const QString& coluna) {
    if (m_tabela.fieldIndex(coluna) < 0) return;
    m_indice = OrdenaGrade(m_tabela, coluna, m_indice);
    m_atual = m_tabela.isEmpty() ? -1 : 0;
}

std::optional<CodigoEscolhido> TDM_Lista::escolhido() const {
    if (m_atual < 0 || m_atual >= m_tabela.rowCount()) return std::nullopt;
    return CodigoEscolhido{m_tabela.text(m_atual, QStringLiteral("CODIGO")),
                           m_tabela.text(m_atual, QStringLiteral("DESCRICAO"))};
}

}  // namespace tcepb
