#include "common/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/resource.h>
#endif

namespace tcepb::platform {

QString fileSizeLimitProblem(qint64 limit) {
    if (limit < 0 || limit >= kMinimumFileSizeLimit) return {};
    return QStringLiteral(
               "O limite de tamanho de arquivo desta sessão (ulimit -f) é de %1 KB; o banco de dados precisa "
               "de pelo menos %2 KB. Aumente o limite (ulimit -f unlimited) e execute o programa novamente.")
        .arg(limit / 1024)
        .arg(kMinimumFileSizeLimit / 1024);
}

QString fileSizeLimitProblem() {
#ifdef Q_OS_WIN
    return {};
#else
    rlimit r{};
    if (getrlimit(RLIMIT_FSIZE, &r) != 0 || r.rlim_cur == RLIM_INFINITY) return {};
    return fileSizeLimitProblem(static_cast<qint64>(r.rlim_cur));
#endif
}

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

QString userDataFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder)) return {};
    return folder;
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

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <pthread.h>

#include <csignal>
#include <thread>
#endif

namespace tcepb::platform {

#ifdef Q_OS_WIN
namespace {
void (*g_terminationHandler)(int) = nullptr;
BOOL WINAPI consoleHandler(DWORD event) {
    if (!g_terminationHandler) return FALSE;
    g_terminationHandler(event == CTRL_C_EVENT ? 2 : 15);
    return TRUE;
}
}  // namespace

void redirectTerminationSignals(void (*handler)(int)) {
    g_terminationHandler = handler;
    SetConsoleCtrlHandler(consoleHandler, TRUE);
}

void ignoreWriteSignals() {}
#else
void redirectTerminationSignals(void (*handler)(int)) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread([set, handler] {
        for (;;) {
            int signal = 0;
            if (sigwait(&set, &signal) == 0) handler(signal);
        }
    }).detach();
}

void ignoreWriteSignals() {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}
#endif

}  // namespace tcepb::platform
