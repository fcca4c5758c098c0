#pragma once
// What the files of the expenditure cycle (liquidations, payments, reversals, retentions, and the
// prior-year files after them) share: the invoice fields, the tests on the court's category code,
// the payroll grouping, the unit-code field, and reading a query column.
#include <QDate>
#include <QString>

#include "export/codigoug.h"
#include "export/columntext.h"
#include "export/record.h"
#include "session/db/statement.h"

namespace tcepb {

// A query column of the current row as text (NULL gives the empty text).
inline QString coluna(const db::Cursor& c, const char* name) {
    return columnText(c[QString::fromLatin1(name)]);
}

// The invoice number, series and date of a liquidation's record. The number is the digits of
// NOTA zero-filled to 15; a number without digits, or whose digits are all zeros, is no invoice
// and leaves all three blank. The date of an invoice that has none is the empty date, 30121899.
struct NotaFiscal {
    QString numero;  // 15 characters, or empty
    QString serie;   // as stored
    QString data;    // ddmmyyyy, or empty
};
NotaFiscal dadosNotaFiscal(const QString& nota, const QString& serie, const QDate& dtlan);

// The court's dotted category code with sub-element (3.3.90.39.01) taken apart by position.
struct Categoria {
    QString categoria;    // characters 1-9: 3.3.90.39
    QString modalidade;   // characters 5-6
    QString elemento;     // characters 8-9
    QString subElemento;  // characters 11-12

    static Categoria de(const QString& codTce);
};

// Personnel spending sent with its payroll grouping code: the categories 3.1.90.01, .03, .04, .05,
// .11, .16, .34, and any category of modality 91.
bool exigeAgrupamentoFolha(const Categoria& categoria);
// The payroll grouping field's source: the code where the category needs one, else "0" (ten
// zeros once formed as a code of 10).
QString agrupamentoFolha(const Categoria& categoria, const QString& tipoFolha);
// Categories whose liquidation must name its invoice: element 39 or 61; 36 with sub-element 27,
// 28 or 38; 30.13; 32.99; 35.99.
bool exigeNotaFiscal(const Categoria& categoria);

// The four-digit year of a date read from a row (a commitment's own year); empty for no date.
QString anoDe(const QDate& date);

// "(<column> >= 'first' AND <column> <= 'last')": the period of the run on a date column.
QString noPeriodo(const QString& column, const QString& first, const QString& last);

}  // namespace tcepb
