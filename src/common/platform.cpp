#include "common/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace tcepb::platform {

QString programFolder() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
        // Tests and tools may run without an application object: ask the system for the executable.
#if defined(Q_OS_WIN)
    wchar_t buffer[32768];
    const DWORD n = GetModuleFileNameW(nullptr, buffer, DWORD(std::size(buffer)));
    return QFileInfo(QString::fromWCharArray(buffer, int(n))).absolutePath();
#elif defined(Q_OS_LINUX)
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
#else
    return QDir::currentPath();
#endif
}

QString envValue(const QString& name) {
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}

QString appDataFolder() {
    const QString appData = envValue(QStringLiteral("APPDATA"));
    if (!appData.isEmpty()) return appData;
#ifdef Q_OS_WIN
    return {};
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#endif
}

bool isAbsolutePath(const QString& path) {
    return !path.isEmpty() && QDir::isAbsolutePath(path);
}

bool createFolder(const QString& path) {
    if (!isAbsolutePath(path)) return false;
    return QDir().mkpath(path) && QFileInfo(path).isDir();
}

bool copyFileNoOverwrite(const QString& from, const QString& to) {
    // QFile::copy never replaces an existing target either; the check keeps that promise explicit.
    if (QFileInfo::exists(to)) return false;
    return QFile::copy(from, to);
}

}  // namespace tcepb::platform
