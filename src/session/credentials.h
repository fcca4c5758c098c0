#pragma once
// The user, password and role of both database connections. The suite's values are the defaults;
// TCEPB_DB_USER, TCEPB_DB_PASSWORD and TCEPB_DB_ROLE replace them when set and not empty.
// The password is a secret: nothing may print or log it.
#include <QString>

namespace tcepb {

struct DbCredentials {
    QString user;
    QString password;
    QString role;
};

DbCredentials credentials();

}  // namespace tcepb
