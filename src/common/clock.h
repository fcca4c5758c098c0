#pragma once
// Today's date, for everything that shows or acts on "today" (the run's date, the unlock's days
// back, the date a status line carries). One place, so that a test can fix the day it runs on.
#include <QDate>

namespace tcepb::clock {

// The system's date, or the day fixed by setToday().
QDate today();

// Fixes today's date until reset (an invalid date goes back to the system's). For tests.
void setToday(const QDate& day);

// Fixes today's date for the life of the object, then restores the one before.
class FixedToday {
  public:
    explicit FixedToday(const QDate& day) : m_before(fixed()) { setToday(day); }
    ~FixedToday() { setToday(m_before); }
    FixedToday(const FixedToday&) = delete;
    FixedToday& operator=(const FixedToday&) = delete;

  private:
    static QDate fixed();
    QDate m_before;
};

}  // namespace tcepb::clock
