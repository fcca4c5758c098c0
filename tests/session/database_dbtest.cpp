// The database layer against a real embedded Firebird database.
#include <gtest/gtest.h>
#include <ibase.h>

#include <QElapsedTimer>
#include <atomic>
#include <thread>

#include "session/db/connection.h"
#include "session/db/error.h"
#include "session/db/script.h"
#include "session/db/statement.h"
#include "support/testsupport.h"

using namespace tcepb;
using namespace tcepb::db;

namespace {

// Each test gets its own temporary folder, and SetUp creates a fresh database file there before
// any test body runs. SetUp fills options first because both Connection::create and open() read
// it. The connection that built the schema goes out of scope when SetUp ends, so every test works
// through connections it opens itself.
class DatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        options.database = dir.file(QStringLiteral("t.fdb"));
        options.user = QStringLiteral("SYSDBA");
        Connection c = Connection::create(options);
        // T has one column for each value type the tests read back. CHILD's foreign key gives the
        // foreign-key case a constraint name to look for in the error message.
        runScript(c, QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL, CODE CHAR(6), NAME VARCHAR(40), "
                                    "AMOUNT NUMERIC(18,2), DIA DATE, STAMP TIMESTAMP, NOTE BLOB SUB_TYPE "
                                    "TEXT, RATE DOUBLE PRECISION,"
                                    " CONSTRAINT PK_T PRIMARY KEY (ID));\n"
                                    "CREATE TABLE CHILD (ID INTEGER NOT NULL PRIMARY KEY, T_ID INTEGER,"
                                    " CONSTRAINT FK_CHILD_T FOREIGN KEY (T_ID) REFERENCES T (ID));"));
    }
    // Each call makes a separate attachment to the same file. The lock tests rely on this, because
    // work that one connection has not committed is not visible to another.
    Connection open() { return Connection::open(options); }

    test::TempDir dir;
    ConnectOptions options;
};

TEST_F(DatabaseTest, ValuesGoInAndComeBackExactly) {
    Connection c = open();
    Transaction t = c.begin();
    const QString name = QStringLiteral("Conceição & Irmãos – “Ltda”");
    // Row 1 fills every column. Row 2, inserted next, sets only the key, so every other column in
    // it must read back as null.
    t.execute(
        QStringLiteral(
            "INSERT INTO T (ID, CODE, NAME, AMOUNT, DIA, STAMP, NOTE, RATE) VALUES (?,?,?,?,?,?,?,?)"),
        {1, "AB", name, Decimal(1234567890123456, 2), QDate(2019, 2, 28),
         QDateTime(QDate(2019, 3, 15), QTime(13, 45, 30, 250)), QStringLiteral("linha 1\r\nlinha 2 ç"), 0.1});
    t.execute(QStringLiteral("INSERT INTO T (ID) VALUES (?)"), {2});
    t.commit();

    // The inserts were committed above, so this later transaction sees both rows in ID order.
    Transaction r = c.begin({.readOnly = true});
    Cursor q = r.query(
        QStringLiteral("SELECT CODE, NAME, AMOUNT, DIA, STAMP, NOTE, RATE, OCTET_LENGTH(NAME) AS BYTES,"
                       " SUM(AMOUNT) OVER () AS TOTAL FROM T ORDER BY ID"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q[QStringLiteral("CODE")].toString(), QStringLiteral("AB    "));  // CHAR keeps its blanks
    EXPECT_EQ(q[QStringLiteral("NAME")].toString(), name);
    // Stored as Windows-1252: one byte per character.
    EXPECT_EQ(q[QStringLiteral("BYTES")].toInt(), name.size());
    EXPECT_EQ(q[QStringLiteral("AMOUNT")].toDecimal(), Decimal(1234567890123456, 2));
    EXPECT_EQ(q[QStringLiteral("AMOUNT")].toString(), QStringLiteral("12345678901234.56"));
    EXPECT_EQ(q[QStringLiteral("TOTAL")].toDecimal().toString(), QStringLiteral("12345678901234.56"));
    EXPECT_EQ(q[QStringLiteral("DIA")].toDate(), QDate(2019, 2, 28));
    EXPECT_EQ(q[QStringLiteral("STAMP")].toDateTime(), QDateTime(QDate(2019, 3, 15), QTime(13, 45, 30, 250)));
    EXPECT_EQ(q[QStringLiteral("NOTE")].toString(), QStringLiteral("linha 1\r\nlinha 2 ç"));
    // The double 0.1 converts to the decimal 0.1 with one place, not to its longer binary
    // expansion.
    EXPECT_EQ(q[QStringLiteral("RATE")].toDecimal(), Decimal(1, 1));
    ASSERT_TRUE(q.next());
    for (const char* col : {"CODE", "NAME", "AMOUNT", "DIA", "NOTE"}) {
        EXPECT_TRUE(q[QString::fromLatin1(col)].isNull()) << col;
    }
    // A null NUMERIC converts to a default Decimal rather than throwing.
    EXPECT_EQ(q[QStringLiteral("AMOUNT")].toDecimal(), Decimal());
    EXPECT_FALSE(q.next());
}

TEST_F(DatabaseTest, NullParametersAndTextInNumericComparisons) {
    Connection c = open();
    // The transaction begun next already counts this row, so Connection::execute has committed it
    // by the time it returns.
    c.execute(QStringLiteral("INSERT INTO T (ID, NAME) VALUES (?, ?)"), {7, Null{}});
    Transaction t = c.begin();
    // A typed value (here a unit code) travels as a parameter, never as SQL text.
    Cursor q = t.query(QStringLiteral("SELECT COUNT(*) AS N FROM T WHERE ID = ? AND NAME IS NULL"),
                       {QStringLiteral("7")});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q[0].toInt(), 1);
    // The quotes stay inside the single bound value, which equals no NAME, so the count is 0.
    Cursor inject =
        t.query(QStringLiteral("SELECT COUNT(*) FROM T WHERE NAME = ?"), {QStringLiteral("x' OR '1'='1")});
    ASSERT_TRUE(inject.next());
    EXPECT_EQ(inject[0].toInt(), 0);
}

