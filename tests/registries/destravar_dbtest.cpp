// The record unlock on a real database, on a fixed day: only that day's marks are cleared (the
// commitments with a positive value, a supplier, a link and a category, outside extra-budget
// records; every sub-commitment and liquidation of the day); a second run leaves the same; with no
// day chosen nothing runs; a failing statement undoes the others.
#include <gtest/gtest.h>

#include "registries/destravar.h"
#include "session/db/error.h"
#include "session/db/statement.h"
#include "session/tdm.h"
#include "support/testdb.h"

using namespace tcepb;

namespace {

const QDate kHoje(2019, 3, 20);

class DestravarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db::Connection c = inst.openAccounting();
        for (const char* sql : {
                 "INSERT INTO CADCLI (MEXER, CLNT1, EST, EMPRESA) VALUES ('2019', 'TESTE', 'PB', 1)",
                 "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 201001, "
                 "1)",
                 "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (10, 1, 'N')",
                 "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (11, 1, 'S')",
                 "INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (1, '01.234.567/0001-89', 'A')",
                 "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE) VALUES ('001', '001', '00')",
                 "INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('3.3.90.39.01', '3.3.90.39.01')",
             })
            c.execute(QString::fromLatin1(sql));
        // Empenhos, every one marked as sent.
        empenho(1, 10, "2019-03-20", "100.00", 1);  // the day's: cleared
        empenho(2, 10, "2019-03-20", "0.00", 1);    // value 0: keeps its mark
        empenho(3, 11, "2019-03-20", "50.00", 1);   // extra-budget: keeps it
        empenho(4, 10, "2019-03-19", "100.00", 1);  // the day before: keeps it
        empenho(5, 10, "2019-03-20", "100.00", 0);  // without supplier: keeps it
        empenho(6, 10, "2019-03-18", "100.00", 1);  // two days before
        // Liquidations (DESSUB) of the day and of other days.
        liquidacao(1, 1, "2019-03-20");
        liquidacao(2, 1, "2019-03-20");
        liquidacao(4, 1, "2019-03-19");
        liquidacao(6, 1, "2019-03-18");
        dm = std::make_unique<Tdm>(inst.zeltIni());
    }
    void empenho(int pkemp, int ficha, const char* day, const char* amount, int codif) {
        db::Connection c = inst.openAccounting();
        c.execute(
            QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CATEC, DATAE, VADEM, CODIF, VINGRUPO, "
                           "VINCODIGO, ENVIOU_TCE) VALUES (?, ?, ?, '3.3.90.39.01', ?, ?, ?, '001', '001', "
                           "'S')"),
            {pkemp, QString::number(pkemp), ficha, QDate::fromString(QString::fromLatin1(day), Qt::ISODate),
             *Decimal::parse(QString::fromLatin1(amount)), codif ? db::Value(codif) : db::Value(db::Null{})});
    }
    void liquidacao(int pkemp, int numsub, const char* day) {
        db::Connection c = inst.openAccounting();
        c.execute(
            QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, ENVIOU_TCE) VALUES (?, ?, ?, "
                           "10, 'S')"),
            {pkemp, numsub, QDate::fromString(QString::fromLatin1(day), Qt::ISODate)});
    }
    // "PKEMP=mark" of every commitment, then "PKEMP.NUMSUB=mark" of every liquidation.
    QString marks() {
        db::Connection c = inst.openAccounting();
        db::Transaction t = c.begin({.readOnly = true});
        QStringList r;
        {
            db::Cursor d = t.query(QStringLiteral("SELECT PKEMP, ENVIOU_TCE FROM DESPES ORDER BY PKEMP"));
            while (d.next()) r << d[0].toString() + QLatin1Char('=') + d[1].toString();
            db::Cursor s =
                t.query(QStringLiteral("SELECT PKEMP, NUMSUB, ENVIOU_TCE FROM DESSUB ORDER BY 1, 2"));
            while (s.next())
                r << s[0].toString() + QLatin1Char('.') + s[1].toString() + QLatin1Char('=') +
                         s[2].toString();
        }
        t.commit();
        return r.join(QLatin1Char(' '));
    }

    test::TestInstallation inst;
    std::unique_ptr<Tdm> dm;
};

