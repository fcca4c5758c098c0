// PagamentosRestos.txt, EstornoPagamentoRestos.txt, RetencaoRestos.txt and
// EstornoRetencaoRestos.txt on a real database: bank and cash accounts, cheques and deduction
// markers, reversals in commitment order, the deduction's liquidation and the retention kinds.
#include "export/layouts/pagamentosrestos.h"
#include "record_check.h"
#include "restos_fixture.h"

using namespace tcepb;

namespace {

class PagamentosRestosTest : public test::RestosFixture {
  protected:
    void SetUp() override {
        RestosFixture::SetUp();
        for (const char* sql : {
                 "INSERT INTO DESCON (CONTA, AGENCIA, BANCO, BALCO, VINGRUPO, VINCODIGO, EMPRESA) "
                 "VALUES ('20931-4', '0815-3', '001', '3112.01.0001', '001', '001', 1)",
                 "INSERT INTO DESCON (CONTA, AGENCIA, BANCO, BALCO, VINGRUPO, VINCODIGO, EMPRESA) "
                 "VALUES ('0001', '0000', '000', '3111.01.0001', '001', '001', 1)",
                 "INSERT INTO DESCON (CONTA, AGENCIA, BANCO, BALCO, VINGRUPO, VINCODIGO, EMPRESA) "
                 "VALUES ('20938-1', '0815-3', '001', '3112.01.0008', '001', '001', 1)",
                 "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_TCE, VINGRUPO, VINCODIGO) "
                 "VALUES ('20931-4', 1, '111110600', '001', '001')",
                 // A line whose source of funds the court mapping has not reached.
                 "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_TCE, VINGRUPO, VINCODIGO) "
                 "VALUES ('20931-4', 2, '111110600', '001', '002')",
                 "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_TCE, VINGRUPO, VINCODIGO) "
                 "VALUES ('0001', 1, '111110100', '001', '001')",
                 "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_TCE, VINGRUPO, VINCODIGO) "
                 "VALUES ('20938-1', 1, '111115000', '001', '001')",
                 "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TIPO_RET_PB) "
                 "VALUES (501, 1, '2188.01.1.1.01', 'S', '3')",
                 "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TIPO_RET_PB) "
                 "VALUES (502, 1, '2188.01.1.1.99', 'S', '5')",
                 "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TIPO_RET_PB) "
                 "VALUES (503, 1, '1113.05.01', 'S', '1')",
                 "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TIPO_RET_PB) "
                 "VALUES (504, 1, '1112.04.10', 'S', '2')",
                 "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TIPO_RET_PB) "
                 "VALUES (505, 1, '1210.29.00', 'S', '4')",
             })
            conn.execute(QString::fromLatin1(sql));
    }
    // Commitment `pkemp` of last year with its liquidation `numsub` of last year.
    void liquidado(int pkemp, const QString& nempg, int ficha = 950, int numsub = 1) {
        restos(pkemp, nempg, ficha);
        liquidacao(pkemp, numsub, QStringLiteral("1000.00"), QDate(2018, 12, 10));
    }
    void ordem(int ordpg, const QString& produ = QStringLiteral("Pagamento")) {
        conn.execute(
            QStringLiteral("INSERT INTO ORDPAG (ORDPG, PRODU, COMP, DTPAG) VALUES (?, ?, 'S', '12.03.2019')"),
            {ordpg, produ});
    }
    void cheque(int ordpg, const QString& cheqn) {
        conn.execute(QStringLiteral("INSERT INTO CHEQORD (ORDPG, CHEQN) VALUES (?, ?)"), {ordpg, cheqn});
    }
    void rateio(int id, int ordpg, int pkemp, const QString& nempg, const QDate& dtlan, const QString& conta,
                int contad, const QString& cheqn, const QString& valor, int numsub = 1) {
        conn.execute(
            QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NEMPG, NUMSUB, DTLAN, CONTA, "
                           "CONTAD, CHEQN, VALOR, EMPRESA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
            {id, ordpg, pkemp, nempg, numsub, dtlan, conta, contad, cheqn, *Decimal::parse(valor)});
    }
    void receita(int nlanc, int ficha, int pkemp, const QString& valor,
                 const QDate& dtlan = QDate(2019, 3, 12)) {
        conn.execute(QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, PKEMP, NUMSUB, DTLAN, VAREC) "
                                    "VALUES (?, ?, ?, 1, ?, ?)"),
                     {nlanc, ficha, pkemp, dtlan, *Decimal::parse(valor)});
    }
};

