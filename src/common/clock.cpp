#include "common/clock.h"

#include <atomic>

namespace tcepb::clock {
namespace {
// Julian day of the fixed date; 0 when the system's date counts.
std::atomic<qint64> g_fixed{0};
}  // namespace

QDate today() {
    const qint64 jd = g_fixed.load();
    return jd != 0 ? QDate::fromJulianDay(jd) : QDate::currentDate();
}

void setToday(const QDate& day) {
    g_fixed.store(day.isValid() ? day.toJulianDay() : 0);
}

QDate FixedToday::fixed() {
    const qint64 jd = g_fixed.load();
    return jd != 0 ? QDate::fromJulianDay(jd) : QDate();
}

}  // namespace tcepb::clock
