// Dialogs over the dimmed background: the result, the five levels and the background itself.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "guitest_support.h"
#include "ui/mostramodal.h"

using namespace tcepb;
using namespace tcepb::gui;

namespace {

// A dialog that, once shown, runs `aoMostrar` and closes with its answer.
class DialogoTeste : public QDialog {
  public:
    explicit DialogoTeste(std::function<int()> aoMostrar) : m_aoMostrar(std::move(aoMostrar)) {}

  protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        QMetaObject::invokeMethod(
            this, [this] { done(m_aoMostrar()); }, Qt::QueuedConnection);
    }

  private:
    std::function<int()> m_aoMostrar;
};

// The visible dimmed backgrounds, from the top-level windows.
QList<QWidget*> fundos() {
    QList<QWidget*> r;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowFlags().testFlag(Qt::FramelessWindowHint) &&
            !dynamic_cast<DialogoTeste*>(w))
            r << w;
    return r;
}

}  // namespace

TEST(MostraModal, ShowsTheFormOverItsBackgroundAndAnswersItsResult) {
    test::aplicacao();
    QList<QWidget*> vistos;
    DialogoTeste form([&] {
        vistos = fundos();
        return 7;
    });
    EXPECT_EQ(MostraModal(&form), 7);
    ASSERT_EQ(vistos.size(), 1);  // the background was up when the form appeared
    EXPECT_EQ(NiveisEmUso(), 0);
    EXPECT_TRUE(fundos().isEmpty());
}

TEST(MostraModal, TheBackgroundIsDarkGreyTranslucentOverTheWorkArea) {
    test::aplicacao();
    QColor cor;
    qreal opacidade = 0;
    QRect area;
    DialogoTeste form([&] {
        const QList<QWidget*> f = fundos();
        if (f.size() == 1) {
            cor = f[0]->palette().color(QPalette::Window);
            opacidade = f[0]->windowOpacity();
            area = f[0]->geometry();
        }
        return QDialog::Accepted;
    });
    EXPECT_EQ(MostraModal(&form), QDialog::Accepted);
    EXPECT_EQ(cor, QColor(83, 83, 83));
    EXPECT_NEAR(opacidade, 200.0 / 255.0, 0.01);
    EXPECT_EQ(area, QGuiApplication::primaryScreen()->availableGeometry());
}

TEST(MostraModal, FiveLevelsNestAndASixthShowsNothing) {
    test::aplicacao();
    std::vector<int> niveis, respostas;
    int sexta = -1;
    // Each level opens the next from inside its dialog and answers with its depth.
    std::function<int(int)> abre = [&](int profundidade) -> int {
        DialogoTeste form([&, profundidade] {
            niveis.push_back(NiveisEmUso());
            if (profundidade < kNiveisFundo) {
                respostas.push_back(abre(profundidade + 1));
            } else {
                DialogoTeste nunca([] { return 99; });
                sexta = MostraModal(&nunca);
            }
            return 10 + profundidade;
        });
        return MostraModal(&form);
    };
    EXPECT_EQ(abre(1), 11);
    EXPECT_EQ(niveis, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(sexta, 0);
    EXPECT_EQ(respostas, (std::vector<int>{15, 14, 13, 12}));
    EXPECT_EQ(NiveisEmUso(), 0);
}

TEST(MostraModal, NoFormNoLevel) {
    test::aplicacao();
    EXPECT_EQ(MostraModal(nullptr), 0);
    EXPECT_EQ(NiveisEmUso(), 0);
}
