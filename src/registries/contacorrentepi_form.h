#pragma once
// TfrmContaCorrentePI: "Acerta Conta Corrente para Exportar para o  SAGRES". The bank accounts of
// the chosen entity with the month from which each is sent; the date is typed in the grid or set
// for all listed accounts, "&Salvar" writes the changes, "&Voltar" drops them.
#include <memory>

#include "registries/contacorrentepi.h"
#include "ui/editorform.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace tcepb::gui {

class GridModel;

class TfrmContaCorrentePI : public EditorForm, public VisaoContaCorrente {
    Q_OBJECT
  public:
    explicit TfrmContaCorrentePI(Tdm& dm, QWidget* parent = nullptr);
    ~TfrmContaCorrentePI() override;

    TDM_ContaCorrentePI& modulo() { return *m_modulo; }
    QComboBox* cbEntidade() const { return m_entidade; }
    QPushButton* btnAplicar() const { return m_aplicar; }
    QLineEdit* edData() const { return m_data; }
    QPushButton* btnAlterarTodas() const { return m_alterarTodas; }
    QTableView* grade() const { return m_grade; }
    QPushButton* btnSalvar() const { return m_salvar; }
    QPushButton* btnVoltar() const { return m_voltar; }

    // VisaoContaCorrente; the grid is read again, without a current cell to keep.
    void atualizaGrade() override;
    void focoData() override;

  public slots:
    void aplicar();
    void alterarTodas();
    bool salvar();
    void voltar();

  protected:
    void reject() override;

  private:
    std::unique_ptr<TDM_ContaCorrentePI> m_modulo;
    GridModel* m_modelo = nullptr;
    QComboBox* m_entidade = nullptr;
    QPushButton* m_aplicar = nullptr;
    QLineEdit* m_data = nullptr;
    QPushButton* m_alterarTodas = nullptr;
    QTableView* m_grade = nullptr;
    QPushButton* m_salvar = nullptr;
    QPushButton* m_voltar = nullptr;
};

}  // namespace tcepb::gui
