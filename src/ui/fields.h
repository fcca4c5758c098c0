#pragma once
// The fields of the registry forms: the date field that may stay empty, and the keyboard of their
// fields (Enter and Down to the next field, Up to the previous one, Enter never reaching the
// default button).
#include <QDate>
#include <QObject>
#include <optional>

class QLineEdit;
class QWidget;

namespace tcepb::gui {

// A date field "dd/mm/aaaa" that may be left empty.
QLineEdit* createDateField(QWidget* parent, const QString& nome);
void showDate(QLineEdit* campo, const QDate& data);
// The typed date: a null QDate for an empty field, nullopt for a text that is no date.
std::optional<QDate> readDate(const QLineEdit* campo);

// Enter and Down move to the next field, Up to the previous one; Enter is swallowed.
class FieldNavigation : public QObject {
    Q_OBJECT
  public:
    explicit FieldNavigation(QWidget* form);
    void watch(QWidget* campo);

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

}  // namespace tcepb::gui
