#pragma once
// Lets GoogleTest show a QString as text in failure messages instead of its bytes.
#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
