#include "common/funcoes_data.h"

#include <QFileInfo>

#include "common/platform.h"

namespace tcepb {
namespace {

// Day zero of the suite's date system: what an empty date column turns into.
QDate dayZero() {
    return QDate(1899, 12, 30);
}

bool inRange(const QDate& date) {
    return date.isValid() && date.year() >= 1 && date.year() <= 9999;
}

QString twoDigits(int n) {
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

}  // namespace

QString DataDDMMAAAA(const QDate& date) {
    const QDate d = inRange(date) ? date : dayZero();
    return twoDigits(d.day()) + twoDigits(d.month()) +
           QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
}

QString DataDDMMAAAA(const QDateTime& dateTime) {
    return DataDDMMAAAA(dateTime.date());
}

bool DataValida(const QDate& date) {
    return inRange(date) && date != dayZero();
}

bool DataValida(const QDateTime& dateTime) {
    return DataValida(dateTime.date());
}

int UltimoDiaMes(int month, int year) {
    if (month < 1 || month > 12 || year < 1 || year > 9999) return 0;
    return QDate(year, month, 1).daysInMonth();
}

bool PastaExiste(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool CriaPastas(const QString& path) {
    return platform::createFolder(path);
}

}  // namespace tcepb
