// Every statement the program sends must prepare against the schema of the demo and test
// databases: a column in the wrong table, an ambiguous name or a missing procedure fails here.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "export/arquivossagres.h"
#include "export/gerararquivo_sql.h"
#include "export/layout.h"
#include "export/runparameters.h"
#include "pcasp/verificaconsistencia.h"
#include "pcasp/tpcasp.h"
#include "pcasp/tpcaspdatazelt.h"
#include "session/db/error.h"
#include "session/db/transaction.h"
#include "session/db/statement.h"
#include "support/testdb.h"

using namespace tcepb;

namespace {

struct Entry {
    QString description;
    QString sql;
};

// Entries: a "-- description" line, the statement, then a line holding only "--;".
std::vector<Entry> readEntries(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
    std::vector<Entry> entries;
    const QStringList chunks = QString::fromUtf8(f.readAll()).split(QRegularExpression(QStringLiteral("\\r?\\n--;\\r?\\n?")));
    for (const QString& chunk : chunks) {
        QStringList lines = chunk.split(QLatin1Char('\n'));
        while (!lines.isEmpty() && lines.first().trimmed().isEmpty()) lines.removeFirst();
        if (lines.isEmpty()) continue;
        Entry e;
        if (lines.first().startsWith(QLatin1String("--"))) e.description = lines.takeFirst().mid(2).trimmed();
        e.sql = lines.join(QLatin1Char('\n')).trimmed();
        if (e.sql.endsWith(QLatin1Char(';'))) e.sql.chop(1);
        if (!e.sql.isEmpty()) entries.push_back(e);
    }
    return entries;
}

void prepareAll(const db::ConnectOptions& options, const QString& file, std::size_t atLeast) {
    const auto entries = readEntries(test::sourceDir() + QStringLiteral("/tests/data/") + file);
    ASSERT_GE(entries.size(), atLeast) << "the statement list lost entries";
    db::Connection c = db::Connection::open(options);
    db::Transaction t = c.begin();
    for (const Entry& e : entries) {
        try {
            db::Statement s = t.prepare(e.sql);
        } catch (const db::Error& err) {
            ADD_FAILURE() << e.description.toStdString() << "\n" << err.what();
        }
    }
}

TEST(Schema, EveryStatementOfTheProgramPreparesOnTheAccountingDatabase) {
    test::TestDatabase db;
    prepareAll(db.options(), QStringLiteral("schema_queries.sql"), 150);
}

// Every file that can be written, as its layout builds its statements for a monthly, a daily, a
// consolidated and a valid-only run: the main query and the side statements its prepare() makes.
TEST(Schema, EveryAvailableLayoutPreparesItsStatementsOnTheAccountingDatabase) {
    test::TestDatabase db;
    db::Connection c = db::Connection::open(db.options());
    // The accounting-entry file forms its details with the engine of Paraíba.
    LayoutServices services;
    services.pcasp = TPCASP::Create(QStringLiteral("PB"), QStringLiteral("2019"),
                                    std::make_shared<TPCASPDataZELT>(db.options(), db.courtTablesOptions()));
    struct Variant {
        const char* name;
        bool daily, consolidated, validOnly;
    };
    int prepared = 0;
    for (const Variant& v : {Variant{"mensal", false, false, false}, Variant{"diario", true, false, false},
                             Variant{"consolidado", false, true, false}, Variant{"validos", false, false, true}}) {
        RunParameters p;
        p.year = QStringLiteral("2019");
        p.unit = QStringLiteral("201001");
        p.entity = QStringLiteral("1");
        p.entities = {1, 3};
        p.daily = v.daily;
        p.consolidated = v.consolidated;
        p.validOnly = v.validOnly;
        p.firstDay = v.daily ? QDate(2019, 3, 15) : QDate(2019, 3, 1);
        p.lastDay = v.daily ? QDate(2019, 3, 15) : QDate(2019, 3, 31);
        for (const ArquivoSagres& a : arquivosSagres()) {
            if (!a.available()) continue;
            SCOPED_TRACE(a.caption.toStdString() + " " + v.name);
            const std::unique_ptr<Layout> layout = a.factory(services);
            db::Transaction t = c.begin();
            try {
                db::Statement s = t.prepare(layout->query(p));
                FileContext context{t, p, db.dir().path() + QStringLiteral("/sem-tabelas/")};
                layout->prepare(context);
                ++prepared;
            } catch (const db::Error& err) {
                ADD_FAILURE() << err.what();
            }
            layout->finish();
            t.rollback();
        }
    }
    EXPECT_GE(prepared, 4 * 18);
    // The run's own statements and those of the check before a daily run, with sample values
    // where they take them.
    db::Transaction t = c.begin();
    const QString first = QStringLiteral("'01.03.2019'");
    const QString last = QStringLiteral("'31.03.2019'");
    for (const QString& sql :
         {sqlexportacao::pagamentosSemRateio(first, last), sqlexportacao::unidadesSemRelacionamento(),
          sqlexportacao::reinicioJaneiro(QStringLiteral("DESDIS"), QStringLiteral("2019")),
          sqlexportacao::reinicioJaneiro(QStringLiteral("DESCON"), QStringLiteral("2019")),
          sqlexportacao::reinicioJaneiro(QStringLiteral("CONPLA_ZELT"), QStringLiteral("2019")),
          sqlexportacao::formatoEmpenho(), sqlexportacao::entidade(), sqlexportacao::entidadesDaUnidade(),
          sqlexportacao::tipoEntidade(), sqlexportacao::empenhosNaoEnviados(last),
          sqlexportacao::liquidacoesNaoEnviadas(last), sqlexportacao::travaEntidade(last),
          sqlverificacao::empenhadoMes(), sqlverificacao::diarioEmpenhado(), sqlverificacao::receitaMes(),
          sqlverificacao::diarioReceita(), sqlverificacao::saldoDiario(), sqlverificacao::fontePagadora(),
          sqlverificacao::saldosBanco(last), sqlverificacao::saldosExtrato(last), sqlverificacao::pendencias(last)}) {
        try {
            db::Statement s = t.prepare(sql);
        } catch (const db::Error& err) {
            ADD_FAILURE() << sql.toStdString() << "\n" << err.what();
        }
    }
    t.rollback();
}

TEST(Schema, EveryStatementOfTheEnginePreparesOnTheCourtTablesDatabase) {
    test::TestDatabase db;
    prepareAll(db.courtTablesOptions(), QStringLiteral("schema_queries_tce_pcasp.sql"), 5);
}

TEST(Schema, ViewOfLiquidationsAcceptsTheSentMark) {
    test::TestDatabase db;
    db::Connection c = db.open();
    db::Transaction t = c.begin();
    t.execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA) VALUES (1, 1)"));
    t.execute(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, VADEM) VALUES (10, 1, 100)"));
    t.execute(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, ENVIOU_TCE) VALUES (10, 1, 100, 'S')"));
    EXPECT_EQ(t.execute(QStringLiteral("UPDATE VIEWLIQ SET ENVIOU_TCE = 'N' WHERE PKEMP = ?"), {10}), 1);
    db::Cursor q = t.query(QStringLiteral("SELECT ENVIOU_TCE FROM DESSUB WHERE PKEMP = 10"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q[0].toString(), QStringLiteral("N"));
}

TEST(Schema, ClientTableHoldsOneRow) {
    test::TestDatabase db;
    db::Connection c = db.open();
    c.execute(QStringLiteral("INSERT INTO CADCLI (MEXER) VALUES ('2019')"));
    EXPECT_THROW(c.execute(QStringLiteral("INSERT INTO CADCLI (REGISTRO, MEXER) VALUES (2, '2019')")), db::Error);
}

}  // namespace
