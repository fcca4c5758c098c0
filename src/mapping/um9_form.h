#pragma once
// TFM9: "Relacionamento das Tabelas". Opened with one of its four tabs visible (budget revenue,
// deductions, extra revenue, extra expenditure): the entity box with "Filtrar", the tab's grid
// (a click on a row turns its export flag over, F2 the code lookup, F3 the retention type on the
// revenue grids), the tab's buttons, "&Salvar" (a refusal shown through TrataErros, the edits
// kept) and "&Voltar".
#include <functional>
#include <memory>

#include "mapping/um9.h"
#include "ui/editorform.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

namespace tcepb::gui {

class GridModel;

class TFM9 : public EditorForm, public VisaoUM9 {
    Q_OBJECT
  public:
    TFM9(Tdm& dm, AbaUM9 aba, QWidget* parent = nullptr, QString pastaTabelas = {});
    ~TFM9() override;

    TDM_UM9& modulo() { return *m_modulo; }
    QTabWidget* abas() const { return m_abas; }
    QTableView* grade() const { return m_grade; }
    GridModel* modelo() const { return m_modelo; }
    QComboBox* cbEntidade() const { return m_entidade; }
    QLabel* titulo() const { return m_titulo; }
    QLabel* lblCorrecao() const { return m_correcao; }
    QLabel* lblPortaria() const { return m_portaria; }
    QPushButton* btnFiltrar() const { return m_filtrar; }
    QPushButton* btnClassificar() const { return m_classificar; }
    QPushButton* btnMarcar() const { return m_marcar; }
    QPushButton* btnDesmarcar() const { return m_desmarcar; }
    QPushButton* btnAtualizar() const { return m_atualizar; }
    QPushButton* btnSalvar() const { return m_salvar; }
    QPushButton* btnVoltar() const { return m_voltar; }
    int colunaCodigo() const;

    // Tests answer the lookups instead of showing them: (kind, title, code, status); kind is
    // TFLista's, or "ORC" for TFListaOrc and "RET" for TFListaRetencao. Empty: the dialogs.
    using RespostaLista = std::function<std::optional<CodigoEscolhido>(const QString&, const QString&,
                                                                       const QString&, const QString&)>;
    void defineRespostaLista(RespostaLista r) { m_resposta = std::move(r); }

    // VisaoUM9
    void mostraCorrecao(const QString& texto) override;
    std::optional<CodigoEscolhido> abreLista(const QString& tipo, const QString& titulo,
                                             const QString& status) override;
    std::optional<CodigoEscolhido> abreListaOrc(const QString& titulo, const QString& codigo, bool travado,
                                                const QString& status) override;
    std::optional<CodigoEscolhido> abreListaRetencao(const QString& titulo, const QString& status) override;

  public slots:
    bool salvar();
    void filtrar();

  protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    QString m_pasta;
    std::unique_ptr<TDM_UM9> m_modulo;
    GridModel* m_modelo = nullptr;
    QTabWidget* m_abas = nullptr;
    QTableView* m_grade = nullptr;
    QComboBox* m_entidade = nullptr;
    QLabel* m_titulo = nullptr;
    QLabel* m_correcao = nullptr;
    QLabel* m_portaria = nullptr;
    QPushButton* m_filtrar = nullptr;
    QPushButton* m_classificar = nullptr;
    QPushButton* m_marcar = nullptr;
    QPushButton* m_desmarcar = nullptr;
    QPushButton* m_atualizar = nullptr;
    QPushButton* m_salvar = nullptr;
    QPushButton* m_voltar = nullptr;
    RespostaLista m_resposta;
};

}  // namespace tcepb::gui
