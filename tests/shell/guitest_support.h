#pragma once
// What the desktop tests share: one application object for the whole binary, the boxes shown
// recorded instead of waiting for a click, and an action run when a window of some kind appears.
#include <gtest/gtest.h>

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

#include "shell/aplicacao.h"
#include "ui/mensagem.h"

namespace tcepb::test {

// Created once and kept to the end: closing windows must never quit it.
inline gui::TAplicacao& aplicacao() {
    static int argc = 1;
    static char nome[] = "shell_gui_tests";
    static char* argv[] = {nome, nullptr};
    static gui::TAplicacao* app = [] {
        auto* a = new gui::TAplicacao(argc, argv);
        a->setQuitOnLastWindowClosed(false);
        return a;
    }();
    return *app;
}

// Records the boxes shown while it lives.
class CaixasGravadas {
  public:
    CaixasGravadas() {
        gui::DefineApresentadorCaixas([this](const CaixaMensagem& c) { caixas.push_back(c); });
    }
    ~CaixasGravadas() { gui::DefineApresentadorCaixas({}); }
    std::vector<CaixaMensagem> caixas;
};

// Runs `acao` (from the event loop, once the window is up) each time a window of class T is shown.
template <class T>
class AoMostrar : public QObject {
  public:
    explicit AoMostrar(std::function<void(T*)> acao) : m_acao(std::move(acao)) {
        aplicacao().installEventFilter(this);
    }
    ~AoMostrar() override { aplicacao().removeEventFilter(this); }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show)
            if (T* w = dynamic_cast<T*>(o); w && w->isWindow())
                QTimer::singleShot(0, w, [this, w] { m_acao(w); });
        return false;
    }

  private:
    std::function<void(T*)> m_acao;
};

}  // namespace tcepb::test
