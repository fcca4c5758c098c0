#include "support/testsupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <stdexcept>

namespace tcepb::test {

QString sourceDir() {
    return QStringLiteral(TCEPB_SOURCE_DIR);
}

QString sharedTestData() {
    const QFileInfo info(QStringLiteral(TCEPB_SHARED_TESTDATA));
    return info.isDir() ? info.canonicalFilePath() : QString();
}

QString processTempDir() {
    const QString dir = qEnvironmentVariable("TCEPB_TEST_PROCESS_DIR");
    return dir.isEmpty() ? QDir::tempPath() : dir;
}

TempDir::TempDir(const QString& parent)
    : m_dir((parent.isEmpty() ? QDir::tempPath() : parent) + QStringLiteral("/tcepb-test-XXXXXX")) {
    if (!m_dir.isValid()) throw std::runtime_error("cannot create a temporary folder");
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
