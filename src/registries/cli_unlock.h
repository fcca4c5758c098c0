#pragma once
// "tcepb-cli unlock [--config ZELT.INI] --days-ago 0|1|2": the record unlock without a display,
// "Hoje", "1 dia anterior" or "2 dias anteriores". Exit codes:
//   0  "Arquivos Destravados Com Sucesso!"
//   2  bad arguments
//   3  a database error (its message on the error stream); nothing is unlocked
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace tcepb::cli {

struct UnlockEnvironment {
    QTextStream& out;
    QTextStream& err;
};

QString unlockUsage();
int runUnlock(const QStringList& args, UnlockEnvironment& env);

}  // namespace tcepb::cli
