// The generator frame end to end on a real database, with the test layout: records on disk, the
// file states, the error log, cancel between files, and a failure in the middle of a file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/regional.h"
#include "export/columntext.h"
#include "export/errorlog.h"
#include "export/exporterror.h"
#include "export/exportrun.h"
#include "export/runparameters.h"
#include "export/statuslist.h"
#include "recording_view.h"
#include "session/db/error.h"
#include "support/testdb.h"
#include "test_layout.h"

using namespace tcepb;

namespace {

// The fixture holds two entities, 1 with court code 201001 and 2 with 201002, each with its own
// dispensation (FICHA 10 and FICHA 20), and two creditors: one with a CNPJ and one without a
// document. Each test adds commitments and runs layouts through the ExportRun, which writes into a
// temporary folder.
class ExportRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A comma as the regional separator is why amounts read "10,00" and sizes read "0,16 Kb".
        // TearDown clears it again, so later tests start from the default.
        regional::setDecimalSeparator(QLatin1Char(','));
        for (const char* sql : {
                 "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 201001, "
                 "1)",
                 "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CAMARA', 201002, 2)",
                 "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (10, 1, 'N')",
                 "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (20, 2, 'N')",
                 "INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (1, '01.234.567/0001-89', 'FORNECEDOR A')",
                 "INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (2, NULL, 'FORNECEDOR SEM DOC')",
             })
            conn.execute(QString::fromLatin1(sql));
        // The default run covers January 2019 for entity 1 only. File names on disk and in the
        // status list carry the unit, the month and the year before the layout's own name, as in
        // "201001012019Teste.txt".
        params.unit = QStringLiteral("201001");
        params.folder = out.path() + QLatin1Char('/');
        params.firstDay = QDate(2019, 1, 1);
        params.lastDay = QDate(2019, 1, 31);
        params.entities = {1};
        run.setParametersFile(out.file(QStringLiteral("no-TCEPBPARAM.INI")));
    }
    void TearDown() override { regional::clearDecimalSeparator(); }

    // Inserts one commitment. The date is given in ISO form and the amount is parsed as a Decimal
    // with a point. A null `produ` (the default) stores SQL NULL. An empty but non-null QString
    // would store an empty text instead.
    void empenho(int key, const char* nempg, int ficha, const char* date, const char* amount, int codif,
                 const QString& produ = {}) {
        conn.execute(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF, PRODU) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {key, nempg, ficha, QDate::fromString(QString::fromLatin1(date), Qt::ISODate),
                      *Decimal::parse(QString::fromLatin1(amount)), codif,
                      produ.isNull() ? db::Value(db::Null{}) : db::Value(produ)});
    }
    // Paths go through params.filePath, so they carry the same prefixed name the run gives its
    // files. A file that cannot be opened reads as "<missing>", so it never equals an expected
    // empty file.
    QString path(const QString& file) const { return params.filePath(file); }
    QByteArray bytes(const QString& file) const {
        QFile f(path(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Hidden files are listed too, so any leftover dot-file in the folder would break the
    // comparisons that expect exactly one name.
    QStringList filesOnDisk() const { return QDir(out.path()).entryList(QDir::Files | QDir::Hidden); }

    // Members are built in declaration order. The database is opened before `conn`, and params,
    // view, status and errors all exist before `run`, which is constructed with references to
    // them.
    test::TestDatabase database;
    db::Connection conn = database.open();
    test::TempDir out;
    RunParameters params;
    test::RecordingView view;
    StatusList status{&view};
    ErrorLog errors;
    ExportRun run{conn, params, view, status, errors};
};

TEST_F(ExportRunTest, WritesTheRecordsOfThePeriodAndEntitiesAndFinishesInState1) {
    // The CR LF inside the product text is expected to disappear and the text to be upper-cased,
    // giving "COMPRA DEMATERIAL". The commitments are inserted in the opposite order to the one
    // the file must show.
    empenho(1, "0000002", 10, "2019-01-31", "1234.56", 1, QStringLiteral("Compra de\r\nmaterial"));
    empenho(2, "0000001", 10, "2019-01-01", "10", 1);
    // FICHA 20 belongs to entity 2 and the last date falls in February, so only two of the four
    // rows are in the file.
    empenho(3, "0000003", 20, "2019-01-15", "7", 1);  // another entity
    empenho(4, "0000004", 10, "2019-02-01", "8", 1);  // another month

    test::TestLayout layout;
    // 79 characters plus CR LF make 81 bytes a line. Two lines make the 162 bytes that the status
    // list rounds to "0,16 Kb".
    ASSERT_EQ(layout.record().length(), 79);
    run.generate(layout);

    // The amount 1234.56 is expected as "0000000001234,56" with the comma separator. The CNPJ
    // "01.234.567/0001-89" is expected with its punctuation stripped.
    const QByteArray expected =
        "0000001010120190000000000010,00                    A\xE7\xE3o P\xFA"
        "blica  01234567000189\r\n"
        "0000002310120190000000001234,56COMPRA DEMATERIAL   A\xE7\xE3o P\xFA"
        "blica  01234567000189\r\n";
    EXPECT_EQ(bytes(QStringLiteral("Teste.txt")), expected);
    // One status line is expected per generated file. Its picture 1 and count "2" are checked
    // together with the flags on params.
    ASSERT_EQ(status.lines().size(), 1u);
    const StatusLine& line = status.lines()[0];
    EXPECT_EQ(line.name, QStringLiteral("201001012019Teste.txt"));
    EXPECT_EQ(line.picture, 1);
    EXPECT_EQ(line.lines, QStringLiteral("2"));
    EXPECT_EQ(line.size, QStringLiteral("0,16 Kb"));  // 162 bytes
    EXPECT_TRUE(params.producedData);
    EXPECT_FALSE(params.errorFlag);
    EXPECT_EQ(layout.prepared, 1);
    EXPECT_EQ(layout.finished, 1);
    // The view logs every call as text. The part progress is expected to step once per record (2)
    // and the overall progress once per file.
    EXPECT_EQ(view.count(QStringLiteral("label 3 TEXTO 99. TESTE ")), 1);
    EXPECT_EQ(view.count(QStringLiteral("progress GParte INCREMENTA")), 2);
    EXPECT_EQ(view.count(QStringLiteral("progress GTodos INCREMENTA")), 1);

    // Consolidated takes in entity 2's row, while the February row stays out by date, hence 3
    // lines. The file is rewritten under the same name, so still only one file is on disk.
    params.consolidated = true;  // every entity: the file is written again with the third one
    run.generate(layout);
    EXPECT_EQ(bytes(QStringLiteral("Teste.txt")).count("\r\n"), 3);
    EXPECT_EQ(status.lines().back().lines, QStringLiteral("3"));
    EXPECT_EQ(filesOnDisk(), QStringList{QStringLiteral("201001012019Teste.txt")});
}

// The decimal separator is read once, when the run's parameters are built: with
// TCEPB_DECIMAL_SEPARATOR set then, every amount of the run (and the file's size in the status
// list) uses it, even after the regional setting changes.
TEST_F(ExportRunTest, AmountsUseTheSeparatorReadWhenTheRunParametersWereBuilt) {
    empenho(1, "0000001", 10, "2019-01-01", "10", 1);
    // Restores TCEPB_DECIMAL_SEPARATOR in its destructor, also when a failed assertion ends the
    // test early, so the variable does not leak into other tests.
    struct Environment {
        const char* name = "TCEPB_DECIMAL_SEPARATOR";
        bool wasSet = qEnvironmentVariableIsSet(name);
        QByteArray saved = qgetenv(name);
        ~Environment() {
            if (wasSet)
                qputenv(name, saved);
            else
                qunsetenv(name);
        }
    } environment;
    // The regional separator is cleared first so the environment variable is what the constructor
    // sees. Afterwards the variable is unset and the comma is restored, so only a value captured
    // at construction can still give the point.
    regional::clearDecimalSeparator();
    qputenv(environment.name, ".");
    RunParameters dotted;
    qunsetenv(environment.name);
    regional::setDecimalSeparator(QLatin1Char(','));
    EXPECT_EQ(dotted.decimalSeparator, QLatin1Char('.'));
    // `dotted` is built apart from the fixture's params, so the period, unit, folder and entities
    // are copied to match the default run.
    dotted.unit = params.unit;
    dotted.folder = params.folder;
    dotted.firstDay = params.firstDay;
    dotted.lastDay = params.lastDay;
    dotted.entities = params.entities;
    ExportRun dottedRun{conn, dotted, view, status, errors};
    dottedRun.setParametersFile(out.file(QStringLiteral("no-TCEPBPARAM.INI")));

    test::TestLayout layout;
    dottedRun.generate(layout);
    // The value field drops a point as it drops any thousands point: "10.00" is written 1000.
    EXPECT_EQ(bytes(QStringLiteral("Teste.txt")),
              QByteArray("0000001010120190000000000001000                    A\xE7\xE3o P\xFA"
                         "blica  01234567000189\r\n"));
    // One record of 79 characters plus CR LF gives 81 bytes. The size text is expected with the
    // point, not the comma.
    EXPECT_EQ(status.lines().back().size, QStringLiteral("0.08 Kb"));  // 81 bytes
    // Outside the run the regional setting holds again.
    EXPECT_EQ(amountSeparator(), QLatin1Char(','));
}

// The test layout with a record before its rows and one after them (formed in the file's
// transaction), and a label of its own while its rows are written.
class FramedLayout : public test::TestLayout {
  public:
    // Copies the base identity and changes only the writing label, so the file name stays
    // "Teste.txt".
    explicit FramedLayout(bool trailingFails = false)
        : m_framed(TestLayout::identity()), m_trailingFails(trailingFails) {
        m_framed.writingLabel = QStringLiteral("99. GRAVANDO ");
    }
    const LayoutIdentity& identity() const override { return m_framed; }
    // The opening record takes no rows and logs nothing. With the fixture's unit it reads
    // "ABERTURA 201001".
    std::optional<QString> leadingRecord(FileContext& context, RowErrors& errors) override {
        (void)errors;
        return QStringLiteral("ABERTURA ") + context.parameters.unit;
    }
    std::optional<QString> trailingRecord(FileContext& context, RowErrors& errors) override {
        // Counts every DESPES row through the file's own transaction, not only the exported ones.
        // With the two January commitments of the test this gives "FECHAMENTO 2".
        db::Cursor c = context.transaction.query(QStringLiteral("SELECT COUNT(*) FROM DESPES"));
        c.next();
        // Logs an error under the key "FIM", so the test can show that a failure in the closing
        // record rejects the file as a row's failure would.
        if (m_trailingFails) errors.add(QStringLiteral("FIM"), QStringLiteral("TOTAL INVALIDO"), QString());
        return QStringLiteral("FECHAMENTO ") + QString::number(c[0].toInt());
    }

  private:
    LayoutIdentity m_framed;
    bool m_trailingFails;
};

TEST_F(ExportRunTest, RecordsBeforeAndAfterTheRowsAndALabelWhileWriting) {
    empenho(1, "0000001", 10, "2019-01-10", "10", 1);
    empenho(2, "0000002", 10, "2019-01-11", "5", 1);
    FramedLayout layout;
    run.generate(layout);
    const QByteArray records = bytes(QStringLiteral("Teste.txt"));
    EXPECT_TRUE(records.startsWith("ABERTURA 201001\r\n0000001"));
    EXPECT_TRUE(records.endsWith("01234567000189\r\nFECHAMENTO 2\r\n"));
    // Four lines: the opening record, two rows and the closing record. The status count "4"
    // includes the framing records.
    EXPECT_EQ(records.count("\r\n"), 4);
    EXPECT_EQ(status.lines().back().picture, 1);
    EXPECT_EQ(status.lines().back().lines, QStringLiteral("4"));
    // The layout's ordinary label must appear before its writing label in the recorded calls.
    const qsizetype first = view.calls.indexOf(QStringLiteral("label 3 TEXTO 99. TESTE "));
    const qsizetype writing = view.calls.indexOf(QStringLiteral("label 3 TEXTO 99. GRAVANDO "));
    EXPECT_GE(first, 0);
    EXPECT_GT(writing, first);

    // A failure of the closing record counts as a row's: the file is rejected.
    FramedLayout failing(true);
    run.generate(failing);
    // The file is rejected (picture 0) but its count stays at 4. The single logged error is the
    // "FIM" one.
    EXPECT_EQ(status.lines().back().picture, 0);
    EXPECT_EQ(status.lines().back().lines, QStringLiteral("4"));
    EXPECT_EQ(errors.count(), 1);

    // No row: neither record, an empty file.
    params.firstDay = QDate(2019, 2, 1);
    params.lastDay = QDate(2019, 2, 28);
    run.generate(layout);
    EXPECT_EQ(QFileInfo(path(QStringLiteral("Teste.txt"))).size(), 0);
    EXPECT_EQ(status.lines().back().picture, 3);
}

TEST_F(ExportRunTest, NoRowLeavesAZeroByteFileInState3) {
    // FICHA 20 is entity 2's, outside the run's entities. `prepared` stays 0, because the layout
    // is not prepared when no row comes back.
    empenho(1, "0000001", 20, "2019-01-10", "5", 1);  // only another entity's
    test::TestLayout layout;
    run.generate(layout);
    ASSERT_TRUE(QFile::exists(path(QStringLiteral("Teste.txt"))));
    EXPECT_EQ(QFileInfo(path(QStringLiteral("Teste.txt"))).size(), 0);
    EXPECT_EQ(status.lines().back().picture, 3);
    EXPECT_FALSE(params.producedData);
    EXPECT_EQ(layout.prepared, 0);
}

TEST_F(ExportRunTest, AFailedValidationDeletesTheFileAndKeepsItsCountAndSizeInTheList) {
    // Creditor 2 has no document. Both of its commitments fail, but the log keeps one record for
    // the key "2", so only one error is stored.
    empenho(1, "0000001", 10, "2019-01-10", "5", 2);
    empenho(2, "0000002", 10, "2019-01-11", "6", 2);  // same creditor: one error record
    empenho(3, "0000003", 10, "2019-01-12", "7", 1);
    test::TestLayout layout;
    run.generate(layout);

    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Teste.txt"))));
    const StatusLine& line = status.lines().back();
    EXPECT_EQ(line.picture, 0);
    EXPECT_EQ(line.lines, QStringLiteral("3"));
    // Three rows of 81 bytes give 243 bytes, kept in the list although the file is deleted.
    EXPECT_EQ(line.size, QStringLiteral("0,24 Kb"));  // 243 bytes
    ASSERT_EQ(errors.count(), 1);
    const ErrorRecord e = errors.record(0);
    EXPECT_EQ(e.seq, 15);
    EXPECT_EQ(e.tipo, QStringLiteral("TESTE"));
    EXPECT_EQ(e.id, QStringLiteral("2"));
    EXPECT_EQ(e.erro, QStringLiteral("CPF/CNPJ DO CREDOR INVALIDO: FORNECEDOR SEM DOC"));
    EXPECT_TRUE(params.errorFlag);
    // Only the first error opens the panel. The count is still one after the second run below,
    // which logs the same failures again.
    EXPECT_EQ(view.count(QStringLiteral("splitter MOSTRAR 70")), 1);  // the panel opens on the first error

    // A layout that honours "Exportar Apenas Registros Válidos" leaves the failed rows out.
    layout.setHonoursValidOnly(true);
    params.validOnly = true;
    run.generate(layout);
    EXPECT_EQ(status.lines().back().lines, QStringLiteral("1"));
    EXPECT_EQ(view.count(QStringLiteral("splitter MOSTRAR 70")), 1);
}

TEST_F(ExportRunTest, CancelStopsTheRunBetweenTwoFiles) {
    empenho(1, "0000001", 10, "2019-01-10", "5", 1);
    test::TestLayout first(QStringLiteral("A.txt"));
    test::TestLayout second(QStringLiteral("B.txt"));
    // Cancel is requested from inside the event processing that runs while A is written. A is
    // finished with its one row, and ExportCancelled is thrown before B starts.
    view.onProcessEvents = [this] { params.cancelRequested = true; };  // pressed while A is written

    EXPECT_THROW(run.generate({&first, &second}), ExportCancelled);
    // The overall progress is set to two files before anything else is done.
    EXPECT_EQ(view.calls.front(), QStringLiteral("progress GTodos INICIAL 2"));
    EXPECT_EQ(first.rows, 1);
    EXPECT_EQ(bytes(QStringLiteral("A.txt")).count("\r\n"), 1);  // the file under way was finished
    EXPECT_EQ(second.rows, 0);
    EXPECT_EQ(status.lines().size(), 1u);
    EXPECT_EQ(filesOnDisk(), QStringList{QStringLiteral("201001012019A.txt")});
}

TEST_F(ExportRunTest, ADatabaseFailureMidFileLeavesNoFileUnderTheCourtsName) {
    empenho(1, "0000001", 10, "2019-01-10", "10", 1);
    empenho(2, "0000002", 10, "2019-01-11", "5", 1);  // 1 / (5 - 5)
    {
        // A file from an earlier run is written first, so the test can check it survives a run
        // that fails before replacing it.
        QFile stale(path(QStringLiteral("Teste.txt")));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("a file of an earlier run\r\n");
    }
    test::TestLayout layout(QStringLiteral("Teste.txt"), 5);
    EXPECT_THROW(run.generate(layout), db::Error);
    EXPECT_EQ(layout.rows, 1) << "the failure was meant to come after the first record";
    // `finished` is still called once although the database error ends the file after one record.
    EXPECT_EQ(layout.finished, 1);
    // The earlier file is not lost to a run that could not replace it, no temporary file stays,
    // and the status line tells that this file was not written.
    EXPECT_EQ(filesOnDisk(), QStringList{QStringLiteral("201001012019Teste.txt")});
    QFile stale(path(QStringLiteral("Teste.txt")));
    ASSERT_TRUE(stale.open(QIODevice::ReadOnly));
    EXPECT_EQ(stale.readAll(), QByteArray("a file of an earlier run\r\n"));
    // Picture -1 is the state whose legend reads "Não Gerado".
    EXPECT_EQ(status.lines().back().picture, -1);
    EXPECT_EQ(statusLegend(status.lines().back().picture), QStringLiteral("Não Gerado"));
}

TEST_F(ExportRunTest, AUnitCodeThatCouldLeaveTheFolderIsRefusedBeforeAnyFile) {
    // A unit code with a parent-directory step would form names outside the folder. ExportError is
    // expected before any status line or file exists.
    params.unit = QStringLiteral("../x");
    test::TestLayout layout;
    EXPECT_THROW(run.generate(layout), ExportError);
    EXPECT_TRUE(status.lines().empty());
    EXPECT_TRUE(filesOnDisk().isEmpty());
}

TEST_F(ExportRunTest, ColumnsReadAsTextTakeTheirDisplayForm) {
    db::Transaction t = conn.begin();
    db::Cursor c = t.query(QStringLiteral(
        "SELECT CAST(1234.50 AS NUMERIC(15,2)), CAST('AB' AS CHAR(4)), CAST(NULL AS VARCHAR(5)), -7, "
        "DATE '2019-03-15', CAST(1.5 AS DOUBLE PRECISION) FROM RDB$DATABASE"));
    // Asserted before the date format is changed, so a missing row ends the test without calling
    // columnText.
    ASSERT_TRUE(c.next());
    // The date format is set after the row was fetched, so columnText applies the format when it
    // converts the value. It is reset afterwards; EXPECT failures do not stop the test before that
    // reset.
    regional::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
    // NUMERIC 1234.50 loses its trailing zero and takes the comma. CHAR(4) keeps its padding. NULL
    // gives a null QString. The double also takes the comma.
    const QStringList expected{QStringLiteral("1234,5"), QStringLiteral("AB  "),       QString(),
                               QStringLiteral("-7"),     QStringLiteral("15/03/2019"), QStringLiteral("1,5")};
    for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(columnText(c[i]), expected[i]) << "column " << i;
    regional::setShortDateFormat(QString());
}

}  // namespace