TEST_F(PagamentosRestosTest, RecordTablesAreTheCurrentYearFiles) {
    EXPECT_TRUE(test::hasStatedLength(PagamentosRestosLayout::record(), 125));
    EXPECT_TRUE(test::hasStatedLength(EstornoPagamentoRestosLayout::record(), 180));
    EXPECT_TRUE(test::hasStatedLength(RetencaoRestosLayout::record(), 52));
    EXPECT_TRUE(test::hasStatedLength(EstornoRetencaoRestosLayout::record(), 59));
}

// ---------------------------------------------------------------- PagamentosRestos.txt

// A payment record of last year's commitment on last year's unit, liquidation 1, on the 12th.
QStringList pago(const QString& nempg, const QString& valor, const QString& conta, const QString& agencia,
                 const QString& banco, const QString& cheque, const QString& vinculo, const QString& tipo) {
    return {"201001", "2018", "01005",       nempg, "0000001", "12032019",      valor,   conta, agencia,
            banco,    cheque, "00000000000", "000", "000000",  "0000000000000", vinculo, tipo,  "000000"};
}

TEST_F(PagamentosRestosTest, BankAndCashAccountsChequesAndMarkers) {
    // Bank: net row and deduction row add up; the order's cheque, not the marker kept beside it.
    liquidado(100, QStringLiteral("1800501"));
    ordem(1);
    cheque(1, QStringLiteral("12345"));
    cheque(1, QStringLiteral("DESCONTO"));
    rateio(1, 1, 100, QStringLiteral("1800501"), QDate(2019, 3, 12), QStringLiteral("20931-4"), 1,
           QStringLiteral("12345"), QStringLiteral("900.00"));
    rateio(2, 1, 100, QStringLiteral("1800501"), QDate(2019, 3, 12), QStringLiteral("20931-4"), 1,
           QStringLiteral("DESCONTO"), QStringLiteral("100.00"));
    // Cash: twelve zeros from the query, the deduction row left out; a marker cut to six
    // characters is no cheque either.
    liquidado(101, QStringLiteral("1800502"));
    ordem(2);
    cheque(2, QStringLiteral("DESCON"));
    rateio(3, 2, 101, QStringLiteral("1800502"), QDate(2019, 3, 12), QStringLiteral("0001"), 1,
           QStringLiteral("777"), QStringLiteral("450.00"));
    rateio(4, 2, 101, QStringLiteral("1800502"), QDate(2019, 3, 12), QStringLiteral("0001"), 1,
           QStringLiteral("DESCONTO"), QStringLiteral("50.00"));
    // A line without court source: four zeros, no stand-in, no check; the order holds only the
    // whole marker.
    liquidado(102, QStringLiteral("1800503"));
    ordem(3);
    cheque(3, QStringLiteral("DESCONTO"));
    rateio(5, 3, 102, QStringLiteral("1800503"), QDate(2019, 3, 12), QStringLiteral("20931-4"), 2, QString(),
           QStringLiteral("300.00"));
    // An investment account, the order without cheque rows.
    liquidado(103, QStringLiteral("1800504"));
    ordem(4);
    rateio(6, 4, 103, QStringLiteral("1800504"), QDate(2019, 3, 12), QStringLiteral("20938-1"), 1,
           QStringLiteral("88"), QStringLiteral("200.00"));
    // Left out: a budgetary commitment, April, a returned payment (its own group, negative).
    empenho(104, QStringLiteral("0000104"));
    conn.execute(QStringLiteral("UPDATE DESPES SET CODLO_ANT = '01005' WHERE PKEMP = 104"));
    liquidacao(104, 1, QStringLiteral("100.00"), QDate(2019, 3, 5));
    rateio(7, 4, 104, QStringLiteral("0000104"), QDate(2019, 3, 12), QStringLiteral("20931-4"), 1, QString(),
           QStringLiteral("100.00"));
    rateio(8, 4, 100, QStringLiteral("1800501"), QDate(2019, 4, 2), QStringLiteral("20931-4"), 1, QString(),
           QStringLiteral("100.00"));
    ordem(5);
    rateio(9, 5, 100, QStringLiteral("1800501"), QDate(2019, 3, 20), QStringLiteral("20931-4"), 1, QString(),
           QStringLiteral("-100.00"));

    PagamentosRestosLayout layout(services());
    const std::vector<QString> r = sortedRecords(layout);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0], test::campos(pago("1800501", "0000000001000,00", "0000000209314", "008153", "001",
                                      "012345", "1001", "1")));
    EXPECT_EQ(r[1], test::campos(pago("1800502", "0000000000450,00", "0000000000000", "000000", "000",
                                      "000000", "1001", "1")));
    EXPECT_EQ(r[2], test::campos(pago("1800503", "0000000000300,00", "0000000209314", "008153", "001",
                                      "000000", "0000", "1")));
    EXPECT_EQ(r[3], test::campos(pago("1800504", "0000000000200,00", "0000000209381", "008153", "001",
                                      "000000", "1001", "2")));
    EXPECT_TRUE(errors.isEmpty());
}

