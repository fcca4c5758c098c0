// DiarioFinanceiro.txt on a real database: the numbering of the month's journal (one number per
// document, another for its reversal, one shared by adjacent entries of two entities, the month
// cleared and numbered again, a failure that leaves the numbers as they were), and the lines
// written from it (history, reversal, entry type, the typed entity's rule, December's closing
// entries).
#include "budget_fixture.h"
#include "export/layouts/diariofinanceiro.h"
#include "module_fixture.h"
#include "session/db/error.h"

using namespace tcepb;

namespace {

struct Lancamento {
    int sequencia;
    int ug;
    int ie;
    QDate data;
    const char* evento;
    const char* estorno;  // null: none
    const char* chave;
    const char* balco;   // null: no ledger account
    const char* discri;  // null: no history
};

class DiarioFinanceiroTest : public test::BudgetTest {
  protected:
    void SetUp() override {
        BudgetTest::SetUp();
        params.entities = {1, 3};
        params.entity = QStringLiteral("1");
        sql({
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 201001, 1)",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CAMARA', 101001, 2)",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (3, 'FUNDO', 201001, 3)",
        });
        run.setCreate([this](const QString& comando) { janela << comando; });
    }
    void lanca(const std::vector<Lancamento>& lancamentos) {
        auto text = [](const char* t) { return t ? db::Value(QString::fromUtf8(t)) : db::Value(db::Null{}); };
        for (const Lancamento& l : lancamentos)
            sql(QStringLiteral(
                    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, IE, DATAE, EVENTO, ESTORNO, CHAVE, BALCO, "
                    "DISCRI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {l.sequencia, l.ug, l.ie, l.data, text(l.evento), text(l.estorno), text(l.chave),
                 text(l.balco), text(l.discri)});
    }
    // SEQUENCIA -> SEQ_SAGRES (0 for none), every row of the journal.
    std::map<int, int> numeros() {
        std::map<int, int> n;
        db::Transaction t = conn.begin({.readOnly = true});
        {
            db::Cursor c = t.query(QStringLiteral("SELECT SEQUENCIA, SEQ_SAGRES FROM CONDIA_TCE"));
            while (c.next()) n[static_cast<int>(c[0].toInt())] = static_cast<int>(c[1].toInt());
        }
        t.commit();
        return n;
    }
    void numera() {
        db::Transaction t = conn.begin();
        NumeraDiario(t, params);
        t.commit();
    }

    QStringList janela;  // the wait window's commands
};

const QDate d05(2019, 3, 5), d07(2019, 3, 7), d08(2019, 3, 8), d10(2019, 3, 10), d31(2019, 3, 31);

// The March journal: a document of three rows and its reversal, a transfer of the chamber, one
// entry each of the fund and of the chamber with equal type, date, event, key and reversal, a
// closing entry, an entry without ledger account, and April's entry with a number of its own.
const std::vector<Lancamento> kMarco{
    {1, 1, 1, d05, "101", "N", "EMP12", "3.1.1", nullptr},
    {2, 1, 1, d05, "101", "N", "EMP12", "2.1.1", "Empenho nº 12/2019\r\nmaterial de expediente"},
    {3, 1, 1, d05, "101", "N", "EMP12", "6.2.2", "OUTRO HISTORICO"},
    {4, 1, 1, d05, "101", "S", "EMP12", "3.1.1", nullptr},
    {5, 2, 2, d07, "150", nullptr, "REP1", "4.5.1", "Repasse à Câmara"},
    {6, 3, 5, d08, "200", "N", "REC9", "1.1.1", "RECEITA DO FUNDO"},
    {7, 2, 5, d08, "200", "N", "REC9", "1.1.1", "RECEITA DA CAMARA"},
    {8, 1, 40, d31, "900", "N", "ENC", "5.1.1", "   \r\n"},
    {9, 1, 1, d10, "102", "N", "X", nullptr, "SEM CONTA"},
};

