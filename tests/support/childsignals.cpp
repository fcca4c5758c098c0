#include "support/childsignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <cerrno>

namespace tcepb::test {

Fd::~Fd() {
    if (fd >= 0) ::close(fd);
}

Reap::~Reap() {
    if (child.state() != QProcess::NotRunning) {
        child.kill();
        child.waitForFinished(timeoutMs);
    }
}

int openWhenRead(const QString& fifo, QProcess& child, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired() && child.state() == QProcess::Running) {
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) return fd;
        if (errno != ENXIO) return -1;
        child.waitForFinished(10);
    }
    return -1;
}

bool signalTaken(qint64 pid, int signal, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly)) return true;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (!line.startsWith("ShdPnd:")) continue;
            bool ok = false;
            const qulonglong pending = line.mid(7).trimmed().toULongLong(&ok, 16);
            if (ok && !(pending & (1ULL << (signal - 1)))) return true;
        }
        QThread::msleep(5);
    }
    return false;
}

}  // namespace tcepb::test
