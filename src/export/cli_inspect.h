#pragma once
// "tcepb-cli layouts" and "tcepb-cli inspect": the layout reference and the file inspector
// without a display.
//   layouts [NAME] [--format text|markdown|csv]            exit 0, or 2 for an unknown layout
//   inspect FILE [--layout NAME] [--record N] [--format text|csv|json]
//                                                          exit 0 no defect, 1 defects, 2 bad
//                                                          arguments or an unreadable file
//   inspect --diff OLD NEW [--layout NAME] [--format text|csv|json]
//                                                          exit 0 alike, 1 differences, 2 as above
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace tcepb::cli {

QString layoutsUsage();
QString inspectUsage();

int runLayouts(const QStringList& args, QTextStream& out, QTextStream& err);
int runInspect(const QStringList& args, QTextStream& out, QTextStream& err);

}  // namespace tcepb::cli
