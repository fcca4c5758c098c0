// Pagamentos.txt and EstornoPagamento.txt on a real database: the month's total on every record
// of a liquidation, accounts and cheques, rows that give no record, the check of the source of
// funds, and the reversals.
#include <algorithm>

#include "despesa_fixture.h"
#include "export/layouts/pagamentos.h"
#include "record_check.h"
#include "session/db/error.h"

using namespace tcepb;

namespace {

// Adds to DespesaFixture's data the two accounts, the two payment orders and the budget unit with
// an apostrophe that the payment and reversal tests read.
class PagamentosTest : public test::DespesaFixture {
  protected:
    void SetUp() override {
        DespesaFixture::SetUp();
        // Account '12345-6' has an agency and a bank while 'CAIXA' has neither, and the records
        // show kind 3 for the first and 1 for the second; order 2's description holds a CR LF
        // pair, and '02''01' is SQL's doubled quote for the unit code 02'01.
        for (const char* sql : {
                 "INSERT INTO DESCON (CONTA, AGENCIA, BANCO, VINGRUPO, VINCODIGO, EMPRESA) "
                 "VALUES ('12345-6', '0001-9', '001', '001', '001', 1)",
                 "INSERT INTO DESCON (CONTA, AGENCIA, BANCO, VINGRUPO, VINCODIGO, EMPRESA) "
                 "VALUES ('CAIXA', NULL, NULL, '001', '001', 1)",
                 "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_TCE) VALUES ('12345-6', 1, '111115001')",
                 "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_TCE) VALUES ('CAIXA', 1, '111110100')",
                 "INSERT INTO ORDPAG (ORDPG, PRODU, COMP, DTPAG) VALUES (1, 'Pagamento', 'S', '12.03.2019')",
                 "INSERT INTO ORDPAG (ORDPG, PRODU, COMP, DTPAG) "
                 "VALUES (2, 'Estorno do cheque' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'em duplicidade', "
                 "'S', "
                 "'15.03.2019')",
                 // A budget unit whose code holds an apostrophe.
                 "INSERT INTO TABUNIDADE (CODLO, NOME, CODAUDESP) VALUES ('02''01', 'GABINETE', '201001')",
                 "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (14, 1, '02''01', 'N')",
             })
            conn.execute(QString::fromLatin1(sql));
    }
    // Each split row goes to RATEIO_PAGAMENTO with CONTAD 1 and EMPRESA 1 fixed; ordpg defaults to
    // order 1, and the tests pass 2 for the rows that reverse a payment. The amount is parsed and
    // taken without a check, so it must be valid decimal text.
    void pagamento(int id, int pkemp, const QString& nempg, int numsub, const QDate& dtlan,
                   const QString& conta, const QString& cheqn, const QString& valor, int ordpg = 1) {
        conn.execute(
            QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NEMPG, NUMSUB, DTLAN, CONTA, "
                           "CONTAD, CHEQN, VALOR, EMPRESA) VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, ?, 1)"),
            {id, ordpg, pkemp, nempg, numsub, dtlan, conta, cheqn, *Decimal::parse(valor)});
    }
    // Sorting makes the comparisons independent of the order in which the layout forms its
    // records.
    std::vector<QString> sortedRecords(Layout& layout) {
        std::vector<QString> r = records(layout);
        std::sort(r.begin(), r.end());
        return r;
    }
};

// A payment record: the fields that vary, the rest as the layout fixes them.
QString pago(const QString& unidade, const QString& nempg, const QString& data, const QString& valor,
             const QString& conta, const QString& agencia, const QString& banco, const QString& cheque,
             const QString& vinculo, const QString& tipo) {
    // The pieces sit at fixed offsets: code, year, unit and commitment take the first 22
    // characters, the liquidation number follows, the date starts at 29, the amount at 37, and the
    // source of funds and kind at 114 and 118, for 125 in all. The liquidation number is fixed at
    // 0000001, so the helper fits only rows with NUMSUB 1.
    return QStringLiteral("201001") + "2019" + unidade + nempg + "0000001" + data + valor + conta + agencia +
           banco + cheque + "00000000000" + "000" + "000000" + "0000000000000" + vinculo + tipo + "000000";
}

TEST_F(PagamentosTest, RecordTablesHaveTheirStatedLengths) {
    EXPECT_TRUE(test::hasStatedLength(PagamentosLayout::record(), 125));
    EXPECT_TRUE(test::hasStatedLength(EstornoPagamentoLayout::record(), 180));
}

