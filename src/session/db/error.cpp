#include "session/db/error.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include "session/db/client.h"

namespace tcepb::db {

Error::Error(const QString& message, std::vector<std::intptr_t> codes, QString sqlState, int sqlCode)
    : std::runtime_error(message.toStdString()),
      m_message(message),
      m_codes(std::move(codes)),
      m_sqlState(std::move(sqlState)),
      m_sqlCode(sqlCode) {}

bool Error::hasCode(std::intptr_t code) const {
    for (auto c : m_codes)
        if (c == code) return true;
    return false;
}

bool Error::rowHeld() const {
    return hasCode(isc_lock_conflict) || hasCode(isc_lock_timeout) || hasCode(isc_update_conflict) ||
           hasCode(isc_deadlock);
}

bool Error::cancelled() const {
    return hasCode(isc_cancelled);
}

Error Error::fromStatus(const Firebird::IStatus* status) {
    const std::intptr_t* v = status->getErrors();
    std::vector<std::intptr_t> codes;
    for (const std::intptr_t* p = v; *p != isc_arg_end;) {
        const auto arg = *p++;
        switch (arg) {
            case isc_arg_gds:
                codes.push_back(*p++);
                break;
            case isc_arg_cstring:
                p += 2;  // length, pointer
                break;
            default:  // string, number, interpreted, sql_state, warning...: one value each
                ++p;
                break;
        }
    }
    char buffer[2048];
    client()->getUtilInterface()->formatStatus(buffer, sizeof buffer, const_cast<Firebird::IStatus*>(status));
    char state[6] = {0};
    fb_sqlstate(state, v);
    const int sqlCode = static_cast<int>(isc_sqlcode(v));
    return Error(QString::fromUtf8(buffer).trimmed(), std::move(codes), QString::fromLatin1(state, 5),
                 sqlCode);
}

}  // namespace tcepb::db
