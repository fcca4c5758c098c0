#pragma once
// TFrmRelacionarCATEC: "Relacionamento das Categorias Econômicas - SAGRES". The grid of the
// categories in use with their court code (typed with the mask "0.0.00.00.00"), F2 or a double
// click for the lookup, "Classificação Automática", the pop-up "Limpara Categoria TCE", "&Salvar"
// (a refusal shown through TrataErros, the edits kept) and "Cancelar".
#include <functional>
#include <memory>

#include "mapping/relacionarcatec.h"
#include "ui/editorform.h"

class QLabel;
class QMenu;
class QPushButton;
class QTableView;

namespace tcepb::gui {

class GridModel;

class TFrmRelacionarCATEC : public EditorForm, public VisaoRelacionarCATEC {
    Q_OBJECT
  public:
    explicit TFrmRelacionarCATEC(Tdm& dm, QWidget* parent = nullptr, QString pastaTabelas = {});
    ~TFrmRelacionarCATEC() override;

    TDM_RelacionarCATEC& modulo() { return *m_modulo; }
    QTableView* grade() const { return m_grade; }
    GridModel* modelo() const { return m_modelo; }
    QPushButton* btnClassificar() const { return m_classificar; }
    QPushButton* btnSalvar() const { return m_salvar; }
    QPushButton* btnCancelar() const { return m_cancelar; }
    QMenu* popup() const { return m_popup; }
    QLabel* titulo() const { return m_titulo; }

    // Tests answer the lookup instead of showing it; empty: the dialog TFListaCATEC.
    using RespostaLista =
        std::function<std::optional<SubElementoEscolhido>(const QString&, const QString&, const QString&)>;
    void defineRespostaLista(RespostaLista r) { m_resposta = std::move(r); }

    // VisaoRelacionarCATEC
    std::optional<SubElementoEscolhido> abreLista(const QString& elemento, const QString& desdobro,
                                                  const QString& status) override;

  public slots:
    bool salvar();
    void classificar();
    void limpar();
    void editar();

  protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    QString m_pasta;
    std::unique_ptr<TDM_RelacionarCATEC> m_modulo;
    GridModel* m_modelo = nullptr;
    QTableView* m_grade = nullptr;
    QLabel* m_titulo = nullptr;
    QPushButton* m_classificar = nullptr;
    QPushButton* m_salvar = nullptr;
    QPushButton* m_cancelar = nullptr;
    QMenu* m_popup = nullptr;
    RespostaLista m_resposta;
};

}  // namespace tcepb::gui
