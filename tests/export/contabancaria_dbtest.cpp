// CadastroContaBancaria.txt and ConciliacaoBancaria.txt on a real database: the register of
// January against the accounts registered in March, the closing indicator, the five tests of an
// account, the account types; the reconciliation items of the open accounts with their groups,
// fallbacks and order.
#include "budget_fixture.h"
#include "export/layouts/contabancaria.h"

using namespace tcepb;

namespace {

using test::kZeros;
using test::pad;

class ContaBancariaTest : public test::BudgetTest {
  protected:
    void SetUp() override {
        BudgetTest::SetUp();
        params.entities = {1, 3};
        sql({
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 201001, 1)",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CAMARA', 101001, 2)",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (3, 'FUNDO', 201001, 3)",
        });
    }
    void conta(const char* conta, int empresa, const char* banco, const char* agencia, const char* titulo,
               const char* balco, const char* balcoTce, const QDate& inserida, const QDate& encerrada = {}) {
        auto text = [](const char* t) { return t ? db::Value(QString::fromUtf8(t)) : db::Value(db::Null{}); };
        sql(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, BALCO, BALCO_TCE, "
                           "DT_INSERIR, DATA_ENCERRA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {text(conta), empresa, text(banco), text(agencia), text(titulo), text(balco), text(balcoTce),
             inserida, encerrada.isValid() ? db::Value(encerrada) : db::Value(db::Null{})});
    }
    void detalhe(const char* conta, int contad, const char* balcoTce, const QDate& encerrada = {}) {
        sql(QStringLiteral(
                "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_TCE, DATA_ENCERRA) VALUES (?, ?, ?, ?)"),
            {QString::fromLatin1(conta), contad, QString::fromLatin1(balcoTce),
             encerrada.isValid() ? db::Value(encerrada) : db::Value(db::Null{})});
    }
    void item(int id, const char* conta, int grupo, const char* nome, const QDate& dia, const char* cheque,
              const char* credito, const char* debito, const QDate& baixa = {}) {
        auto amount = [](const char* a) {
            return a ? db::Value(*Decimal::parse(QString::fromLatin1(a))) : db::Value(db::Null{});
        };
        sql(QStringLiteral(
                "INSERT INTO CONCILIACAO_ITEM (ID, CONTA, GRUPO, NOME, DTLAN, CHEQN, CREDI, DEBIT, "
                "DTBAIXA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {id, QString::fromLatin1(conta), grupo,
             nome ? db::Value(QString::fromUtf8(nome)) : db::Value(db::Null{}),
             dia.isValid() ? db::Value(dia) : db::Value(db::Null{}),
             cheque ? db::Value(QString::fromLatin1(cheque)) : db::Value(db::Null{}), amount(credito),
             amount(debito), baixa.isValid() ? db::Value(baixa) : db::Value(db::Null{})});
    }

    // The register of the fixture: one account per rule.
    void register_() {
        const QDate jan(2019, 1, 10), mar(2019, 3, 5);
        conta("10001", 1, "001", "0042", "CONTA MOVIMENTO", "1111001", "111110200", jan);
        detalhe("10001", 1, "111115000");
        // A cash account: bank zero is right for it; a check digit X is one letter.
        conta("2002X", 1, "000", "0001", "CAIXA GERAL", "3111001", "111110200", mar);
        detalhe("2002X", 1, "111110101");
        detalhe("2002X", 2, "111115099");  // a second type: a second line
        // Bank zero on a bank account; closed on the 10th of March.
        conta("30003", 3, "0", "0100", "FUNDO SAUDE", "1111002", "111110200", mar, QDate(2019, 3, 10));
        detalhe("30003", 1, "111115001");
        // Two letters; no bank digits (not tested); closed on the last day of February.
        conta("AB404", 1, "", "0200", "CONVENIO ESTADUAL", "1111003", "111110200", mar, QDate(2019, 2, 28));
        detalhe("AB404", 1, "111115002");
        // A title under five characters, and one with no branch.
        conta("50005", 1, "104", "0300", "CX", "1111004", "111110200", mar);
        detalhe("50005", 1, "111115003");
        conta("60006", 1, "104", "", "SEM AGENCIA", "1111005", "111110200", mar);
        detalhe("60006", 1, "111115004");
        // Never sent: ledger type 111110100, another entity, registered in April.
        conta("70007", 1, "001", "0042", "APLICACAO", "1111006", "111110100", mar);
        detalhe("70007", 1, "111115000");
        conta("80008", 2, "001", "0042", "CAMARA MOVIMENTO", "1111007", "111110200", mar);
        detalhe("80008", 1, "111115000");
        conta("90009", 1, "001", "0042", "CONTA DE ABRIL", "1111008", "111110200", QDate(2019, 4, 2));
        detalhe("90009", 1, "111115000");
    }
};

