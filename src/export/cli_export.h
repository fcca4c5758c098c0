#pragma once
// "tcepb-cli export": the export dialog's run without a display. Exit codes:
//   0  "Arquivos Gerados Com Sucesso!" or "Nenhum Arquivo para Ser Exportado!"
//   1  "Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"
//   2  bad arguments, or a check before the files stopped the run
//   3  a database or file error (its message on the error stream)
//   4  cancelled (Ctrl-C is "Cancelar")
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>

namespace tcepb {
class ErrorLog;
class StatusList;
}  // namespace tcepb

namespace tcepb::cli {

struct ExportEnvironment {
    QTextStream& out;
    QTextStream& err;
    std::function<bool()> cancelado;  // true once the user asked to stop
    QString logPath;                  // LOG_ERROS.XML; empty: the program's folder, as the dialog
};

int runExport(const QStringList& args, ExportEnvironment& env);

// The status list as a table: file, state, lines, size, path.
void printStatus(const StatusList& status, QTextStream& out);
// The error log as a table: tag, key, error, solution.
void printErrors(const ErrorLog& errors, QTextStream& out);

}  // namespace tcepb::cli
