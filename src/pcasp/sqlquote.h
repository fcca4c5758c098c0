#pragma once
// The ways a text from outside enters an SQL text the engine builds.
#include <QString>
#include <algorithm>

namespace tcepb {

// 'text' with every single quote doubled.
inline QString sqlQuoted(const QString& text) {
    QString s = text;
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// A parameter marker for `text`, compared as text of its own length: Firebird describes a bare
// marker by the column it meets and refuses a longer value ("string right truncation") where
// the comparison should simply find nothing.
inline QString sqlTextParameter(const QString& text) {
    return QStringLiteral("CAST(? AS VARCHAR(%1))").arg(std::max<qsizetype>(1, text.size()));
}

}  // namespace tcepb
