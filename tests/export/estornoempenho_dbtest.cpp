// Estorno.txt and the two link files on a real database: the reversed commitment's number in
// every numbering mode, the reason and the liquidated flag, valid-only, and the links to bidding
// procedures and works.
#include <algorithm>

#include "despesa_fixture.h"
#include "export/layouts/estornoempenho.h"
#include "record_check.h"

using namespace tcepb;

namespace {

using EstornoTest = test::DespesaFixture;

TEST_F(EstornoTest, RecordTablesHaveTheirStatedLengths) {
    EXPECT_TRUE(test::hasStatedLength(EstornoLayout::record(), 180));
    EXPECT_TRUE(test::hasStatedLength(RelacionamentoEmpenhoLicitacaoLayout::record(), 41));
    EXPECT_TRUE(test::hasStatedLength(RelacionamentoEmpenhoObraLayout::record(), 38));
}

QString estorno(const QString& estornado, const QString& numero, const QString& valor, const QString& motivo,
                const QString& liquidado) {
    return QStringLiteral("201001") + "2019" + "02001" + estornado + numero + "20032019" + valor +
           motivo.leftJustified(120) + liquidado + "000000";
}

TEST_F(EstornoTest, AReversalNamesTheEmpenhoItReversesWithoutSign) {
    empenho(45, QStringLiteral("0000045"), 10, QStringLiteral("3.3.90.39.01"), QStringLiteral("5000.00"));
    empenho(46, QStringLiteral("0000046"), 10, QStringLiteral("3.3.90.39.01"), QStringLiteral("-1200.00"), 1,
            45, db::Null{}, db::Null{}, QStringLiteral("001"), QDate(2019, 3, 20));
    // Liquidated, with a reason typed on two lines.
    empenho(47, QStringLiteral("0000047"), 10, QStringLiteral("3.3.90.39.01"), QStringLiteral("-10.50"), 1,
            45, QStringLiteral("Anulação parcial\r\ndo saldo"), QDate(2019, 3, 2), QStringLiteral("001"),
            QDate(2019, 3, 20));
    // Left out: an extra-budget entry's reversal, a commitment, another month.
    empenho(48, QStringLiteral("0000048"), 12, QStringLiteral("3.3.90.39.01"), QStringLiteral("-10.00"), 1,
            45);
    empenho(49, QStringLiteral("0000049"), 10, QStringLiteral("3.3.90.39.01"), QStringLiteral("-10.00"), 1,
            45, db::Null{}, db::Null{}, QStringLiteral("001"), QDate(2019, 4, 1));

    EstornoLayout layout(services());
    std::vector<QString> r = records(layout);
    std::sort(r.begin(), r.end());
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0], estorno("0000045", "0000046", "0000000001200,00", "NAO INFORMADO", "N"));
    EXPECT_EQ(r[1], estorno("0000045", "0000047", "0000000000010,50", "ANULACAO PARCIALDO SALDO", "S"));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(EstornoTest, InModeDTheReversedNumberIsTheOneEmpenhosSent) {
    empenho(45, QStringLiteral("00100045"));
    empenho(46, QStringLiteral("00100046"), 10, QStringLiteral("3.3.90.39.01"), QStringLiteral("-1200.00"), 1,
            45, QStringLiteral("x"), db::Null{}, QStringLiteral("001"), QDate(2019, 3, 20));
    for (const auto& [modo, estornado, numero] :
         {std::tuple{"D", "0010045", "0010046"}, {"P", "0010004", "0010004"}, {"M", "0010004", "0010004"}}) {
        SCOPED_TRACE(modo);
        params.numberingMode = QString::fromLatin1(modo);
        EstornoLayout layout(services());
        const std::vector<QString> r = records(layout);
        ASSERT_EQ(r.size(), 1u);
        // Field 4 now follows field 5 and Empenhos.txt: as stored it would read 0010004 in mode D,
        // a commitment the court never received.
        EXPECT_EQ(r[0].mid(15, 7), QString::fromLatin1(estornado));
        EXPECT_EQ(r[0].mid(22, 7), QString::fromLatin1(numero));
    }
}

