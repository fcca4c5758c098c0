#pragma once
// TfrmCosulta: the code lookup. The caller sets the caption, ComandoBase, FiltroCodigo and
// FiltroDescricao, shows it modally, and on OK reads the key column of the current row with
// valor() ("" for an empty list).
#include <QDialog>
#include <memory>

#include "mapping/consulta.h"

class QLineEdit;
class QPushButton;
class QTableView;

namespace tcepb::gui {

class DataSetModel;

class TfrmCosulta : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmCosulta(Tdm& dm, QWidget* parent = nullptr);
    ~TfrmCosulta() override;

    QString ComandoBase;
    QString FiltroCodigo;
    QString FiltroDescricao;

    TDM_Consulta& modulo() { return *m_modulo; }
    QLineEdit* EdCodigo() const { return m_codigo; }
    QLineEdit* EdDescricao() const { return m_descricao; }
    QPushButton* BitProcurar() const { return m_procurar; }
    QTableView* DBGrid1() const { return m_grade; }
    QPushButton* btnOK() const { return m_ok; }
    QPushButton* btncancelar() const { return m_cancelar; }
    // The column of the current row; "" for an empty list.
    QString valor(const QString& coluna) const;

  public slots:
    void procurar();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void atualiza();

    std::unique_ptr<TDM_Consulta> m_modulo;
    DataSetModel* m_modelo = nullptr;
    QLineEdit* m_codigo = nullptr;
    QLineEdit* m_descricao = nullptr;
    QPushButton* m_procurar = nullptr;
    QTableView* m_grade = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancelar = nullptr;
};

}  // namespace tcepb::gui
