/*
 * Shows dialogs modally over dimmed full-screen backgrounds, with one background per nesting
 * level. `MostraModal` claims the lowest free slot in `g_emUso` and runs a `TFundoModal` with
 * `exec`. 100 ms after it appears, that background runs the caller's dialog and closes with the
 * dialog's result. A dialog shown from inside another takes the next slot, and when every slot is
 * busy nothing is shown. The slot is released when `MostraModal` returns.
 */
#include "ui/mostramodal.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>

namespace tcepb::gui {
namespace {

// Value-initialized, so every level starts free.
std::array<bool, kNiveisFundo> g_emUso{};

// The background of one level: shows the dialog 100 ms after it appears, then closes with the
// dialog's result.
class TFundoModal : public QDialog {
  public:
    explicit TFundoModal(QDialog* form)
        : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint), m_form(form) {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(83, 83, 83));
        setPalette(p);
        setWindowOpacity(200.0 / 255.0);
        if (QScreen* tela = QGuiApplication::primaryScreen()) {
            const QRect area = tela->availableGeometry();
            // The available geometry leaves out task bars. An empty area falls back to the whole
            // screen.
            setGeometry(area.isEmpty() ? tela->geometry() : area);
        }
        m_timer.setSingleShot(true);
        m_timer.setInterval(100);
        connect(&m_timer, &QTimer::timeout, this, &TFundoModal::mostraForm);
    }

  protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        // The timer restarts on every show, giving the background time to appear first.
        m_timer.start();
    }

  private:
    void mostraForm() {
        // The dialog stays the caller's: it is only placed over this background.
        m_form->winId();
        if (QWindow* w = m_form->windowHandle()) w->setTransientParent(windowHandle());
        done(m_form->exec());
    }

    QDialog* m_form;
    QTimer m_timer;
};

}  // namespace

int MostraModal(QDialog* form) {
    if (!form) return 0;
    // The lowest free level is taken. For example, with levels 0 and 1 in use, level 2 is claimed.
    auto livre = std::find(g_emUso.begin(), g_emUso.end(), false);
    if (livre == g_emUso.end()) return 0;
    *livre = true;
    // The guard frees the level on every way out of `MostraModal`.
    struct Libera {
        bool* nivel;
        ~Libera() { *nivel = false; }
    } libera{&*livre};
    TFundoModal fundo(form);
    return fundo.exec();
}

int NiveisEmUso() {
    return static_cast<int>(std::count(g_emUso.begin(), g_emUso.end(), true));
}

}  // namespace tcepb::gui
