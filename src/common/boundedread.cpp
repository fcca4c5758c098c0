#include "common/boundedread.h"

#include <QIODevice>
#include <algorithm>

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

}  // namespace tcepb
