// The extra-budget files on a real database: the month's receipts and payments with their signs
// and the ledger rules of 3211 payments, the relationship files with their three tests against
// the court's tables, and the pre-check that ends a relationship file without touching the run.
#include <QFile>

#include "budget_fixture.h"
#include "export/exporterror.h"
#include "export/layouts/extraorcamentaria.h"

using namespace tcepb;

namespace {

// Solution texts that expectErrors compares with the SOLUCAO of every logged record of the revenue
// and expenditure relationship files.
const QString kSolucaoReceita =
    QStringLiteral("INFORME NO MODULO ATUAL MENU CADASTRO AUXILIARES, 09. RELACIONAMENTO DE RECEITA EXTRA");
const QString kSolucaoDespesa =
    QStringLiteral("INFORME NO MODULO ATUAL MENU CADASTRO AUXILIARES, 10. RELACIONAMENTO DE DESPESA EXTRA");

// Entity 1 has three EXTRA links: 1 to ledger 218810199, 2 to 218810101 and 3 to none. Entity 2
// has one link of its own. Every payment made by `paga` uses the single payment order.
class ExtraTest : public test::BudgetTest {
  protected:
    void SetUp() override {
        BudgetTest::SetUp();
        params.entities = {1};
        // The relationship tests look codes up in the court's tables in this folder. A folder
        // without the tables turns that lookup off, as RevenueRelationshipsWithTheirTests shows by
        // switching to an empty one.
        run.setTablesFolder(QStringLiteral(TCEPB_SOURCE_DIR "/demo/tabdef/"));
        sql({
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 201001, 1)",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CAMARA', 101001, 2)",
            "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('9.1', 'EXTRA')",
            "INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('02001', 'ADMINISTRACAO')",
            "INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO_TCE) VALUES (1, 1, '218810199')",
            "INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO_TCE) VALUES (2, 1, '218810101')",
            "INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO_TCE) VALUES (3, 1, NULL)",
            "INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO_TCE) VALUES (1, 2, '218810199')",
            "INSERT INTO ORDPAG (ORDPG) VALUES (1)",
        });
    }
    // nullptr becomes SQL NULL and "" an empty text. The tests use both to tell a missing value
    // from a blank one.
    static db::Value text(const char* t) {
        return t ? db::Value(QString::fromUtf8(t)) : db::Value(db::Null{});
    }
    // Adds an extra-budget revenue dispensation, always with revenue code 9.1. `extra` goes into
    // FICHA_EXTRA and names an EXTRA row of the fixture. `exporta` fills EXP_TCE, default "S".
    void receita(int ficha, int empresa, const char* balco, const char* balcoTce, int extra,
                 const char* codTce, const char* exporta = "S") {
        sql(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, BALCO, BALCO_TCE, FICHA_EXTRA, "
                           "COD_TCE, EXP_TCE) VALUES (?, ?, '9.1', 'S', ?, ?, ?, ?, ?)"),
            {ficha, empresa, text(balco), text(balcoTce), extra, text(codTce), text(exporta)});
    }
    // The same as `receita`, for expenditure under budget unit 02001.
    void despesa(int ficha, int empresa, const char* balco, const char* balcoTce, int extra,
                 const char* codTce, const char* exporta = "S") {
        sql(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, BALCO_TCE, FICHA_EXTRA, "
                           "COD_TCE, EXP_TCE) VALUES (?, ?, '02001', 'S', ?, ?, ?, ?, ?)"),
            {ficha, empresa, text(balco), text(balcoTce), extra, text(codTce), text(exporta)});
    }
    void recebe(int nlanc, int ficha, const char* valor, const QDate& dia) {
        sql(QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (?, ?, ?, ?)"),
            {nlanc, ficha, dia, *Decimal::parse(QString::fromLatin1(valor))});
    }
    // A commitment on an expenditure dispensation, with the element, PRECATORIO flag and debit and
    // credit ledger accounts that the 3211 payment rules read.
    void empenho(int pkemp, int ficha, const char* catecAnt, const char* precatorio, const char* debito,
                 const char* credito) {
        sql(QStringLiteral(
                "INSERT INTO DESPES (PKEMP, FICHA, CATEC_ANT, PRECATORIO, BALCO_DEBITO, BALCO_CREDITO) "
                "VALUES (?, ?, ?, ?, ?, ?)"),
            {pkemp, ficha, text(catecAnt), text(precatorio), text(debito), text(credito)});
    }
    // A payment split to one commitment. Amounts are parsed as Decimals written with a point.
    void paga(int id, int pkemp, const char* valor, const QDate& dia) {
        sql(QStringLiteral(
                "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, DTLAN, VALOR) VALUES (?, 1, ?, ?, ?)"),
            {id, pkemp, dia, *Decimal::parse(QString::fromLatin1(valor))});
    }

    void contasExtras() {
        // 101 has no BALCO_TCE and points at EXTRA 1. Its receipts appear under 218810199, the
        // EXTRA row's ledger account.
        receita(101, 1, "2188101", nullptr, 1, "10000014");           // ledger account from EXTRA
        receita(102, 1, "2188102", "218810102", 2, "10.000.099");     // a code the court does not have
        receita(103, 1, "3237001", "218810103", 1, "10000016");       // 3237: in neither file
        receita(104, 1, "3211001", "218810104", 1, "10000016");       // 3211: in neither file
        receita(105, 1, "2188105", "", 3, "10000016");                // no ledger account at all
        receita(106, 1, "2188106", "218810106", 1, "10000017", "N");  // not exported: receipts only
        receita(107, 2, "2188107", "218810107", 1, "10000014");       // another entity
        despesa(201, 1, "2188201", nullptr, 1, "20000017");
        despesa(202, 1, "2188202", nullptr, 3, "20000018");        // no ledger account at all
        despesa(203, 1, "3237001", "218820300", 1, "20000019");    // 3237: in neither file
        despesa(204, 1, "3211001", "218820400", 1, "20000012");    // payable commitments
        despesa(205, 1, "2188205", "218820500", 2, "2.0000.099");  // a code the court does not have
        despesa(206, 1, "2188206", "218820600", 2, "");            // a code typed as nothing
        // The 3211 rules, in their order: element 91 with PRECATORIO 'E' beats a 1156 debit.
        empenho(1, 204, "3.3.90.91.00", "E", "115610000", "211110102");
        empenho(2, 204, nullptr, nullptr, "115620000", "211110102");
        empenho(3, 204, "3.3.90.39.00", "N", "123400000", "411110000");
        empenho(4, 204, "3.3.90.91.00", "N", nullptr, "211110103");
        empenho(5, 204, nullptr, nullptr, nullptr, "218810500");
        // Commitment 10 backs the 201 payments that net to -50,00. Commitment 11 backs the 3237
        // account's payment, which no file sends.
        empenho(10, 201, nullptr, nullptr, nullptr, nullptr);
        empenho(11, 203, nullptr, nullptr, nullptr, nullptr);
    }
    void movements() {
        const QDate mar(2019, 3, 5);
        // Receipts of March on FICHA 101: 100,00 + 50,00 = 150,00 on one line. The February
        // 1000,00 is outside the month.
        recebe(1, 101, "100.00", mar);
        recebe(2, 101, "50.00", QDate(2019, 3, 31));
        recebe(3, 101, "1000.00", QDate(2019, 2, 28));  // another month
        recebe(4, 106, "-30.00", mar);                  // a negative sum
        recebe(5, 102, "10.00", mar);                   // nets to zero: no line
        recebe(6, 102, "-10.00", mar);
        recebe(7, 103, "999.00", mar);
        recebe(8, 104, "999.00", mar);
        recebe(9, 107, "500.00", mar);
        // 3211 payments: commitment 1's 100,00 goes to 113510800, commitments 2 and 3 add 10,00 +
        // 5,00 = 15,00 on 213110101, and commitment 4's 7,00 goes to 211110101.
        paga(1, 1, "100.00", mar);
        paga(2, 2, "10.00", mar);
        paga(3, 3, "5.00", mar);
        paga(4, 4, "7.00", mar);
        paga(5, 5, "1.00", QDate(2019, 2, 10));  // another month
        paga(6, 10, "200.00", mar);
        paga(7, 10, "-250.00", QDate(2019, 3, 25));
        paga(8, 11, "999.00", mar);
    }
    // Splits on CR LF, drops the empty piece after the last line and sorts, so the comparisons do
    // not depend on the order of the file.
    QStringList lines(const QByteArray& bytes) {
        QStringList l = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        l.sort();
        return l;
    }
};

