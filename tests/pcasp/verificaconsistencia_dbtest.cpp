// The check before a daily export on a real database: payments from an account whose source of
// funds is another for the court (V004), bank reconciliations that do not close (V006), the
// monthly comparisons with the journal (V001 to V003), the skip of the driver's selection, and an
// error that is listed and told while the export goes on.
#include <gtest/gtest.h>

#include "common/decimal.h"
#include "common/print_qstring.h"
#include "common/regional.h"
#include "pcasp/verificaconsistencia.h"
#include "session/db/transaction.h"
#include "support/testdb.h"

using namespace tcepb;

namespace {

const QString kAsteriscos(112, QLatin1Char('*'));
const QString kCabecalhoV004 = QStringLiteral(
    "V004: Os Pagamentos abaixo estão com a Fonte Pagadora diferente da Fonte de Empenho "
    "***************************************");
const QString kCabecalhoV006 = QStringLiteral(
    "V006: As Contas Bancárias abaixo estão com diferença na Conciliação Bancária "
    "*************************************************");

Decimal dec(const char* text) {
    return *Decimal::parse(QString::fromLatin1(text));
}

class VerificaConsistenciaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        regional::setDecimalSeparator(QLatin1Char(','));
        regional::setThousandSeparator(QLatin1Char('.'));
        sql({
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 201001, 1)",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CAMARA', 101001, 2)",
        });
    }
    void TearDown() override {
        regional::clearDecimalSeparator();
        regional::clearThousandSeparator();
    }

    void sql(const QString& statement, const db::Params& values = {}) { conn.execute(statement, values); }
    void sql(std::initializer_list<const char*> statements) {
        for (const char* s : statements) conn.execute(QString::fromUtf8(s));
    }

    // A daily run of the 15th of March for entity 1.
    static ConsistencyRequest diaria(const QString& entidade = QStringLiteral("1")) {
        ConsistencyRequest r;
        r.mes = QStringLiteral("03");
        r.ultimoDia = QStringLiteral("'15.03.2019'");
        r.entidade = entidade;
        r.diario = true;
        return r;
    }
    bool verifica(const ConsistencyRequest& r) { return check.VerificaConsistencia(r, linhas); }

    // ------------------------------------------------------------ payments (V004)
    void fonte(const char* grupo, const char* codigo, const char* tce) {
        sql(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE) VALUES (?, ?, ?)"),
            {grupo, codigo, tce});
    }
    void ficha(int ficha, int empresa, const char* extra, const char* balco) {
        sql(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (?, ?, ?, ?)"),
            {ficha, empresa, extra, balco});
    }
    void empenho(int pkemp, const char* nempg, int ficha, const QDate& data, const char* grupo,
                 const char* codigo) {
        sql(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, VINGRUPO, VINCODIGO) "
                           "VALUES (?, ?, ?, ?, 100, ?, ?)"),
            {pkemp, nempg, ficha, data, grupo, codigo});
    }
    void detalhe(const char* conta, int contad, const char* grupo, const char* codigo) {
        sql(QStringLiteral(
                "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, VINGRUPO, VINCODIGO) VALUES (?, ?, ?, ?)"),
            {conta, contad, grupo, codigo});
    }
    void pagamento(int id, int ordpgseq, int pkemp, const QDate& dia, const char* conta, int contad,
                   int empresa) {
        sql(QStringLiteral("UPDATE OR INSERT INTO ORDPAG (ORDPG, DTPAG) VALUES (?, ?) MATCHING (ORDPG)"),
            {ordpgseq, dia});
        sql(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, DTLAN, CONTA, CONTAD, "
                           "VALOR, EMPRESA) VALUES (?, ?, ?, ?, ?, ?, ?, 100, ?)"),
            {id, ordpgseq, ordpgseq, pkemp, dia, conta, contad, empresa});
    }
    // Commitments of source 001.001 (court 1001) paid from account 10001: its detail 1 is of
    // source 002.001, another suite code of the same court source; its detail 2 is of 003.001,
    // court source 1002.
    void pagamentos() {
        fonte("001", "001", "1001");
        fonte("002", "001", "1001");
        fonte("003", "001", "1002");
        sql("INSERT INTO DESCON (CONTA, EMPRESA, BALCO) VALUES ('10001', 1, '1111001')");
        detalhe("10001", 1, "002", "001");
        detalhe("10001", 2, "003", "001");
        ficha(10, 1, "N", "3319039");
        ficha(11, 1, "S", "3211001");  // prior-year commitments
        ficha(12, 1, "S", "2188001");  // another extra-budget entry
        empenho(1, "0000010", 10, QDate(2019, 2, 1), "001", "001");
        empenho(2, "0000012", 10, QDate(2019, 2, 10), "001", "001");
        empenho(3, "0000011", 11, QDate(2018, 11, 5), "001", "001");
        empenho(4, "0000013", 12, QDate(2019, 3, 1), "001", "001");
        const QDate depois(2019, 3, 28);  // after the day: the check covers the whole month
        pagamento(1, 1, 1, depois, "10001", 1, 1);
        pagamento(2, 2, 2, depois, "10001", 2, 1);
        pagamento(3, 2, 2, depois, "10001", 2, 1);  // a second split row of the same payment
        pagamento(4, 3, 3, QDate(2019, 3, 2), "10001", 2, 1);
        pagamento(5, 4, 4, depois, "10001", 2, 1);
        pagamento(6, 5, 2, QDate(2019, 4, 2), "10001", 2, 1);
        pagamento(7, 6, 2, depois, "10001", 2, 2);
    }

    // ------------------------------------------------------------ reconciliation (V006)
    void conta(const char* conta, int empresa, const char* balco) {
        sql(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, BALCO) VALUES (?, ?, ?)"),
            {conta, empresa, balco});
    }
    void saldo(const char* conta, const char* contabil, const char* extrato) {
        sql(QStringLiteral("INSERT INTO CONCILIACAO_SALDO (CONTA, DTSALDO, SALDO_CONTABIL, SALDO_EXTRATO) "
                           "VALUES (?, '14.03.2019', ?, ?)"),
            {conta, dec(contabil), dec(extrato)});
    }
    void item(int id, const char* conta, int grupo, const char* credito, const char* debito) {
        sql(QStringLiteral("INSERT INTO CONCILIACAO_ITEM (ID, CONTA, GRUPO, DTLAN, CREDI, DEBIT) "
                           "VALUES (?, ?, ?, '10.03.2019', ?, ?)"),
            {id, conta, grupo, dec(credito), dec(debito)});
    }

    test::TestDatabase database;
    db::Connection conn = database.open();
    QStringList mensagens;
    VerificacaoConsistencia check{conn, [this](const QString& t) { mensagens << t; }};
    QStringList linhas;
};

