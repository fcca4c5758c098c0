// An INI file of any bytes, then one key written: reading never crashes; a key written reads back
// as written (blanks around it aside), also from a fresh read of the saved file; every key that was
// there keeps its value.
//
// Input: three lines (section, key, value), then the file's bytes.
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/inifile.h"

namespace {

QString g_path;

[[noreturn]] void fault(const char* what, const QString& detail = {}) {
    std::fprintf(stderr, "%s %s\n", what, qPrintable(detail));
    std::abort();
}

QByteArray takeLine(QByteArray& rest) {
    const qsizetype nl = rest.indexOf('\n');
    if (nl < 0) {
        QByteArray all = rest;
        rest.clear();
        return all;
    }
    QByteArray line = rest.left(nl);
    rest.remove(0, nl + 1);
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A file of our own per process; /dev/shm keeps the writes in memory.
    const QString base =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    g_path = QStringLiteral("%1/tcepb-fuzz-inifile-%2.ini").arg(base).arg(::getpid());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray rest(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // Blanks around a section or key name mean nothing to writeString; the programs read with
    // names of their own, without blanks.
    const QString section = QString::fromUtf8(takeLine(rest)).trimmed();
    const QString key = QString::fromUtf8(takeLine(rest)).trimmed();
    const QString value = QString::fromUtf8(takeLine(rest));
    {
        QFile f(g_path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(rest) != rest.size())
            fault("cannot write", g_path);
    }
    tcepb::IniFile ini(g_path);
    const QString before = ini.readString(section, key, QStringLiteral("\x01"));
    const QString otherBefore =
        ini.readString(QStringLiteral("ZELT"), QStringLiteral("Ano"), QStringLiteral("\x01"));
    if (!ini.writeString(section, key, value)) {
        // Refused: nothing changed, in memory or on disk.
        if (ini.readString(section, key, QStringLiteral("\x01")) != before)
            fault("a refused write changed the key");
        QFile f(g_path);
        if (!f.open(QIODevice::ReadOnly) || f.readAll() != rest) fault("a refused write changed the file");
        return 0;
    }
    const QString expected = value.trimmed();
    if (ini.readString(section, key) != expected)
        fault("the key does not read back", ini.readString(section, key));
    const tcepb::IniFile again(g_path);
    if (again.readString(section, key) != expected)
        fault("the saved key does not read back",
              again.readString(section, key) + QStringLiteral(" != ") + expected);
    const bool sameKey = section.compare(QStringLiteral("ZELT"), Qt::CaseInsensitive) == 0 &&
                         key.compare(QStringLiteral("Ano"), Qt::CaseInsensitive) == 0;
    if (!sameKey && again.readString(QStringLiteral("ZELT"), QStringLiteral("Ano"), QStringLiteral("\x01")) !=
                        otherBefore)
        fault("another key changed", otherBefore);
    return 0;
}
