#pragma once
// The wait box: "Aguarde...", the hourglass cursor while it is visible, and a progress bar only
// when the work has more than one step.
#include <QDialog>

class QLabel;
class QProgressBar;

namespace tcepb::gui {

class TfrmAguardeVista : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmAguardeVista(QWidget* parent = nullptr);
    ~TfrmAguardeVista() override;

    void setPassos(int passos);
    int passos() const { return m_passos; }
    // One step done; the bar moves and the window repaints at once.
    void avanca();
    void setPosicao(int posicao);
    QProgressBar* barra() const { return m_barra; }

  protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

  private:
    void restauraCursor();
    QLabel* m_rotulo;
    QProgressBar* m_barra;
    int m_passos = 1;
    bool m_cursor = false;
};

}  // namespace tcepb::gui