TEST_F(VerificaConsistenciaTest, NoDivergenceIsFalseAndListsNothing) {
    fonte("001", "001", "1001");
    fonte("002", "001", "1001");
    sql("INSERT INTO DESCON (CONTA, EMPRESA, BALCO) VALUES ('10001', 1, '1111001')");
    detalhe("10001", 1, "002", "001");
    ficha(10, 1, "N", "3319039");
    empenho(1, "0000010", 10, QDate(2019, 2, 1), "001", "001");
    pagamento(1, 1, 1, QDate(2019, 3, 15), "10001", 1, 1);
    saldo("10001", "1000.00", "1000.00");
    linhas << QStringLiteral("de uma verificação anterior");
    EXPECT_FALSE(verifica(diaria()));
    EXPECT_TRUE(linhas.isEmpty());
    EXPECT_TRUE(mensagens.isEmpty());
}

// Same court source under other suite codes: not listed. Another court source: listed, for the
// payment orders of the whole month of budget and prior-year commitments of the entity, once per
// order, by the commitment's year and number.
TEST_F(VerificaConsistenciaTest, PagamentosFromAnotherCourtSource) {
    pagamentos();
    EXPECT_TRUE(verifica(diaria()));
    EXPECT_EQ(
        linhas,
        (QStringList{kCabecalhoV004,
                     QStringLiteral("OP: 3 -- Empenho: 0000011/2018 -- Ficha: 11 -- Entidade: 1\r -- Fonte "
                                    "Empenho: 001.001\r -- Fonte Pagadora: 003.001"),
                     QStringLiteral("OP: 2 -- Empenho: 0000012/2019 -- Ficha: 10 -- Entidade: 1\r -- Fonte "
                                    "Empenho: 001.001\r -- Fonte Pagadora: 003.001"),
                     kAsteriscos}));
    EXPECT_TRUE(mensagens.isEmpty());

    // The chamber's own payment.
    EXPECT_TRUE(verifica(diaria(QStringLiteral("2"))));
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_TRUE(
        linhas[1].startsWith(QStringLiteral("OP: 6 -- Empenho: 0000012/2019 -- Ficha: 10 -- Entidade: 2\r")));
}

// The typed entity is a value, never a part of the statement: a quote in it lists no other
// entity's payment; it ends the check as an error instead.
TEST_F(VerificaConsistenciaTest, TheTypedEntityCannotWidenTheQuery) {
    pagamentos();
    EXPECT_TRUE(verifica(diaria(QStringLiteral("2' or '1'='1"))));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("Erro: "))) << linhas[0].toStdString();
    ASSERT_EQ(mensagens.size(), 1);
}

