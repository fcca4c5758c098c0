#include "export/runparameters.h"

#include <QDir>
#include <QStringList>

namespace tcepb {

QString sqlDate(const QDate& date) {
    return QLatin1Char('\'') + date.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'');
}

QString RunParameters::monthYearTag() const {
    return lastDay.toString(QStringLiteral("MMyyyy"));
}

QString RunParameters::filePrefix() const {
    return unit + lastDay.toString(daily ? QStringLiteral("ddMMyyyy") : QStringLiteral("MMyyyy"));
}

QString RunParameters::outputFolder() const {
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder;
    return folder + QDir::separator();
}

bool RunParameters::unitUsableInFileName() const {
    if (unit.isEmpty()) return false;
    for (const QChar c : unit)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
              (c >= QLatin1Char('a') && c <= QLatin1Char('z'))))
            return false;
    return true;
}

QString RunParameters::entityList() const {
    QStringList parts;
    for (const qint64 e : entities) parts << QString::number(e);
    return parts.join(QLatin1Char(','));
}

QString RunParameters::entityFilter(const QString& alias) const {
    if (consolidated) return {};
    return QStringLiteral(" AND (%1.EMPRESA IN(%2))").arg(alias, entityList());
}

}  // namespace tcepb
