#pragma once
// The arguments of "tcepb-cli export":
//   export [--config ZELT.INI] (--month MM | --budget | --day DD/MM/AAAA) --entity N [--unit CODIGO]
//          --out PASTA [--files all | N[,N|N-M...]] [--consolidated] [--valid-only] [--log ARQUIVO]
//          [--check]
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>

namespace tcepb::cli {

enum class Periodo { Mes, Orcamento, Dia };

struct ExportOptions {
    QString config;  // empty: the ZELT.INI the desktop program reads
    Periodo periodo = Periodo::Mes;
    int mes = 0;  // 1 to 12 with --month
    QDate dia;    // with --day
    QString entidade;
    QString unidade;  // empty: the entity's court unit code
    QString pasta;
    bool todos = false;         // --files all
    std::vector<int> arquivos;  // boxes (0 to 40) of --files N,...; empty: the period's defaults
    bool consolidado = false;
    bool apenasValidos = false;
    QString log;             // --log: where LOG_ERROS.XML goes; empty: the program's usual place
    bool verificar = false;  // --check: "Verificar", the run without keeping files or database changes
};

// The options, or the reason (in Portuguese) why the arguments are refused. Whatever can be refused
// by its form (an entity that is not a number, a unit code that is not digits) is refused here,
// before the run touches the database or any file.
std::variant<ExportOptions, QString> parseExportOptions(const QStringList& args);

// The command's lines of the usage text, with the files that this version writes.
QString exportUsage();

}  // namespace tcepb::cli
