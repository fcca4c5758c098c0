#pragma once
// What the suite's launcher passes on the command line:
//   --config PATH   the ZELT.INI to read instead of the located one
//   --usuario NAME  the session's user, shown in the status bar
// Other arguments are left to whoever reads them.
#include <QString>
#include <QStringList>

namespace tcepb {

struct ArgumentosPrograma {
    QString zeltIni;    // empty: the located one
    QString usuario;    // --usuario, else USER or USERNAME of the environment, else empty
    QStringList erros;  // an option without its value
};

// `args` without the program's name.
ArgumentosPrograma LeArgumentos(const QStringList& args);

}  // namespace tcepb
