#pragma once
// TFrmRelacionarFonte: "Relacionamento dos Vinculos de Aplicação com a Tabelas do SAGRES".
#include <memory>

#include "mapping/relacionamento_form.h"
#include "mapping/relacionarfonte.h"

namespace tcepb::gui {

class TFrmRelacionarFonte : public CodeMappingForm {
    Q_OBJECT
  public:
    explicit TFrmRelacionarFonte(Tdm& dm, QWidget* parent = nullptr, QString pastaTabelas = {});
    ~TFrmRelacionarFonte() override;
    TDM_RelacionarFonte& modulo() { return *m_modulo; }

  protected:
    void pesquisa(int linha) override;

  private:
    std::unique_ptr<TDM_RelacionarFonte> m_modulo;
};

}  // namespace tcepb::gui
