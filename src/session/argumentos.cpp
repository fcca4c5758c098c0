#include "session/argumentos.h"

#include "common/platform.h"

namespace tcepb {

ArgumentosPrograma LeArgumentos(const QStringList& args) {
    ArgumentosPrograma a;
    bool usuarioDado = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        QString* alvo = nullptr;
        if (arg == QLatin1String("--config")) {
            alvo = &a.zeltIni;
        } else if (arg == QLatin1String("--usuario")) {
            alvo = &a.usuario;
            usuarioDado = true;
        }
        if (!alvo) continue;
        if (i + 1 >= args.size()) {
            a.erros << arg;
            continue;
        }
        *alvo = args[++i];
    }
    if (!usuarioDado) {
        a.usuario = platform::envValue(QStringLiteral("USER"));
        if (a.usuario.isEmpty()) a.usuario = platform::envValue(QStringLiteral("USERNAME"));
    }
    return a;
}

}  // namespace tcepb
