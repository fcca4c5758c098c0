#pragma once
// The one typeface of every printed report (annexes and the error report). Named, and installed
// with the program, so that a report breaks its lines and pages the same on every installation:
// Liberation Sans has the widths of Arial, the face the accountants' Windows offices print with.
#include <QFont>
#include <QString>

namespace tcepb::reports {

inline const QString kReportFamily = QStringLiteral("Liberation Sans");

inline QFont reportFont(qreal pointSize, bool bold = false) {
    QFont f;
    f.setFamilies({kReportFamily, QStringLiteral("Arial")});
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

}  // namespace tcepb::reports