// ---------------------------------------------------------------- EstornoPagamentoRestos.txt

TEST_F(PagamentosRestosTest, TwoReversalsInEmpenhoOrder) {
    liquidado(100, QStringLiteral("1800501"));
    liquidado(101, QStringLiteral("1800502"), 950, 2);
    ordem(5, QStringLiteral("Devolvido pelo banco\r\n- conta encerrada"));
    ordem(6, QStringLiteral("Estorno"));
    // Entered in the other order.
    rateio(20, 6, 101, QStringLiteral("1800502"), QDate(2019, 3, 27), QStringLiteral("20931-4"), 1,
           QStringLiteral("5"), QStringLiteral("-450.00"), 2);
    rateio(21, 5, 100, QStringLiteral("1800501"), QDate(2019, 3, 20), QStringLiteral("20931-4"), 1,
           QStringLiteral("4"), QStringLiteral("-100.00"));
    // Left out: a payment, a reversal of a budgetary commitment.
    rateio(22, 5, 100, QStringLiteral("1800501"), QDate(2019, 3, 20), QStringLiteral("20931-4"), 1,
           QStringLiteral("4"), QStringLiteral("100.00"));
    empenho(104, QStringLiteral("0000104"));
    rateio(23, 5, 104, QStringLiteral("0000104"), QDate(2019, 3, 20), QStringLiteral("20931-4"), 1,
           QStringLiteral("4"), QStringLiteral("-100.00"));

    EstornoPagamentoRestosLayout layout(services());
    const std::vector<QString> r = records(layout);
    ASSERT_EQ(r.size(), 2u);
    // The run's year; the split row's liquidation; the reason on one line.
    EXPECT_EQ(r[0], QStringLiteral("201001") + "2019" + "01005" + "1800501" + "0000001" + "20032019" +
                        QStringLiteral("DEVOLVIDO PELO BANCO CONTA ENCERRADA").leftJustified(120) + "S" +
                        "0000000000100,00" + "000000");
    EXPECT_EQ(r[1], QStringLiteral("201001") + "2019" + "01005" + "1800502" + "0000002" + "27032019" +
                        QStringLiteral("ESTORNO").leftJustified(120) + "S" + "0000000000450,00" + "000000");
}

// ---------------------------------------------------------------- RetencaoRestos.txt

QString retido(const QString& nempg, const QString& numsub, const QString& valor, const QString& tipo) {
    return QStringLiteral("201001") + "2018" + "01005" + nempg + numsub + valor + tipo + "000000";
}

