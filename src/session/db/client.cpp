#include "session/db/client.h"

#include <firebird/Interface.h>

#include <QFileInfo>
#include <QHash>
#include <mutex>

#if defined(Q_OS_UNIX)
#include <dlfcn.h>
#endif

namespace tcepb::db {

Firebird::IMaster* client(const QString& library) {
    static std::mutex lock;
    static QHash<QString, Firebird::IMaster*> loaded;
    const std::lock_guard guard(lock);
    if (library.isEmpty()) return Firebird::fb_get_master_interface();
    if (auto it = loaded.find(library); it != loaded.end()) return it.value();
    Firebird::IMaster* master = nullptr;
#if defined(Q_OS_UNIX)
    // Only a shared library that exists is tried; Windows names never load here.
    if (QFileInfo(library).isFile()) {
        if (void* handle = dlopen(QFile::encodeName(library).constData(), RTLD_NOW | RTLD_LOCAL)) {
            using Entry = Firebird::IMaster* (*)();
            if (auto entry = reinterpret_cast<Entry>(dlsym(handle, "fb_get_master_interface")))
                master = entry();
        }
    }
#endif
    if (!master) master = Firebird::fb_get_master_interface();
    loaded.insert(library, master);
    return master;
}

}  // namespace tcepb::db
