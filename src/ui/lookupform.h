#pragma once
// The base of the lookup windows ("LISTA"): a title line, the code and description search fields
// with "Pesquisa" and "?", the table's grid (title clicks sort it, Enter or a double click is OK),
// "&OK" and "&Voltar", and the status line. The first show asks the module for its table and
// warns when the court's file is missing; a search asks it again.
#include <QDialog>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace tcepb {
class ClientDataSet;
}

namespace tcepb::gui {

class DataSetModel;

struct LookupSetup {
    QString objectName;  // "FLista"
    QString titulo;      // the title line
    QString status;      // the status line
    const ClientDataSet* tabela = nullptr;
    std::vector<std::pair<QString, QString>> colunas;  // (field, title)
    std::vector<int> larguras;                         // of the first columns; the last stretches
    int larguraCodigo = 90;                            // the code field's width
    std::function<void(const QString& campo)> ordena;  // a title click
    QString msgAjuda;                                  // what "?" shows
    QString msgAusente;                                // the warning of a missing court file
    int largura = 640;
    int altura = 460;
};

class LookupForm : public QDialog {
    Q_OBJECT
  public:
    ~LookupForm() override;

    QLineEdit* edCodigo() const { return m_codigo; }
    QLineEdit* edDescricao() const { return m_descricao; }
    QTableView* grade() const { return m_grade; }
    QLabel* titulo() const { return m_titulo; }
    QLabel* status() const { return m_status; }
    QPushButton* btnPesquisa() const { return m_pesquisa; }
    QPushButton* btnOK() const { return m_ok; }
    QPushButton* btnVoltar() const { return m_voltar; }
    QPushButton* btnAjuda() const { return m_ajuda; }

  public slots:
    void pesquisa();

  protected:
    explicit LookupForm(QWidget* parent);
    // Builds the window; called once by the derived constructor.
    void monta(LookupSetup setup);

    // The module reads its table (first show); false when the court's file is missing.
    virtual bool leTabela() = 0;
    // The module searches by the two fields.
    virtual void pesquisaTabela(const QString& codigo, const QString& descricao) = 0;
    // The module's current row; -1 without one.
    virtual int linhaDoModulo() const = 0;
    // The grid's current row; -1 without one or past the table's end.
    int linhaEscolhida() const;

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void atualiza();

    QString m_msgAusente;
    const ClientDataSet* m_tabela = nullptr;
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

}  // namespace tcepb::gui
