#include "shell/barragrupos.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tcepb::gui {

TBarraGrupos::TBarraGrupos(QWidget* parent) : QWidget(parent), m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(4, 4, 4, 4);
    m_layout->setSpacing(6);
    m_layout->addStretch(1);
    setObjectName(QStringLiteral("barraGrupos"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(214, 223, 247));
    setPalette(p);
}

void TBarraGrupos::adicionaGrupo(const QString& legenda) {
    auto* quadro = new QFrame(this);
    quadro->setFrameShape(QFrame::StyledPanel);
    quadro->setAutoFillBackground(true);
    QPalette p = quadro->palette();
    p.setColor(QPalette::Window, QColor(239, 243, 255));
    quadro->setPalette(p);
    auto* layout = new QVBoxLayout(quadro);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(2);
    auto* titulo = new QLabel(legenda, quadro);
    titulo->setObjectName(QStringLiteral("tituloGrupo"));
    titulo->setStyleSheet(QStringLiteral(
        "QLabel { color: white; font-weight: bold; padding: 4px 6px;"
        " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #2f5fb3, stop:1 #7ea2e6); }"));
    layout->addWidget(titulo);
    m_layout->insertWidget(m_layout->count() - 1, quadro);  // above the closing stretch
    m_grupos.append({legenda, {}, layout});
}

QToolButton* TBarraGrupos::adicionaBotao(const QString& legenda, const QString& dica) {
    Q_ASSERT(!m_grupos.isEmpty());
    Grupo& g = m_grupos.last();
    auto* b = new QToolButton(this);
    b->setText(legenda);
    b->setToolTip(dica);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    b->setIconSize(QSize(24, 24));
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    g.layout->addWidget(b);
    g.botoes.append(b);
    return b;
}

QStringList TBarraGrupos::grupos() const {
    QStringList r;
    for (const Grupo& g : m_grupos) r << g.legenda;
    return r;
}

QList<QToolButton*> TBarraGrupos::botoes(int grupo) const {
    return m_grupos.value(grupo).botoes;
}

}  // namespace tcepb::gui