QString cadastro(const char* conta, const char* encerrada, const char* banco, const char* agencia,
                 const char* titulo, const char* tipo) {
    return QStringLiteral("201001") + QString::fromLatin1(conta) + QString::fromLatin1(encerrada) +
           QString::fromLatin1(banco) + QString::fromLatin1(agencia) + pad(titulo, 60) +
           QString::fromLatin1(tipo) + kZeros;
}

TEST_F(ContaBancariaTest, RegisterOfJanuaryAndOfTheAccountsRegisteredInMarch) {
    register_();
    CadastroContaBancariaLayout layout(services());
    const QString a10001 = cadastro("0000000010001", "1", "001", "000042", "CONTA MOVIMENTO", "2");
    const QString a2002a = cadastro("000000002002X", "1", "000", "000001", "CAIXA GERAL", "1");
    const QString a2002b = cadastro("000000002002X", "1", "000", "000001", "CAIXA GERAL", "7");
    const QString a30003 = cadastro("0000000030003", "0", "000", "000100", "FUNDO SAUDE", "3");
    const QString aAB404 = cadastro("00000000AB404", "1", "000", "000200", "CONVENIO ESTADUAL", "4");
    const QString a50005 = cadastro("0000000050005", "1", "104", "000300", "CX", "5");
    const QString a60006 = cadastro("0000000060006", "1", "104", "000000", "SEM AGENCIA", "6");
    ASSERT_EQ(a10001.size(), 96);

    // March: the accounts registered in March, of entities 1 and 3.
    const std::vector<test::Formed> formed = formAll(layout);
    QStringList march;
    for (const test::Formed& f : formed) march << f.record;
    march.sort();
    EXPECT_EQ(march, (QStringList{a10001, a2002a, a2002b, a30003, a50005, a60006, aAB404}.mid(1)));

    // The log keeps one error per account: the first test it fails.
    struct Expected {
        const char* conta;
        const char* erro;
    };
    std::vector<Expected> expected{{"30003", "NUMERO DO BANCO INVALIDO"},
                                   {"AB404", "CÓDIGO DA CONTA INVALIDO"},
                                   {"50005", "TITULO DA CONTA INVALIDO"},
                                   {"60006", "NUMERO DA AGENCIA INVALIDO"}};
    ASSERT_EQ(errors.count(), static_cast<int>(expected.size()));
    for (int i = 0; i < errors.count(); ++i) {
        const ErrorRecord e = errors.record(i);
        EXPECT_EQ(e.seq, 7);
        EXPECT_EQ(e.tipo, QStringLiteral("CADASTRO DE CONTA BANCARIA"));
        bool found = false;
        for (const Expected& x : expected)
            if (e.id == QString::fromLatin1(x.conta)) {
                found = true;
                EXPECT_EQ(e.erro, QString::fromUtf8(x.erro)) << x.conta;
                EXPECT_EQ(e.solucao,
                          QString::fromUtf8(x.conta == std::string("AB404")
                                                ? " VERIFIQUE O NÚMERO DA CONTA, POIS A INFORMAÇÃO NÃO "
                                                  "PARECER SER VALIDA, INFORME NO MODULO CONTAS MENU "
                                                  "CONTAS CORRENTES, MANUTENCAO"
                                                : "INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, "
                                                  "MANUTENCAO"));
            }
        EXPECT_TRUE(found) << e.id.toStdString();
    }

    // January: every account of the entities except ledger type 111110100, whenever registered;
    // an account closed in February is "1" again only because it closed before the month began.
    errors.clear();
    month(1);
    QStringList january = records(layout);
    const QString a30003jan = cadastro("0000000030003", "0", "000", "000100", "FUNDO SAUDE", "3");
    const QString aAB404jan = cadastro("00000000AB404", "0", "000", "000200", "CONVENIO ESTADUAL", "4");
    const QString a90009 = cadastro("0000000090009", "1", "001", "000042", "CONTA DE ABRIL", "2");
    QStringList want{a10001, a2002a, a2002b, a30003jan, a50005, a60006, aAB404jan, a90009};
    want.sort();
    EXPECT_EQ(january, want);
}

