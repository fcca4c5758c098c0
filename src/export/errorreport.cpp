#include "export/errorreport.h"

#include "export/errorlog.h"
#include "session/clientdataset.h"

namespace tcepb {
namespace {
QString clientText(const ClientDataSet& client, const QString& field) {
    if (client.rowCount() == 0 || client.fieldIndex(field) < 0) return {};
    return client.text(0, field).trimmed();
}
}  // namespace

ErrorReport buildErrorReport(const ErrorLog& log, const ClientDataSet& client) {
    ErrorReport report;
    report.title = QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES");
    report.exercise = QStringLiteral("Exercício: ") + clientText(client, QStringLiteral("MEXER"));
    report.clientName = clientText(client, QStringLiteral("CLNT1"));
    report.address = clientText(client, QStringLiteral("ENDERE"));
    report.taxpayer = clientText(client, QStringLiteral("CGC"));
    report.blocks.reserve(static_cast<std::size_t>(log.count()));
    for (int i = 0; i < log.count(); ++i) {
        const ErrorRecord r = log.record(i);
        report.blocks.push_back({r.tipo, r.id, r.erro, r.solucao});
    }
    return report;
}

}  // namespace tcepb
