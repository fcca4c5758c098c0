/*
 * Builds the masked date fields of the forms and reads them back, and turns Enter, Down and Up on
 * watched fields into synthetic Tab and Backtab presses. A FieldNavigation is parented to the
 * form, and watch must be called for each field it should handle. Its filter sends the Tab event
 * back to that same field, so the widget's normal focus chain picks the next or previous field.
 */
#include "ui/fields.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace tcepb::gui {

QLineEdit* createDateField(QWidget* parent, const QString& nome) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(nome);
    // The mask adds literal slashes to the text, which is why readDate strips them before testing
    // whether anything was typed.
    e->setInputMask(QStringLiteral("00/00/0000;_"));
    e->setMaximumWidth(110);
    return e;
}

void showDate(QLineEdit* campo, const QDate& data) {
    campo->setText(data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

std::optional<QDate> readDate(const QLineEdit* campo) {
    QString t = campo->text();
    t.remove(QLatin1Char('/'));
    // An all-blank field is a valid answer: a null QDate, kept apart from nullopt so callers can
    // tell a blank field from a bad one.
    if (t.trimmed().isEmpty()) return QDate();
    // The full text, slashes included, is parsed; a partly typed or impossible date such as
    // 31/02/2024 fails here and gives nullopt.
    const QDate d = QDate::fromString(campo->text(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) return std::nullopt;
    return d;
}

namespace {
// The widget's own Tab handling moves the focus along the form's tab order.
void tabula(QWidget* w, bool paraTras) {
    QKeyEvent tab(QEvent::KeyPress, paraTras ? Qt::Key_Backtab : Qt::Key_Tab,
                  paraTras ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::sendEvent(w, &tab);
}
}  // namespace

FieldNavigation::FieldNavigation(QWidget* form) : QObject(form) {}

void FieldNavigation::watch(QWidget* campo) {
    campo->installEventFilter(this);
}

bool FieldNavigation::eventFilter(QObject* objeto, QEvent* evento) {
    // Only key presses are handled; any other event goes on to the base filter.
    if (evento->type() != QEvent::KeyPress) return QObject::eventFilter(objeto, evento);
    auto* k = static_cast<QKeyEvent*>(evento);
    auto* w = qobject_cast<QWidget*>(objeto);
    switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            // The Tab goes to the field itself, so the field's own Tab handling decides where
            // focus lands; a non-widget object still has its key swallowed.
            if (w) tabula(w, false);
            return true;  // Enter never reaches the default button nor beeps
        case Qt::Key_Up:
            if (w) tabula(w, true);
            return true;
        default:
            return QObject::eventFilter(objeto, evento);
    }
}

}  // namespace tcepb::gui