TEST_F(ContaBancariaTest, AFailingAccountIsWrittenAndTheFileIsRemoved) {
    register_();
    CadastroContaBancariaLayout layout(services());
    int picture = -1;
    EXPECT_TRUE(generate(layout, &picture).isEmpty());
    EXPECT_EQ(picture, 0);
    EXPECT_FALSE(fileExists(layout));
    EXPECT_EQ(status.lines().back().lines, QStringLiteral("6"));  // every account written, none left out
}

// A court unit code of seven digits cannot be written whole in six: the account is not written
// and the rule is broken under the register's TIPO and SEQ, with the account as ID; the same code
// in the reconciliation leaves no record either.
TEST_F(ContaBancariaTest, ACourtUnitCodeTooLongForItsField) {
    sql("UPDATE TABEMPRESA SET CODAUDESP = 2010011 WHERE EMPRESA = 3");
    conta("30003", 3, "001", "0100", "FUNDO SAUDE", "1111002", "111110200", QDate(2019, 3, 5));
    detalhe("30003", 1, "111115001");
    item(1, "30003", 4, "DEPOSITO", QDate(2019, 3, 29), nullptr, "10.00", nullptr);
    CadastroContaBancariaLayout cadastroLayout(services());
    const std::vector<test::Formed> formed = formAll(cadastroLayout);
    ASSERT_EQ(formed.size(), 1u);
    EXPECT_TRUE(formed[0].record.isEmpty());
    ASSERT_EQ(formed[0].errors.size(), 1u);
    const ErrorRecord& e = formed[0].errors[0];
    EXPECT_EQ(e.seq, 7);
    EXPECT_EQ(e.tipo, QStringLiteral("CADASTRO DE CONTA BANCARIA"));
    EXPECT_EQ(e.id, QStringLiteral("30003"));
    EXPECT_EQ(e.erro, QStringLiteral("CAMPO CODIGO DA UNIDADE GESTORA COM 7 POSIÇÕES, O LAYOUT ADMITE 6"));
    EXPECT_EQ(e.solucao, kSolucaoCodigoUG);

    // The account's book balance and its deposit: two items, neither written; the log keeps the
    // rule once for the account.
    ConciliacaoBancariaLayout conciliacaoLayout(services());
    const std::vector<test::Formed> items = formAll(conciliacaoLayout);
    ASSERT_EQ(items.size(), 2u);
    for (const test::Formed& f : items) EXPECT_TRUE(f.record.isEmpty()) << f.record.toStdString();
    ASSERT_EQ(items[0].errors.size(), 1u);
    EXPECT_EQ(items[0].errors[0].erro,
              QStringLiteral("CAMPO CODIGO DA UNIDADE GESTORA COM 7 POSIÇÕES, O LAYOUT ADMITE 6"));
}

// ---------------------------------------------------------------- ConciliacaoBancaria.txt

QString conciliacao(const char* contaAgenciaBanco, int seq, const char* grupo, const char* nome,
                    const char* dia, const char* cheque, const char* valor, const char* tipo,
                    const char* ug = "201001") {
    return QString::fromLatin1(ug) + QString::fromLatin1(contaAgenciaBanco) +
           QStringLiteral("%1").arg(seq, 8, 10, QLatin1Char('0')) + QString::fromLatin1(grupo) +
           pad(nome, 150) + QString::fromLatin1(dia) + QString::fromLatin1(cheque) +
           QStringLiteral("00000000000") + QString::fromLatin1(valor) + QString::fromLatin1(tipo) + kZeros;
}

