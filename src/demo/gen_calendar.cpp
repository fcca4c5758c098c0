#include "demo/gen_calendar.h"

namespace tcepb::demo::gen {
namespace {

bool isHoliday(const QDate& d) {
    static const int fixed[][2] = {{1, 1}, {4, 21}, {5, 1}, {9, 7}, {10, 12}, {11, 2}, {11, 15}, {12, 25}};
    for (const auto& h : fixed)
        if (d.month() == h[0] && d.day() == h[1]) return true;
    return false;
}

}  // namespace

bool isWorkingDay(const QDate& day) {
    return day.dayOfWeek() <= 5 && !isHoliday(day);
}

QDate workingDay(int year, int month, int day) {
    const QDate first(year, month, 1);
    QDate d(year, month, std::min(std::max(day, 1), first.daysInMonth()));
    QDate forward = d;
    while (forward.month() == month && !isWorkingDay(forward)) forward = forward.addDays(1);
    if (forward.month() == month) return forward;
    while (!isWorkingDay(d)) d = d.addDays(-1);
    return d;
}

QDate lastWorkingDay(int year, int month) {
    return workingDay(year, month, 31);
}

QDate addWorkingDays(const QDate& from, int n) {
    QDate d = from;
    while (!isWorkingDay(d)) d = d.addDays(1);
    for (int i = 0; i < n; ++i) {
        d = d.addDays(1);
        while (!isWorkingDay(d)) d = d.addDays(1);
    }
    return d;
}

}  // namespace tcepb::demo::gen
