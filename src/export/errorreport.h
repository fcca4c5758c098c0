#pragma once
// What the printed error report shows: its header (title, exercise year, the client's name,
// address and taxpayer number) and one block per error record, in the log's order. The painting
// lives in the report renderer; this is the data, testable without a display.
#include <QString>
#include <vector>

namespace tcepb {

class ClientDataSet;
class ErrorLog;

struct ErrorReportBlock {
    QString tipo;     // "Tipo:"
    QString id;       // "ID:"
    QString erro;     // "Erro:"
    QString solucao;  // "Solução:"
};

struct ErrorReport {
    QString title;     // "RELATORIO DE ERROS EXPORTAÇÃO SAGRES"
    QString exercise;  // "Exercício: 2019"
    QString clientName;
    QString address;
    QString taxpayer;
    std::vector<ErrorReportBlock> blocks;
};

// The captions of a block, in the order they are shown.
inline const QString kTipoCaption = QStringLiteral("Tipo:");
inline const QString kIdCaption = QStringLiteral("ID:");
inline const QString kErroCaption = QStringLiteral("Erro:");
inline const QString kSolucaoCaption = QStringLiteral("Solução:");

// `client` is the client's record (MEXER, CLNT1, ENDERE, CGC), as the session reads it.
ErrorReport buildErrorReport(const ErrorLog& log, const ClientDataSet& client);

}  // namespace tcepb