TEST_F(DiarioFinanceiroTest, NumbersTheMonthByDocumentAndNumbersItAgainOnTheNextRun) {
    lanca(kMarco);
    lanca({{10, 1, 1, QDate(2019, 4, 2), "101", "N", "ABR", "3.1.1", "ABRIL"}});
    sql("UPDATE CONDIA_TCE SET SEQ_SAGRES = 77 WHERE SEQUENCIA = 10");
    sql("UPDATE CONDIA_TCE SET SEQ_SAGRES = 55 WHERE SEQUENCIA = 9");  // an earlier run's number

    numera();
    // By type, date, event, reversal flag and key: the document (1-3) is 1, its reversal 2, the
    // chamber's transfer 3, the fund's and the chamber's entries of one key share 4, the closing
    // entry 5. No ledger account: no number (the old one is cleared). April is not touched.
    const std::map<int, int> primeira{{1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 3},
                                      {6, 4}, {7, 4}, {8, 5}, {9, 0}, {10, 77}};
    EXPECT_EQ(numeros(), primeira);

    // Again: the month's numbers are cleared and drawn anew from the sequence, never reused.
    numera();
    const std::map<int, int> segunda{{1, 6}, {2, 6}, {3, 6},  {4, 7}, {5, 8},
                                     {6, 9}, {7, 9}, {8, 10}, {9, 0}, {10, 77}};
    EXPECT_EQ(numeros(), segunda);
}

// The numbering runs in the file's transaction: when one number cannot be written, the run ends
// with the database's error and the journal keeps the numbers it had, none cleared, none half
// written; the wait window is released and no file is left.
TEST_F(DiarioFinanceiroTest, AFailedNumberingLeavesTheNumbersAsTheyWereAndEndsTheRun) {
    lanca(kMarco);
    numera();
    const std::map<int, int> antes = numeros();
    // The numbers of this run start at 6: the fourth of them cannot be written.
    sql("ALTER TABLE CONDIA_TCE ADD CONSTRAINT CHK_TESTE_NUMERO CHECK (SEQ_SAGRES IS NULL OR SEQ_SAGRES < "
        "9)");

    DiarioFinanceiroLayout layout(services());
    EXPECT_THROW(run.generate(layout), db::Error);
    EXPECT_EQ(numeros(), antes);
    EXPECT_EQ(janela, (QStringList{QStringLiteral("AGUARDE_SALVANDO"), QStringLiteral("LIBERA_A")}));
    EXPECT_FALSE(fileExists(layout));
    EXPECT_EQ(status.lines().back().picture, -1);  // "Não Gerado"
}

QString diario(const char* ug, int numero, const char* data, const char* estorno, const char* tipo,
               const char* historico) {
    const QString h = QString::fromLatin1(historico);
    return QString::fromLatin1(ug) + QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0')) +
           QString::fromLatin1(data) + QString::fromLatin1(estorno) + QString::fromLatin1(tipo) + h +
           QString(150 - h.size(), QLatin1Char(' ')) + QStringLiteral("000000");
}

TEST_F(DiarioFinanceiroTest, LinesOfTheEntitiesTheTypedEntityAndTheConsolidatedRun) {
    lanca(kMarco);
    numera();
    // The document's history is its first row's that has one; its line breaks go, and the text is
    // cleaned as every history is.
    const QString doc = diario("201001", 1, "05032019", "1", "1", "EMPENHO N  12 2019MATERIAL DE EXPEDIENTE");
    const QString estorno = diario("201001", 2, "05032019", "2", "1", "HISTORICO NAO INFORMADO");
    const QString fundo = diario("201001", 4, "08032019", "1", "2", "RECEITA DO FUNDO");
    const QString encerramento = diario("201001", 5, "31032019", "1", "3", "HISTORICO NAO INFORMADO");
    ASSERT_EQ(doc.size(), 180);
    ASSERT_EQ(DiarioFinanceiroLayout::record().length(), 180);
    struct Case {
        const char* what;
        bool consolidated;
        bool mainEntity;
        QStringList expected;  // the entries of indicator 2 first, then the others
    };
    for (const Case& c : {
             Case{"entities 1 and 3", false, false, {doc, estorno, fundo, encerramento}},
             // The town hall also sends the chamber's indicator-2 entries, all under its own code.
             Case{"typed entity",
                  false,
                  true,
                  {diario("201001", 3, "07032019", "1", "1", "REPASSE A CAMARA"), doc, estorno, fundo,
                   encerramento}},
             // Every entity under its own code: the chamber's entry shares the fund's number.
             Case{"consolidated",
                  true,
                  true,
                  {diario("101001", 3, "07032019", "1", "1", "REPASSE A CAMARA"), doc, estorno,
                   diario("101001", 4, "08032019", "1", "2", "RECEITA DO FUNDO"), fundo, encerramento}},
         }) {
        SCOPED_TRACE(c.what);
        params.consolidated = c.consolidated;
        params.mainEntity = c.mainEntity;
        DiarioFinanceiroLayout layout(services());
        QStringList got;
        for (const test::Formed& f : formAll(layout)) got << f.record;
        EXPECT_EQ(got, c.expected);
    }
    EXPECT_EQ(errors.count(), 0);
}

