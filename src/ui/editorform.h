#pragma once
// The base of the editing windows: the view every editing module talks to (EditorView), done
// once. It shows the messages, reloads its grid keeping the current cell, switches the browse and
// edit modes (ModoConsulta, ModoEdicao), runs the first show's work once, and shows a save the
// database refused through TrataErros with the edits kept.
#include <QDialog>
#include <QList>
#include <functional>

#include "session/editorview.h"

class QLabel;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace tcepb {
class Tdm;
}

namespace tcepb::gui {

class EditorForm : public QDialog, public virtual EditorView {
    Q_OBJECT
  public:
    ~EditorForm() override;

    // EditorView
    void mensagem(const QString& texto) override;
    void atualizaGrade() override;
    void modoEdicao(bool edicao) override;

    // Esc, "&Voltar" or closing the window while a row is being edited asks first; "Sim" cancels
    // the edit (the registry's "&Cancelar") and closes, "Não" keeps the window and what was typed.
    void reject() override;
    static inline const QString kPerguntaDescartar = QStringLiteral("Deseja descartar as alterações?");

  protected:
    EditorForm(Tdm& dm, QWidget* parent);

    // The grid atualizaGrade shows afresh: `recarrega` reads its model again; the cursor stays on
    // its row and column, and goes to `coluna` when no cell was current or when `mantemColuna` is
    // false (vaiParaPrimeiraLinha goes there too).
    void defineGrade(QTableView* grade, std::function<void()> recarrega, std::function<int()> coluna,
                     bool mantemColuna = true);
    QTableView* gradeEditor() const { return m_grade; }
    // The grid's current row; -1 without one.
    int linhaAtual() const;
    // The grid's model read again, the current cell lost (a refused save).
    void recarregaGrade();
    // The grid on its first row, in the column given to defineGrade.
    void vaiParaPrimeiraLinha();

    // The buttons of the registry windows: "&Inserir", "&Alterar", "&Excluir", "&Ok", "&Cancelar"
    // and "&Voltar", made with the kit's botao() in this tab order. Each calls its action; Voltar
    // closes the window.
    struct BotoesCadastro {
        QPushButton* inserir;
        QPushButton* alterar;
        QPushButton* excluir;
        QPushButton* ok;
        QPushButton* cancelar;
        QPushButton* voltar;
    };
    struct AcoesCadastro {
        std::function<void()> inserir;
        std::function<void()> alterar;
        std::function<void()> excluir;
        std::function<void()> ok;
        std::function<void()> cancelar;
    };
    BotoesCadastro criaBotoesCadastro(const AcoesCadastro& acoes);
    // What modoEdicao does besides ModoConsulta and ModoEdicao: `consulta` on in browse mode,
    // `edicao` off in browse mode (ModoEdicao turns OK and Cancelar on), `sempre` on in both.
    void defineBotoesModo(QList<QWidget*> consulta, QList<QWidget*> edicao, QList<QWidget*> sempre = {});
    // "&Voltar" ("btnVoltar"), which closes the window, and "Ajuda" ("btnAjuda"), which opens the
    // help file at `topico`; made with the kit's botao().
    QPushButton* criaBotaoVoltar();
    QPushButton* criaBotaoAjuda(const QString& topico);

    // Runs a save, a delete or another write of the module. A refusal of the database is shown
    // through TrataErros (the grid read again first when `recarrega`); false then.
    bool grava(const std::function<void()>& acao, bool recarrega = true);

    // Once, when the window is first shown.
    virtual void primeiraExibicao() {}
    void showEvent(QShowEvent* event) override;

    // The bold title line at the top of the editors ("lblTitulo").
    QLabel* criaTitulo(const QString& texto);
    // The title band of the registry windows ("pnlTitulo"): bold white text on dark blue.
    QLabel* criaPainelTitulo(const QString& texto);
    // The page of the registry windows: the title band at the top and under it the body (margins
    // 10, 6, 10, 0) that takes the rest of the window; answers the body for the window to fill.
    QVBoxLayout* criaPagina(QLabel* titulo);
    // The row of buttons at the foot of the body: `esquerda` in order; with `direita`, a stretch
    // and then `direita` (the buttons keep their size), else `esquerda` share the row.
    void adicionaBotoes(QVBoxLayout* corpo, const QList<QPushButton*>& esquerda,
                        const QList<QPushButton*>& direita = {});

    Tdm& m_dm;

  private:
    QTableView* m_grade = nullptr;
    std::function<void()> m_recarrega;
    std::function<int()> m_coluna;
    bool m_mantemColuna = true;
    QList<QWidget*> m_botoesConsulta;
    QList<QWidget*> m_botoesEdicao;
    QList<QWidget*> m_botoesSempre;
    bool m_mostrado = false;
    bool m_editando = false;
    std::function<void()> m_descarta;  // the registry's "&Cancelar", when it has one
};

}  // namespace tcepb::gui
