#pragma once
// A Firebird attachment. A path without a server name opens the file in-process (embedded);
// "server:path" goes through the network client. Move-only; the destructor detaches quietly.
// While it is open, a stop request (common/cancellation.h) cancels the statement it runs, so that
// a wait on a row another workstation holds ends at once (the statement throws Cancelled).
#include <QString>
#include <optional>

#include "session/db/transaction.h"
#include "session/db/value.h"

namespace Firebird {
class IAttachment;
class IMaster;
}  // namespace Firebird

namespace tcepb::db {

struct ConnectOptions {
    QString database;  // file path or server:path
    QString user;
    QString password;  // never logged nor shown
    QString role;
    QString charset;  // empty: none (bytes as stored); "WIN1252" on the court-tables connection
    int dialect = 3;
    QString clientLibrary;  // the DLL key
    // Changes the database's forced-writes mode on attach (owner only). Off makes building a
    // demo or test database much faster; it stays as set for later attachments.
    std::optional<bool> forcedWrites;
    // How long a transaction of this connection waits on a row another attachment holds before
    // its statement fails (TransactionOptions can say otherwise); 0 waits for as long as it takes.
    int lockTimeoutSeconds = 0;
};

class Connection {
  public:
    Connection() = default;
    static Connection open(const ConnectOptions& options);
    // Creates the database file (dialect 3, default character set `defaultCharset`) and attaches.
    static Connection create(const ConnectOptions& options,
                             const QString& defaultCharset = QStringLiteral("WIN1252"), int pageSize = 8192);

    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    bool isOpen() const { return m_attachment != nullptr; }
    void close();
    // Drops the database file; the connection is closed afterwards.
    void drop();

    Transaction begin(const TransactionOptions& options = {});

    // Runs one statement in a transaction of its own, committed at once; answers rows affected.
    std::int64_t execute(const QString& sql, const Params& params = {});

    // Whether text parameters go as Windows-1252 (WIN1252 connection) or as bytes (no charset).
    unsigned textCharsetId() const { return m_textCharsetId; }
    int lockTimeoutSeconds() const { return m_lockTimeoutSeconds; }
    const QString& database() const { return m_database; }
    Firebird::IAttachment* handle() const { return m_attachment; }
    Firebird::IMaster* master() const { return m_master; }

  private:
    static Connection attach(const ConnectOptions& options, bool create, const QString& defaultCharset,
                             int pageSize);

    Firebird::IMaster* m_master = nullptr;
    Firebird::IAttachment* m_attachment = nullptr;
    unsigned m_textCharsetId = 0;
    int m_lockTimeoutSeconds = 0;
    QString m_database;
};

}  // namespace tcepb::db