// The whole file: numbered while "31." shows, written while "35." shows; December's closing
// entries are numbered but not sent.
TEST_F(DiarioFinanceiroTest, DecemberNumbersItsClosingEntriesButDoesNotSendThem) {
    month(12);
    const QDate d(2019, 12, 10);
    lanca({
        {20, 1, 2, d, "300", "N", "D1", "1.1.1", "TRANSFERENCIA DE DEZEMBRO"},
        {21, 1, 40, QDate(2019, 12, 31), "900", "N", "ENC", "5.1.1", "ENCERRAMENTO DO EXERCICIO"},
        {22, 1, 1, QDate(2019, 12, 15), "101", "N", "E9", "3.1.1", "EMPENHO DE DEZEMBRO"},
    });
    DiarioFinanceiroLayout layout(services());
    int picture = -1;
    const QByteArray bytes = generate(layout, &picture);
    EXPECT_EQ(numeros(), (std::map<int, int>{{20, 1}, {21, 3}, {22, 2}}));
    const QStringList expected{diario("201001", 1, "10122019", "1", "1", "TRANSFERENCIA DE DEZEMBRO"),
                               diario("201001", 2, "15122019", "1", "1", "EMPENHO DE DEZEMBRO")};
    EXPECT_EQ(bytes, (expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    EXPECT_EQ(picture, 1);
    EXPECT_EQ(janela, (QStringList{QStringLiteral("AGUARDE_SALVANDO"), QStringLiteral("LIBERA_A")}));
    const qsizetype numerando = view.calls.indexOf(QStringLiteral("label 3 TEXTO 31. DIARIOFINANCEIRO"));
    const qsizetype gravando = view.calls.indexOf(QStringLiteral("label 3 TEXTO 35. DIARIOFINANCEIRO"));
    EXPECT_GE(numerando, 0);
    EXPECT_GT(gravando, numerando);

    // The numbers were committed with the file (a run of 32 reads them afterwards), and a run of
    // another month leaves them alone.
    month(3);
    EXPECT_TRUE(generate(layout, &picture).isEmpty());  // March has no entry
    EXPECT_EQ(picture, 3);
    EXPECT_EQ(numeros(), (std::map<int, int>{{20, 1}, {21, 3}, {22, 2}}));
}

// Through the export module: the month's file, numbered under the module's own wait window.
TEST(DiarioFinanceiroModuleTest, TheMonthsRunNumbersUnderTheModulesWaitWindow) {
    test::ModuleSession s;
    s.inst.openAccounting().execute(QStringLiteral(
        "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, IE, DATAE, EVENTO, ESTORNO, CHAVE, BALCO, DISCRI) "
        "VALUES (1, 1, 1, '2019-03-05', '101', 'N', 'EMP1', '3.1.1', 'EMPENHO')"));
    s.chooseMonth(3);
    s.chooseEntity(QStringLiteral("1"));
    s.tickOnly(kChDiarioFinanceiro);
    EXPECT_EQ(s.dm->_Gerar(), ResultadoExportacao::Sucesso);
    EXPECT_EQ(s.view.dialogs,
              (QStringList{QStringLiteral("aguarde "), QStringLiteral("criaVerificacao"),
                           QStringLiteral("liberaVerificacao"), QStringLiteral("liberaAguarde"),
                           QStringLiteral("aguarde Aguarde\rSalvando Registros..."),
                           QStringLiteral("liberaAguarde")}));
    EXPECT_EQ(s.filesOut(), QStringList{QStringLiteral("201001032019DiarioFinanceiro.txt")});
    EXPECT_EQ(s.value(QStringLiteral("SELECT SEQ_SAGRES FROM CONDIA_TCE WHERE SEQUENCIA = 1")),
              QStringLiteral("1"));
}

}  // namespace
