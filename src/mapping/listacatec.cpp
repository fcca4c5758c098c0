/*
 * Loads the court's sub-element table and keeps only the rows of one element, narrowed by a typed
 * code or description. _Show checks that the file exists, loads it, runs _Pesquisa with the code,
 * and then moves the current row to the desdobro handed over. ordena re-sorts the filtered table.
 * Each path leaves m_atual at -1 for an empty result or at a row of the table.
 */
#include "mapping/listacatec.h"

#include <QFile>

#include "session/courttables.h"
#include "session/ordenagrade.h"

namespace tcepb {

const QString TDM_ListaCATEC::kMsgArquivoAusente = QStringLiteral(
    "Arquivo XML não encontrado, faça o Download do Módulo:\r\rArquivos Auxiliares (Tabdef)\r\rInstale a "
    "Atualização ");
const QString TDM_ListaCATEC::kMsgAjuda = QStringLiteral(
    "Atulize o Arquivo XML, faça o Download do Módulo:\r\rArquivos Auxiliares (Tabdef)\r\rInstale o "
    "Aplicativo ");

TDM_ListaCATEC::TDM_ListaCATEC(QString pastaTabelas, QString elemento, QString desdobro)
    : m_pasta(std::move(pastaTabelas)), m_elemento(std::move(elemento)), m_desdobro(std::move(desdobro)) {}

bool TDM_ListaCATEC::_Show(const QString& codigo) {
    // A missing file leaves a data set with no fields, so a later _Pesquisa returns at once.
    if (!QFile::exists(m_pasta + courttables::kSubElementos)) {
        m_tabela = ClientDataSet();
        m_atual = -1;
        return false;
    }
    m_tabela = courttables::load(m_pasta, courttables::kSubElementos);
    // On show only the code narrows the list; no description is applied.
    _Pesquisa(codigo, {});
    // This runs after the filter has set m_atual to 0, so a desdobro that is not found keeps the
    // first row current.
    if (!m_desdobro.isEmpty()) posiciona();
    return true;
}

void TDM_ListaCATEC::posiciona() {
    // The suite looks for "0" + desdobro, which no two-digit sub-element matches; the desdobro
    // itself is the usual match.
    // Compared whole: a locate would cut "0" + desdobro to the column's two characters.
    auto linha = [this](const QString& sub) {
        for (int r = 0; r < m_tabela.rowCount(); ++r)
            if (m_tabela.text(r, QStringLiteral("SUB")) == sub) return r;
        return -1;
    };
    // Example: desdobro "05" first tries "005" and then "05".
    int r = linha(QStringLiteral("0") + m_desdobro);
    if (r < 0) r = linha(m_desdobro);
    // With no match, m_atual stays as _Pesquisa left it.
    if (r >= 0) m_atual = r;
}

void TDM_ListaCATEC::_Pesquisa(const QString& codigo, const QString& descricao) {
    // No fields means nothing was loaded; the filter and m_atual are left as they are.
    if (m_tabela.fieldCount() == 0) return;
    const int elemento = m_tabela.fieldByName(QStringLiteral("ELEMENTO"));
    const int sub = m_tabela.fieldByName(QStringLiteral("SUB"));
    const int desc = m_tabela.fieldByName(QStringLiteral("DESCRICAO"));
    // Copied so that each filter lambda holds its own element value.
    const QString el = m_elemento;
    // The code wins over the description: with both typed, the description is ignored. Example:
    // code "0" keeps SUB "01" to "09" of the element.
    if (!codigo.isEmpty()) {
        m_tabela.setFilter([=](const RecordRef& r) {
            return r.value(elemento).toString() == el && r.value(sub).toString().startsWith(codigo);
        });
    } else if (!descricao.isEmpty()) {
        // Upper-cased once here and per row below, so "cons" matches "Material de Consumo".
        const QString procurada = descricao.toUpper();
        m_tabela.setFilter([=](const RecordRef& r) {
            return r.value(elemento).toString() == el &&
                   r.value(desc).toString().toUpper().contains(procurada);
        });
    } else {
        m_tabela.setFilter([=](const RecordRef& r) { return r.value(elemento).toString() == el; });
    }
    m_tabela.setFiltered(true);
    // The first row becomes current after each filter, or -1 when no row passes.
    m_atual = m_tabela.isEmpty() ? -1 : 0;
}

void TDM_ListaCATEC::ordena(const QString& coluna) {
    // An unknown column is ignored, and the order and current row stay unchanged.
    if (m_tabela.fieldIndex(coluna) < 0) return;
    // m_indice is passed in and replaced by what OrdenaGrade returns, so the next click sees the
    // current sort.
    m_indice = OrdenaGrade(m_tabela, coluna, m_indice);
    m_atual = m_tabela.isEmpty() ? -1 : 0;
}

}  // namespace tcepb
