#include "common/optionscan.h"

namespace tcepb::cli {

std::variant<ScannedOptions, QString> scanOptions(const QStringList& args,
                                                  const std::vector<OptionSpec>& specs, int maxPositional) {
    ScannedOptions scan;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (!a.startsWith(QLatin1String("--"))) {
            if (scan.m_positional.size() >= maxPositional)
                return QStringLiteral("Argumento desconhecido: \"%1\".").arg(a);
            scan.m_positional << a;
            continue;
        }
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& s : specs)
            if (s.name == a) spec = &s;
        if (!spec) return QStringLiteral("Argumento desconhecido: \"%1\".").arg(a);
        if (scan.has(a)) return QStringLiteral("A opção %1 foi informada mais de uma vez.").arg(a);
        QString value;
        if (spec->takesValue) {
            if (i + 1 >= args.size() || args[i + 1].startsWith(QLatin1String("--")) ||
                args[i + 1].trimmed().isEmpty())
                return spec->missingValue.isEmpty() ? QStringLiteral("%1 requer um valor.").arg(a)
                                                    : spec->missingValue;
            value = args[++i];
        }
        scan.m_values.emplace(a, value);
    }
    return scan;
}

}  // namespace tcepb::cli
