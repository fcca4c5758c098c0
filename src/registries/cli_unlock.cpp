/*
 * Runs the record unlock from the command line. It scans and checks the options, reads today's
 * date from the clock, and calls TDM_Destravar on a session opened from the given configuration.
 * Argument faults return 2 with the usage text. A startup or database error is written to the
 * error stream and returns 3. Success prints the module's message and returns 0.
 */
#include "registries/cli_unlock.h"

#include "common/clock.h"
#include "common/optionscan.h"
#include "registries/destravar.h"
#include "session/connections.h"
#include "session/db/error.h"
#include "session/tdm.h"
#include "session/trataerrofirebird.h"

namespace tcepb::cli {

QString unlockUsage() {
    return QStringLiteral("  tcepb-cli unlock [--config ZELT.INI] --days-ago 0|1|2\n");
}

int runUnlock(const QStringList& args, UnlockEnvironment& env) {
    QString config;
    // Stays -1 until --days-ago passes the check, so a missing option is refused below instead of
    // falling to some default day.
    int item = -1;
    // Every argument refusal goes through here, so the reason and the usage text always appear
    // together and the exit code is always 2.
    auto refuse = [&](const QString& why) {
        env.err << why << "\nuso:\n" << unlockUsage() << Qt::flush;
        return 2;
    };
    const auto scanned = scanOptions(
        args, {{QStringLiteral("--config"), true, QStringLiteral("--config requer o arquivo ZELT.INI.")},
               {QStringLiteral("--days-ago"), true,
                QStringLiteral("--days-ago requer 0 (hoje), 1 ou 2 (dias anteriores).")}});
    if (const auto* error = std::get_if<QString>(&scanned)) return refuse(*error);
    const ScannedOptions& a = std::get<ScannedOptions>(scanned);
    config = a.value(QStringLiteral("--config"));
    if (a.has(QStringLiteral("--days-ago"))) {
        const QString v = a.value(QStringLiteral("--days-ago"));
        // Only the exact texts 0, 1 and 2 pass; "01", " 1" or "3" are refused, so the toInt below
        // cannot fail.
        if (v != QLatin1String("0") && v != QLatin1String("1") && v != QLatin1String("2"))
            return refuse(QStringLiteral("--days-ago requer 0 (hoje), 1 ou 2 (dias anteriores)."));
        item = v.toInt();
    }
    if (item < 0) return refuse(QStringLiteral("Informe o dia: --days-ago 0, 1 ou 2."));

    // Read once and shared by the unlock and the error message, so both name the same day.
    const QDate hoje = clock::today();
    try {
        Tdm session(config);
        TDM_Destravar dm(session);
        dm._Destravar(item, hoje);
        env.out << TDM_Destravar::kMensagemSucesso << Qt::endl;
        return 0;
    } catch (const StartupError& e) {
        // Carriage returns inside the message become newlines so a multi-line message reads
        // correctly on a terminal.
        env.err << e.title() << ": " << QString(e.message()).replace(QLatin1Char('\r'), QLatin1Char('\n'))
                << Qt::endl;
    } catch (const db::Error& e) {
        if (e.rowHeld()) {
            // The three statements run in one transaction: it went back whole.
            const QString oQue =
                QStringLiteral("os empenhos, subempenhos e liquidações de %1 (a marca de envio ao Tribunal)")
                    .arg(hoje.addDays(-item).toString(QStringLiteral("dd/MM/yyyy")));
            env.err << QString(MensagemRegistroEmUso(oQue) +
                               QStringLiteral("\rNenhum registro foi destravado."))
                           .replace(QLatin1Char('\r'), QLatin1Char('\n'))
                    << Qt::endl;
        } else {
            env.err << "Erro na Base de Dados: " << e.message() << Qt::endl;
        }
    }
    return 3;
}

}  // namespace tcepb::cli
