// RelacionamentoCCorrenteFontePagadora.txt, SaldoInicial.txt and SaldoMensal.txt on a real
// database: the court source of each bank account after the fixed cash line, the opening balances
// with the cash of an entity summed under a zero account, and the closing balances of the open
// accounts followed by the cash total.
#include "budget_fixture.h"
#include "export/layouts/saldos.h"

using namespace tcepb;

namespace {

QString lines(const QStringList& records) {
    return records.isEmpty() ? QString() : records.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

class SaldosTest : public test::BudgetTest {
  protected:
    void SetUp() override {
        BudgetTest::SetUp();
        params.entities = {1, 3};
        sql({
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 201001, 1)",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CAMARA', 101001, 2)",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (3, 'FUNDO', 201003, 3)",
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE) VALUES ('001', '001', '1001')",
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE) VALUES ('001', '002', '1510')",
        });
    }
    // An account: entity, bank, branch, suite ledger account, registered on, opened on, closed on.
    void conta(const char* conta, int empresa, const char* banco, const char* agencia, const char* balco,
               const QDate& inserida, const QDate& aberta, const QDate& encerrada = {}) {
        auto date = [](const QDate& d) { return d.isValid() ? db::Value(d) : db::Value(db::Null{}); };
        sql(QStringLiteral(
                "INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, BALCO, BALCO_TCE, "
                "DT_INSERIR, DTLAN, DATA_ENCERRA) VALUES (?, ?, ?, ?, 'CONTA', ?, '111110200', ?, ?, ?)"),
            {QString::fromLatin1(conta), empresa, QString::fromLatin1(banco), QString::fromLatin1(agencia),
             QString::fromLatin1(balco), inserida, date(aberta), date(encerrada)});
    }
    // A detail row: its court ledger account, its link (none when null) and its opening balance.
    void detalhe(const char* conta, int contad, const char* balcoTce, const char* vincodigo,
                 const char* saldo) {
        auto text = [](const char* t) {
            return t ? db::Value(QString::fromLatin1(t)) : db::Value(db::Null{});
        };
        sql(QStringLiteral("INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_TCE, VINGRUPO, VINCODIGO, "
                           "SALDOINICIAL) VALUES (?, ?, ?, ?, ?, ?)"),
            {QString::fromLatin1(conta), contad, QString::fromLatin1(balcoTce),
             vincodigo ? db::Value(QStringLiteral("001")) : db::Value(db::Null{}), text(vincodigo),
             saldo ? db::Value(*Decimal::parse(QString::fromLatin1(saldo))) : db::Value(db::Null{})});
    }
    void saldoContabil(const char* conta, const QDate& dia, const char* saldo) {
        sql(QStringLiteral(
                "INSERT INTO CONCILIACAO_SALDO (CONTA, DTSALDO, SALDO_CONTABIL, SALDO_EXTRATO) VALUES "
                "(?, ?, ?, ?)"),
            {QString::fromLatin1(conta), dia, *Decimal::parse(QString::fromLatin1(saldo)),
             *Decimal::parse(QString::fromLatin1(saldo))});
    }
    void removeConta(const char* conta) {
        sql(QStringLiteral("DELETE FROM CONCILIACAO_SALDO WHERE CONTA = ?"), {QString::fromLatin1(conta)});
        sql(QStringLiteral("DELETE FROM DESCON_DETALHE WHERE CONTA = ?"), {QString::fromLatin1(conta)});
        sql(QStringLiteral("DELETE FROM DESCON WHERE CONTA = ?"), {QString::fromLatin1(conta)});
    }

    const QDate jan{2019, 1, 10};
    const QDate mar{2019, 3, 5};
};

// ---------------------------------------------------------------- RelacionamentoCCorrenteFontePagadora.txt

// The cash line of the dialog's unit, as the court's collector has always received it.
const char* const kCaixaFonte = "2010010000000000000000000000001000000";

