#pragma once
// TFrmTipoFolha: "Cadastro do Código do Agrupamento da Folha". A double click on the grid loads a
// code into the fields; "&Inserir"/"&Alterar" edit it, "&Ok" saves through TDM_TipoFolha (a
// refusal is shown through TrataErros with the edit kept), "&Cancelar" drops it.
#include <memory>

#include "registries/tipofolha.h"
#include "ui/editorform.h"

class QLineEdit;
class QPushButton;
class QTableView;

namespace tcepb::gui {

class GridModel;

class TFrmTipoFolha : public EditorForm, public VisaoTipoFolha {
    Q_OBJECT
  public:
    explicit TFrmTipoFolha(Tdm& dm, QWidget* parent = nullptr);
    ~TFrmTipoFolha() override;

    TDM_TipoFolha& modulo() { return *m_modulo; }
    QTableView* grade() const { return m_grade; }
    QLineEdit* edCodigo() const { return m_codigo; }
    QLineEdit* edDescricao() const { return m_descricao; }
    QLineEdit* edData() const { return m_data; }
    QPushButton* btnInserir() const { return m_botoes.inserir; }
    QPushButton* btnAlterar() const { return m_botoes.alterar; }
    QPushButton* btnExcluir() const { return m_botoes.excluir; }
    QPushButton* btnOK() const { return m_botoes.ok; }
    QPushButton* btnCancelar() const { return m_botoes.cancelar; }
    QPushButton* btnVoltar() const { return m_botoes.voltar; }

    // VisaoTipoFolha
    void focoCodigo() override;
    void focoDescricao() override;
    void atualiza() override;

  public slots:
    void carrega();  // double click on the grid
    bool ok();

  private:
    std::unique_ptr<TDM_TipoFolha> m_modulo;
    BotoesCadastro m_botoes{};
    GridModel* m_modelo = nullptr;
    QTableView* m_grade = nullptr;
    QLineEdit* m_codigo = nullptr;
    QLineEdit* m_descricao = nullptr;
    QLineEdit* m_data = nullptr;
};

}  // namespace tcepb::gui
