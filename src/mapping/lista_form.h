#pragma once
// TFLista: "LISTA", the code lookup of the relationship editors for one list kind (see
// TDM_Lista). The caller sets the title panel and the status line; Enter or a double click in the
// grid is OK and the caller reads the chosen CODIGO and DESCRICAO.
#include <optional>

#include "mapping/lista.h"
#include "ui/lookupform.h"

namespace tcepb::gui {

class TFLista : public LookupForm {
    Q_OBJECT
  public:
    TFLista(const QString& pastaTabelas, const QString& tipo, const QString& titulo, const QString& status,
            QWidget* parent = nullptr);
    ~TFLista() override;

    TDM_Lista& modulo() { return m_modulo; }
    // The current row; nullopt for an empty list.
    std::optional<CodigoEscolhido> escolhido() const;

  protected:
    TFLista(TDM_Lista modulo, const QString& titulo, const QString& status, QWidget* parent);
    void monta(const QString& titulo, const QString& status);
    bool leTabela() override;
    void pesquisaTabela(const QString& codigo, const QString& descricao) override;
    int linhaDoModulo() const override { return m_modulo.linhaAtual(); }

    TDM_Lista m_modulo;
};

// TFListaOrc: the revenue natures. The code field comes filled by the caller (and disabled for
// the deductions); synthetic natures are painted teal and OK refuses them.
class TFListaOrc : public TFLista {
    Q_OBJECT
  public:
    TFListaOrc(const QString& pastaTabelas, const QString& titulo, const QString& codigo, bool travado,
               const QString& status, QWidget* parent = nullptr);
    void accept() override;

  protected:
    void showEvent(QShowEvent* event) override;
};

// TFListaRetencao: the five retention types.
class TFListaRetencao : public TFLista {
    Q_OBJECT
  public:
    TFListaRetencao(const QString& titulo, const QString& status, QWidget* parent = nullptr);
};

}  // namespace tcepb::gui
