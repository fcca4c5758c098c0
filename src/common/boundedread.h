#pragma once
// Reading a whole input file with a ceiling. A configuration file or a code table is small; a
// path that names a device that never ends (/dev/zero) or a huge file by mistake must be refused
// before it eats the machine's memory. The size a file reports is not enough (a character device
// reports 0): the read itself stops past the ceiling.
#include <QByteArray>
#include <QtGlobal>
#include <optional>

class QFile;
class QIODevice;
class QString;

namespace tcepb {

// The largest configuration file or data packet the programs read: 64 MiB.
inline constexpr qint64 kMaxInputFileBytes = qint64(64) * 1024 * 1024;

// Every byte of the open device, or nothing when it holds more than `limit` bytes (then at most
// limit + 1 bytes were read).
std::optional<QByteArray> readAllBounded(QIODevice& device, qint64 limit = kMaxInputFileBytes);

// Opens `file` (its name already set) for reading when it is a regular file of at most `limit`
// bytes. Anything else is refused before a byte is read: a FIFO (whose opening waits for a writer
// that may never come), a device (/dev/zero never ends, /dev/null is not a file), a folder, and a
// file larger than the limit (a sparse file reports its size without holding it). Returns the
// refusal in Portuguese, naming the path, or an empty text when the file is open.
QString openRegularFile(QFile& file, qint64 limit);

}  // namespace tcepb
