#pragma once
// TFrmRelacionarPrograma: "Informe o Objetivo do Milênio", the programmes of the multi-year plan
// with their Millennium goal.
#include <memory>

#include "mapping/relacionamento_form.h"
#include "mapping/relacionarprograma.h"

namespace tcepb::gui {

class TFrmRelacionarPrograma : public CodeMappingForm {
    Q_OBJECT
  public:
    explicit TFrmRelacionarPrograma(Tdm& dm, QWidget* parent = nullptr, QString pastaTabelas = {});
    ~TFrmRelacionarPrograma() override;
    TDM_RelacionarPrograma& modulo() { return *m_modulo; }

  protected:
    void pesquisa(int linha) override;

  private:
    std::unique_ptr<TDM_RelacionarPrograma> m_modulo;
};

}  // namespace tcepb::gui
