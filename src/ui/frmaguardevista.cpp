/*
 * Shows a small frameless wait dialog and holds the application's wait cursor while it is visible.
 * The m_cursor flag keeps one override cursor pushed per showing, and the destructor pops it if
 * the dialog is destroyed while shown. setPassos resets the bar, and avanca and setPosicao move it
 * with a synchronous repaint, so progress shows even while the caller blocks the event loop.
 */
#include "ui/frmaguardevista.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace tcepb::gui {

TfrmAguardeVista::TfrmAguardeVista(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_rotulo(new QLabel(QStringLiteral("Aguarde..."), this)),
      m_barra(new QProgressBar(this)) {
    setObjectName(QStringLiteral("frmAguardeVista"));
    auto* layout = new QVBoxLayout(this);
    QFont f = m_rotulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.5);
    m_rotulo->setFont(f);
    m_rotulo->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_rotulo);
    layout->addWidget(m_barra);
    setFixedSize(280, 90);
    setPassos(1);
}

TfrmAguardeVista::~TfrmAguardeVista() {
    restauraCursor();
}

void TfrmAguardeVista::setPassos(int passos) {
    m_passos = passos;
    // qMax keeps the range at least 0..1, so zero or negative steps never give an empty range;
    // with one step or fewer the bar is hidden.
    m_barra->setRange(0, qMax(1, passos));
    m_barra->setValue(0);
    m_barra->setVisible(passos > 1);
}

void TfrmAguardeVista::avanca() {
    setPosicao(m_barra->value() + 1);
}

void TfrmAguardeVista::setPosicao(int posicao) {
    // Positions past the end stop at the maximum, so extra avanca calls are harmless.
    m_barra->setValue(qMin(posicao, m_barra->maximum()));
    if (isVisible()) repaint();
}

void TfrmAguardeVista::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!m_cursor) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursor = true;
    }
}

void TfrmAguardeVista::hideEvent(QHideEvent* e) {
    restauraCursor();
    QDialog::hideEvent(e);
}

void TfrmAguardeVista::restauraCursor() {
    if (!m_cursor) return;
    QApplication::restoreOverrideCursor();
    m_cursor = false;
}

}  // namespace tcepb::gui
