#pragma once
// Working days of the demo municipality: weekends and the national holidays are skipped, so
// that commitments, payments and receipts fall on days the town hall and the banks work.
#include <QDate>

namespace tcepb::demo::gen {

bool isWorkingDay(const QDate& day);
// The working day on or after day `day` of the month (on or before it when the month ends
// first). `day` beyond the month's length means its last day.
QDate workingDay(int year, int month, int day);
// The first working day on or after `from` (n = 0), or n working days after that one. The
// result may fall in the next year; callers decide what then happens to the event.
QDate addWorkingDays(const QDate& from, int n);
QDate lastWorkingDay(int year, int month);

}  // namespace tcepb::demo::gen
