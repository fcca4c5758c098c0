#pragma once
// "Pesquisa de Empresas": the accounting entities by name; "&Ok" or a double click chooses one.
#include <QDialog>
#include <QVariant>

#include "session/clientdataset.h"

class QStandardItemModel;
class QTableView;

namespace tcepb {
class Tdm;
}

namespace tcepb::gui {

class TFrmPesquisaEmpresa : public QDialog {
    Q_OBJECT
  public:
    explicit TFrmPesquisaEmpresa(Tdm& dm, QWidget* parent = nullptr);

    QTableView* grade() const { return m_grade; }
    // The current row's column (EMPRESA, NOME, CODAUDESP, TIPO); null without a current row.
    QVariant escolhida(const QString& coluna) const;

  private:
    ClientDataSet m_empresas;
    QStandardItemModel* m_modelo;
    QTableView* m_grade;
};

}  // namespace tcepb::gui
