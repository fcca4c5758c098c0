#pragma once
// Where the Firebird client library comes from.
#include <QString>

namespace Firebird {
class IMaster;
}

namespace tcepb::db {

// The master interface of the client library. `library` is the value of the DLL key: on
// Windows a DLL name, here the path of a shared library. A name that cannot be loaded on this
// platform (such as "gds32.DLL" on Linux) falls back to the client the program is linked with.
Firebird::IMaster* client(const QString& library = {});

}  // namespace tcepb::db