TEST_F(ContaBancariaTest, ReconciliationItemsOfTheOpenAccountsInOrder) {
    const QDate jan(2019, 1, 2);
    conta("10001", 1, "001", "0042", "CONTA MOVIMENTO", "1111001", "111110200", jan);
    detalhe("10001", 1, "111115000");
    conta("2002X", 3, "000", "0001", "CAIXA GERAL", "3111001", "111110200", jan);
    detalhe("2002X", 1, "111110101");
    // Not reconciled: closed, registered after the month, a closed detail row, another entity.
    conta("30003", 1, "001", "0100", "ENCERRADA", "1111002", "111110200", jan, QDate(2019, 3, 10));
    detalhe("30003", 1, "111115000");
    conta("40004", 1, "001", "0100", "DE ABRIL", "1111003", "111110200", QDate(2019, 4, 1));
    detalhe("40004", 1, "111115000");
    conta("50005", 1, "001", "0100", "DETALHE ENCERRADO", "1111004", "111110200", jan);
    detalhe("50005", 1, "111115000", QDate(2019, 2, 1));
    conta("60006", 2, "001", "0100", "CAMARA", "1111005", "111110200", jan);
    detalhe("60006", 1, "111115000");
    sql(
        QStringLiteral("INSERT INTO CONCILIACAO_SALDO (CONTA, DTSALDO, SALDO_CONTABIL, SALDO_EXTRATO) VALUES "
                       "('10001', '2019-03-31', 5000, 5120.50)"));
    item(1, "10001", 1, "CHEQUE NAO COMPENSADO", QDate(2019, 3, 15), "123", "100.00", nullptr);
    item(2, "10001", 2, "", QDate(2019, 3, 20), " ", "0", "50.50");  // no description, no cheque
    item(3, "10001", 3, "deposito não creditado", QDate(2019, 2, 10), nullptr, nullptr, "20.00");
    item(4, "10001", 4, "TARIFA", QDate(2019, 3, 31), "000777", "1.25", "1.00");
    item(5, "10001", 1, "CHEQUE COMPENSADO", QDate(2019, 3, 5), "124", "80.00", nullptr, QDate(2019, 3, 30));
    item(6, "30003", 1, "CHEQUE", QDate(2019, 3, 5), "1", "10.00", nullptr);

    ConciliacaoBancariaLayout layout(services());
    const char* a10001 = "0000000010001000042001";
    const char* a2002X = "0000000000000000001000";  // a cash account: thirteen zeros
    const QStringList expected{
        conciliacao(a10001, 1, "3", "DEPOSITO NAO CREDITADO", "10022019", "000000", "0000000000020,00", "2"),
        conciliacao(a10001, 2, "2", "CHEQUE NAO COMPENSADO", "15032019", "000123", "0000000000100,00", "2"),
        conciliacao(a10001, 3, "5", "SEM DESCRICAO", "20032019", "000000", "0000000000050,50", "2"),
        // Same day: group descending; the balance (group 0, "1") carries no amount.
        conciliacao(a10001, 4, "4", "TARIFA", "31032019", "000777", "0000000000002,25", "2"),
        conciliacao(a10001, 5, "1", "SALDO CONTABIL", "31032019", "000000", "0000000000000,00", "2"),
        conciliacao(a2002X, 6, "1", "SALDO CONTABIL", "31032019", "000000", "0000000000000,00", "1"),
    };
    ASSERT_EQ(expected.front().size(), 235);
    const QByteArray bytes = generate(layout);
    EXPECT_EQ(bytes, (expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    EXPECT_EQ(errors.count(), 0);

    // The sequence starts again with each file.
    const QByteArray again = generate(layout);
    EXPECT_EQ(again, bytes);
}

TEST_F(ContaBancariaTest, NoOpenAccountGivesAnEmptyFile) {
    conta("30003", 1, "001", "0100", "ENCERRADA", "1111002", "111110200", QDate(2019, 1, 2),
          QDate(2019, 3, 10));
    detalhe("30003", 1, "111115000");
    ConciliacaoBancariaLayout layout(services());
    int picture = -1;
    EXPECT_TRUE(generate(layout, &picture).isEmpty());
    EXPECT_EQ(picture, 3);
    EXPECT_TRUE(fileExists(layout));
}

}  // namespace
