// Any command line of "tcepb-cli export": parsing never crashes, and accepted options always hold
// a period, an entity, an output folder and files of the files table.
//
// Input: the arguments, one per line (UTF-8).
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "export/arquivossagres.h"
#include "export/cli_options.h"

namespace {

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList args = text.split(QLatin1Char('\n'));
    const auto parsed = tcepb::cli::parseExportOptions(args);
    if (const QString* error = std::get_if<QString>(&parsed)) {
        if (error->isEmpty()) fault("refused without a reason");
        return 0;
    }
    const auto& o = std::get<tcepb::cli::ExportOptions>(parsed);
    using tcepb::cli::Periodo;
    if (o.periodo == Periodo::Mes && (o.mes < 1 || o.mes > 12)) fault("month out of range");
    if (o.periodo == Periodo::Dia && !o.dia.isValid()) fault("invalid day");
    if (o.entidade.trimmed().isEmpty()) fault("no entity");
    if (o.pasta.trimmed().isEmpty()) fault("no output folder");
    if (!std::is_sorted(o.arquivos.begin(), o.arquivos.end()) ||
        std::adjacent_find(o.arquivos.begin(), o.arquivos.end()) != o.arquivos.end())
        fault("files repeated or out of order");
    for (int box : o.arquivos) {
        if (box < 0 || box >= tcepb::kTotalArquivos) fault("file out of the table");
        if (!tcepb::arquivoSagres(box).available()) fault("a file not built yet was accepted");
    }
    if (o.todos && !o.arquivos.empty()) fault("--files all with a list");
    return 0;
}
