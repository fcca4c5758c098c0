#pragma once
// tcepb-cli classify-categories [--config ZELT.INI]: the automatic classification of the economic
// categories in use and its save, without a window.
#include <QStringList>
#include <QTextStream>

namespace tcepb::cli {

QString classifyUsage();
// Exit status: 0 done, 2 bad arguments, 3 database error or the sub-element table missing.
int runClassifyCategories(const QStringList& args, QTextStream& out, QTextStream& err);

}  // namespace tcepb::cli
