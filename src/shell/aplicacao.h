#pragma once
// The desktop application object. An exception that escapes an event handler or a slot is caught
// here, where Qt delivers every event, and handed to the error handler; the program goes on.
#include <QApplication>

namespace tcepb::gui {

class TfrmAppException;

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
