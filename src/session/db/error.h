#pragma once
// The one exception type of the database layer. It keeps what Firebird said (its numeric
// error codes, SQLSTATE, SQLCODE and formatted message) after the status object is gone.
#include <QString>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace Firebird {
class IStatus;
}

namespace tcepb::db {

class Error : public std::runtime_error {
  public:
    Error(const QString& message, std::vector<std::intptr_t> codes = {}, QString sqlState = {},
          int sqlCode = 0);

    // Reads a status vector that holds an error.
    static Error fromStatus(const Firebird::IStatus* status);

    const QString& message() const { return m_message; }
    // The isc_* codes of the status vector, in order (the first one is the main error).
    const std::vector<std::intptr_t>& codes() const { return m_codes; }
    bool hasCode(std::intptr_t code) const;
    std::intptr_t mainCode() const { return m_codes.empty() ? 0 : m_codes.front(); }
    // A row another attachment holds: the wait ran past the lock timeout, the transaction does not
    // wait, or the other changed the row and committed while this one waited (update conflict).
    bool rowHeld() const;
    // The running operation was cancelled through the client API (a stop request).
    bool cancelled() const;
    const QString& sqlState() const { return m_sqlState; }
    int sqlCode() const { return m_sqlCode; }

  private:
    QString m_message;
    std::vector<std::intptr_t> m_codes;
    QString m_sqlState;
    int m_sqlCode = 0;
};

}  // namespace tcepb::db