TEST_F(SaldosTest, SourceOfEachAccountAfterTheCashLineOfJanuaryOrOfTheMonth) {
    ASSERT_EQ(RelacionamentoCCorrenteFontePagadoraLayout::record().length(), 39);
    ASSERT_EQ(RelacionamentoCCorrenteFontePagadoraLayout::recordCaixa().length(), 37);

    conta("10001", 1, "001", "0042", "1111001", jan, jan);
    detalhe("10001", 1, "111115000", "001", "0");
    // Registered in March: one detail row without link, one linked of another type.
    conta("2002-X", 3, "104", "12-3", "1111002", mar, mar);
    detalhe("2002-X", 1, "111110200", nullptr, "0");
    detalhe("2002-X", 2, "111115001", "002", "0");
    // Never sent: ledger type 111110100 of the detail; another court unit's entity.
    conta("30003", 1, "001", "0042", "1111003", mar, mar);
    detalhe("30003", 1, "111110100", "001", "0");
    conta("40004", 2, "001", "0042", "1111004", mar, mar);
    detalhe("40004", 1, "111115000", "001", "0");

    const QString caixa = QString::fromLatin1(kCaixaFonte);
    const QString a10001 = QStringLiteral("201001000000001000100004200110012000000");
    const QString a2002a = QStringLiteral("201003000000002002X00012310400001000000");  // no link: "0000"
    const QString a2002b = QStringLiteral("201003000000002002X00012310415103000000");
    ASSERT_EQ(caixa.size(), 37);
    ASSERT_EQ(a10001.size(), 39);
    struct Case {
        int month;
        QStringList expected;
    };
    for (const Case& c : {
             Case{3, {caixa, a2002a, a2002b}}, Case{1, {caixa, a10001, a2002a, a2002b}},
             Case{2, {}},  // nothing registered in February: no cash line either
         }) {
        SCOPED_TRACE(c.month);
        month(c.month);
        RelacionamentoCCorrenteFontePagadoraLayout layout(services());
        int picture = -1;
        EXPECT_EQ(generate(layout, &picture), lines(c.expected).toLatin1());
        EXPECT_EQ(picture, c.expected.isEmpty() ? 3 : 1);
    }
    EXPECT_EQ(errors.count(), 0);
}

// ---------------------------------------------------------------- SaldoInicial.txt

TEST_F(SaldosTest, OpeningBalancesWithTheCashOfAnEntityBranchBankAndTypeSummed) {
    ASSERT_EQ(recordSaldo().length(), 51);
    conta("10001", 1, "001", "0042", "1111001", jan, QDate(2019, 1, 1));
    detalhe("10001", 1, "111115000", "001", "100.00");
    detalhe("10001", 2, "111115000", "002", "50.50");  // same type: one line
    detalhe("10001", 3, "111115001", "002", "7.00");   // another type: its own line
    // Two cash accounts of entity 1 in one branch, bank and type, a third of another type, and
    // one of entity 3.
    conta("C1", 1, "000", "0001", "3111001", jan, QDate(2019, 1, 1));
    detalhe("C1", 1, "111110101", nullptr, "10.00");
    conta("C2", 1, "000", "0001", "3111002", jan, QDate(2019, 2, 1));
    detalhe("C2", 1, "111110101", nullptr, "5.25");
    conta("C3", 1, "000", "0001", "3111003", jan, QDate(2019, 2, 1));
    detalhe("C3", 1, "111115099", nullptr, "1.00");
    conta("C4", 3, "000", "0001", "3111004", jan, QDate(2019, 2, 1));
    detalhe("C4", 1, "111110101", nullptr, "2.00");
    // A negative opening balance; a balance never given; opened after the month; another unit.
    conta("60006", 3, "104", "0300", "1111006", jan, QDate(2019, 3, 31));
    detalhe("60006", 1, "111115000", nullptr, "-12.34");
    conta("70007", 1, "104", "0300", "1111007", jan, QDate(2019, 1, 2));
    detalhe("70007", 1, "111115000", nullptr, nullptr);
    conta("80008", 1, "104", "0300", "1111008", jan, QDate(2019, 4, 1));
    detalhe("80008", 1, "111115000", nullptr, "1.00");
    conta("90009", 2, "104", "0300", "1111009", jan, QDate(2019, 1, 1));
    detalhe("90009", 1, "111115000", nullptr, "1.00");

    SaldoInicialLayout layout(services());
    QStringList written;
    int skipped = 0;
    for (const test::Formed& f : formAll(layout)) {
        if (f.written)
            written << f.record;
        else
            ++skipped;
    }
    written.sort();
    QStringList expected{
        QStringLiteral("20100100000000000000000010000000000000015,251000000"),  // C1 + C2
        QStringLiteral("20100100000000000000000010000000000000001,007000000"),  // C3
        QStringLiteral("20100100000000100010000420010000000000150,502000000"),
        QStringLiteral("20100100000000100010000420010000000000007,003000000"),
        QStringLiteral("20100300000000000000000010000000000000002,001000000"),  // C4
        QStringLiteral("2010030000000060006000300104-000000000012,342000000"),
    };
    expected.sort();
    EXPECT_EQ(written, expected);
    EXPECT_EQ(skipped, 1);  // 70007: its detail rows hold no balance
    EXPECT_EQ(errors.count(), 0);
}

// ---------------------------------------------------------------- SaldoMensal.txt

