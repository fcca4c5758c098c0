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

// True for a path that names the same place whatever the current folder is. A relative path would
// land in whatever folder the program was started from, so the program never creates one; on Linux
// this also refuses Windows paths such as C:\x or \\srv\share, which are relative names there.
bool isAbsolutePath(const QString& path);

// Creates the folder and its missing parents; true when it exists afterwards. A relative path is
// refused (see isAbsolutePath).
bool createFolder(const QString& path);

// Copies a file unless the target already exists, which is never overwritten. True when copied.
bool copyFileNoOverwrite(const QString& from, const QString& to);

}  // namespace tcepb::platform
