#pragma once
// The few operating-system services the program needs, behind one small interface so that the
// rest of the code builds and behaves alike on Windows and Linux.
#include <QString>

namespace tcepb::platform {

// The folder of the running program, without a trailing separator.
QString programFolder();

// The value of an environment variable; empty when it is not set.
QString envValue(const QString& name);

// The user's application-data folder: APPDATA; where that is not set (Linux) the XDG
// configuration folder (~/.config). Empty when none is known.
QString appDataFolder();

// The program's own folder of the user's data (created when missing): on Windows under APPDATA,
// elsewhere ~/.local/share/<program>. Empty when none can be made.
QString userDataFolder();

// True for a path that names the same place whatever the current folder is. A relative path would
// land in whatever folder the program was started from, so the program never creates one; on Linux
// this also refuses Windows paths such as C:\x or \\srv\share, which are relative names there.
bool isAbsolutePath(const QString& path);

// Creates the folder and its missing parents; true when it exists afterwards. A relative path is
// refused (see isAbsolutePath).
bool createFolder(const QString& path);

// Copies a file unless the target already exists, which is never overwritten. True when copied.
bool copyFileNoOverwrite(const QString& from, const QString& to);

// The least file-size limit (ulimit -f) the database engine works under: it maps its lock and
// monitoring files (1 MB each to begin with) into memory and grows them as it needs, and a limit
// that stops that growth kills the process (SIGBUS) with no word. A database that outgrows the
// limit is another matter: its write fails with a message.
inline constexpr qint64 kMinimumFileSizeLimit = qint64(4) * 1024 * 1024;

// Why this process cannot run the database engine, in Portuguese, or empty: its file-size limit
// below kMinimumFileSizeLimit. `limit` (bytes, -1 for none) stands for the process's own in tests.
QString fileSizeLimitProblem();
QString fileSizeLimitProblem(qint64 limit);

}  // namespace tcepb::platform

namespace tcepb::platform {

// Termination requests (Ctrl-C, SIGTERM; on Windows the console's Ctrl-C and close events) reach
// `handler` on a thread of their own, with the signal's number, instead of ending the process or
// reaching the database client's handlers (which would shut its connections down under a running
// export). Call it first thing in main(), before any other thread exists: the signals are blocked
// in every thread created afterwards. The handler must only set flags or post events.
void redirectTerminationSignals(void (*handler)(int signal));

// A closed output pipe (SIGPIPE) and the file-size limit (SIGXFSZ) no longer kill the process:
// the failing write returns its error (EPIPE, EFBIG), which the program reports.
void ignoreWriteSignals();

}  // namespace tcepb::platform
