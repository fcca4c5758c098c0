// "tcepb-cli unlock" end to end on the demo installation: the day before a fixed date unlocked in
// process, the program itself with today's date, the arguments it refuses (exit 2), and a
// database error (exit 3, its message, nothing unlocked).
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "common/clock.h"
#include "registries/cli_unlock.h"
#include "session/db/statement.h"
#include "support/clidemo.h"

using namespace tcepb;

namespace {

// Runs the unlock command in process on the demo installation and reads its database through
// database().
class UnlockCliTest : public test::CliDemoTest {
  protected:
    // Empties both captured streams, splits the argument line on spaces dropping empty parts, and
    // puts the demo's ZELT.INI path in place of @INI. Today's date is fixed only while runUnlock
    // runs, since the FixedToday ends with this scope; the exit code is returned.
    int unlock(const QString& arguments, const QDate& hoje) {
        stdoutText.clear();
        stderrText.clear();
        QTextStream out(&stdoutText);
        QTextStream err(&stderrText);
        const clock::FixedToday dia(hoje);
        cli::UnlockEnvironment env{out, err};
        QStringList args = arguments.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        args.replaceInStrings(QStringLiteral("@INI"), zeltIni());
        return cli::runUnlock(args, env);
    }
    // Returns the first column of the first row as text, or an empty string when the query returns
    // nothing, read in a read-only transaction committed before returning.
    QString value(const QString& sql) const {
        db::Connection c = database();
        db::Transaction t = c.begin({.readOnly = true});
        QString v;
        {
            db::Cursor cur = t.query(sql);
            if (cur.next()) v = cur[0].toString();
        }
        t.commit();
        return v;
    }
    void execute(const QString& sql) const { database().execute(sql); }
};

// %1 takes a date written dd.MM.yyyy; the query counts that day's budget commitments (EXTRA 'N')
// of positive value that still carry the mark.
const QString kMarcados = QStringLiteral(
    "SELECT COUNT(*) FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE A.DATAE = '%1' AND "
    "A.VADEM > 0 AND B.EXTRA = 'N' AND A.ENVIOU_TCE = 'S'");

// With today fixed at 20 March, --days-ago 1 means the 19th: all its marks go, while the 18th and
// 20th, marked alike, keep theirs. The second run gives the options in the other order and must
// report success again, with nothing else changed.
TEST_F(UnlockCliTest, TheDayBeforeIsUnlockedAndTheOtherDaysKeepTheirMarks) {
    execute(QStringLiteral(
        "UPDATE DESPES SET ENVIOU_TCE = 'S' WHERE DATAE BETWEEN '18.03.2019' AND '20.03.2019'"));
    execute(QStringLiteral(
        "UPDATE DESSUB SET ENVIOU_TCE = 'S' WHERE DATAE BETWEEN '18.03.2019' AND '20.03.2019'"));
    const QString marked19 = value(kMarcados.arg(QStringLiteral("19.03.2019")));
    ASSERT_NE(marked19, QStringLiteral("0"));
    const QString marked20 = value(kMarcados.arg(QStringLiteral("20.03.2019")));
    EXPECT_EQ(unlock(QStringLiteral("--config @INI --days-ago 1"), QDate(2019, 3, 20)), 0)
        << stderrText.toStdString();
    EXPECT_EQ(stdoutText, QStringLiteral("Arquivos Destravados Com Sucesso!\n"));
    EXPECT_TRUE(stderrText.isEmpty());
    EXPECT_EQ(value(kMarcados.arg(QStringLiteral("19.03.2019"))), QStringLiteral("0"));
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM DESSUB WHERE DATAE = '19.03.2019' AND ENVIOU_TCE = 'S'")),
        QStringLiteral("0"));
    EXPECT_EQ(value(kMarcados.arg(QStringLiteral("20.03.2019"))), marked20);
    EXPECT_NE(
        value(QStringLiteral("SELECT COUNT(*) FROM DESSUB WHERE DATAE = '18.03.2019' AND ENVIOU_TCE = 'S'")),
        QStringLiteral("0"));
    // Again: the same, and the same message.
    EXPECT_EQ(unlock(QStringLiteral("--days-ago 1 --config @INI"), QDate(2019, 3, 20)), 0);
    EXPECT_EQ(stdoutText, QStringLiteral("Arquivos Destravados Com Sucesso!\n"));
    EXPECT_EQ(value(kMarcados.arg(QStringLiteral("20.03.2019"))), marked20);
}

