#pragma once
// TFListaCATEC: "LISTA", the court's sub-elements of one element. Enter or a double click in the
// grid is OK; the caller reads the chosen SUB and DESCRICAO.
#include <optional>

#include "mapping/listacatec.h"
#include "mapping/relacionarcatec.h"
#include "ui/lookupform.h"

namespace tcepb::gui {

class TFListaCATEC : public LookupForm {
    Q_OBJECT
  public:
    TFListaCATEC(const QString& pastaTabelas, const QString& elemento, const QString& desdobro,
                 const QString& status, QWidget* parent = nullptr);
    ~TFListaCATEC() override;

    TDM_ListaCATEC& modulo() { return m_modulo; }
    // The current row; nullopt for an empty list.
    std::optional<SubElementoEscolhido> escolhido() const;

  protected:
    bool leTabela() override;
    void pesquisaTabela(const QString& codigo, const QString& descricao) override;
    int linhaDoModulo() const override { return m_modulo.linhaAtual(); }

  private:
    TDM_ListaCATEC m_modulo;
};

}  // namespace tcepb::gui
