// TransfRecebida.txt and TransfConcedida.txt on a real database: selected by the court unit typed
// in the dialog (bound, never pasted), the transfer types, the sign of a negative sum, and the
// transfers left out (same court unit, a bank account that does not exist, another month).
#include "budget_fixture.h"
#include "export/layouts/transferencias.h"

using namespace tcepb;

namespace {

class TransferenciaTest : public test::BudgetTest {
  protected:
    void SetUp() override {
        BudgetTest::SetUp();
        // Court unit 201001: the town hall and the health fund; the chamber (type 2) is 101001;
        // entity 4 has no court unit code.
        params.entities = {1};
        sql({
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 201001, 1)",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CAMARA', 101001, 2)",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (3, 'FUNDO', 201001, 3)",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (4, 'AUTARQUIA', NULL, 3)",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (5, 'INSTITUTO', 301001, 3)",
            "INSERT INTO DESCON (CONTA, EMPRESA) VALUES ('P1', 1)",
            "INSERT INTO DESCON (CONTA, EMPRESA) VALUES ('C2', 2)",
            "INSERT INTO DESCON (CONTA, EMPRESA) VALUES ('F3', 3)",
            "INSERT INTO DESCON (CONTA, EMPRESA) VALUES ('A4', 4)",
            "INSERT INTO DESCON (CONTA, EMPRESA) VALUES ('I5', 5)",
        });
        const QDate mar(2019, 3, 12);
        transferencia(1, 1, 2, "P1", "C2", "1000.00", mar);   // to the chamber (type 2)
        transferencia(2, 1, 2, "P1", "C2", "-1500.00", mar);  // a return: the sum is negative
        transferencia(3, 1, 5, "P1", "I5", "300.00", mar);    // to another unit: "9"
        transferencia(4, 1, 5, "P1", "I5", "200.00", mar);
        transferencia(5, 1, 5, "P1", "I5", "-50.00", mar);  // negative of the same pair: "8"
        transferencia(6, 1, 3, "P1", "F3", "999.00", mar);  // same court unit: in neither file
        transferencia(7, 5, 1, "I5", "P1", "75.00", mar);   // received
        transferencia(8, 4, 3, "A4", "F3", "40.00", mar);   // received from an entity without code
        transferencia(9, 1, 4, "P1", "A4", "60.00", mar);   // granted to it: left out
        transferencia(10, 5, 1, "I5", "XX", "11.00", mar);  // destination account does not exist
        transferencia(11, 1, 5, "ZZ", "I5", "13.00", mar);  // origin account does not exist
        transferencia(12, 1, 5, "P1", "I5", "17.00", QDate(2019, 4, 1));  // another month
    }
    void transferencia(int id, int origem, int destino, const char* contaOrigem, const char* contaDestino,
                       const char* valor, const QDate& dia) {
        sql(QStringLiteral("INSERT INTO TRANSFENTIDADE (ID, ENTIDADEORIGEM, ENTIDADEDESTINO, CONTAORIGEM, "
                           "CONTADESTINO, VALOR, DTLAN) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {id, origem, destino, QString::fromLatin1(contaOrigem), QString::fromLatin1(contaDestino),
             *Decimal::parse(QString::fromLatin1(valor)), dia});
    }
    QStringList lines(const QByteArray& bytes) {
        QStringList l = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        l.sort();
        return l;
    }
};

TEST_F(TransferenciaTest, GrantedByTheTypedCourtUnit) {
    auto layout = TransferenciaLayout::create<TransferenciaLayout::Sentido::Concedida>(services());
    const QStringList expected{
        QStringLiteral("201001101001"
                       "1"
                       "2"
                       "-000000000500,00"
                       "000000"),  // 1000 - 1500, type "1"
        QStringLiteral("201001301001"
                       "8"
                       "2"
                       "-000000000050,00"
                       "000000"),
        QStringLiteral("201001301001"
                       "9"
                       "1"
                       "0000000000500,00"
                       "000000"),
    };
    ASSERT_EQ(expected.front().size(), 36);
    EXPECT_EQ(lines(generate(*layout)), expected);
    // The entity list and the consolidated option play no part.
    params.entities = {3};
    params.consolidated = true;
    EXPECT_EQ(lines(generate(*layout)), expected);
}

TEST_F(TransferenciaTest, ReceivedByTheTypedCourtUnit) {
    auto layout = TransferenciaLayout::create<TransferenciaLayout::Sentido::Recebida>(services());
    // From an entity without court unit code (to the fund, of this unit) and from the institute.
    EXPECT_EQ(lines(generate(*layout)), (QStringList{
                                            QStringLiteral("201001000000"
                                                           "9"
                                                           "1"
                                                           "0000000000040,00"
                                                           "000000"),
                                            QStringLiteral("201001301001"
                                                           "9"
                                                           "1"
                                                           "0000000000075,00"
                                                           "000000"),
                                        }));
    // The chamber receives from the town hall: type "1", a negative sum.
    params.unit = QStringLiteral("101001");
    EXPECT_EQ(lines(generate(*layout)), QStringList{QStringLiteral("101001201001"
                                                                   "1"
                                                                   "2"
                                                                   "-000000000500,00"
                                                                   "000000")});
}

TEST_F(TransferenciaTest, TheTypedUnitIsBoundNotPasted) {
    auto layout = TransferenciaLayout::create<TransferenciaLayout::Sentido::Concedida>(services());
    params.unit = QStringLiteral("201001");
    EXPECT_FALSE(layout->query(params).contains(QStringLiteral("201001")));
    const db::Params bound = layout->queryParameters(params);
    ASSERT_EQ(bound.size(), 1u);
    // A unit without transfers: an empty file.
    params.unit = QStringLiteral("999999");
    int picture = -1;
    EXPECT_TRUE(generate(*layout, &picture).isEmpty());
    EXPECT_EQ(picture, 3);
}

}  // namespace
