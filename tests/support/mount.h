#pragma once
// Mounts for the tests that need a small or read-only file system (Linux, as root). Where mounting
// is refused even to root (an unprivileged container), the test is skipped with the reason.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cerrno>
#include <cstring>

#define MOUNT_OR_SKIP(...)                                                                       \
    do {                                                                                         \
        if (::mount(__VA_ARGS__) != 0) {                                                         \
            if (errno == EPERM || errno == EACCES)                                               \
                GTEST_SKIP() << "mounting is refused on this machine: " << std::strerror(errno); \
            FAIL() << "mount: " << std::strerror(errno);                                         \
        }                                                                                        \
    } while (false)

namespace tcepb::test {

// Detaches the mount on the folder when it goes.
struct Unmount {
    QString dir;
    ~Unmount() { ::umount2(QFile::encodeName(dir).constData(), MNT_DETACH); }
};

}  // namespace tcepb::test
