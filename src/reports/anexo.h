#pragma once
// What every annex module shares: the parameters the annex dialog hands over, the heading of the
// report (client, exercise line, title, reference, entity line), the reading of a query into
// records and the view that previews (or saves) the finished report.
#include <QDate>
#include <QString>
#include <vector>

#include "reports/report.h"
#include "session/db/connection.h"
#include "session/db/value.h"

namespace tcepb::reports {

// Where a finished annex goes: the preview of the desktop program, a PDF of the command line, a
// recorder in the tests. `aviso` shows a warning instead of a report (annex VIII without decrees).
class AnexoView {
  public:
    virtual ~AnexoView() = default;
    virtual void imprime(const Report& report) = 0;
    virtual void aviso(const QString& texto) = 0;
};

struct AnexoParameters {
    QString codEmp = QStringLiteral("00");  // entity number as typed in the item; "00" consolidated
    QString itemEntidade;                   // the chosen item of the entity box ("01 - NOME")
    QDate dtIni;
    QDate dtFim;
    int mes = 0;  // month of the month box; with only a period, that of its end date
    QString vgrupo;
    QString vcodigo;

    bool consolidado() const;
    // The entity number bound to the entity condition.
    int empresa() const;
    // 'dd.mm.yyyy' between single quotes.
    static QString literal(const QDate& date);
};

// The entity number of an item of the entity box: the digits before " - " (any number of them).
// "00 - CONSOLIDADO" gives "00".
QString codigoDoItem(const QString& item);
// "ENTIDADE: " + the name after " - " upper-cased, or "ENTIDADE: CONSOLIDADO".
QString linhaEntidade(const AnexoParameters& p);

struct DadosCliente {
    QString clnt1;
    QString mexer;
    QString cid;
    QString pren;
    QString pre;
    int empresa = 0;
};
DadosCliente readCliente(db::Connection& conexao);

// Every row of a query, read in one read-only transaction.
std::vector<Record> readRecords(db::Connection& conexao, const QString& sql, const db::Params& params = {});

// The last day of month `mes` of the exercise year, and the first day of the year.
QDate lastDayOfMonth(int mes, int ano);

class TdmAnexo {
  public:
    TdmAnexo(db::Connection& conexao, AnexoParameters parametros);
    virtual ~TdmAnexo() = default;
    TdmAnexo(const TdmAnexo&) = delete;
    TdmAnexo& operator=(const TdmAnexo&) = delete;

    // Builds the query, reads it, composes the report and hands it to the view.
    virtual void Imprime(AnexoView& view);
    // The report of the current parameters, without printing it.
    virtual Report monta() = 0;

    const AnexoParameters& parametros() const { return m_p; }
    const DadosCliente& cliente() const { return m_cliente; }

  protected:
    // RelatorioBeforePrint: the heading of the report.
    void RelatorioBeforePrint(Report& r, const QString& titulo, const QString& referencia) const;
    QString exercicio() const { return QStringLiteral("EXERCÍCIO : ") + m_cliente.mexer; }
    int ano() const;
    db::Connection& m_conexao;
    AnexoParameters m_p;
    DadosCliente m_cliente;
};

}  // namespace tcepb::reports
