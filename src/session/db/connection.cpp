#include "session/db/connection.h"

#include <firebird/Interface.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "common/cancellation.h"
#include "session/db/client.h"
#include "session/db/status.h"

namespace tcepb::db {
namespace {
constexpr unsigned kCharsetNone = 0;
constexpr unsigned kCharsetWin1252 = 53;

// The attachments open in this process. A statement waiting on a held row cannot look at the stop
// request itself: the request cancels what each attachment is running, through the client API
// (made to be called from another thread), and the statement fails with isc_cancelled. Keyed by
// the attachment, which stays the same while the Connection that owns it is moved; an attachment
// leaves before it is detached, so the request never reaches one that is gone.
class OpenAttachments {
  public:
    static OpenAttachments& instance() {
        static OpenAttachments registry;
        return registry;
    }
    void add(Firebird::IAttachment* attachment, Firebird::IMaster* master) {
        const std::lock_guard guard(m_mutex);
        m_items.emplace(attachment, master);
    }
    void remove(Firebird::IAttachment* attachment) {
        const std::lock_guard guard(m_mutex);
        m_items.erase(attachment);
    }

  private:
    OpenAttachments() : m_hook([this] { cancelAll(); }) {}
    void cancelAll() noexcept {
        const std::lock_guard guard(m_mutex);
        for (const auto& item : m_items) {
            Firebird::IAttachment* attachment = item.first;
            detail::quietly(item.second,
                            [attachment](auto* st) { attachment->cancelOperation(st, fb_cancel_raise); });
        }
    }

    std::mutex m_mutex;
    std::map<Firebird::IAttachment*, Firebird::IMaster*> m_items;
    cancellation::Hook m_hook;  // last: the request may run it while it is being registered
};

}  // namespace

Connection Connection::open(const ConnectOptions& options) {
    return attach(options, false, {}, 0);
}

Connection Connection::create(const ConnectOptions& options, const QString& defaultCharset, int pageSize) {
    return attach(options, true, defaultCharset, pageSize);
}

Connection Connection::attach(const ConnectOptions& options, bool create, const QString& defaultCharset,
                              int pageSize) {
    Connection c;
    c.m_master = client(options.clientLibrary);
    c.m_database = options.database;
    c.m_lockTimeoutSeconds = std::max(0, options.lockTimeoutSeconds);
    c.m_textCharsetId = options.charset.compare(QLatin1String("WIN1252"), Qt::CaseInsensitive) == 0
                            ? kCharsetWin1252
                            : kCharsetNone;
    detail::Status status(c.m_master);
    auto* util = c.m_master->getUtilInterface();
    status.run([&](auto* st) {
        Firebird::IXpbBuilder* dpb = util->getXpbBuilder(st, Firebird::IXpbBuilder::DPB, nullptr, 0);
        struct Dispose {
            Firebird::IXpbBuilder* b;
            ~Dispose() { b->dispose(); }
        } guard{dpb};
        if (!options.user.isEmpty())
            dpb->insertString(st, isc_dpb_user_name, options.user.toUtf8().constData());
        if (!options.password.isEmpty())
            dpb->insertString(st, isc_dpb_password, options.password.toUtf8().constData());
        if (!options.role.isEmpty())
            dpb->insertString(st, isc_dpb_sql_role_name, options.role.toUtf8().constData());
        if (!options.charset.isEmpty())
            dpb->insertString(st, isc_dpb_lc_ctype, options.charset.toUtf8().constData());
        dpb->insertInt(st, isc_dpb_sql_dialect, options.dialect);
        if (options.forcedWrites) dpb->insertInt(st, isc_dpb_force_write, *options.forcedWrites ? 1 : 0);
        const QByteArray path = options.database.toLocal8Bit();
        Firebird::IProvider* provider = c.m_master->getDispatcher();
        struct Release {
            Firebird::IProvider* p;
            ~Release() { p->release(); }
        } providerGuard{provider};
        if (create) {
            if (pageSize > 0) dpb->insertInt(st, isc_dpb_page_size, pageSize);
            if (!defaultCharset.isEmpty())
                dpb->insertString(st, isc_dpb_set_db_charset, defaultCharset.toUtf8().constData());
            c.m_attachment =
                provider->createDatabase(st, path.constData(), dpb->getBufferLength(st), dpb->getBuffer(st));
        } else {
            c.m_attachment =
                provider->attachDatabase(st, path.constData(), dpb->getBufferLength(st), dpb->getBuffer(st));
        }
    });
    OpenAttachments::instance().add(c.m_attachment, c.m_master);
    return c;
}

Connection::Connection(Connection&& other) noexcept
    : m_master(other.m_master),
      m_attachment(std::exchange(other.m_attachment, nullptr)),
      m_textCharsetId(other.m_textCharsetId),
      m_lockTimeoutSeconds(other.m_lockTimeoutSeconds),
      m_database(std::move(other.m_database)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        Connection old(std::move(*this));  // detaches the attachment this held
        m_master = other.m_master;
        m_attachment = std::exchange(other.m_attachment, nullptr);
        m_textCharsetId = other.m_textCharsetId;
        m_lockTimeoutSeconds = other.m_lockTimeoutSeconds;
        m_database = std::move(other.m_database);
    }
    return *this;
}

Connection::~Connection() {
    if (!m_attachment) return;
    OpenAttachments::instance().remove(m_attachment);
    // A detach that succeeds releases the interface; only a failed one leaves it to us.
    if (!detail::quietly(m_master, [&](auto* st) { m_attachment->detach(st); })) m_attachment->release();
    m_attachment = nullptr;
}

void Connection::close() {
    if (!m_attachment) return;
    OpenAttachments::instance().remove(m_attachment);
    detail::Status status(m_master);
    status.run([&](auto* st) { m_attachment->detach(st); });
    m_attachment = nullptr;
}

void Connection::drop() {
    if (!m_attachment) return;
    OpenAttachments::instance().remove(m_attachment);
    detail::Status status(m_master);
    status.run([&](auto* st) { m_attachment->dropDatabase(st); });
    m_attachment = nullptr;
}

Transaction Connection::begin(const TransactionOptions& options) {
    return Transaction(*this, options);
}

std::int64_t Connection::execute(const QString& sql, const Params& params) {
    Transaction t = begin();
    const auto n = t.execute(sql, params);
    t.commit();
    return n;
}

}  // namespace tcepb::db