TEST(DestravarDiaTest, TheDayOfEachItemCountedBackFromToday) {
    EXPECT_EQ(TDM_Destravar::itens(), (QStringList{QStringLiteral("Hoje"), QStringLiteral("1 dia anterior"),
                                                   QStringLiteral("2 dias anteriores")}));
    struct Case {
        int item;
        QDate hoje;
        const char* dia;
    };
    for (const Case& c : {Case{0, kHoje, "20.03.2019"}, Case{1, kHoje, "19.03.2019"},
                          Case{2, kHoje, "18.03.2019"}, Case{1, QDate(2019, 3, 1), "28.02.2019"},
                          Case{2, QDate(2020, 1, 1), "30.12.2019"}, Case{-1, kHoje, ""}, Case{3, kHoje, ""}})
        EXPECT_EQ(TDM_Destravar::dia(c.item, c.hoje), QString::fromLatin1(c.dia)) << c.item;
}

TEST_F(DestravarTest, TodayClearsOnlyTheMarksOfTodaysRecords) {
    TDM_Destravar m(*dm);
    ASSERT_TRUE(m._Destravar(0, kHoje));
    const QString after = QStringLiteral("1=N 2=S 3=S 4=S 5=S 6=S 1.1=N 2.1=N 4.1=S 6.1=S");
    EXPECT_EQ(marks(), after);
    // A second run the same day changes nothing and succeeds again.
    EXPECT_TRUE(m._Destravar(0, kHoje));
    EXPECT_EQ(marks(), after);
    // Two days before: the 18th.
    EXPECT_TRUE(m._Destravar(2, kHoje));
    EXPECT_EQ(marks(), QStringLiteral("1=N 2=S 3=S 4=S 5=S 6=N 1.1=N 2.1=N 4.1=S 6.1=N"));
}

TEST_F(DestravarTest, WithNoDayChosenNothingRuns) {
    TDM_Destravar m(*dm);
    const QString before = marks();
    EXPECT_FALSE(m._Destravar(-1, kHoje));
    EXPECT_EQ(marks(), before);
    EXPECT_FALSE(dm->transacoes().isActive());
}

TEST_F(DestravarTest, AFailingStatementUndoesTheOthers) {
    {
        db::Connection c = inst.openAccounting();
        db::Transaction t = c.begin();
        t.executeImmediate(QStringLiteral("CREATE EXCEPTION E_TRAVADO 'liquidacao travada'"));
        t.commit();
        db::Transaction g = c.begin();
        g.executeImmediate(QStringLiteral("GRANT USAGE ON EXCEPTION E_TRAVADO TO PUBLIC"));
        g.commit();
        db::Transaction u = c.begin();
        u.executeImmediate(QStringLiteral(
            "CREATE TRIGGER DESSUB_TRAVA FOR DESSUB BEFORE UPDATE AS BEGIN EXCEPTION E_TRAVADO; END"));
        u.commit();
    }
    dm = std::make_unique<Tdm>(inst.zeltIni());
    TDM_Destravar m(*dm);
    const QString before = marks();
    try {
        m._Destravar(0, kHoje);
        ADD_FAILURE() << "no error";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("liquidacao travada"))) << e.message().toStdString();
    }
    // The commitment cleared by the first statement is marked again.
    EXPECT_EQ(marks(), before);
    EXPECT_FALSE(dm->transacoes().isActive());
}

TEST_F(DestravarTest, EveryStatementPreparesOnTheSchema) {
    db::Connection c = inst.openAccounting();
    db::Transaction t = c.begin({.readOnly = true});
    for (const QString& sql : TDM_Destravar::comandos(TDM_Destravar::dia(0, kHoje))) {
        try {
            db::Statement s = t.prepare(sql);
        } catch (const db::Error& e) {
            ADD_FAILURE() << sql.toStdString() << "\n" << e.what();
        }
    }
    t.commit();
}

}  // namespace