// Fields of a movement line: 6 unit, 9 ledger, 1 kind, 16 amount, then month, year and six zeros.
// That is 6 + 9 + 1 + 16 + 12 = 44, as asserted.
QString movimento(const char* ledger, const char* kind, const char* amount) {
    return QStringLiteral("201001") + QString::fromLatin1(ledger) + QString::fromLatin1(kind) +
           QString::fromLatin1(amount) + QStringLiteral("032019000000");
}

TEST_F(ExtraTest, ReceiptsAndPagamentosOfTheMonth) {
    contasExtras();
    movements();
    auto receitas = MovimentoExtraLayout::create<MovimentoExtraLayout::Tipo::Receita>(services());
    // The negative sum of 106 comes with kind "2" and a signed amount. 106 is still sent although
    // it is not exported, which applies to receipts only. 102 nets to zero, and 103, 104 and
    // entity 2's 107 send nothing.
    const QStringList r{movimento("218810106", "2", "-000000000030,00"),
                        movimento("218810199", "1", "0000000000150,00")};
    ASSERT_EQ(r.front().size(), 44);
    EXPECT_EQ(lines(generate(*receitas)), r);

    auto despesas = MovimentoExtraLayout::create<MovimentoExtraLayout::Tipo::Despesa>(services());
    EXPECT_EQ(lines(generate(*despesas)), (QStringList{
                                              movimento("113510800", "1", "0000000000100,00"),
                                              movimento("211110101", "1", "0000000000007,00"),
                                              movimento("213110101", "1", "0000000000015,00"),
                                              movimento("218810199", "2", "-000000000050,00"),
                                          }));
    EXPECT_EQ(errors.count(), 0);
    // A month without movement: empty files.
    month(4);
    int picture = -1;
    EXPECT_TRUE(generate(*receitas, &picture).isEmpty());
    EXPECT_EQ(picture, 3);
    EXPECT_TRUE(generate(*despesas, &picture).isEmpty());
    EXPECT_EQ(picture, 3);
}