TEST_F(PagamentosRestosTest, EachReceiptWithTheLiquidationOfItsDeduction) {
    // Paid on liquidation 2 with two kinds withheld: the deduction rows name the liquidation.
    liquidado(110, QStringLiteral("1800510"), 950, 2);
    ordem(7);
    rateio(30, 7, 110, QStringLiteral("1800510"), QDate(2019, 3, 12), QStringLiteral("20931-4"), 1,
           QStringLiteral("9"), QStringLiteral("850.00"), 2);
    rateio(31, 7, 110, QStringLiteral("1800510"), QDate(2019, 3, 12), QStringLiteral("20931-4"), 1,
           QStringLiteral("DESCONTO"), QStringLiteral("110.00"), 2);
    rateio(32, 7, 110, QStringLiteral("1800510"), QDate(2019, 3, 12), QStringLiteral("20931-4"), 1,
           QStringLiteral("DESCONTO"), QStringLiteral("40.00"), 2);
    receita(1, 501, 110, QStringLiteral("110.00"));
    receita(2, 502, 110, QStringLiteral("40.00"));
    receita(3, 501, 110, QStringLiteral("15.00"));  // same kind again: a record of its own
    // Its deduction row was in February: seven zeros.
    liquidado(111, QStringLiteral("1800511"));
    ordem(8);
    rateio(33, 8, 111, QStringLiteral("1800511"), QDate(2019, 2, 12), QStringLiteral("20931-4"), 1,
           QStringLiteral("DESCONTO"), QStringLiteral("20.00"));
    receita(4, 501, 111, QStringLiteral("20.00"));
    // Left out: a reversal, a budgetary commitment's retention.
    receita(5, 501, 110, QStringLiteral("-5.00"));
    empenho(104, QStringLiteral("0000104"));
    receita(6, 501, 104, QStringLiteral("20.00"));

    RetencaoRestosLayout layout(services());
    EXPECT_EQ(sortedRecords(layout), (std::vector<QString>{
                                         retido("1800510", "0000002", "0000000000015,00", "3"),
                                         retido("1800510", "0000002", "0000000000040,00", "5"),
                                         retido("1800510", "0000002", "0000000000110,00", "3"),
                                         retido("1800511", "0000000", "0000000000020,00", "3"),
                                     }));
}

// ---------------------------------------------------------------- EstornoRetencaoRestos.txt

TEST(EstornoRetencaoRestosTest, KindsByTheFirstSevenCharactersOfTheRevenueCode) {
    const struct Case {
        const char* codre;
        const char* tipo;
    } cases[] = {{"1113.05.01", "1"},
                 {"1112.04.10", "2"},
                 {"1210.29.00", "4"},
                 {"1113.03.1.1.00", "5"},
                 {"2188.01.1.1.01", "5"},
                 {"1112.0", "5"},
                 {"", "5"}};
    for (const Case& c : cases)
        EXPECT_EQ(EstornoRetencaoRestosLayout::tipoRetencao(QString::fromLatin1(c.codre)),
                  QString::fromLatin1(c.tipo))
            << c.codre;
}

TEST_F(PagamentosRestosTest, AReversalTakesTheKindOfItsOwnReceiptAndItsEntryNumberWhole) {
    params.numberingMode = QStringLiteral("D");
    // Two kinds on one commitment: the first receipt (February) is of kind 1, the reversed one of
    // kind 2; the deduction row of March names liquidation 1.
    liquidado(120, QStringLiteral("1800520"));
    ordem(9);
    rateio(40, 9, 120, QStringLiteral("1800520"), QDate(2019, 3, 12), QStringLiteral("20931-4"), 1,
           QStringLiteral("DESCONTO"), QStringLiteral("50.00"));
    receita(10, 503, 120, QStringLiteral("30.00"), QDate(2019, 2, 12));
    receita(11, 504, 120, QStringLiteral("50.00"));
    receita(1000012, 504, 120, QStringLiteral("-20.00"), QDate(2019, 3, 29));
    // Kind 4 and kind 5, without deduction row.
    liquidado(121, QStringLiteral("1800521"));
    receita(13, 505, 121, QStringLiteral("-10.00"));
    liquidado(122, QStringLiteral("1800522"));
    receita(14, 501, 122, QStringLiteral("-5.00"));
    // Left out: a receipt, a budgetary commitment's reversal.
    empenho(104, QStringLiteral("0000104"));
    receita(15, 501, 104, QStringLiteral("-20.00"));

    auto estorno = [](const char* nempg, const char* numsub, const char* tipo, const char* lanc,
                      const char* valor) {
        return QStringLiteral("201001") + "2018" + "01005" + QString::fromLatin1(nempg) + numsub + tipo +
               lanc + valor + "000000";
    };
    EstornoRetencaoRestosLayout layout(services());
    EXPECT_EQ(sortedRecords(layout), (std::vector<QString>{
                                         // Renumbered "D" would have sent 0100012 for the entry.
                                         estorno("0180520", "0000001", "2", "1000012", "0000000000020,00"),
                                         estorno("0180521", "0000000", "4", "0000013", "0000000000010,00"),
                                         estorno("0180522", "0000000", "5", "0000014", "0000000000005,00"),
                                     }));
    EXPECT_EQ(NumeroEmpenho(QStringLiteral("1000012"), QStringLiteral("D")), QStringLiteral("0100012"));
}

}  // namespace