TEST_F(PagamentosTest, EachRecordOfALiquidationCarriesTheMonthsTotal) {
    // Liquidation 1 of commitment 1 paid on two days from one account, then a split row of a
    // reversal: three records, each with the month's 500,00.
    empenho(1, QStringLiteral("0000001"));
    // The 500,00 is 300,00 plus 200,00: neither the -50,00 row on order 2 nor the April row
    // changes it, yet the split row still gets its own record carrying that total. Account
    // "12345-6" comes out as "0000000123456", digits only and left-filled to 13, agency "0001-9"
    // as "000019", and cheque "12345" as "012345".
    pagamento(1, 1, QStringLiteral("0000001"), 1, QDate(2019, 3, 12), QStringLiteral("12345-6"),
              QStringLiteral("12345"), QStringLiteral("300.00"));
    pagamento(2, 1, QStringLiteral("0000001"), 1, QDate(2019, 3, 20), QStringLiteral("12345-6"), QString(),
              QStringLiteral("200.00"));
    pagamento(3, 1, QStringLiteral("0000001"), 1, QDate(2019, 3, 25), QStringLiteral("12345-6"), QString(),
              QStringLiteral("-50.00"), 2);
    // From the cash account: no account number, kind 1.
    empenho(2, QStringLiteral("0000002"));
    // The cash account's record has zeros for account, agency and bank, and its cheque "7" is
    // written "000007".
    pagamento(4, 2, QStringLiteral("0000002"), 1, QDate(2019, 3, 12), QStringLiteral("CAIXA"),
              QStringLiteral("7"), QStringLiteral("100.00"));
    // No record: a unit missing from TABUNIDADE (no amount found), a deduction row.
    empenho(3, QStringLiteral("0000003"), 13);
    pagamento(5, 3, QStringLiteral("0000003"), 1, QDate(2019, 3, 12), QStringLiteral("12345-6"), QString(),
              QStringLiteral("100.00"));
    empenho(5, QStringLiteral("0000005"));
    // This row differs from a recorded one by its cheque text "DESCONTO", and it forms no record.
    pagamento(6, 5, QStringLiteral("0000005"), 1, QDate(2019, 3, 12), QStringLiteral("12345-6"),
              QStringLiteral("DESCONTO"), QStringLiteral("10.00"));
    // A budget unit with an apostrophe: its amount is found like any other.
    empenho(6, QStringLiteral("0000006"), 14);
    // The unit 02'01 comes out as "00201", so its record sorts first, ahead of "02001".
    pagamento(7, 6, QStringLiteral("0000006"), 1, QDate(2019, 3, 12), QStringLiteral("CAIXA"), QString(),
              QStringLiteral("40.00"));
    // Another month.
    pagamento(8, 1, QStringLiteral("0000001"), 1, QDate(2019, 4, 2), QStringLiteral("12345-6"), QString(),
              QStringLiteral("999.00"));

    PagamentosLayout layout(services());
    const std::vector<QString> r = sortedRecords(layout);
    const std::vector<QString> expected = {
        pago("00201", "0000006", "12032019", "0000000000040,00", "0000000000000", "000000", "000", "000000",
             "1001", "1"),
        pago("02001", "0000001", "12032019", "0000000000500,00", "0000000123456", "000019", "001", "012345",
             "1001", "3"),
        pago("02001", "0000001", "20032019", "0000000000500,00", "0000000123456", "000019", "001", "000000",
             "1001", "3"),
        pago("02001", "0000001", "25032019", "0000000000500,00", "0000000123456", "000019", "001", "000000",
             "1001", "3"),
        pago("02001", "0000002", "12032019", "0000000000100,00", "0000000000000", "000000", "000", "000007",
             "1001", "1"),
    };
    ASSERT_EQ(r.size(), expected.size());
    for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i], expected[i]) << i;
    // Rows that form no record add no error line either.
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(PagamentosTest, TheMonthsTotalComparesEmpenhoNumbersAsNumbers) {
    // One liquidation paid twice, its number keyed once zero-filled and once bare: the suite
    // compares the numbers, so both records carry the 70,00 of the two. The commitment's second
    // liquidation has a total of its own.
    empenho(8, QStringLiteral("0000008"));
    pagamento(1, 8, QStringLiteral("0000008"), 1, QDate(2019, 3, 12), QStringLiteral("12345-6"), QString(),
              QStringLiteral("30.00"));
    pagamento(2, 8, QStringLiteral("8"), 1, QDate(2019, 3, 13), QStringLiteral("12345-6"), QString(),
              QStringLiteral("40.00"));
    pagamento(3, 8, QStringLiteral("0000008"), 2, QDate(2019, 3, 14), QStringLiteral("CAIXA"), QString(),
              QStringLiteral("5.00"));
    PagamentosLayout layout(services());
    const std::vector<QString> r = sortedRecords(layout);
    // The error count is streamed to help read a failure when the number of records differs.
    ASSERT_EQ(r.size(), 3u) << errors.count();
    std::vector<QString> totals;
    // Offsets 22 and 37 pick the liquidation number and the amount out of each record, giving the
    // pairs 30,00 + 40,00 = 70,00 for liquidation 1, twice, and 5,00 for liquidation 2.
    for (const QString& record : r) totals.push_back(record.mid(22, 7) + record.mid(37, 16));
    std::sort(totals.begin(), totals.end());
    EXPECT_EQ(totals, (std::vector<QString>{QStringLiteral("00000010000000000070,00"),
                                            QStringLiteral("00000010000000000070,00"),
                                            QStringLiteral("00000020000000000005,00")}));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(PagamentosTest, ASourceOfFundsWithoutCourtCodeIsABrokenRuleAndWrites9999) {
    // By the test's name, these arguments leave the commitment's source of funds without a court
    // code; both payments below still form records.
    empenho(4, QStringLiteral("0000004"), 10, QStringLiteral("3.3.90.39.01"), QStringLiteral("1000.00"), 1, 0,
            QStringLiteral("x"), db::Null{}, QStringLiteral("002"));
    pagamento(1, 4, QStringLiteral("0000004"), 1, QDate(2019, 3, 12), QStringLiteral("12345-6"), QString(),
              QStringLiteral("100.00"));
    pagamento(2, 4, QStringLiteral("0000004"), 1, QDate(2019, 3, 13), QStringLiteral("12345-6"), QString(),
              QStringLiteral("100.00"));
    PagamentosLayout layout(services());
    const std::vector<Formed> formed = formAll(layout);
    ASSERT_EQ(formed.size(), 2u);
    // Both records are marked written, with "9999" in the source-of-funds field followed by kind
    // "3" for the bank account.
    for (const Formed& f : formed) {
        EXPECT_TRUE(f.written);
        EXPECT_EQ(f.record.mid(114, 5), QStringLiteral("99993"));
    }
    // One line per commitment, however many payments fail.
    ASSERT_EQ(errors.count(), 1);
    const ErrorRecord e = errors.record(0);
    EXPECT_EQ(e.seq, 17);
    EXPECT_EQ(e.tipo, QStringLiteral("PAGAMENTOS"));
    EXPECT_EQ(e.id, QStringLiteral("EMPENHO: 0000004"));
    EXPECT_EQ(e.erro, QStringLiteral("RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDOS"));
    EXPECT_EQ(e.solucao, QStringLiteral("INFORME NESSE MÓDULO NO MENU \"RELACIONAMENTO DAS TABELAS\"> "
                                        "\"RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO\""));

    // After generate, the status picture is 0 and no Pagamentos.txt exists, although formAll
    // reported both records as written.
    run.generate(layout);
    EXPECT_EQ(status.lines().back().picture, 0);
    EXPECT_FALSE(QFile::exists(params.filePath(QStringLiteral("Pagamentos.txt"))));
}

TEST_F(PagamentosTest, FileOutcomeEmptyAllSkippedAndWritten) {
    // The three outcomes run in turn on one layout; with no rows at all the status picture is 3.
    PagamentosLayout layout(services());
    run.generate(layout);
    EXPECT_EQ(status.lines().back().picture, 3);

    // Rows, but none with an amount: written with no record, state "1".
    empenho(3, QStringLiteral("0000003"), 13);
    pagamento(5, 3, QStringLiteral("0000003"), 1, QDate(2019, 3, 12), QStringLiteral("12345-6"), QString(),
              QStringLiteral("100.00"));
    run.generate(layout);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(QFile::exists(params.filePath(QStringLiteral("Pagamentos.txt"))));
    // The file is created but holds no bytes, since its only row has no amount.
    EXPECT_EQ(fileBytes(QStringLiteral("Pagamentos.txt")), QByteArray());
    // After these two runs, the view holds the label line for "16. PAGAMENTOS " twice.
    EXPECT_EQ(view.count(QStringLiteral("label 3 TEXTO 16. PAGAMENTOS ")), 2);

    empenho(2, QStringLiteral("0000002"));
    pagamento(4, 2, QStringLiteral("0000002"), 1, QDate(2019, 3, 12), QStringLiteral("CAIXA"),
              QStringLiteral("7"), QStringLiteral("100.00"));
    run.generate(layout);
    // Once one row has an amount, the picture is 1 and the file holds that record as Latin-1 bytes
    // ended by CR LF.
    EXPECT_EQ(status.lines().back().picture, 1);
    EXPECT_EQ(fileBytes(QStringLiteral("Pagamentos.txt")),
              pago("02001", "0000002", "12032019", "0000000000100,00", "0000000000000", "000000", "000",
                   "000007", "1001", "1")
                      .toLatin1() +
                  "\r\n");
}

// ---------------------------------------------------------------- EstornoPagamento.txt

TEST_F(PagamentosTest, AReversalPointsBackToTheLiquidationWhosePagamentoItReverses) {
    // A commitment of December 2018 paid back in March: field 2 is the commitment's year.
    empenho(7, QStringLiteral("0000007"), 10, QStringLiteral("3.3.90.39.01"), QStringLiteral("1000.00"), 1, 0,
            QStringLiteral("x"), db::Null{}, QStringLiteral("001"), QDate(2018, 12, 20));
    // Liquidation 1 is the January one; liquidation 2 is a -100,00 March entry whose last
    // argument, by the test's name, ties it to liquidation 1.
    liquidacao(7, 1, QStringLiteral("800.00"), QDate(2019, 1, 10));
    liquidacao(7, 2, QStringLiteral("-100.00"), QDate(2019, 3, 15), 1);
    // Two split rows of the same reversal, on two accounts, end up in one record of 100,00 written
    // without its sign, and its liquidation field reads 0000001 rather than the rows' 2.
    pagamento(1, 7, QStringLiteral("0000007"), 2, QDate(2019, 3, 15), QStringLiteral("12345-6"), QString(),
              QStringLiteral("-60.00"), 2);
    pagamento(2, 7, QStringLiteral("0000007"), 2, QDate(2019, 3, 15), QStringLiteral("CAIXA"), QString(),
              QStringLiteral("-40.00"), 2);
    // A split row's own liquidation when its DESSUB row names none.
    empenho(1, QStringLiteral("0000001"));
    // This liquidation is given no link, so its reversal record keeps the row's own number,
    // 0000003.
    liquidacao(1, 3, QStringLiteral("800.00"), QDate(2019, 3, 1));
    pagamento(3, 1, QStringLiteral("0000001"), 3, QDate(2019, 3, 16), QStringLiteral("12345-6"), QString(),
              QStringLiteral("-25.50"), 2);
    // Left out: a payment, a prior-year entry.
    pagamento(4, 1, QStringLiteral("0000001"), 3, QDate(2019, 3, 16), QStringLiteral("12345-6"), QString(),
              QStringLiteral("25.50"), 1);
    // Commitment 8's reversal row on order 2 forms no record.
    empenho(8, QStringLiteral("0000008"), 11);
    pagamento(5, 8, QStringLiteral("0000008"), 1, QDate(2019, 3, 16), QStringLiteral("12345-6"), QString(),
              QStringLiteral("-5.00"), 2);

    EstornoPagamentoLayout layout(services());
    std::vector<QString> r = records(layout);
    std::sort(r.begin(), r.end());
    // The order's description had a line break: it goes before cleaning.
    const QString motivo = QStringLiteral("ESTORNO DO CHEQUEEM DUPLICIDADE").leftJustified(120);
    // Each expected record is 180 characters: code, the commitment's year (2018 for commitment 7),
    // unit, commitment, liquidation, date, the 120-character reason, the order's COMP value "S",
    // the positive amount and six zeros.
    const std::vector<QString> expected = {
        QStringLiteral("201001") + "2018" + "02001" + "0000007" + "0000001" + "15032019" + motivo + "S" +
            "0000000000100,00" + "000000",
        QStringLiteral("201001") + "2019" + "02001" + "0000001" + "0000003" + "16032019" + motivo + "S" +
            "0000000000025,50" + "000000",
    };
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0], expected[0]);
    EXPECT_EQ(r[1], expected[1]);
    EXPECT_TRUE(errors.isEmpty());
}

}  // namespace
