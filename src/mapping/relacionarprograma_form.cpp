/*
 * Plugs TDM_RelacionarPrograma into CodeMappingForm, with the goal column editable under a
 * digits-only mask and no help topic. pesquisa passes the F2 row to the module.
 */
#include "mapping/relacionarprograma_form.h"

#include "ui/gridmodel.h"

namespace tcepb::gui {

TFrmRelacionarPrograma::TFrmRelacionarPrograma(Tdm& dm, QWidget* parent, QString pastaTabelas)
    : CodeMappingForm(dm, parent, std::move(pastaTabelas)) {
    m_modulo = std::make_unique<TDM_RelacionarPrograma>(dm, *this, m_pasta);
    // The goal is typed as digits only.
    monta(*m_modulo, QStringLiteral("FrmRelacionarPrograma"), QStringLiteral("Informe o Objetivo do Milênio"),
          QStringLiteral("   Relação de Programas do PPA"),
          {{QStringLiteral("OBJ_MILENIO"), QStringLiteral(" OBJ Milênio"), true, 90},
           {QStringLiteral("PROGRAMA"), QStringLiteral(" Programa"), false, 80},
           {QStringLiteral("NOME"), QStringLiteral(" Descrição do Programa"), false, 400}},
          QStringLiteral("999999999; "), {});
}

TFrmRelacionarPrograma::~TFrmRelacionarPrograma() = default;

void TFrmRelacionarPrograma::pesquisa(int linha) {
    m_modulo->_Abrir_Pesquisa(linha);
}

}  // namespace tcepb::gui