// Each case must end with exit 2, its message followed by the usage text, and nothing on stdout.
// The cases are: no day, a day outside 0..2, a missing value for either option, and --today, which
// the command does not accept.
TEST_F(UnlockCliTest, BadArgumentsAreRefusedBeforeAnythingRuns) {
    struct Case {
        const char* line;
        const char* message;
    };
    for (const Case& c : {
             Case{"--config @INI", "Informe o dia: --days-ago 0, 1 ou 2."},
             Case{"--config @INI --days-ago 3", "--days-ago requer 0 (hoje), 1 ou 2 (dias anteriores)."},
             Case{"--config @INI --days-ago", "--days-ago requer 0 (hoje), 1 ou 2 (dias anteriores)."},
             Case{"--config @INI --days-ago -1", "--days-ago requer 0 (hoje), 1 ou 2 (dias anteriores)."},
             Case{"--days-ago 0 --config", "--config requer o arquivo ZELT.INI."},
             Case{"--days-ago 0 --today 2019-03-20", "Argumento desconhecido: \"--today\"."},
         }) {
        EXPECT_EQ(unlock(QString::fromLatin1(c.line), QDate(2019, 3, 20)), 2) << c.line;
        EXPECT_TRUE(stderrText.startsWith(QString::fromUtf8(c.message) + QStringLiteral("\nuso:\n")))
            << stderrText.toStdString();
        EXPECT_TRUE(stdoutText.isEmpty());
    }
}

TEST_F(UnlockCliTest, ADatabaseErrorEndsWithItsMessageAndUnlocksNothing) {
    execute(QStringLiteral("UPDATE DESPES SET ENVIOU_TCE = 'S' WHERE DATAE = '19.03.2019'"));
    // From here any update of DESSUB raises the exception, so the unlock fails on the liquidations
    // after the commitments have already been updated.
    execute(QStringLiteral("CREATE EXCEPTION E_LIQ_TRAVADA 'liquidacao em conferencia'"));
    execute(QStringLiteral("GRANT USAGE ON EXCEPTION E_LIQ_TRAVADA TO PUBLIC"));
    execute(
        QStringLiteral("CREATE TRIGGER DESSUB_CONFERENCIA FOR DESSUB BEFORE UPDATE AS BEGIN "
                       "EXCEPTION E_LIQ_TRAVADA; END"));
    const QString before = value(kMarcados.arg(QStringLiteral("19.03.2019")));
    ASSERT_NE(before, QStringLiteral("0"));
    // Today fixed at 19 March with --days-ago 0 targets the day just marked; exit 3 carries the
    // database error prefix and the trigger's message.
    EXPECT_EQ(unlock(QStringLiteral("--config @INI --days-ago 0"), QDate(2019, 3, 19)), 3);
    EXPECT_TRUE(stderrText.startsWith(QStringLiteral("Erro na Base de Dados: "))) << stderrText.toStdString();
    EXPECT_TRUE(stderrText.contains(QStringLiteral("liquidacao em conferencia"))) << stderrText.toStdString();
    EXPECT_TRUE(stdoutText.isEmpty());
    EXPECT_EQ(value(kMarcados.arg(QStringLiteral("19.03.2019"))),
              before);  // the commitments' statement undone
    // The trigger and the exception go with the test's copy of the installation.
}

// Runs the built executable through QProcess, waiting up to two minutes, and returns its exit code
// with stdout and stderr decoded as UTF-8; the real clock is used here.
TEST_F(UnlockCliTest, TheProgramItself) {
    auto cli = [&](const QStringList& args, QString* out, QString* err) {
        QProcess p;
        p.start(QStringLiteral(TCEPB_CLI), args);
        EXPECT_TRUE(p.waitForFinished(120000));
        *out = QString::fromUtf8(p.readAllStandardOutput());
        *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    };
    QString out, err;
    // Today (no record of the demo's year): it runs and says so.
    EXPECT_EQ(cli({QStringLiteral("unlock"), QStringLiteral("--config"), zeltIni(),
                   QStringLiteral("--days-ago"), QStringLiteral("0")},
                  &out, &err),
              0)
        << err.toStdString();
    EXPECT_EQ(out, QStringLiteral("Arquivos Destravados Com Sucesso!\n"));
    // An out-of-range day fails with exit 2, and stderr shows the usage line.
    EXPECT_EQ(cli({QStringLiteral("unlock"), QStringLiteral("--days-ago"), QStringLiteral("5")}, &out, &err),
              2);
    EXPECT_TRUE(err.contains(QStringLiteral("tcepb-cli unlock [--config ZELT.INI] --days-ago 0|1|2")))
        << err.toStdString();
    // A configuration whose database is not there.
    test::TempDir vazio;
    // Copies ZELT.INI with every occurrence of the installation's directory replaced by an empty
    // temporary directory, so the configuration names database files that are not there and the
    // run must end with exit 3, some error text and no output.
    const QString ini = vazio.file(QStringLiteral("ZELT.INI"));
    {
        QFile original(zeltIni());
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        QByteArray text = original.readAll();
        text.replace(QFileInfo(zeltIni()).absolutePath().toUtf8(), vazio.path().toUtf8());
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    EXPECT_EQ(cli({QStringLiteral("unlock"), QStringLiteral("--config"), ini, QStringLiteral("--days-ago"),
                   QStringLiteral("1")},
                  &out, &err),
              3);
    EXPECT_FALSE(err.isEmpty());
    EXPECT_TRUE(out.isEmpty());
}

}  // namespace
