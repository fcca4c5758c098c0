#pragma once
// The window of the application-link and programme editors: title panel, the description line
// of the current row's court code, the grid (code column first, typed or chosen with F2 in
// TFLista), "&Salvar" (a refusal shown through TrataErros, the edits kept) and "&Voltar".
#include <functional>
#include <memory>
#include <vector>

#include "mapping/relacionamento.h"
#include "ui/editorform.h"

class QLabel;
class QPushButton;
class QTableView;

namespace tcepb::gui {

class GridModel;
struct GridColumn;

class CodeMappingForm : public EditorForm, public VisaoRelacionamento {
    Q_OBJECT
  public:
    ~CodeMappingForm() override;

    QTableView* grade() const { return m_grade; }
    GridModel* modelo() const { return m_modelo; }
    QLabel* titulo() const { return m_titulo; }
    QLabel* descricao() const { return m_descricao; }
    QPushButton* btnSalvar() const { return m_salvar; }
    QPushButton* btnVoltar() const { return m_voltar; }
    QPushButton* btnAjuda() const { return m_ajuda; }
    const QString& pastaTabelas() const { return m_pasta; }

    // Tests answer the lookup instead of showing it; empty: the dialog TFLista.
    using RespostaLista = std::function<std::optional<CodigoEscolhido>(
        const QString& tipo, const QString& titulo, const QString& status)>;
    void defineRespostaLista(RespostaLista r) { m_resposta = std::move(r); }

    // VisaoRelacionamento
    std::optional<CodigoEscolhido> abreLista(const QString& tipo, const QString& titulo,
                                             const QString& status) override;

  public slots:
    bool salvar();
    void voltar();
    // The description line of the current row.
    void mostraDescricao();

  protected:
    CodeMappingForm(Tdm& dm, QWidget* parent, QString pastaTabelas);
    // Builds the window around the module (made by the subclass). `mascara`: the code cell's
    // edit mask ("" for none); `ajuda`: the help topic ("" for no help button).
    void monta(RelacionamentoCodigo& modulo, const QString& nome, const QString& caption,
               const QString& titulo, std::vector<GridColumn> colunas, const QString& mascara,
               const QString& ajuda);
    virtual void pesquisa(int linha) = 0;
    void primeiraExibicao() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    QString m_pasta;

  private:
    RelacionamentoCodigo* m_modulo = nullptr;
    GridModel* m_modelo = nullptr;
    QTableView* m_grade = nullptr;
    QLabel* m_titulo = nullptr;
    QLabel* m_descricao = nullptr;
    QPushButton* m_salvar = nullptr;
    QPushButton* m_voltar = nullptr;
    QPushButton* m_ajuda = nullptr;
    RespostaLista m_resposta;
};

}  // namespace tcepb::gui