// Relationship line: 6 unit, 9 ledger, 8 code and six zeros, 29 characters in all.
QString relacao(const char* ledger, const char* code) {
    return QStringLiteral("201001") + QString::fromLatin1(ledger) + QString::fromLatin1(code) +
           QStringLiteral("000000");
}

struct ExpectedError {
    const char* id;
    const char* erro;
};

// Checks count, SEQ, TIPO and SOLUCAO of every record, and ID and ERRO in the order given. The
// ASSERT ends the helper when the count differs.
void expectErrors(const ErrorLog& log, int seq, const char* tipo, const QString& solucao,
                  std::vector<ExpectedError> expected) {
    ASSERT_EQ(log.count(), static_cast<int>(expected.size()));
    for (int i = 0; i < log.count(); ++i) {
        const ErrorRecord e = log.record(i);
        EXPECT_EQ(e.seq, seq);
        EXPECT_EQ(e.tipo, QString::fromLatin1(tipo));
        EXPECT_EQ(e.solucao, solucao);
        EXPECT_EQ(e.id, QString::fromLatin1(expected[static_cast<std::size_t>(i)].id));
        EXPECT_EQ(e.erro, QString::fromLatin1(expected[static_cast<std::size_t>(i)].erro));
    }
}

TEST_F(ExtraTest, RevenueRelationshipsWithTheirTests) {
    contasExtras();
    auto layout = RelacionamentoExtraLayout::create<RelacionamentoExtraLayout::Tipo::Receita>(services());
    // "10.000.099" is sent as 10000099 with its points removed. 105, with no ledger account at
    // all, gets nine zeros. The unexported 106, the 3211 and 3237 accounts and entity 2's 107 are
    // left out.
    const QStringList records{relacao("000000000", "10000016"), relacao("218810102", "10000099"),
                              relacao("218810199", "10000014")};
    ASSERT_EQ(records.front().size(), 29);
    // Every row is written and the file goes: the ledger account left empty is named by the first
    // exported account without a ledger account of its own; the others by their suite account.
    std::vector<test::Formed> formed = formAll(*layout);
    QStringList written;
    for (const test::Formed& f : formed) written << f.record;
    written.sort();
    EXPECT_EQ(written, records);
    int picture = -1;
    // Cleared after formAll, so only the errors of the generate call are counted.
    errors.clear();
    EXPECT_TRUE(generate(*layout, &picture).isEmpty());
    // Three lines are counted, but the errors reject the file (picture 0), so no bytes come back.
    EXPECT_EQ(picture, 0);
    EXPECT_EQ(status.lines().back().lines, QStringLiteral("3"));
    std::vector<ExpectedError> expected{{"101", "CODIGO DA CONTA CONTABIL INVALIDO"},
                                        {"2188102", "CODIGO RELACIONADO DA RECEITA INVALIDO"}};
    // The two errors may be logged in either order. The expected pair is swapped to follow the
    // log.
    if (errors.count() == 2 && errors.record(0).id != QLatin1String("101"))
        std::swap(expected[0], expected[1]);
    expectErrors(errors, 9, "RELACIONAMENTO RECEITA EXTRA", kSolucaoReceita, expected);

    // Without the court's table, no lookup: only the empty ledger account.
    errors.clear();
    // A folder that does not exist under the temporary path, so no court table is found. The
    // unknown code is no longer reported, and only the empty ledger account is.
    run.setTablesFolder(out.path() + QStringLiteral("/sem-tabelas/"));
    generate(*layout, &picture);
    EXPECT_EQ(picture, 0);
    expectErrors(errors, 9, "RELACIONAMENTO RECEITA EXTRA", kSolucaoReceita,
                 {{"101", "CODIGO DA CONTA CONTABIL INVALIDO"}});
}

