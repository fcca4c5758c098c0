#pragma once
// TFLista: "LISTA", the code lookup of the relationship editors for one list kind (see
// TDM_Lista). The caller sets the title panel and the status line; Enter or a double click in the
// grid is OK and the caller reads the chosen CODIGO and DESCRICAO.
#include <QDialog>
#include <optional>

#include "mapping/lista.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace tcepb::gui {

class DataSetModel;

class TFLista : public QDialog {
    Q_OBJECT
  public:
    TFLista(const QString& pastaTabelas, const QString& tipo, const QString& titulo, const QString& status,
            QWidget* parent = nullptr);
    ~TFLista() override;

    TDM_Lista& modulo() { return m_modulo; }
    QLineEdit* edCodigo() const { return m_codigo; }
    QLineEdit* edDescricao() const { return m_descricao; }
    QTableView* grade() const { return m_grade; }
    QLabel* titulo() const { return m_titulo; }
    QLabel* status() const { return m_status; }
    QPushButton* btnOK() const { return m_ok; }
    QPushButton* btnVoltar() const { return m_voltar; }
    QPushButton* btnAjuda() const { return m_ajuda; }
    // The current row; nullopt for an empty list.
    std::optional<CodigoEscolhido> escolhido() const;

  public slots:
    void pesquisa();
    void accept() override;

  protected:
    TFLista(TDM_Lista modulo, const QString& titulo, const QString& status, QWidget* parent);
    void monta(const QString& titulo, const QString& status);
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    void atualiza();

    TDM_Lista m_modulo;
    QString m_msgAusente;
    DataSetModel* m_modelo = nullptr;
    QLabel* m_titulo = nullptr;
    QLineEdit* m_codigo = nullptr;
    QLineEdit* m_descricao = nullptr;
    QPushButton* m_pesquisa = nullptr;
    QPushButton* m_ajuda = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_voltar = nullptr;
    QTableView* m_grade = nullptr;
    QLabel* m_status = nullptr;
    bool m_mostrado = false;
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
