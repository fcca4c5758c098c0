#pragma once
// The transactions of a data module that saves: TransactionControl runs the commands of
// `ControleTransacao`, and TransactionScope makes one save all or nothing.
//
//   TransactionScope escopo(transacoes);           // "BEGIN"
//   escopo.transaction().execute(sql, params);
//   escopo.commit();                               // "COMMIT"
//
// A scope left without its commit (a statement refused, any exception) runs "ROLLBACK"; the error
// goes on to the caller as it was, and a rollback that fails too is not allowed to hide it.
#include <QString>
#include <cstdint>
#include <optional>

#include "session/clientdataset.h"
#include "session/db/connection.h"
#include "session/db/transaction.h"

namespace tcepb {

// "BEGIN" starts a transaction unless one is active, "COMMIT" commits it, "ROLLBACK" rolls it back
// when one is active. Statements run while none is active are committed at once.
class TransactionControl {
  public:
    explicit TransactionControl(db::Connection& connection) : m_connection(&connection) {}
    void ControleTransacao(const QString& comando);
    // "ROLLBACK": the open transaction, if any, rolled back (a form's cancel).
    void rollback();
    bool isActive() const { return m_transaction && m_transaction->isActive(); }
    // The active transaction (throws when there is none).
    db::Transaction& active();

    // Runs a statement in the active transaction, or in one of its own committed at once.
    std::int64_t execute(const QString& sql, const db::Params& params = {});
    // Reads a query into a data set, inside the active transaction when there is one.
    ClientDataSet query(const QString& sql, const db::Params& params = {});

  private:
    db::Connection* m_connection;
    std::optional<db::Transaction> m_transaction;
};

class TransactionScope {
  public:
    // "BEGIN" on `control`; a failure to begin goes on to the caller.
    explicit TransactionScope(TransactionControl& control);
    // "ROLLBACK" unless committed; never throws.
    ~TransactionScope();
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

    db::Transaction& transaction() { return m_control.active(); }
    // "COMMIT". A refused commit throws and the scope still rolls back on its way out.
    void commit();

  private:
    TransactionControl& m_control;
    bool m_committed = false;
};

}  // namespace tcepb
