#include "common/atomicfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <limits>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tcepb {
namespace {

constexpr qsizetype kBlock = 64 * 1024;

QString nativePath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

#ifdef Q_OS_WIN
int openExclusive(const QString& path) {
    return _wopen(reinterpret_cast<const wchar_t*>(path.utf16()), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                  _S_IREAD | _S_IWRITE);
}
long long writeSome(int fd, const char* data, qsizetype size) {
    return _write(fd, data, static_cast<unsigned>(std::min<qsizetype>(size, 1 << 30)));
}
int syncFile(int fd) {
    return _commit(fd);
}
int closeFile(int fd) {
    return _close(fd);
}
bool processRunning(qint64 pid) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!process) return GetLastError() == ERROR_ACCESS_DENIED;  // someone else's, but there
    DWORD code = 0;
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}
bool replaceFile(const QString& from, const QString& to, int* code) {
    if (MoveFileExW(reinterpret_cast<const wchar_t*>(from.utf16()),
                    reinterpret_cast<const wchar_t*>(to.utf16()),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    *code = EACCES;
    return false;
}
#else
int openExclusive(const QString& path) {
    int fd;
    do {
        fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}
long long writeSome(int fd, const char* data, qsizetype size) {
    return ::write(fd, data, static_cast<size_t>(size));
}
int syncFile(int fd) {
    return ::fsync(fd);
}
int closeFile(int fd) {
    return ::close(fd);
}
bool processRunning(qint64 pid) {
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;  // EPERM: someone else's, but there
}
bool replaceFile(const QString& from, const QString& to, int* code) {
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) return true;
    *code = errno;
    return false;
}
#endif

}  // namespace

QString systemErrorReason(int code) {
    switch (code) {
        case ENOSPC:
            return QStringLiteral("Disco cheio");
#ifdef EDQUOT
        case EDQUOT:
            return QStringLiteral("Cota de disco esgotada");
#endif
        case EFBIG:
            return QStringLiteral("Tamanho máximo de arquivo excedido");
        case EACCES:
        case EPERM:
            return QStringLiteral("Permissão negada");
        case EROFS:
            return QStringLiteral("Disco ou pasta somente para leitura");
        case ENOENT:
            return QStringLiteral("Pasta ou arquivo não encontrado");
        case ENOTDIR:
            return QStringLiteral("O caminho não é uma pasta");
        case EISDIR:
            return QStringLiteral("O caminho é uma pasta");
        case EIO:
            return QStringLiteral("Erro de leitura ou gravação no disco");
        case ENAMETOOLONG:
            return QStringLiteral("Nome de arquivo longo demais");
        case EMFILE:
        case ENFILE:
            return QStringLiteral("Arquivos abertos demais");
        case EBUSY:
            return QStringLiteral("Arquivo em uso por outro programa");
        case EPIPE:
            return QStringLiteral("A saída foi fechada");
        case EEXIST:
            return QStringLiteral("O arquivo já existe");
        default:
            break;
    }
    return QStringLiteral("Erro do sistema %1 (%2)")
        .arg(code)
        .arg(QString::fromLocal8Bit(std::strerror(code)));
}

bool removeFile(const QString& path, int* code) {
#ifdef Q_OS_WIN
    if (_wremove(reinterpret_cast<const wchar_t*>(path.utf16())) == 0 || errno == ENOENT) return true;
#else
    if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT) return true;
#endif
    *code = errno;
    return false;
}

int removeStaleTemporaries(const QString& folder) {
    // The temporary name AtomicFile gives: "." + the final name + "." + pid + "." + attempt + ".tmp".
    static const QRegularExpression kTemporary(QStringLiteral("^\\..+\\.(\\d{1,10})\\.\\d{1,3}\\.tmp$"));
    int removed = 0;
    const QFileInfoList entries =
        QDir(folder).entryInfoList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        const QRegularExpressionMatch m = kTemporary.match(entry.fileName());
        if (!m.hasMatch() || processRunning(m.captured(1).toLongLong())) continue;
        int code = 0;
        if (removeFile(entry.absoluteFilePath(), &code)) ++removed;
    }
    return removed;
}

AtomicFile::AtomicFile(const QString& path) : m_path(path) {
    m_buffer.reserve(kBlock);
    const QFileInfo info(path);
    // A name of our own beside the final one: a rename within one folder replaces in one step.
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        m_temp = info.absolutePath() + QLatin1Char('/') + QLatin1Char('.') + info.fileName() +
                 QStringLiteral(".%1.%2.tmp").arg(QCoreApplication::applicationPid()).arg(attempt);
        m_fd = openExclusive(m_temp);
        if (m_fd < 0 && errno != EEXIST) break;
    }
    if (m_fd < 0) {
        const int code = errno;
        m_done = true;
        throw FileSystemError(QStringLiteral("Não foi possível criar o arquivo %1: %2")
                                  .arg(nativePath(path), systemErrorReason(code)),
                              code);
    }
}

AtomicFile::~AtomicFile() {
    if (!m_done) discard();
}

void AtomicFile::discard() noexcept {
    if (m_fd >= 0) {
        closeFile(m_fd);
        m_fd = -1;
    }
    QFile::remove(m_temp);
    m_done = true;
}

void AtomicFile::fail(const QString& what, int code) {
    discard();
    throw FileSystemError(what.arg(nativePath(m_path), systemErrorReason(code)), code);
}

void AtomicFile::flushBuffer() {
    const char* data = m_buffer.constData();
    qsizetype left = m_buffer.size();
    while (left > 0) {
        const long long n = writeSome(m_fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fail(QStringLiteral("Erro ao gravar o arquivo %1: %2"), n < 0 ? errno : ENOSPC);
        data += n;
        left -= static_cast<qsizetype>(n);
    }
    m_buffer.clear();
}

void AtomicFile::write(const QByteArray& bytes) {
    Q_ASSERT(!m_done);
    m_buffer.append(bytes);
    if (m_buffer.size() >= kBlock) flushBuffer();
}

void AtomicFile::complete() {
    Q_ASSERT(!m_done);
    if (m_fd < 0) return;
    flushBuffer();
    const QString what = QStringLiteral("Erro ao gravar o arquivo %1: %2");
    if (syncFile(m_fd) != 0) fail(what, errno);
    const int fd = m_fd;
    m_fd = -1;
    if (closeFile(fd) != 0) fail(what, errno);
}

void AtomicFile::commit() {
    complete();
    int code = 0;
    if (!replaceFile(m_temp, m_path, &code))
        fail(QStringLiteral("Não foi possível dar o nome ao arquivo %1: %2"), code);
    m_done = true;
}

AtomicFileDevice::AtomicFileDevice(AtomicFile& file) : m_file(file) {
    const bool opened = QIODevice::open(QIODevice::WriteOnly);
    Q_ASSERT(opened);
    Q_UNUSED(opened);
}

void AtomicFileDevice::check() const {
    if (m_error) throw *m_error;
}

qint64 AtomicFileDevice::readData(char*, qint64) {
    return -1;
}

qint64 AtomicFileDevice::writeData(const char* data, qint64 size) {
    if (m_error) return -1;
    try {
        m_file.write(QByteArray(data, static_cast<qsizetype>(size)));
    } catch (const FileSystemError& e) {
        m_error = e;
        setErrorString(e.message());
        return -1;
    }
    return size;
}

}  // namespace tcepb
