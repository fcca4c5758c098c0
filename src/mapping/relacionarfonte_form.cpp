/*
 * Plugs TDM_RelacionarFonte into the shared CodeMappingForm: three columns with only the SAGRES
 * code editable, no input mask, and the module's help topic. pesquisa passes the F2 row to the
 * module.
 */
#include "mapping/relacionarfonte_form.h"

#include "ui/gridmodel.h"

namespace tcepb::gui {

TFrmRelacionarFonte::TFrmRelacionarFonte(Tdm& dm, QWidget* parent, QString pastaTabelas)
    : CodeMappingForm(dm, parent, std::move(pastaTabelas)) {
    // The module needs *this as its view, so it is built in the body, after the base part of the
    // form exists.
    m_modulo = std::make_unique<TDM_RelacionarFonte>(dm, *this, m_pasta);
    // The empty argument before kAjuda is the input mask, so the code is typed freely.
    monta(*m_modulo, QStringLiteral("FrmRelacionarFonte"),
          QStringLiteral("Relacionamento dos Vinculos de Aplicação com a Tabelas do SAGRES"),
          QStringLiteral("   Relação de Vinculos de Aplicação"),
          {{QStringLiteral("VINCODIGO_TCE"), QStringLiteral(" SAGRES "), true, 80},
           {QStringLiteral("CODIGO"), QStringLiteral(" Código"), false, 90},
           {QStringLiteral("DESCRICAO"), QStringLiteral(" Descrição"), false, 400}},
          {}, TDM_RelacionarFonte::kAjuda);
}

TFrmRelacionarFonte::~TFrmRelacionarFonte() = default;

void TFrmRelacionarFonte::pesquisa(int linha) {
    m_modulo->_Grid1KeyDown(linha);
}

}  // namespace tcepb::gui
