#pragma once
// A transaction: read committed (record versions), waiting on locked rows, no commit retaining.
// commit() is explicit and throws; the destructor rolls back what was not committed.
#include <QString>
#include <cstdint>
#include <optional>

#include "session/db/value.h"

namespace Firebird {
class ITransaction;
}

namespace tcepb::db {

class Connection;
class Statement;
class Cursor;

struct TransactionOptions {
    bool readOnly = false;
    bool wait = true;
    // How long a statement waits on a row another attachment holds before it fails: none takes the
    // connection's (ConnectOptions::lockTimeoutSeconds), 0 waits for as long as it takes.
    std::optional<int> lockTimeoutSeconds = std::nullopt;
};

class Transaction {
  public:
    Transaction() = default;
    Transaction(Connection& connection, const TransactionOptions& options);
    Transaction(Transaction&& other) noexcept;
    Transaction& operator=(Transaction&& other) noexcept;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    bool isActive() const { return m_transaction != nullptr; }
    void commit();
    void rollback();

    // The statement and its cursors must not outlive this transaction.
    Statement prepare(const QString& sql);
    std::int64_t execute(const QString& sql, const Params& params = {});
    Cursor query(const QString& sql, const Params& params = {});
    // DDL and other statements without parameters or results.
    void executeImmediate(const QString& sql);

    Connection& connection() const { return *m_connection; }
    Firebird::ITransaction* handle() const { return m_transaction; }

  private:
    Connection* m_connection = nullptr;
    Firebird::ITransaction* m_transaction = nullptr;
};

}  // namespace tcepb::db
