#pragma once
// The parameters of one export run, set by the export dialog and the run driver and read by every
// generator: the period, the entity and court unit, the output folder, the options, and the flags
// the generators raise.
#include <QChar>
#include <QDate>
#include <QString>
#include <vector>

#include "common/regional.h"

namespace tcepb {

// 'DD.MM.YYYY', the date literal the queries are built with.
QString sqlDate(const QDate& date);

struct RunParameters {
    QString year;                                 // exercise year (MEXER), four characters
    QDate firstDay;                               // day 01 of the month, or the day of a daily run
    QDate lastDay;                                // the month's last day, or the day of a daily run
    QString folder;                               // output folder as typed (edCaminho, trimmed)
    QString entity;                               // accounting entity (edEmpresa, trimmed)
    QString unit;                                 // court unit code (edUnidade, trimmed)
    std::vector<qint64> entities;                 // every EMPRESA whose CODAUDESP is the unit code
    bool daily = false;                           // "DIÁRIO"
    bool consolidated = false;                    // "Exportar Dados Consolidados"
    bool validOnly = false;                       // "Exportar Apenas Registros Válidos"
    QString numberingMode = QStringLiteral("P");  // CADCLI.FORMATO_EMP, read by NumeroEmpenho
    bool mainEntity = false;                      // TIPO of the entity's TABEMPRESA row is 1
    bool producedData = false;                    // some generator's query returned rows
    bool errorFlag = false;                       // RegistraErro recorded an error
    bool cancelRequested = false;                 // "Cancelar" was pressed
    // "Verificar": every file and check runs, but nothing is kept (no file under the court's
    // names, no database change); a layout draws numbers without moving a sequence.
    bool checkOnly = false;
    // The separator of the run's amounts, read once when the parameters are built (the regional
    // setting, or TCEPB_DECIMAL_SEPARATOR): every amount the run writes uses it.
    QChar decimalSeparator = regional::decimalSeparator();

    // The unit placeholder many layouts write, and the width of a court unit code.
    static QString unitPlaceholder() { return QStringLiteral("000000"); }
    static constexpr int kLarguraUnidade = 6;

    QString firstDaySql() const { return sqlDate(firstDay); }
    QString lastDaySql() const { return sqlDate(lastDay); }
    // MMYYYY of the last day.
    QString monthYearTag() const;
    // Unit code + MMYYYY (monthly) or DDMMYYYY (daily), both of the last day.
    QString filePrefix() const;
    // The output folder ending with a separator: a folder typed without one still receives the
    // files, instead of lending its name to them.
    QString outputFolder() const;
    // The file's name in the status list (prefix + file name) and its full path.
    QString displayName(const QString& fileName) const { return filePrefix() + fileName; }
    QString filePath(const QString& fileName) const { return outputFolder() + displayName(fileName); }
    // True when the unit code can stand in a file name: letters and digits only, so that what the
    // user typed can never lead a file out of the output folder.
    bool unitUsableInFileName() const;

    // "1,2,5"
    QString entityList() const;
    // Empty when consolidated, else " AND (" + alias + ".EMPRESA IN(" + entity list + "))".
    // The list holds numbers read from the database, never text the user typed.
    QString entityFilter(const QString& alias = QStringLiteral("B")) const;
};

}  // namespace tcepb
