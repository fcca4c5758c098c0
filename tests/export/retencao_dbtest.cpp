// Retencao.txt and EstornoRetencao.txt on a real database: receipts summed per liquidation and
// kind, the liquidation a reversal points to, the kinds derived for reversals, the entry number
// and valid-only.
#include <algorithm>

#include "despesa_fixture.h"
#include "export/layouts/retencao.h"
#include "record_check.h"

using namespace tcepb;

namespace {

class RetencaoTest : public test::DespesaFixture {
  protected:
    void SetUp() override {
        DespesaFixture::SetUp();
        for (const char* sql : {
                 "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TIPO_RET_PB) VALUES (100, 1, '11130311', "
                 "'S', '1')",
                 "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TIPO_RET_PB, INSS) "
                 "VALUES (101, 1, '17240000', 'S', '3', 'S')",
                 "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TIPO_RET_PB, IRRF) "
                 "VALUES (102, 1, '11120000', 'S', '2', 'S')",
                 "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TIPO_RET_PB, PREV) "
                 "VALUES (103, 1, '99990000', 'S', '4', 'S')",
                 "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TIPO_RET_PB) VALUES (104, 1, '12100000', "
                 "'S', '4')",
                 "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TIPO_RET_PB) VALUES (105, 1, '19000000', "
                 "'S', '5')",
             })
            conn.execute(QString::fromLatin1(sql));
        empenho(1, QStringLiteral("0000001"));
        empenho(2, QStringLiteral("0000002"), 10, QStringLiteral("3.3.90.39.01"), QStringLiteral("1000.00"),
                2);
        empenho(3, QStringLiteral("0000003"), 12);  // extra-budget entry
        liquidacao(1, 1, QStringLiteral("500.00"), QDate(2019, 3, 2));
        liquidacao(1, 2, QStringLiteral("500.00"), QDate(2019, 3, 3));
    }
    void receita(int nlanc, int ficha, int pkemp, const db::Value& numsub, const QString& valor,
                 const QDate& dtlan = QDate(2019, 3, 12)) {
        conn.execute(QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, PKEMP, NUMSUB, DTLAN, VAREC) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     {nlanc, ficha, pkemp, numsub, dtlan, *Decimal::parse(valor)});
    }
    std::vector<QString> sortedRecords(Layout& layout) {
        std::vector<QString> r = records(layout);
        std::sort(r.begin(), r.end());
        return r;
    }
};

QString retencao(const QString& nempg, const QString& numsub, const QString& valor, const QString& tipo) {
    return QStringLiteral("201001") + "2019" + "02001" + nempg + numsub + valor + tipo + "000000";
}

QString estornoRetencao(const QString& nempg, const QString& numsub, const QString& tipo,
                        const QString& lancamento, const QString& valor) {
    return QStringLiteral("201001") + "2019" + "02001" + nempg + numsub + tipo + lancamento + valor +
           "000000";
}

TEST_F(RetencaoTest, RecordTablesHaveTheirStatedLengths) {
    EXPECT_TRUE(test::hasStatedLength(RetencaoLayout::record(), 52));
    EXPECT_TRUE(test::hasStatedLength(EstornoRetencaoLayout::record(), 59));
}

TEST_F(RetencaoTest, ReceiptsAreSummedPerLiquidationAndKind) {
    receita(1, 100, 1, 1, QStringLiteral("50.00"));
    receita(2, 100, 1, 1, QStringLiteral("25.00"), QDate(2019, 3, 20));
    receita(3, 101, 1, 1, QStringLiteral("30.00"));
    receita(4, 100, 1, 2, QStringLiteral("7.00"));
    receita(5, 100, 1, db::Null{}, QStringLiteral("10.00"));  // no liquidation number: "1"
    receita(6, 100, 2, 1, QStringLiteral("20.00"));           // supplier without CPF/CNPJ
    // Left out: a reversal, an extra-budget commitment, another month.
    receita(7, 100, 1, 1, QStringLiteral("-5.00"));
    receita(8, 100, 3, 1, QStringLiteral("5.00"));
    receita(9, 100, 1, 1, QStringLiteral("5.00"), QDate(2019, 4, 1));

    RetencaoLayout layout(services());
    const std::vector<QString> all = {
        retencao("0000001", "0000001", "0000000000010,00", "1"),
        retencao("0000001", "0000001", "0000000000030,00", "3"),
        retencao("0000001", "0000001", "0000000000075,00", "1"),
        retencao("0000001", "0000002", "0000000000007,00", "1"),
        retencao("0000002", "0000001", "0000000000020,00", "1"),
    };
    EXPECT_EQ(sortedRecords(layout), all);
    params.validOnly = true;
    EXPECT_EQ(sortedRecords(layout), std::vector<QString>(all.begin(), all.end() - 1));
    EXPECT_TRUE(errors.isEmpty());

    run.generate(layout);
    EXPECT_EQ(status.lines().back().picture, 1);
    EXPECT_EQ(view.count(QStringLiteral("label 3 TEXTO 18. RETENCAO ")), 1);
}

TEST_F(RetencaoTest, AReversalPointsToTheRetentionItReverses) {
    params.numberingMode = QStringLiteral("D");
    // On liquidation 2, whose DESSUB row names no other liquidation: it must say 2, not 1.
    receita(1234567, 102, 1, 2, QStringLiteral("-15.00"));
    receita(1234568, 102, 1, 2, QStringLiteral("-5.00"));
    receita(88, 101, 1, db::Null{}, QStringLiteral("-3.00"));  // INSS flag, code outside the prefixes
    receita(89, 103, 1, 1, QStringLiteral("-4.00"));           // pension flag
    receita(90, 104, 1, 1, QStringLiteral("-6.00"));           // 1210
    receita(91, 100, 1, 1, QStringLiteral("-7.00"));           // 1113
    receita(92, 105, 1, 1, QStringLiteral("-8.00"));           // nothing: 5
    receita(93, 105, 2, 1, QStringLiteral("-9.00"));           // supplier without CPF/CNPJ
    receita(94, 105, 1, 1, QStringLiteral("9.00"));            // a retention, not a reversal

    EstornoRetencaoLayout layout(services());
    const std::vector<QString> all = {
        estornoRetencao("0000001", "0000001", "1", "0000091", "0000000000007,00"),
        estornoRetencao("0000001", "0000001", "3", "0000088", "0000000000003,00"),
        estornoRetencao("0000001", "0000001", "4", "0000089", "0000000000004,00"),
        estornoRetencao("0000001", "0000001", "4", "0000090", "0000000000006,00"),
        estornoRetencao("0000001", "0000001", "5", "0000092", "0000000000008,00"),
        // The entry number keeps all its digits in mode D.
        estornoRetencao("0000001", "0000002", "2", "1234567", "0000000000015,00"),
        estornoRetencao("0000001", "0000002", "2", "1234568", "0000000000005,00"),
        estornoRetencao("0000002", "0000001", "5", "0000093", "0000000000009,00"),
    };
    EXPECT_EQ(sortedRecords(layout), all);
    params.validOnly = true;
    EXPECT_EQ(sortedRecords(layout), std::vector<QString>(all.begin(), all.end() - 1));
    // As a commitment number, mode D would have dropped a digit of the entry.
    EXPECT_EQ(NumeroEmpenho(QStringLiteral("1234567"), QStringLiteral("D")), QStringLiteral("0123567"));
}

}  // namespace
