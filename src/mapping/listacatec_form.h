#pragma once
// TFListaCATEC: "LISTA", the court's sub-elements of one element. Enter or a double click in the
// grid is OK; the caller reads the chosen SUB and DESCRICAO.
#include <QDialog>
#include <optional>

#include "mapping/listacatec.h"
#include "mapping/relacionarcatec.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace tcepb::gui {

class DataSetModel;

class TFListaCATEC : public QDialog {
    Q_OBJECT
  public:
    TFListaCATEC(const QString& pastaTabelas, const QString& elemento, const QString& desdobro,
                 const QString& status, QWidget* parent = nullptr);
    ~TFListaCATEC() override;

    TDM_ListaCATEC& modulo() { return m_modulo; }
    QLineEdit* edCodigo() const { return m_codigo; }
    QLineEdit* edDescricao() const { return m_descricao; }
    QPushButton* btnPesquisa() const { return m_pesquisa; }
    QPushButton* btnAjuda() const { return m_ajuda; }
    QTableView* grade() const { return m_grade; }
    QLabel* titulo() const { return m_titulo; }
    QLabel* status() const { return m_status; }
    // The current row; nullopt for an empty list.
    std::optional<SubElementoEscolhido> escolhido() const;

  public slots:
    void pesquisa();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void atualiza();

    TDM_ListaCATEC m_modulo;
    DataSetModel* m_modelo = nullptr;
    QLabel* m_titulo = nullptr;
    QLineEdit* m_codigo = nullptr;
    QLineEdit* m_descricao = nullptr;
    QPushButton* m_pesquisa = nullptr;
    QPushButton* m_ajuda = nullptr;
    QTableView* m_grade = nullptr;
    QLabel* m_status = nullptr;
    bool m_mostrado = false;
};

}  // namespace tcepb::gui