TEST_F(SaldosTest, ClosingBalancesOfTheOpenAccountsThenTheCashTotal) {
    const QDate aberta(2019, 1, 1);
    conta("10001", 1, "001", "0042", "1111001", jan, aberta);
    detalhe("10001", 1, "111115000", "001", "100.00");
    saldoContabil("10001", QDate(2019, 3, 31), "5000.00");
    conta("20002", 3, "104", "0300", "1111002", jan, aberta);
    detalhe("20002", 1, "111110200", nullptr, "300.00");  // no reconciliation: its opening balance
    // Not sent: a closed account, one with its detail row closed, another unit's account.
    conta("30003", 1, "001", "0042", "1111003", jan, aberta, QDate(2019, 3, 10));
    detalhe("30003", 1, "111115000", nullptr, "1.00");
    conta("40004", 1, "001", "0042", "1111004", jan, aberta);
    detalhe("40004", 1, "111115000", nullptr, "1.00");
    sql("UPDATE DESCON_DETALHE SET DATA_ENCERRA = '2019-02-01' WHERE CONTA = '40004'");
    conta("50005", 2, "001", "0042", "1111005", jan, aberta);
    detalhe("50005", 1, "111115000", nullptr, "1.00");
    // The run's cash: 10.00 + 25.50; another unit's cash is not counted.
    conta("C1", 1, "000", "0001", "3111001", jan, aberta);
    detalhe("C1", 1, "111110101", nullptr, "10.00");
    conta("C2", 3, "000", "0001", "3111002", jan, aberta);
    detalhe("C2", 1, "111110101", nullptr, "1.00");
    saldoContabil("C2", QDate(2019, 3, 1), "25.50");
    conta("C9", 2, "000", "0001", "3111009", jan, aberta);
    detalhe("C9", 1, "111110101", nullptr, "99.00");

    const QString a10001 = QStringLiteral("20100100000000100010000420010000000005000,002000000");
    const QString a20002 = QStringLiteral("20100300000000200020003001040000000000300,001000000");
    ASSERT_EQ(a10001.size(), 51);
    auto caixa = [](const char* valor) {
        return QStringLiteral("2010010000000000000000000000") + QString::fromLatin1(valor) +
               QStringLiteral("1000000");
    };
    ASSERT_EQ(caixa("0000000000035,50").size(), 51);

    struct Case {
        const char* what;
        std::function<void()> change;
        QStringList expected;
    };
    for (const Case& c : {
             Case{"bank accounts and cash", [] {}, {a10001, a20002, caixa("0000000000035,50")}},
             Case{"no cash: a zero total",
                  [this] {
                      removeConta("C1");
                      removeConta("C2");
                  },
                  {a10001, a20002, caixa("0000000000000,00")}},
             Case{"no bank line: no cash line either",
                  [this] {
                      removeConta("10001");
                      removeConta("20002");
                      conta("C1", 1, "000", "0001", "3111001", QDate(2019, 1, 10), QDate(2019, 1, 1));
                      detalhe("C1", 1, "111110101", nullptr, "10.00");
                  },
                  {}},
         }) {
        SCOPED_TRACE(c.what);
        c.change();
        SaldoMensalLayout layout(services());
        int picture = -1;
        EXPECT_EQ(generate(layout, &picture), lines(c.expected).toLatin1());
        EXPECT_EQ(picture, c.expected.isEmpty() ? 3 : 1);
    }
    EXPECT_EQ(errors.count(), 0);
}

// A court unit of seven digits cannot be written whole: the account's line and the cash line of a
// unit typed that long are broken rules under the file's TIPO, never longer lines.
TEST_F(SaldosTest, ACourtUnitCodeTooLongForItsField) {
    sql("UPDATE TABEMPRESA SET CODAUDESP = 2010033 WHERE EMPRESA = 3");
    conta("20002", 3, "104", "0300", "1111002", jan, QDate(2019, 1, 1));
    detalhe("20002", 1, "111110200", nullptr, "300.00");
    SaldoMensalLayout layout(services());
    int picture = -1;
    generate(layout, &picture);
    EXPECT_EQ(picture, 0);
    ASSERT_EQ(errors.count(), 1);
    const ErrorRecord e = errors.record(0);
    EXPECT_EQ(e.seq, 30);
    EXPECT_EQ(e.tipo, QStringLiteral("SALDO MENSAL"));
    EXPECT_EQ(e.id, QStringLiteral("20002"));
    EXPECT_EQ(e.erro, QStringLiteral("CAMPO CODIGO DA UNIDADE GESTORA COM 7 POSIÇÕES, O LAYOUT ADMITE 6"));
    EXPECT_EQ(status.lines().back().lines, QStringLiteral("1"));  // the cash line alone was written
}

}  // namespace
