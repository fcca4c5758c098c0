#pragma once
// The application-wide error handler: every error that no window handled ends here and reaches
// the user as the Portuguese message of its kind. It has no window of its own.
#include <QObject>
#include <exception>

namespace tcepb {
class Tdm;
}

namespace tcepb::gui {

class TfrmAppException : public QObject {
    Q_OBJECT
  public:
    explicit TfrmAppException(QObject* parent = nullptr) : QObject(parent) {}

    // The session whose main connection a lost connection reopens (none before it exists).
    void setSessao(Tdm* dm) { m_dm = dm; }
    // The flag the main connection carried during the last reconnection (0: none yet).
    int flagSessao() const { return m_flagSessao; }

    // Shows the error's boxes, then reconnects or ends the program when its kind says so.
    void AppException(QObject* sender, std::exception_ptr erro);

  private:
    Tdm* m_dm = nullptr;
    int m_flagSessao = 0;
};

}  // namespace tcepb::gui