TEST_F(ExtraTest, ExpenditureRelationshipsWithThe3211Empenhos) {
    contasExtras();
    auto layout = RelacionamentoExtraLayout::create<RelacionamentoExtraLayout::Tipo::Despesa>(services());
    // Cleared so the expected three errors are the only ones in the log.
    errors.clear();
    const QByteArray bytes = generate(*layout);
    EXPECT_TRUE(bytes.isEmpty());  // the file had errors
    QStringList written;
    for (const test::Formed& f : formAll(*layout)) written << f.record;
    written.sort();
    // Account 204 is sent once for each ledger account its commitments resolve to, each with code
    // 20000010 rather than its own 20000012. This includes 218810500 from commitment 5, whose only
    // payment is in February. 205's "2.0000.099" loses its points, 206's blank code becomes
    // 00000000, and the 3237 account is absent.
    EXPECT_EQ(written, (QStringList{
                           relacao("000000000", "20000018"),
                           relacao("113510800", "20000010"),
                           relacao("211110101", "20000010"),
                           relacao("213110101", "20000010"),
                           relacao("218810199", "20000017"),
                           relacao("218810500", "20000010"),
                           relacao("218820500", "20000099"),
                           relacao("218820600", "00000000"),
                       }));
    // Registered once each (the log keeps one error per TIPO and ID).
    QStringList got;
    for (int i = 0; i < errors.count(); ++i) {
        const ErrorRecord e = errors.record(i);
        EXPECT_EQ(e.seq, 10);
        EXPECT_EQ(e.tipo, QStringLiteral("RELACIONAMENTO DESPESA EXTRA"));
        EXPECT_EQ(e.solucao, kSolucaoDespesa);
        // ID and ERRO are joined so the comparison ignores the order of the log. The ledger error
        // has an empty ID.
        got << e.id + QLatin1Char('|') + e.erro;
    }
    got.sort();
    EXPECT_EQ(got, (QStringList{QStringLiteral("2188205|CODIGO RELACIONADO DA DESPESA INVALIDO"),
                                QStringLiteral("2188206|CODIGO DA DESPESA EXTRA INVALIDO"),
                                QStringLiteral("|CODIGO DA CONTA CONTABIL INVALIDO")}));
}