TEST_F(DatabaseTest, UncommittedWorkIsRolledBackWhenTheTransactionGoes) {
    Connection c = open();
    {
        Transaction t = c.begin();
        t.execute(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
    }
    Transaction r = c.begin();
    Cursor q = r.query(QStringLiteral("SELECT COUNT(*) FROM T"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q[0].toInt(), 0);
}

TEST_F(DatabaseTest, ConstraintViolationsCarryFirebirdCodes) {
    Connection c = open();
    c.execute(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
    // code is the status code Error::hasCode must find, and name is text the message must contain.
    struct Case {
        const char* sql;
        std::intptr_t code;
        const char* name;
    };
    // ID 1 already exists from the insert above, so the first case repeats the key. T has no ID
    // 99, so the second breaks FK_CHILD_T.
    for (const Case& k : {Case{"INSERT INTO T (ID) VALUES (1)", isc_unique_key_violation, "PK_T"},
                          Case{"INSERT INTO CHILD (ID, T_ID) VALUES (1, 99)", isc_foreign_key, "FK_CHILD_T"},
                          Case{"SELECT NOPE FROM T", isc_dsql_error, "NOPE"},
                          Case{"SELECT * FROM NOTABLE", isc_dsql_error, "NOTABLE"}}) {
        try {
            c.execute(QString::fromLatin1(k.sql));
            // Reaching this line means the statement ran without throwing.
            ADD_FAILURE() << k.sql;
        } catch (const Error& e) {
            EXPECT_TRUE(e.hasCode(k.code)) << k.sql << ": " << e.what();
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(k.name))) << e.what();
        }
    }
}

// Polls the monitoring tables, each time in a fresh transaction (the monitoring snapshot is taken
// once per transaction), until another attachment is running a statement that holds `fragment`.
// False when it is not seen within `timeoutMs`: a loaded machine only makes it appear later.
bool seenRunning(Connection& observer, const QString& fragment, int timeoutMs = 30000) {
    QElapsedTimer clock;
    clock.start();
    // Every round takes a new snapshot, and a 20 ms pause follows each miss. With the default
    // 30000 ms, that allows at most about 1500 rounds.
    while (clock.elapsed() < timeoutMs) {
        Transaction t = observer.begin();
        std::int64_t running = 0;
        {
            Cursor q =
                t.query(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS S "
                                       "WHERE S.MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND S.MON$STATE = 1 "
                                       "AND S.MON$SQL_TEXT CONTAINING ?"),
                        {fragment});
            // An empty result leaves running at 0, so the loop tries again.
            if (q.next()) running = q[0].toInt();
        }
        // Committing closes the snapshot, so the next round's query sees statements that started
        // since.
        t.commit();
        if (running > 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST_F(DatabaseTest, AStatementWaitsOnALockedRowUntilTheOtherTransactionEnds) {
    Connection a = open();
    a.execute(QStringLiteral("INSERT INTO T (ID, NAME) VALUES (1, 'antes')"));
    Transaction holder = a.begin();
    // The uncommitted update holds row 1 until holder commits or rolls back.
    holder.execute(QStringLiteral("UPDATE T SET NAME = 'outro' WHERE ID = 1"));

    std::atomic<bool> finished{false};
    QString seen;
    // The waiter opens its own connection inside the thread, so its update competes with holder's
    // as a separate attachment.
    std::thread waiter([&] {
        Connection b = open();
        Transaction t = b.begin();
        t.execute(QStringLiteral("UPDATE T SET NAME = NAME || '+' WHERE ID = 1"));
        Cursor q = t.query(QStringLiteral("SELECT NAME FROM T WHERE ID = 1"));
        q.next();
        // seen is written only by the thread and read only after join, which orders the two
        // accesses.
        seen = q[0].toString();
        t.commit();
        finished = true;
    });
    // The second update is seen running while the first transaction still holds the row: it waits.
    Connection observer = open();
    const bool waiting = seenRunning(observer, QStringLiteral("NAME || '+'"));
    EXPECT_TRUE(waiting) << "the second update was never seen waiting";
    // The update was seen running but had not finished, so it was blocked on the row.
    EXPECT_FALSE(finished.load()) << "the second update did not wait for the lock";
    // The rollback releases the row with NAME still 'antes'. The waiting update then applies to
    // that value, which gives 'antes+'.
    holder.rollback();
    waiter.join();
    EXPECT_TRUE(finished.load());
    EXPECT_EQ(seen, QStringLiteral("antes+"));
}

TEST_F(DatabaseTest, ClosedConnectionAndMissingDatabaseAreErrors) {
    ConnectOptions missing = options;
    missing.database = dir.file(QStringLiteral("nao_existe.fdb"));
    // Connection::open does not create the file, so a path with no database throws.
    EXPECT_THROW(Connection::open(missing), Error);
    Connection c = open();
    c.close();
    EXPECT_FALSE(c.isOpen());
    EXPECT_THROW(c.begin(), Error);
}

}  // namespace

namespace {
// When the holder commits its change instead, Firebird 3 refuses the waiting update with an
// update conflict (the "deadlock" family of codes) rather than applying it to the new version.
TEST_F(DatabaseTest, AWaitingUpdateAfterTheHolderCommitsIsAnUpdateConflict) {
    Connection a = open();
    a.execute(QStringLiteral("INSERT INTO T (ID, NAME) VALUES (1, 'antes')"));
    Transaction holder = a.begin();
    holder.execute(QStringLiteral("UPDATE T SET NAME = 'outro' WHERE ID = 1"));
    std::atomic<bool> conflict{false};
    std::thread waiter([&] {
        Connection b = open();
        Transaction t = b.begin();
        try {
            t.execute(QStringLiteral("UPDATE T SET NAME = NAME || '+' WHERE ID = 1"));
        } catch (const Error& e) {
            // Either code counts. If execute does not throw at all, conflict stays false and the
            // check below fails.
            conflict = e.hasCode(isc_deadlock) || e.hasCode(isc_update_conflict);
        }
    });
    // Commit only once the second update is seen waiting on the row.
    Connection observer = open();
    EXPECT_TRUE(seenRunning(observer, QStringLiteral("NAME || '+'")))
        << "the second update was never seen waiting";
    // Committing only after the waiter is seen blocked makes sure it meets the committed version
    // and is refused.
    holder.commit();
    waiter.join();
    EXPECT_TRUE(conflict.load());
}
}  // namespace
