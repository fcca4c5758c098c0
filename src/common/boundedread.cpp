#include "common/boundedread.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QString>
#include <algorithm>

#include "common/atomicfile.h"

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace tcepb {

std::optional<QByteArray> readAllBounded(QIODevice& device, qint64 limit) {
    if (!device.isSequential()) {
        const qint64 left = device.size() - device.pos();
        if (left > limit) return std::nullopt;
    }
    QByteArray data;
    if (!device.isSequential()) data.reserve(std::max<qint64>(0, device.size() - device.pos()));
    constexpr qint64 kChunk = 64 * 1024;
    char buffer[kChunk];
    for (;;) {
        // One byte past the ceiling tells a file of exactly `limit` bytes from a longer one.
        const qint64 want = std::min(kChunk, limit + 1 - data.size());
        if (want <= 0) return std::nullopt;
        const qint64 got = device.read(buffer, want);
        // The end (a file's reads block, so nothing read is the end), or a read error: what was
        // read so far, as readAll gives it.
        if (got <= 0) break;
        data.append(buffer, got);
    }
    return data;
}

namespace {

QString notAFile(const QString& path, const QString& what) {
    return QStringLiteral("Não foi possível ler %1: não é um arquivo comum, é %2.").arg(path, what);
}

QString tooLarge(const QString& path, qint64 size, qint64 limit) {
    constexpr qint64 kMiB = 1024 * 1024;
    return QStringLiteral("O arquivo %1 tem %2 bytes (%3 MB), mais que o limite de %4 MB para leitura.")
        .arg(path)
        .arg(size)
        .arg((size + kMiB - 1) / kMiB)
        .arg(limit / kMiB);
}

QString cannotRead(const QString& path, const QString& reason) {
    return QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, reason);
}

}  // namespace

QString openRegularFile(QFile& file, qint64 limit) {
    const QString path = file.fileName();
#ifdef Q_OS_WIN
    const QFileInfo info(path);
    if (info.exists() && info.isDir()) return notAFile(path, QStringLiteral("uma pasta"));
    if (!file.open(QIODevice::ReadOnly)) return cannotRead(path, file.errorString());
    if (file.isSequential()) {
        file.close();
        return notAFile(path, QStringLiteral("um dispositivo"));
    }
    if (file.size() > limit) {
        const qint64 size = file.size();
        file.close();
        return tooLarge(path, size, limit);
    }
    return {};
#else
    // Opened without waiting (a FIFO with no writer would hold the open itself), then looked at
    // through the open descriptor, so that what is judged is what is read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        return cannotRead(path, systemErrorReason(error));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        const QString what = S_ISDIR(st.st_mode)    ? QStringLiteral("uma pasta")
                             : S_ISFIFO(st.st_mode) ? QStringLiteral("um FIFO (pipe nomeado)")
                             : S_ISSOCK(st.st_mode) ? QStringLiteral("um soquete")
                                                    : QStringLiteral("um dispositivo");
        return notAFile(path, what);
    }
    if (st.st_size > limit) {
        ::close(fd);
        return tooLarge(path, static_cast<qint64>(st.st_size), limit);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return cannotRead(path, file.errorString());
    }
    return {};
#endif
}

}  // namespace tcepb
