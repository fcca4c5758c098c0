// Every statement the program sends must prepare against the schema of the demo and test
// databases: a column in the wrong table, an ambiguous name or a missing procedure fails here.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "session/db/error.h"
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
