/*
 * Switches a form's controls between browse mode and edit mode. Both switches walk every
 * descendant widget returned by `findChildren`, which searches recursively. A control counts as
 * data-bound when it has a non-empty "campo" property. Browse mode touches only bound line edits,
 * combo boxes and date fields. Edit mode also covers push buttons and unbound editors. Each switch
 * ends by emitting `modeChanged` on the single `EditModeNotifier`.
 */
#include "ui/modoedicao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace tcepb::gui {
namespace {

bool vinculado(const QWidget* w) {
    // A missing property gives an invalid variant, whose string is empty, so the widget counts as
    // unbound.
    return !w->property(kPropriedadeCampo).toString().isEmpty();
}

void pintaFundo(QWidget* w, const QColor& cor) {
    QPalette p = w->palette();
    // Only the Base role changes, which is the colour editors paint their text area with.
    p.setColor(QPalette::Base, cor);
    w->setPalette(p);
}

void defineLeitura(QWidget* w, bool somenteLeitura) {
    // Other widget types, such as check boxes and combo boxes, have no read-only state, so only
    // their enabled state and colour change. Date fields are caught by the `QAbstractSpinBox`
    // branch.
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setReadOnly(somenteLeitura);
    else if (auto* d = qobject_cast<QAbstractSpinBox*>(w))
        d->setReadOnly(somenteLeitura);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->setReadOnly(somenteLeitura);
    else if (auto* t = qobject_cast<QTextEdit*>(w))
        t->setReadOnly(somenteLeitura);
}

}  // namespace

EditModeNotifier& EditModeNotifier::instance() {
    static EditModeNotifier notifier;
    return notifier;
}

void ModoConsulta(QWidget* form) {
    const QColor cinza(232, 232, 232);
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!vinculado(w)) continue;
        // The line edit inside a combo box or date field carries no "campo" property, so it is
        // skipped above. It follows its owner.
        if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w) && !qobject_cast<QDateTimeEdit*>(w))
            continue;
        w->setEnabled(false);
        defineLeitura(w, true);
        pintaFundo(w, cinza);
    }
    emit EditModeNotifier::instance().modeChanged(form, false);
}

void ModoEdicao(QWidget* form) {
    // The application palette's Base colour undoes the grey set by `ModoConsulta`.
    const QColor janela = QApplication::palette().color(QPalette::Base);
    for (QWidget* w : form->findChildren<QWidget*>()) {
        // Push buttons are settled first, whether or not they are bound.
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            b->setEnabled(b->objectName() == QLatin1String("btnOK") ||
                          b->objectName() == QLatin1String("btnCancelar"));
            continue;
        }
        // A combo box tagged 99 is skipped completely, so it keeps both its enabled state and its
        // colour.
        if (qobject_cast<QComboBox*>(w) && w->property(kPropriedadeTag).toInt() == 99) continue;
        const bool editavel = vinculado(w) || qobject_cast<QLineEdit*>(w) ||
                              qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
                              qobject_cast<QCheckBox*>(w) || qobject_cast<QToolButton*>(w) ||
                              qobject_cast<QComboBox*>(w);
        if (!editavel) continue;
        // The edit field inside a combo box or a date field follows its owner.
        if (qobject_cast<QLineEdit*>(w) && (qobject_cast<QComboBox*>(w->parentWidget()) ||
                                            qobject_cast<QAbstractSpinBox*>(w->parentWidget())))
            continue;
        w->setEnabled(true);
        defineLeitura(w, false);
        pintaFundo(w, janela);
    }
    emit EditModeNotifier::instance().modeChanged(form, true);
}

}  // namespace tcepb::gui