// Book balance plus items of groups 1 and 3, less those of groups 2 and 4, against the
// statement: 1000 + 100 - 40 = 1060 closes; the others are listed with their amounts in the
// regional format, in the order of the accounts. Cash accounts and other entities are left out.
TEST_F(VerificaConsistenciaTest, ReconciliationThatDoesNotClose) {
    conta("10001", 1, "1111001");
    saldo("10001", "1000.00", "1060.00");
    item(1, "10001", 1, "100.00", "0");
    item(2, "10001", 2, "0", "40.00");
    conta("20002", 1, "1111002");
    saldo("20002", "500.00", "1234.56");
    item(3, "20002", 3, "0", "25.50");
    item(4, "20002", 4, "10.25", "0");
    item(5, "20002", 1, "0.10", "0");
    item(6, "20002", 1, "0.20", "0");
    conta("50005", 1, "1111005");
    saldo("50005", "-0.01", "0");
    conta("30003", 1, "3111001");  // cash
    saldo("30003", "10.00", "0");
    conta("40004", 2, "1111004");  // the chamber's
    saldo("40004", "10.00", "0");

    EXPECT_TRUE(verifica(diaria()));
    EXPECT_EQ(
        linhas,
        (QStringList{
            kCabecalhoV006, QStringLiteral("Conta: 20002"), QStringLiteral("Vlr. Extrato Bancário: 500,00"),
            QStringLiteral("Vlr. Compensação (Adicionar): 25,80"),
            QStringLiteral("Vlr. Compensação (Deduzir): 10,25"),
            QStringLiteral("Vlr. Contabilidade: 1.234,56"), QStringLiteral("Diferença: -719,01"), QString(),
            QStringLiteral("Conta: 50005"), QStringLiteral("Vlr. Extrato Bancário: -0,01"),
            QStringLiteral("Vlr. Compensação (Adicionar): 0,00"),
            QStringLiteral("Vlr. Compensação (Deduzir): 0,00"), QStringLiteral("Vlr. Contabilidade: 0,00"),
            QStringLiteral("Diferença: -0,01"), QString(), kAsteriscos, QString(), QString(), QString()}));
    ASSERT_EQ(check.CdsConcTemp().size(), 3u);
    const ConciliacaoConta& fecha = check.CdsConcTemp()[0];
    EXPECT_EQ(fecha.CONTA, QStringLiteral("10001"));
    EXPECT_EQ(fecha.VALORBANCO, dec("1000"));
    EXPECT_EQ(fecha.ADICIONA, dec("100"));
    EXPECT_EQ(fecha.DEDUZ, dec("40"));
    EXPECT_EQ(fecha.VALOREXTRATO, dec("1060"));
    EXPECT_TRUE(fecha.DIF.isZero());
}

// The suite's reconciliation may give an account no statement row: it is compared against zero.
TEST_F(VerificaConsistenciaTest, AnAccountWithoutAStatementRowIsComparedAgainstZero) {
    db::Transaction t = conn.begin();
    t.executeImmediate(QStringLiteral(
        "CREATE OR ALTER PROCEDURE CONCILIA (DIA DATE) RETURNS (CONTA VARCHAR(20), GRUPO SMALLINT, NOME "
        "VARCHAR(150), DTLAN DATE, CHEQN VARCHAR(15), CREDI NUMERIC(18,2), DEBIT NUMERIC(18,2), SALDO "
        "NUMERIC(18,2)) AS BEGIN CONTA = '60006'; GRUPO = 0; CREDI = 0; DEBIT = 0; SALDO = 250; SUSPEND; "
        "GRUPO = 1; CREDI = 30; SALDO = 0; SUSPEND; END"));
    t.commit();
    conta("60006", 1, "1111006");
    EXPECT_TRUE(verifica(diaria()));
    EXPECT_EQ(linhas.mid(1, 6),
              (QStringList{QStringLiteral("Conta: 60006"), QStringLiteral("Vlr. Extrato Bancário: 250,00"),
                           QStringLiteral("Vlr. Compensação (Adicionar): 30,00"),
                           QStringLiteral("Vlr. Compensação (Deduzir): 0,00"),
                           QStringLiteral("Vlr. Contabilidade: 0,00"), QStringLiteral("Diferença: 280,00")}));
}

