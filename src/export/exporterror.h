#pragma once
// The two ways a run of the export ends early: a failure that the user must see (a file that
// cannot be written, a unit code that cannot name a file) and the user's own "Cancelar".
#include <QString>
#include <stdexcept>

namespace tcepb {

class ExportError : public std::runtime_error {
  public:
    explicit ExportError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

  private:
    QString m_message;
};

// Thrown between two files when the user pressed "Cancelar"; the driver answers it with
// "Operação Cancelada pelo Usuário!".
class ExportCancelled : public std::exception {
  public:
    const char* what() const noexcept override { return "export cancelled by the user"; }
};

}  // namespace tcepb
