#pragma once
// TFrmAgPoliticoOrdenador: "Cadastro de Ordenador de Despesa". The authorisers per entity; the
// CPF and the entity are checked when their fields are left, the entity may be searched for
// ("Pesquisa Entidade Contábil"), and one authoriser may be written for every entity at once.
#include <memory>

#include "registries/agpoliticoordenador.h"
#include "ui/editorform.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace tcepb::gui {

class GridModel;

class TFrmAgPoliticoOrdenador : public EditorForm, public VisaoOrdenador {
    Q_OBJECT
  public:
    explicit TFrmAgPoliticoOrdenador(Tdm& dm, QWidget* parent = nullptr);
    ~TFrmAgPoliticoOrdenador() override;

    Tdm_AgPoliticoOrdenador& modulo() { return *m_modulo; }
    QTableView* grade() const { return m_grade; }
    QLineEdit* edCpf() const { return m_cpf; }
    QLineEdit* edUnidade() const { return m_unidade; }
    QLabel* lblDescricao() const { return m_descricao; }
    QLineEdit* edNome() const { return m_nome; }
    QLineEdit* edInicio() const { return m_inicio; }
    QLineEdit* edFim() const { return m_fim; }
    QToolButton* btnPesquisa() const { return m_pesquisa; }
    QPushButton* btnInserir() const { return m_botoes.inserir; }
    QPushButton* btnAlterar() const { return m_botoes.alterar; }
    QPushButton* btnExcluir() const { return m_botoes.excluir; }
    QPushButton* btnExcluirTodos() const { return m_excluirTodos; }
    QPushButton* btnOK() const { return m_botoes.ok; }
    QPushButton* btnCancelar() const { return m_botoes.cancelar; }
    QPushButton* btnVoltar() const { return m_botoes.voltar; }
    QPushButton* btnReplicar() const { return m_replicar; }

    // VisaoOrdenador
    void atualiza() override;
    void focoCpf() override;

  public slots:
    // Leaving the fields (also called by the focus moving away, but towards "&Cancelar" or
    // "&Voltar"). False when the value was refused and the focus sent back.
    bool saiCpf();
    void saiUnidade();
    bool saiNome();
    void pesquisaEntidade();
    void excluirTodos();
    bool ok();
    void replicar();

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    // The fields as typed; nullopt (and the message) for a date that is none.
    std::optional<CamposOrdenador> leCampos();
    void mostraCampos();

    std::unique_ptr<Tdm_AgPoliticoOrdenador> m_modulo;
    BotoesCadastro m_botoes{};
    GridModel* m_modelo = nullptr;
    QTableView* m_grade = nullptr;
    QLineEdit* m_cpf = nullptr;
    QLineEdit* m_unidade = nullptr;
    QLabel* m_descricao = nullptr;
    QLineEdit* m_nome = nullptr;
    QLineEdit* m_inicio = nullptr;
    QLineEdit* m_fim = nullptr;
    QToolButton* m_pesquisa = nullptr;
    QPushButton* m_excluirTodos = nullptr;
    QPushButton* m_replicar = nullptr;
    bool m_verificando = false;
};

}  // namespace tcepb::gui