// "33. Fornecedores" and "34. Ordenador" with "02. Programas" or "03. Ações": no V004, no V006.
TEST_F(VerificaConsistenciaTest, TheDriversSelectionSkipsBothChecks) {
    pagamentos();
    conta("20002", 1, "1111002");
    saldo("20002", "500.00", "0");
    ConsistencyRequest r = diaria();
    r.pulaVerificacoes = true;
    EXPECT_FALSE(verifica(r));
    EXPECT_TRUE(linhas.isEmpty());
}

// An error is told ("Erro: ", two line breaks, "Operação Cancelada!") and listed after what was
// found before it; the result is true so that the window shows it.
TEST_F(VerificaConsistenciaTest, ADatabaseErrorIsListedAndTold) {
    pagamentos();
    ConsistencyRequest r = diaria();
    r.ultimoDia = QStringLiteral("'31.02.2019'");  // the reconciliation's date cannot be read
    EXPECT_TRUE(verifica(r));
    ASSERT_EQ(linhas.size(), 5);
    EXPECT_EQ(linhas[0], kCabecalhoV004);
    EXPECT_EQ(linhas[3], kAsteriscos);
    const QString erro = linhas[4];
    ASSERT_TRUE(erro.startsWith(QStringLiteral("Erro: "))) << erro.toStdString();
    EXPECT_GT(erro.size(), 6);
    EXPECT_EQ(mensagens, QStringList{erro + QStringLiteral("\r\rOperação Cancelada!")});
}

// Outside a daily run: the month's committed total against the journal's 52292 accounts, the
// realised revenue against 6212 and 6213, and the journal's balance of the entity.
TEST_F(VerificaConsistenciaTest, MonthlyComparisonsWithTheJournal) {
    ficha(10, 1, "N", "3319039");
    ficha(11, 1, "S", "2188001");  // extra-budget: not committed budget
    ficha(20, 2, "N", "3319039");  // the chamber's
    empenho(1, "0000001", 10, QDate(2019, 3, 5), "001", "001");
    sql("UPDATE DESPES SET VADEM = 300.25 WHERE PKEMP = 1");
    empenho(2, "0000002", 10, QDate(2019, 3, 20), "001", "001");
    empenho(3, "0000003", 11, QDate(2019, 3, 20), "001", "001");
    empenho(4, "0000004", 20, QDate(2019, 3, 20), "001", "001");
    empenho(5, "0000005", 10, QDate(2019, 4, 1), "001", "001");
    sql("INSERT INTO RECDIS (FICHA, EMPRESA) VALUES (50, 1)");
    sql("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (1, 50, '02.03.2019', 1000)");
    sql("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (2, 50, '02.04.2019', 7)");
    int seq = 0;
    const auto diario = [&](int ug, const char* dia, const char* balco, const char* debito,
                            const char* credito) {
        sql(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, DEBIT, CREDI) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {++seq, ug, QString::fromLatin1(dia), QString::fromLatin1(balco), dec(debito), dec(credito)});
    };
    diario(1, "05.03.2019", "522920101", "400.25", "0");
    diario(1, "05.03.2019", "621300100", "0", "400.25");
    diario(1, "02.03.2019", "621200000", "0", "1000.00");
    diario(1, "02.03.2019", "111110200", "1000.00", "0");
    diario(2, "05.03.2019", "522920101", "5.00", "0");  // the chamber's: not counted

    ConsistencyRequest r = diaria();
    r.diario = false;
    // Committed 400.25 against 400.25; revenue 1000.00 against 1000.00 + 400.25; the journal balances.
    EXPECT_TRUE(verifica(r));
    EXPECT_EQ(linhas,
              (QStringList{QStringLiteral("V002: Total da Receita Realizada R$ 1000,00 diverge do total da "
                                          "Conta Contábil 6212xx e 6213xx R$ 1400,25"),
                           QString(), QString()}));

    diario(1, "20.03.2019", "522920101", "0", "100.00");  // no longer balanced, and 300.25 in 52292
    sql("UPDATE CONDIA_TCE SET BALCO = '111110200' WHERE BALCO = '621300100'");
    EXPECT_TRUE(verifica(r));
    EXPECT_EQ(linhas,
              (QStringList{QStringLiteral("V001: Total Empenhado R$ 400,25 diverge do total da Conta "
                                          "Contábil 52292xx R$ 300,25"),
                           QString(), QString(),
                           QStringLiteral("V003: Total da Débito menos o Total de Crédito do Diário Razão "
                                          "deve ser zero")}));

    // A daily run leaves them out.
    r.diario = true;
    EXPECT_FALSE(verifica(r));
    EXPECT_TRUE(linhas.isEmpty());
    EXPECT_TRUE(mensagens.isEmpty());
}

}  // namespace
