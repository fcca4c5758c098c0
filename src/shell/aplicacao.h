#pragma once
// The desktop application object. An exception that escapes an event handler or a slot is caught
// here, where Qt delivers every event, and handed to the error handler; the program goes on.
#include <QApplication>

namespace tcepb::gui {

class TfrmAppException;

// Qt's own windows (print preview and print dialog, file dialog, calendar, the buttons of its
// message boxes) in Brazilian Portuguese like the rest, with the pt_BR month and day names: the
// default locale becomes pt_BR and Qt's translations are installed in `app`. The court's files
// keep their own formats (they never read the default locale). Answers the translator installed,
// or null when Qt's translations are not on this machine.
class QTranslator* InstalaPortugues(QCoreApplication& app);

class TAplicacao : public QApplication {
  public:
    TAplicacao(int& argc, char** argv);

    // Until a handler is set, errors are shown with the same messages but nothing is reconnected.
    void setTratadorErros(TfrmAppException* tratador) { m_tratador = tratador; }

    bool notify(QObject* receiver, QEvent* event) override;

  private:
    TfrmAppException* m_tratador = nullptr;
};

}  // namespace tcepb::gui
