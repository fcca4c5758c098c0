// Every statement the program sends, as its code builds it, must prepare against the schema of the
// demo and test databases: a column in the wrong table, an ambiguous name or a missing procedure
// fails here.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>

#include "export/arquivossagres.h"
#include "export/layout.h"
#include "pcasp/tpcasp.h"
#include "pcasp/tpcaspdatazelt.h"
#include "program_statements.h"
#include "session/db/error.h"
#include "session/db/observer.h"
#include "session/db/statement.h"
#include "session/db/transaction.h"
#include "support/testdb.h"

using namespace tcepb;

namespace {

// Each statement the program builds, with the sample values of March 2019, prepares: the session's,
// the export run's, the journal numbering's, the pre-export check's, the record unlock's, the
// registries' and mapping editors', the annexes', the engine's free-resource filters.
TEST(Schema, EveryStatementOfTheProgramPreparesOnTheAccountingDatabase) {
    test::TestDatabase db;
    db::Connection c = db::Connection::open(db.options());
    const std::vector<test::ProgramStatement> statements = test::programStatements(c);
    db::Transaction t = c.begin();
    for (const test::ProgramStatement& s : statements) {
        try {
            db::Statement prepared = t.prepare(s.sql);
        } catch (const db::Error& err) {
            ADD_FAILURE() << s.description.toStdString() << "\n" << s.sql.toStdString() << "\n" << err.what();
        }
    }
    t.rollback();
}

// Every file that can be written, as its layout builds its statements for each kind of run: the
// main query and the side statements its prepare() makes.
TEST(Schema, EveryAvailableLayoutPreparesItsStatementsOnTheAccountingDatabase) {
    test::TestDatabase db;
    db::Connection c = db::Connection::open(db.options());
    // The accounting-entry file forms its details with the engine of Paraíba.
    LayoutServices services;
    services.pcasp = TPCASP::Create(QStringLiteral("PB"), QStringLiteral("2019"),
                                    std::make_shared<TPCASPDataZELT>(db.options(), db.courtTablesOptions()));
    int prepared = 0;
    for (const test::RunVariant& v : test::runVariants()) {
        const RunParameters& p = v.parameters;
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
}

// Whether one of the recorded statements reads `table`.
bool reads(const db::StatementTrace& trace, const QString& table) {
    const QRegularExpression from(QStringLiteral("\\bfrom\\s+") + table + QStringLiteral("\\b"),
                                  QRegularExpression::CaseInsensitiveOption);
    return std::any_of(trace.begin(), trace.end(),
                       [&](const db::TracedStatement& s) { return s.sql.contains(from); });
}

// The engine's reads of the court tables run on their schema: the rule states and first year of
// the state, the rules of a category and of a revenue code, the standard categories, the closing
// groups and an auxiliary file.
TEST(Schema, EveryStatementOfTheEngineRunsOnTheCourtTablesDatabase) {
    test::TestDatabase db;
    db::Connection::open(db.courtTablesOptions())
        .execute(
            QStringLiteral("INSERT INTO ESTADOS_PCASP (UF, UTILIZA_RECEITA_PADRAO, UTILIZA_DESPESA_PADRAO, "
                           "UTILIZA_PLANO_PADRAO, EXERC_INICIAL) VALUES ('PB', 'N', 'N', 'N', '2014')"));
    db::StatementRecorder recorder;
    recorder.start();
    const IPCASPRef engine =
        TPCASP::Create(QStringLiteral("PB"), QStringLiteral("2019"),
                       std::make_shared<TPCASPDataZELT>(db.options(), db.courtTablesOptions()));
    EXPECT_NO_THROW(engine->UtilizaPcasp());
    EXPECT_NO_THROW(engine->RegraDespesa(QStringLiteral("3.3.90.39")));
    EXPECT_NO_THROW(engine->RegraReceita(QStringLiteral("1.1.1.2.50.0.1.00")));
    EXPECT_NO_THROW(engine->FiltroCatec(QStringLiteral("3.3.90.39.00")));
    EXPECT_NO_THROW(engine->ContaContrapartida(QStringLiteral("211110101")));
    EXPECT_NO_THROW(engine->ArquivoAuxiliar(QStringLiteral("PLANO.XML")));
    const db::StatementTrace trace = recorder.stop();
    for (const char* table : {"ESTADOS_PCASP", "TABCATEC", "TABRECEITA", "GRUPO", "ARQ_AUX"}) {
        QStringList sql;
        for (const db::TracedStatement& s : trace) sql << s.sql;
        EXPECT_TRUE(reads(trace, QString::fromLatin1(table))) << table << "\n"
                                                              << sql.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(Schema, ViewOfLiquidacoesAcceptsTheSentMark) {
    test::TestDatabase db;
    db::Connection c = db.open();
    db::Transaction t = c.begin();
    t.execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA) VALUES (1, 1)"));
    t.execute(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, VADEM) VALUES (10, 1, 100)"));
    t.execute(
        QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, ENVIOU_TCE) VALUES (10, 1, 100, 'S')"));
    EXPECT_EQ(t.execute(QStringLiteral("UPDATE VIEWLIQ SET ENVIOU_TCE = 'N' WHERE PKEMP = ?"), {10}), 1);
    db::Cursor q = t.query(QStringLiteral("SELECT ENVIOU_TCE FROM DESSUB WHERE PKEMP = 10"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q[0].toString(), QStringLiteral("N"));
}

TEST(Schema, ClientTableHoldsOneRow) {
    test::TestDatabase db;
    db::Connection c = db.open();
    c.execute(QStringLiteral("INSERT INTO CADCLI (MEXER) VALUES ('2019')"));
    EXPECT_THROW(c.execute(QStringLiteral("INSERT INTO CADCLI (REGISTRO, MEXER) VALUES (2, '2019')")),
                 db::Error);
}

}  // namespace
