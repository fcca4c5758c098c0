#pragma once
// The main window: a frame of child windows with the top bar ("Sair", the logo, the resolution
// label), the left group bar with the entry points, the two pop-up menus and the status bar.
#include <QLabel>
#include <QMainWindow>
#include <QMap>

#include "shell/entradas.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolButton;

namespace tcepb {
class Tdm;
}

namespace tcepb::gui {

class TBarraGrupos;

// The maker's logo in the top bar; a click opens the maker's page in the browser.
class TLogo : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class TFrmPrincipal : public QMainWindow {
    Q_OBJECT
  public:
    TFrmPrincipal(Tdm& dm, const QString& usuario, QWidget* parent = nullptr);
    ~TFrmPrincipal() override;

    // Gives an entry its window and enables it.
    void registra(Entrada entrada, FabricaJanela fabrica);
    // Opens what the entry opens (nothing for an entry without a window).
    void abre(Entrada entrada);
    // "Sair": closes the visible child window, or else the main window, ending the program.
    void sair();
    // The entries and buttons of the main window, off while a child window edits (registered
    // entries only come back on).
    void habilitaMenus(bool habilita);

    // The parts the forms and tests look at.
    QAction* acao(Entrada entrada) const { return m_acoes.value(entrada); }
    TBarraGrupos* barraGrupos() const { return m_barra; }
    QMenu* menuRelacionamentos() const { return m_menuRelacionamentos; }
    QMenu* menuUtilitarios() const { return m_menuUtilitarios; }
    QToolButton* botaoSair() const { return m_sair; }
    QToolButton* botaoAjuda() const { return m_ajuda; }
    QLabel* rotuloResolucao() const { return m_resolucao; }
    QLabel* painel(int i) const { return m_paineis[i]; }
    QMdiArea* areaFilhas() const { return m_mdi; }
    QMdiSubWindow* janelaFilha() const;  // the visible child window, or null

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void criaBarraSuperior();
    void criaBarraGrupos();
    void criaMenus();
    void criaBarraStatus(const QString& usuario);
    QAction* criaAcao(Entrada entrada, const QString& legenda, const QString& dica = {});
    void aplicaIcones();
    void fechaFilha();
    void abreFilha(Entrada entrada);
    // The form is (inside) one of this window's child windows.
    bool ehFilha(const QWidget* form) const;

    Tdm& m_dm;
    bool m_mostrada = false;
    QMap<Entrada, QAction*> m_acoes;
    QMap<Entrada, FabricaJanela> m_fabricas;
    QMdiArea* m_mdi = nullptr;
    TBarraGrupos* m_barra = nullptr;
    QMenu* m_menuRelacionamentos = nullptr;
    QMenu* m_menuUtilitarios = nullptr;
    QToolButton* m_sair = nullptr;
    TLogo* m_logo = nullptr;
    QToolButton* m_ajuda = nullptr;
    QToolButton* m_botaoRelacionamentos = nullptr;
    QToolButton* m_botaoUtilitarios = nullptr;
    QLabel* m_resolucao = nullptr;
    QAction* m_acaoResolucao = nullptr;
    QLabel* m_paineis[4] = {};
};

// "ZELT 8.0 - MODULO TCE-PB - Atualizado dia " + date and time of the program's file + "   " +
// "Versão : " + VersaoPrograma.
QString TituloPrincipal();

}  // namespace tcepb::gui