// An exported account without court code ends its relationship file before the query, and only
// that file: the run's earlier lines and errors stay, and a "Cancelar" pressed meanwhile stops it.
TEST_F(ExtraTest, PreCheckEndsOnlyItsOwnFile) {
    contasExtras();
    movements();
    // 108 is exported with no court code, so it triggers the revenue pre-check. The 3211 account
    // 109 is not counted for revenue.
    receita(108, 1, "2188108", "218810108", 1, nullptr);  // exported, no court code
    receita(109, 1, "3211009", "218810109", 1, nullptr);  // 3211: not counted for revenue
    // The 3237 account is counted by the expenditure pre-check, so 207 is the one reported there.
    despesa(207, 1, "3237002", "218820700", 1, nullptr);  // 3237: counted for expenditure
    auto receitas = MovimentoExtraLayout::create<MovimentoExtraLayout::Tipo::Receita>(services());
    // The receipts file is generated first and an error is logged by hand. The checks after the
    // loop show that neither is lost when a relationship file ends early.
    generate(*receitas);
    run.RegistraErro(15, QStringLiteral("EMPENHOS"), QStringLiteral("0001"), QStringLiteral("ERRO ANTERIOR"),
                     QStringLiteral("X"));
    const auto earlier = status.lines().front();

    // An older file is placed under the relationship file's name. fileExists must be false
    // afterwards, so the early end removes it.
    QFile older(params.filePath(QStringLiteral("RelacionamentoReceitaExtra.txt")));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("ARQUIVO ANTERIOR\r\n");
    older.close();

    struct Case {
        std::unique_ptr<Layout> layout;
        const char* tipo;
        const char* id;
        const char* erro;
        const char* message;
    };
    Case cases[] = {
        {RelacionamentoExtraLayout::create<RelacionamentoExtraLayout::Tipo::Receita>(services()),
         "RELACIONAMENTO RECEITA EXTRA", "2188108", "CODIGO DA RECEITA EXTRA INVALIDO", "Receita Extra"},
        {RelacionamentoExtraLayout::create<RelacionamentoExtraLayout::Tipo::Despesa>(services()),
         "RELACIONAMENTO DESPESA EXTRA", "3237002", "CODIGO DA DESPESA EXTRA INVALIDO", "Despesa Extra"},
    };
    // Each case must produce no bytes, picture 0 and the message naming its kind. It must add
    // exactly one error, keyed by the ledger account of the account without a code.
    for (Case& c : cases) {
        const int before = errors.count();
        int picture = -1;
        EXPECT_TRUE(generate(*c.layout, &picture).isEmpty());
        EXPECT_EQ(picture, 0);
        EXPECT_FALSE(fileExists(*c.layout));
        ASSERT_FALSE(view.messages.isEmpty());
        const QString tipo = QString::fromLatin1(c.message);
        EXPECT_EQ(
            view.messages.back(),
            QStringLiteral("Existem Registro Sem Relacionamento de ") + tipo +
                QStringLiteral(" \r\rCaso tenha Efetuado o Relacionamento Anteriormente basta acessar o "
                               "Menu >>\rRelacionamento das Tabelas >>\r        Relacionamento ") +
                tipo +
                QStringLiteral("\rentão Será Exibido a Mensagem: \r        Informações Salvas Com "
                               "Sucesso!\r\rCaso não tenha Relacionado Ainda Será Necessário Relacionar..."));
        ASSERT_EQ(errors.count(), before + 1);
        const ErrorRecord e = errors.record(before);
        EXPECT_EQ(e.tipo, QString::fromLatin1(c.tipo));
        EXPECT_EQ(e.id, QString::fromLatin1(c.id));
        EXPECT_EQ(e.erro, QString::fromLatin1(c.erro));
    }
    // Nothing of the run was reset.
    ASSERT_EQ(status.lines().size(), 3u);
    EXPECT_EQ(status.lines().front().name, earlier.name);
    EXPECT_EQ(status.lines().front().picture, earlier.picture);
    EXPECT_EQ(errors.record(0).erro, QStringLiteral("ERRO ANTERIOR"));
    EXPECT_TRUE(params.errorFlag);
    EXPECT_TRUE(params.producedData);

    // A "Cancelar" pending when the file ends early is still honoured.
    params.cancelRequested = true;
    EXPECT_THROW(run.generate(*cases[0].layout), ExportCancelled);
}

}  // namespace
