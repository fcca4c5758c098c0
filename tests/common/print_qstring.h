#pragma once
// Lets GoogleTest show a QString, and a list of them, as text in failure messages instead of
// their bytes.
#include <QList>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// A list of texts as ["a", "b"].
inline void PrintTo(const QList<QString>& texts, std::ostream* os) {
    *os << '[';
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i > 0) *os << ", ";
        PrintTo(texts[i], os);
    }
    *os << ']';
}