TEST_F(EstornoTest, ValidOnlyLeavesOutReversalsOfFornecedoresWithoutTaxpayerNumber) {
    empenho(45, QStringLiteral("0000045"), 10, QStringLiteral("3.3.90.39.01"), QStringLiteral("5000.00"), 2);
    empenho(46, QStringLiteral("0000046"), 10, QStringLiteral("3.3.90.39.01"), QStringLiteral("-1.00"), 2,
            45);
    empenho(47, QStringLiteral("0000047"), 10, QStringLiteral("3.3.90.39.01"), QStringLiteral("-1.00"), 1,
            45);
    EstornoLayout layout(services());
    EXPECT_EQ(records(layout).size(), 2u);
    params.validOnly = true;
    const std::vector<QString> r = records(layout);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].mid(22, 7), QStringLiteral("0000047"));

    run.generate(layout);
    EXPECT_EQ(status.lines().back().picture, 1);
    EXPECT_EQ(view.count(QStringLiteral("label 3 TEXTO 13. ESTORNO ")), 1);
}

// ---------------------------------------------------------------- link files

class RelacionamentoTest : public test::DespesaFixture {
  protected:
    void SetUp() override {
        DespesaFixture::SetUp();
        for (const char* sql : {
                 "INSERT INTO CADLIC (NUMLIC, TIPO) VALUES (5, '3')",
                 "INSERT INTO CADLICITACAO (NLICITACAO, MODLIC, LICITACAO, NUMLIC) VALUES (122019, 'PP01', "
                 "'12', 5)",
                 "INSERT INTO CADLICITACAO (NLICITACAO, MODLIC, LICITACAO, NUMLIC) "
                 "VALUES (12345678901, 'PP01', '13', 5)",
                 "INSERT INTO CADOBRA (SEQUENCIAL, NUMEROTCE, NUMERO) VALUES (7, '19000731', '12/2019')",
             })
            conn.execute(QString::fromLatin1(sql));
        empenho(1, QStringLiteral("0000001"));
        empenho(2, QStringLiteral("0000002"));
        empenho(3, QStringLiteral("0000003"));
        conn.execute(QStringLiteral("UPDATE DESPES SET NUMLIC = 122019, CODOBRA = 7 WHERE PKEMP = 1"));
        conn.execute(QStringLiteral("UPDATE DESPES SET NUMLIC = 12345678901 WHERE PKEMP = 3"));
    }
};

TEST_F(RelacionamentoTest, AEmpenhoIsLinkedToItsBiddingProcedure) {
    RelacionamentoEmpenhoLicitacaoLayout layout(services());
    const std::vector<Formed> formed = formAll(layout);
    // Commitment 2 has no procedure; 3 has one of eleven digits, written whole: no record, a
    // broken rule instead.
    ASSERT_EQ(formed.size(), 2u);
    EXPECT_TRUE(formed[0].written);
    // Field 2 is the budget unit (the first column named UNIDADE), not the unit's court code.
    EXPECT_EQ(formed[0].record,
              QStringLiteral("201001") + "02001" + "0000001" + "201001" + "000122019" + "03" + "000000");
    EXPECT_TRUE(formed[0].errors.empty());
    EXPECT_FALSE(formed[1].written);
    ASSERT_EQ(formed[1].errors.size(), 1u);
    const ErrorRecord& e = formed[1].errors[0];
    EXPECT_EQ(e.seq, 37);
    EXPECT_EQ(e.tipo, QStringLiteral("EMPENHO LICITAÇÃO"));
    EXPECT_EQ(e.id, QStringLiteral("0000003"));
    EXPECT_EQ(e.erro, QStringLiteral("CAMPO NUMERO DA LICITACAO COM 11 POSIÇÕES, O LAYOUT ADMITE 9"));
    EXPECT_EQ(e.solucao,
              QStringLiteral(
                  "INFORME NO MODULO LICITAÇÕES, MENU CADASTROS, >LICITAÇÕES (NÚMERO E TIPO DA LICITAÇÃO)"));

    run.generate(layout);
    EXPECT_EQ(status.lines().back().picture, 0);
    EXPECT_FALSE(QFile::exists(params.filePath(QStringLiteral("RelacionamentoEmpenhoLicitacao.txt"))));
}

TEST_F(RelacionamentoTest, AEmpenhoIsLinkedToItsWork) {
    params.numberingMode = QStringLiteral("M");
    conn.execute(QStringLiteral("UPDATE DESPES SET NEMPG = '000001' WHERE PKEMP = 1"));
    RelacionamentoEmpenhoObraLayout layout(services());
    run.generate(layout);
    EXPECT_EQ(status.lines().back().picture, 1);
    EXPECT_EQ(fileBytes(QStringLiteral("RelacionamentoEmpenhoObra.txt")),
              QByteArray("201001") + "02001" + "0000001" + "201001" + "00122019" + "000000" + "\r\n");
    EXPECT_TRUE(errors.isEmpty());
}

}  // namespace
