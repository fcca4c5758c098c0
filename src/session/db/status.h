#pragma once
// Internal: runs client API calls and turns a Firebird error into db::Error.
#include <firebird/Interface.h>

#include "common/cancellation.h"
#include "session/db/error.h"

namespace tcepb::db::detail {

class Status {
  public:
    explicit Status(Firebird::IMaster* master) : m_wrapper(master->getStatus()) {}
    ~Status() { m_wrapper.dispose(); }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    Firebird::ThrowStatusWrapper* get() { return &m_wrapper; }

    // Calls f(status) and rethrows a Firebird error as db::Error; an operation cancelled by a stop
    // request (see Connection) as cancellation::Cancelled, which every command answers with exit 4.
    template <class F>
    auto run(F&& f) {
        try {
            return f(&m_wrapper);
        } catch (const Firebird::FbException& e) {
            Error error = Error::fromStatus(e.getStatus());
            if (error.cancelled() && cancellation::requested()) throw cancellation::Cancelled();
            throw error;
        }
    }

  private:
    Firebird::ThrowStatusWrapper m_wrapper;
};

// For destructors: calls that must not throw. Answers whether the call succeeded.
template <class F>
bool quietly(Firebird::IMaster* master, F&& f) noexcept {
    Firebird::IStatus* raw = master->getStatus();
    Firebird::CheckStatusWrapper status(raw);
    f(&status);
    const bool ok = !(status.getState() & Firebird::IStatus::STATE_ERRORS);
    raw->dispose();
    return ok;
}

}  // namespace tcepb::db::detail
