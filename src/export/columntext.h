#pragma once
// A query column read as text, the form in which the layouts read most columns: character columns
// as stored (a CHAR keeps its trailing blanks), NULL as the empty text, integers as plain digits,
// decimal and floating columns in the regional number format without thousands separators and
// without trailing decimal zeros (1234,5), dates in the regional short format. A layout that needs
// a date or an amount reads the column as such (Field::toDate, Field::toDecimal), not as text.
#include <QChar>
#include <QString>

#include "session/db/statement.h"

namespace tcepb {

QString columnText(const db::Field& field);

// The named column of the cursor's current row, read so.
inline QString texto(const db::Cursor& c, const char* column) {
    return columnText(c[QString::fromLatin1(column)]);
}

// An exact amount in that regional form: 1234.50 -> "1234,5", 2.00 -> "2", -0.10 -> "-0,1".
QString regionalNumber(const Decimal& amount);

// The decimal separator of the amounts written now: the run's (RunParameters::decimalSeparator)
// while a run writes a file on this thread, else the regional one.
QChar amountSeparator();

// Makes the run's separator the one amountSeparator() gives on this thread while it lives: the
// generator frame holds one around each file, so no field asks the regional settings again.
class RunSeparator {
  public:
    explicit RunSeparator(QChar separator);
    ~RunSeparator();
    RunSeparator(const RunSeparator&) = delete;
    RunSeparator& operator=(const RunSeparator&) = delete;

  private:
    QChar m_previous;
};

}  // namespace tcepb
