#include "common/regional.h"

#include <QLocale>
#include <QMutex>

#include "common/platform.h"

namespace tcepb::regional {
namespace {

QMutex g_mutex;
QChar g_separator;  // null: not set explicitly
QChar g_thousands;  // null: not set explicitly
QString g_dateFormat;

bool usableSeparator(QChar c) {
    return !c.isNull() && !c.isDigit() && c.unicode() > 32 && c != QLatin1Char('-') &&
           c != QLatin1Char('+') && !c.isSurrogate();
}

QChar systemSeparator() {
#ifdef Q_OS_WIN
    // QLocale::system() reads the user's regional settings on Windows.
    const QString point = QLocale::system().decimalPoint();
    if (point.size() == 1 && usableSeparator(point.at(0))) return point.at(0);
#endif
    return QLatin1Char(',');
}

QChar systemThousands() {
#ifdef Q_OS_WIN
    const QString group = QLocale::system().groupSeparator();
    if (group.size() == 1 && usableSeparator(group.at(0))) return group.at(0);
#endif
    return QLatin1Char('.');
}

QString systemDateFormat() {
#ifdef Q_OS_WIN
    const QString pattern = QLocale::system().dateFormat(QLocale::ShortFormat);
    if (!pattern.isEmpty()) return pattern;
#endif
    return QStringLiteral("dd/MM/yyyy");
}

}  // namespace

QChar decimalSeparator() {
    {
        QMutexLocker lock(&g_mutex);
        if (!g_separator.isNull()) return g_separator;
    }
    const QString env = platform::envValue(QStringLiteral("TCEPB_DECIMAL_SEPARATOR"));
    if (env.size() == 1 && usableSeparator(env.at(0))) return env.at(0);
    return systemSeparator();
}

void setDecimalSeparator(QChar separator) {
    if (!usableSeparator(separator)) return;
    QMutexLocker lock(&g_mutex);
    g_separator = separator;
}

void clearDecimalSeparator() {
    QMutexLocker lock(&g_mutex);
    g_separator = QChar();
}

QChar thousandSeparator() {
    QChar c;
    {
        QMutexLocker lock(&g_mutex);
        c = g_thousands;
    }
    if (c.isNull()) c = systemThousands();
    const QChar decimal = decimalSeparator();
    if (c == decimal) return decimal == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
    return c;
}

void setThousandSeparator(QChar separator) {
    if (!usableSeparator(separator)) return;
    QMutexLocker lock(&g_mutex);
    g_thousands = separator;
}

void clearThousandSeparator() {
    QMutexLocker lock(&g_mutex);
    g_thousands = QChar();
}

QString shortDateFormat() {
    QMutexLocker lock(&g_mutex);
    return g_dateFormat.isEmpty() ? systemDateFormat() : g_dateFormat;
}

void setShortDateFormat(const QString& pattern) {
    QMutexLocker lock(&g_mutex);
    g_dateFormat = pattern;
}

QString shortDate(const QDate& date) {
    return date.isValid() ? date.toString(shortDateFormat()) : QString();
}

}  // namespace tcepb::regional
