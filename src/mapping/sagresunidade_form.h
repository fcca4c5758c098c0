#pragma once
// TFSagresUnidade: "Relacionamento das Unidades Orçamentárias (ZELT - SAGRES)". A double click on
// a row enables the edit fields; "&Salvar" writes through TDM_SagresUnidade (a refusal is shown
// through TrataErros, the edits stay), "&Cancelar" drops the changes, "&Voltar" closes.
#include <memory>

#include "mapping/sagresunidade.h"
#include "ui/editorform.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace tcepb::gui {

class GridModel;

class TFSagresUnidade : public EditorForm, public VisaoSagresUnidade {
    Q_OBJECT
  public:
    explicit TFSagresUnidade(Tdm& dm, QWidget* parent = nullptr);
    ~TFSagresUnidade() override;

    TDM_SagresUnidade& modulo() { return *m_modulo; }
    QTableView* grade() const { return m_grade; }
    QLineEdit* edUnidade() const { return m_unidade; }
    QComboBox* cbTipo() const { return m_tipo; }
    QLineEdit* edNome() const { return m_nome; }
    QLineEdit* edCpf() const { return m_cpf; }
    QComboBox* cbAto() const { return m_ato; }
    QPushButton* btnSalvar() const { return m_salvar; }
    QPushButton* btnCancelar() const { return m_cancelar; }
    QPushButton* btnVoltar() const { return m_voltar; }

    // VisaoSagresUnidade
    void habilitaCampos(bool habilita) override;

  public slots:
    void editar();
    bool salvar();
    void cancelar();

  protected:
    void primeiraExibicao() override;

  private:
    std::unique_ptr<TDM_SagresUnidade> m_modulo;
    GridModel* m_modelo = nullptr;
    QTableView* m_grade = nullptr;
    QLineEdit* m_unidade = nullptr;
    QComboBox* m_tipo = nullptr;
    QLineEdit* m_nome = nullptr;
    QLineEdit* m_cpf = nullptr;
    QComboBox* m_ato = nullptr;
    QPushButton* m_salvar = nullptr;
    QPushButton* m_cancelar = nullptr;
    QPushButton* m_voltar = nullptr;
    int m_linhaEditada = -1;
};

}  // namespace tcepb::gui
