#pragma once
// Reading a whole input file with a ceiling. A configuration file or a code table is small; a
// path that names a device that never ends (/dev/zero) or a huge file by mistake must be refused
// before it eats the machine's memory. The size a file reports is not enough (a character device
// reports 0): the read itself stops past the ceiling.
#include <QByteArray>
#include <QtGlobal>
#include <optional>

class QIODevice;

namespace tcepb {

// The largest configuration file or data packet the programs read: 64 MiB.
inline constexpr qint64 kMaxInputFileBytes = qint64(64) * 1024 * 1024;

// Every byte of the open device, or nothing when it holds more than `limit` bytes (then at most
// limit + 1 bytes were read).
std::optional<QByteArray> readAllBounded(QIODevice& device, qint64 limit = kMaxInputFileBytes);

}  // namespace tcepb
