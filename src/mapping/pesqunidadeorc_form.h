#pragma once
// TFrmPesqUnidadeOrc: "Pesquisa Entidade Contábil". The entities by number, by the beginning of
// their name or by text anywhere in it; the caller reads the chosen entity's number and name when
// the dialog ends with OK.
#include <QDialog>

#include "mapping/pesqunidadeorc.h"
#include "session/clientdataset.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace tcepb::gui {

class DataSetModel;

class TFrmPesqUnidadeOrc : public QDialog {
    Q_OBJECT
  public:
    explicit TFrmPesqUnidadeOrc(Tdm& dm, QWidget* parent = nullptr);

    QRadioButton* opcao(OpcaoPesquisaEntidade o) const;
    QLineEdit* edPesquisa() const { return m_texto; }
    QPushButton* btnPesquisar() const { return m_pesquisar; }
    QTableView* grade() const { return m_grade; }
    QLabel* barraStatus() const { return m_status; }
    const ClientDataSet& entidades() const { return m_entidades; }
    // The current row's entity; "" without one.
    QString empresa() const;
    QString nome() const;

  public slots:
    void pesquisar();
    void primeiro();
    void anterior();
    void proximo();
    void ultimo();

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void vaiPara(int linha);
    void atualizaStatus();
    OpcaoPesquisaEntidade opcaoAtual() const;

    Tdm& m_dm;
    ClientDataSet m_entidades;
    QString m_indice;
    DataSetModel* m_modelo = nullptr;
    QRadioButton* m_opcoes[3] = {};
    QLineEdit* m_texto = nullptr;
    QPushButton* m_pesquisar = nullptr;
    QTableView* m_grade = nullptr;
    QLabel* m_status = nullptr;
};

}  // namespace tcepb::gui
