#include "session/credentials.h"

#include "common/platform.h"

namespace tcepb {
namespace {

QString setting(const char* envName, const QString& fallback) {
    const QString value = platform::envValue(QString::fromLatin1(envName));
    return value.isEmpty() ? fallback : value;
}

}  // namespace

DbCredentials credentials() {
    return {setting("TCEPB_DB_USER", QStringLiteral("SPYNYNR1")),
            setting("TCEPB_DB_PASSWORD", QStringLiteral("mubo")),
            setting("TCEPB_DB_ROLE", QStringLiteral("RoleName"))};
}

}  // namespace tcepb
