/*
 * Implements the pieces every annex shares: decoding the dialog parameters, the entity heading,
 * reading the client row and turning any query into records. readRecords copies every row into a
 * Record with upper-cased column names and typed values. readCliente uses it on CADCLI, and
 * TdmAnexo reads that client once at construction. The client then feeds the exercise year and the
 * heading that each annex sets through RelatorioBeforePrint, and Imprime hands the report from
 * monta to the view.
 */
#include "reports/anexo.h"

#include "common/clock.h"
#include "common/funcoes_data.h"
#include "session/db/statement.h"
#include "session/db/transaction.h"

namespace tcepb::reports {

// Any code that does not parse as a number also counts as consolidated, because empresa() falls
// back to 0: "00" and "AB" both give true.
bool AnexoParameters::consolidado() const {
    return empresa() == 0;
}

// Surrounding blanks are dropped before parsing, so " 07 " gives 7; an unparsable code gives 0.
int AnexoParameters::empresa() const {
    bool ok = false;
    const int n = codEmp.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Builds a date literal that is pasted into SQL text: each field is zero-padded, so day 5 of month
// 3 gives '05.03.' followed by the four-digit year.
QString AnexoParameters::literal(const QDate& date) {
    return QLatin1Char('\'') + date.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'');
}

// Cuts at the first " - " and trims. An item without the separator is returned whole and trimmed,
// so "  12 " gives "12".
QString codigoDoItem(const QString& item) {
    const qsizetype sep = item.indexOf(QStringLiteral(" - "));
    return (sep < 0 ? item : item.left(sep)).trimmed();
}

QString linhaEntidade(const AnexoParameters& p) {
    if (p.consolidado()) return QStringLiteral("ENTIDADE: CONSOLIDADO");
    // The name starts three characters past the separator, after " - ". An item without the
    // separator gives an empty name, leaving just "ENTIDADE: ".
    const qsizetype sep = p.itemEntidade.indexOf(QStringLiteral(" - "));
    const QString nome = sep < 0 ? QString() : p.itemEntidade.mid(sep + 3);
    return QStringLiteral("ENTIDADE: ") + nome.trimmed().toUpper();
}

// Only the first CADCLI row is used. With no rows, every text field keeps its default and empresa
// stays 0.
DadosCliente readCliente(db::Connection& conexao) {
    DadosCliente c;
    const std::vector<Record> r =
        readRecords(conexao, QStringLiteral("SELECT CLNT1, MEXER, CID, PREN, PRE, EMPRESA FROM CADCLI"));
    if (r.empty()) return c;
    c.clnt1 = r[0].text(QStringLiteral("CLNT1"));
    c.mexer = r[0].text(QStringLiteral("MEXER"));
    c.cid = r[0].text(QStringLiteral("CID"));
    c.pren = r[0].text(QStringLiteral("PREN"));
    c.pre = r[0].text(QStringLiteral("PRE"));
    c.empresa = r[0].value(QStringLiteral("EMPRESA")).toInt();
    return c;
}

// Names are upper-cased once and shared by every record, so lookups go by upper-case name. Null
// fields become invalid QVariants, decimals keep their Decimal type, dates become QDate, and
// anything else goes through the field's variant conversion.
std::vector<Record> readRecords(db::Connection& conexao, const QString& sql, const db::Params& params) {
    db::TransactionOptions o;
    o.readOnly = true;
    db::Transaction t = conexao.begin(o);
    std::vector<Record> out;
    {
        db::Statement st = t.prepare(sql);
        db::Cursor c = st.open(params);
        QStringList names;
        for (int i = 0; i < c.columnCount(); ++i) names << c.columnName(i).toUpper();
        while (c.next()) {
            Record r;
            r.names = names;
            r.values.reserve(static_cast<std::size_t>(names.size()));
            for (int i = 0; i < c.columnCount(); ++i) {
                const db::Field f = c[i];
                if (f.isNull())
                    r.values.emplace_back();
                else if (f.type() == db::FieldType::Decimal)
                    r.values.push_back(QVariant::fromValue(f.toDecimal()));
                else if (f.type() == db::FieldType::Date)
                    r.values.emplace_back(f.toDate());
                else
                    r.values.push_back(f.toVariant());
            }
            out.push_back(std::move(r));
        }
    }
    t.commit();
    return out;
}

QDate lastDayOfMonth(int mes, int ano) {
    return QDate(ano, mes, UltimoDiaMes(mes, ano));
}

TdmAnexo::TdmAnexo(db::Connection& conexao, AnexoParameters parametros)
    : m_conexao(conexao), m_p(std::move(parametros)), m_cliente(readCliente(conexao)) {}

void TdmAnexo::Imprime(AnexoView& view) {
    view.imprime(monta());
}

// The year comes from the client's MEXER text. If that is not a number, the end date of the period
// is used, and if that date is invalid, today's year.
int TdmAnexo::ano() const {
    bool ok = false;
    const int y = m_cliente.mexer.toInt(&ok);
    return ok ? y : (m_p.dtFim.isValid() ? m_p.dtFim.year() : clock::today().year());
}

void TdmAnexo::RelatorioBeforePrint(Report& r, const QString& titulo, const QString& referencia) const {
    r.clientName = m_cliente.clnt1;
    r.exerciseLine = QStringLiteral("PRESTAÇÃO DE CONTAS DO EXERCÍCIO DE ") + m_cliente.mexer;
    r.title = titulo;
    r.reference = referencia;
    r.entityLine = linhaEntidade(m_p);
    r.noDataText = noDataMessage();
}

}  // namespace tcepb::reports
