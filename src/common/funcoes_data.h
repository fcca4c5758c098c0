#pragma once
// Date and folder helpers of the export.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace tcepb {

// "ddmmyyyy", whatever the regional settings. The empty date (null, or a date the system cannot
// hold) is day zero of the date system, 30 December 1899, as the court has always received it.
QString DataDDMMAAAA(const QDate& date);
QString DataDDMMAAAA(const QDateTime& dateTime);

// True for a real date of the years 1 to 9999; false for the empty date (null or day zero,
// 30 December 1899, which is what an empty date column held in the suite).
bool DataValida(const QDate& date);
bool DataValida(const QDateTime& dateTime);

// Days of that month (29 in February of a leap year); 0 for a month outside 1-12 or a year
// outside 1-9999.
int UltimoDiaMes(int month, int year);

// True when the path names an existing folder.
bool PastaExiste(const QString& path);
// Creates the folder and its missing parents; true when the folder exists afterwards. A relative
// path is refused: it would land wherever the program happened to be started.
bool CriaPastas(const QString& path);

}  // namespace tcepb
