// LancamentoContabil.txt on a real database with the PCASP engine of Paraíba: the month's numbered
// entries netted per account, detail and document; nature and value; the default unit for a
// missing one; details cut to 30; the indicator; the revenue's court code; the missing detail;
// December's closing entries; the entity rules; and the file without an engine.
#include <QTextStream>

#include "budget_fixture.h"
#include "common/print_qstring.h"
#include "export/cli_export.h"
#include "export/exporterror.h"
#include "export/layouts/lancamentocontabil.h"
#include "module_fixture.h"
#include "pcasp/tpcasp.h"
#include "pcasp/tpcaspdatazelt.h"
#include "session/db/error.h"

using namespace tcepb;

namespace {

// One record as the court reads it; `doc` is fields 9 to 11 (year, unit, number).
QString rec(const char* ug, const char* seq, const char* balco, const char* nature, const char* value,
            const char* detail, const char* type, const char* indicator, const char* doc) {
    const QString d = QString::fromUtf8(detail);
    return QString::fromLatin1(ug) + QString::fromLatin1(seq) + QString::fromLatin1(balco) +
           QString::fromLatin1(nature) + QString::fromLatin1(value) + d +
           QString(30 - d.size(), QLatin1Char(' ')) + QString::fromLatin1(type) +
           QString::fromLatin1(indicator) + QString::fromLatin1(doc) + QStringLiteral("000000");
}

const char* const kSemDoc = "0000000000000000";

// A journal entry; the columns not named are null.
struct Entry {
    int sequencia;
    int ug;
    const char* balco;
    const char* seqSagres;  // null: not numbered
    const char* credi;      // null: zero
    const char* debit;
    std::vector<std::pair<const char*, const char*>> more = {};
    int ie = 1;
    QDate date = QDate(2019, 3, 12);
};

class LancamentoContabilTest : public test::BudgetTest {
  protected:
    void SetUp() override {
        BudgetTest::SetUp();
        params.entity = QStringLiteral("1");
        params.entities = {1, 3};
        sql({
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 201001, 1)",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CAMARA', 101001, 2)",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (3, 'FUNDO', 201003, 3)",
            // The typed entity's lowest unit is 01001; the fund has a lower one; rows without a unit.
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO) VALUES (1, 1, '02001')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO) VALUES (2, 1, '01001')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO) VALUES (3, 1, NULL)",
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO) VALUES (5, 1, '')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO) VALUES (4, 3, '00500')",
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE) VALUES ('001', '001', '1001')",
            "INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES ('111110101', NULL, "
            "'F')",
            "INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES ('113810101', '(1) "
            "ADIANT', 'P')",
            "INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES ('218810101', '(1) "
            "CONSIG', 'F')",
            "INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES ('311110101', '(1) "
            "PESSOAL', 'P')",
            "INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES ('213110101', '(2) "
            "EMPENHO', 'F')",
            "INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES ('621310101', '(4) "
            "RECEITA', 'P')",
            "INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES ('522920101', '(6) "
            "DOTACAO', 'P')",
            "INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES ('821110101', '(10) "
            "ACAO', 'P')",
        });
    }

    IPCASPRef engine(const char* year = "2019") {
        return TPCASP::Create(
            QStringLiteral("PB"), QString::fromLatin1(year),
            std::make_shared<TPCASPDataZELT>(database.options(), database.courtTablesOptions()));
    }
    LayoutServices withEngine(const char* year = "2019") {
        LayoutServices s = services();
        s.pcasp = engine(year);
        return s;
    }

    void add(const Entry& e) {
        QString columns = QStringLiteral("SEQUENCIA, UG, IE, DATAE, BALCO, SEQ_SAGRES, CREDI, DEBIT");
        QString marks = QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?");
        // The suite writes a zero on the side a line does not move.
        auto amount = [](const char* a) {
            return db::Value(*Decimal::parse(QString::fromLatin1(a ? a : "0")));
        };
        db::Params values{e.sequencia,
                          e.ug,
                          e.ie,
                          e.date,
                          QString::fromLatin1(e.balco),
                          e.seqSagres ? db::Value(QString::fromLatin1(e.seqSagres)) : db::Value(db::Null{}),
                          amount(e.credi),
                          amount(e.debit)};
        for (const auto& [column, value] : e.more) {
            columns += QStringLiteral(", ") + QString::fromLatin1(column);
            marks += QStringLiteral(", ?");
            values.push_back(value ? db::Value(QString::fromUtf8(value)) : db::Value(db::Null{}));
        }
        sql(QStringLiteral("INSERT INTO CONDIA_TCE (%1) VALUES (%2)").arg(columns, marks), values);
    }
};

TEST(LancamentoContabilRecord, NinetyFiveCharacters) {
    EXPECT_TRUE(test::hasStatedLength(LancamentoContabilLayout::record(), 95));
}

// Every rule of a row on one month of the town hall: each entry below gives the record beside it
// (or none), byte for byte.
TEST_F(LancamentoContabilTest, TheMonthsNetMovementByAccountDetailAndDocument) {
    const std::vector<std::pair<std::vector<Entry>, QString>> cases{
        // Type 0: the constant detail; nets of zero give no record.
        {{{1, 1, "111110101", "1", "50.00", nullptr}, {2, 1, "111110101", "1", nullptr, "50.00"}}, {}},
        {{{3, 1, "111110101", "2", "10.00", nullptr}},
         rec("201001", "00000002", "111110101", "2", "0000000000010,00", "Sem conta corrente", "00", "2",
             kSemDoc)},
        // A net debit of 1234,56 over two entries of one commitment: nature 1, the value unsigned.
        {{{4,
           1,
           "213110101",
           "3",
           "265.44",
           nullptr,
           {{"CODLO", "02001"}, {"NDOC", "15"}, {"ANO_DOC", "2019"}}},
          {5,
           1,
           "213110101",
           "3",
           nullptr,
           "1500.00",
           {{"CODLO", "02001"}, {"NDOC", "15"}, {"ANO_DOC", "2019"}}}},
         rec("201001", "00000003", "213110101", "1", "0000000001234,56", "020010000015", "02", "2",
             "2019020010000015")},
        // A commitment without budget unit: the detail takes the entity's lowest unit; the
        // document's own unit stays as the entry has it (none).
        {{{6, 1, "213110101", "4", "20.00", nullptr, {{"NDOC", "16"}, {"ANO_DOC", "2019"}}}},
         rec("201001", "00000004", "213110101", "2", "0000000000020,00", "010010000016", "02", "2",
             "2019     0000016")},
        // An appropriation detail of 31 characters is cut to 30.
        {{{7,
           1,
           "522920101",
           "5",
           "300.00",
           nullptr,
           {{"CODLO", "02001"},
            {"CDFUNCAO", "04"},
            {"CDSUBFUNCAO", "122"},
            {"CDPROGRAMA", "0002"},
            {"CDPROJATIV", "2003"},
            {"CDCATEC", "339039010"},
            {"VINGRUPO", "001"},
            {"VINCODIGO", "001"}}}},
         rec("201001", "00000005", "522920101", "2", "0000000000300,00", "020010412200022003339039010100",
             "06", "2", kSemDoc)},
        // The indicator: account 1138 with "F" gives 1; account 3 with "F" gives 2 unless the
        // document is of kind "E"; 2188 with "P" gives 2.
        {{{8, 1, "113810101", "6", nullptr, "40.00", {{"ISF", "F"}}}},
         rec("201001", "00000006", "113810101", "1", "0000000000040,00", "F", "01", "1", kSemDoc)},
        {{{9, 1, "311110101", "7", nullptr, "41.00", {{"ISF", "F"}}}},
         rec("201001", "00000007", "311110101", "1", "0000000000041,00", "F", "01", "2", kSemDoc)},
        {{{10, 1, "311110101", "8", nullptr, "42.00", {{"ISF", "F"}, {"NDOC_TIPO", "E"}}}},
         rec("201001", "00000008", "311110101", "1", "0000000000042,00", "F", "01", "1", kSemDoc)},
        {{{11, 1, "218810101", "9", "43.00", nullptr, {{"ISF", "P"}}}},
         rec("201001", "00000009", "218810101", "2", "0000000000043,00", "P", "01", "2", kSemDoc)},
        // A revenue code with a quote in it: the court-code look-up takes it as a value.
        {{{12,
           3,
           "621310101",
           "11",
           "55.00",
           nullptr,
           {{"CODRE", "1112'0200"}, {"VINGRUPO", "001"}, {"VINCODIGO", "001"}}}},
         rec("201003", "00000011", "621310101", "2", "0000000000055,00", "1112'02010011001", "04", "2",
             kSemDoc)},
        // Not in the file: an entry not numbered, another court unit's entity, a closing entry
        // outside December.
        {{{13, 1, "111110101", nullptr, "60.00", nullptr}}, {}},
        {{{14, 2, "111110101", "12", "61.00", nullptr}}, {}},
        {{{15, 1, "111110101", "13", "62.00", nullptr, {}, 32}}, {}},
    };
    QStringList want;
    for (const auto& [entries, record] : cases) {
        for (const Entry& e : entries) add(e);
        if (!record.isEmpty()) want << record;
    }
    want.sort();
    for (const QString& r : want) ASSERT_EQ(r.size(), 95) << r.toStdString();

    LancamentoContabilLayout layout(withEngine());
    const std::vector<test::Formed> formed = formAll(layout);
    QStringList got;
    for (const test::Formed& f : formed) {
        EXPECT_TRUE(f.errors.empty()) << f.record.toStdString();
        got << f.record;
    }
    got.sort();
    EXPECT_EQ(got, want);
}

// The revenue detail of the years up to 2016 is the revenue code without dots; when RECDIS gives
// the code a court code, the court's code is written (that of the code's first row); a quote in a
// code breaks nothing.
TEST_F(LancamentoContabilTest, ARevenueDetailTakesItsCourtCode) {
    params.year = QStringLiteral("2016");
    params.firstDay = QDate(2016, 3, 1);
    params.lastDay = QDate(2016, 3, 31);
    sql({"INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE) VALUES (1, 1, '1.1.1.2.02.00', '11120200000')",
         "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE) VALUES (2, 1, '1.1.1.2.03.00', '  ')",
         // A second row of a code: the first one stored gives the code.
         "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE) VALUES (3, 2, '1.1.1.2.02.00', "
         "'99999999999')"});
    const QDate day(2016, 3, 4);
    add({1, 1, "621310101", "1", "70.00", nullptr, {{"CODRE", "1.1.1.2.02.00"}}, 1, day});
    add({2, 1, "621310101", "2", "71.00", nullptr, {{"CODRE", "1.1.1.2.03.00"}}, 1, day});
    add({3, 1, "621310101", "3", "72.00", nullptr, {{"CODRE", "1.1.'2.0-4"}}, 1, day});
    LancamentoContabilLayout layout(withEngine("2016"));
    EXPECT_EQ(
        records(layout),
        (QStringList{
            rec("201001", "00000001", "621310101", "2", "0000000000070,00", "11120200000", "04", "2",
                kSemDoc),
            rec("201001", "00000002", "621310101", "2", "0000000000071,00", "11120300", "04", "2", kSemDoc),
            rec("201001", "00000003", "621310101", "2", "0000000000072,00", "11'204", "04", "2", kSemDoc),
        }));
}

// A typed account whose detail comes out empty (a programme's action without its year of
// competence): the rule is broken, the record still written, and the file is not delivered.
TEST_F(LancamentoContabilTest, AnEmptyDetailOfATypedAccountIsReportedAndTheFileRejected) {
    add({1, 1, "821110101", "21", "80.00", nullptr, {{"CDPROGRAMA", "0002"}, {"CDPROJATIV", "2003"}}});
    add({2, 1, "111110101", "22", "81.00", nullptr});
    LancamentoContabilLayout layout(withEngine());
    int picture = -1;
    EXPECT_TRUE(generate(layout, &picture).isEmpty());
    EXPECT_EQ(picture, 0);
    EXPECT_FALSE(fileExists(layout));
    EXPECT_EQ(status.lines().back().lines, QStringLiteral("2"));  // both records written
    ASSERT_EQ(errors.count(), 1);
    const ErrorRecord e = errors.record(0);
    EXPECT_EQ(e.seq, 1);
    EXPECT_EQ(e.tipo, QStringLiteral("LANÇAMENTO CONTABIL"));
    EXPECT_EQ(e.id, QStringLiteral("SEQ. SAGRES: 21"));
    EXPECT_EQ(e.erro, QStringLiteral("DETALHAMENTO DA CONTA CONTABIL NÃO INFORMADO"));
    EXPECT_EQ(e.solucao, QStringLiteral(" VERIFIQUE O LANÇAMENTO CONTÁBIL"));

    // The written record, as the frame formed it: blank detail, type 10.
    errors.clear();
    QStringList got = records(layout);
    EXPECT_EQ(got.value(0),
              rec("201001", "00000021", "821110101", "2", "0000000000080,00", "", "10", "2", kSemDoc));
}

// A plan without a key expression for a type (the standard plan has none): the query still runs,
// and the typed accounts report their missing detail.
TEST_F(LancamentoContabilTest, APlanWithoutKeyExpressionsReportsTheDetailsMissing) {
    {
        db::Connection ref = db::Connection::open(database.courtTablesOptions());
        ref.execute(
            QStringLiteral("INSERT INTO ESTADOS_PCASP (UF, UTILIZA_RECEITA_PADRAO, UTILIZA_DESPESA_PADRAO, "
                           "UTILIZA_PLANO_PADRAO, "
                           "EXERC_INICIAL) VALUES ('PB', 'S', 'S', 'S', '2014')"));
    }
    add({1, 1, "213110101", "31", "90.00", nullptr, {{"CODLO", "02001"}, {"NDOC", "15"}}});
    LayoutServices s = withEngine();
    ASSERT_EQ(s.pcasp->UFPlano(), QStringLiteral("SP"));
    LancamentoContabilLayout layout(s);
    const std::vector<test::Formed> formed = formAll(layout);
    ASSERT_EQ(formed.size(), 1u);
    EXPECT_EQ(formed[0].record,
              rec("201001", "00000031", "213110101", "2", "0000000000090,00", "", "02", "2", kSemDoc));
    ASSERT_EQ(formed[0].errors.size(), 1u);
    EXPECT_EQ(formed[0].errors[0].erro, QStringLiteral("DETALHAMENTO DA CONTA CONTABIL NÃO INFORMADO"));
}

// The closing entries of the year (IE 32 and above) go with December only.
TEST_F(LancamentoContabilTest, ClosingEntriesGoWithDecemberOnly) {
    for (int month : {3, 12}) {
        const QDate day(2019, month, 20);
        const QByteArray s = QByteArray::number(month);
        add({month * 10 + 1, 1, "111110101", s.constData(), "5.00", nullptr, {}, 2, day});
        add({month * 10 + 2, 1, "111110101", s.constData(), "7.00", nullptr, {}, 32, day});
        add({month * 10 + 3, 1, "111110101", s.constData(), "11.00", nullptr, {}, 33, day});
    }
    LancamentoContabilLayout layout(withEngine());
    const auto net = [](const char* seq, const char* value) {
        return rec("201001", seq, "111110101", "2", value, "Sem conta corrente", "00", "2", kSemDoc);
    };
    EXPECT_EQ(records(layout), QStringList{net("00000003", "0000000000005,00")});
    month(12);
    EXPECT_EQ(records(layout), QStringList{net("00000012", "0000000000023,00")});
}

// A main entity's run also takes the transfers (IE 2) of every main entity and chamber; in a
// consolidated run of a main entity every record goes under the typed entity's court unit.
TEST_F(LancamentoContabilTest, TheMainEntitysRulesOfEntityAndCourtUnit) {
    add({1, 1, "111110101", "1", "1.00", nullptr});
    add({2, 2, "111110101", "2", "2.00", nullptr, {}, 2});  // the chamber's transfer
    add({3, 2, "111110101", "3", "3.00", nullptr});         // the chamber's own entry
    add({4, 3, "111110101", "4", "4.00", nullptr, {}, 2});  // the fund's transfer
    const auto line = [](const char* ug, const char* seq, const char* value) {
        return rec(ug, seq, "111110101", "2", value, "Sem conta corrente", "00", "2", kSemDoc);
    };
    LancamentoContabilLayout layout(withEngine());
    params.mainEntity = false;
    EXPECT_EQ(records(layout), (QStringList{line("201001", "00000001", "0000000000001,00"),
                                            line("201003", "00000004", "0000000000004,00")}));
    params.mainEntity = true;
    EXPECT_EQ(records(layout), (QStringList{line("101001", "00000002", "0000000000002,00"),
                                            line("201001", "00000001", "0000000000001,00"),
                                            line("201003", "00000004", "0000000000004,00")}));
    params.consolidated = true;
    EXPECT_EQ(records(layout), (QStringList{line("201001", "00000001", "0000000000001,00"),
                                            line("201001", "00000002", "0000000000002,00"),
                                            line("201001", "00000003", "0000000000003,00"),
                                            line("201001", "00000004", "0000000000004,00")}));
}

TEST_F(LancamentoContabilTest, AMonthWithoutNumberedEntriesHasNoInformation) {
    add({1, 1, "111110101", nullptr, "10.00", nullptr});
    LancamentoContabilLayout layout(withEngine());
    int picture = -1;
    EXPECT_TRUE(generate(layout, &picture).isEmpty());
    EXPECT_EQ(picture, 3);
    EXPECT_EQ(errors.count(), 0);
}

// Without an engine the details cannot be formed: the file fails with the engine's reason, as a
// run-ending error, and leaves no file.
TEST_F(LancamentoContabilTest, WithoutAnEngineTheFileFailsWithTheEnginesReason) {
    add({1, 1, "111110101", "1", "10.00", nullptr});
    LayoutServices s = services();
    s.erroPCASP = QStringLiteral("Table unknown ESTADOS_PCASP");
    LancamentoContabilLayout layout(s);
    try {
        generate(layout);
        FAIL() << "the file was written without an engine";
    } catch (const ExportError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Não foi possível gerar o arquivo LancamentoContabil.txt: o motor "
                                 "PCASP não foi criado: Table unknown ESTADOS_PCASP"));
    }
    EXPECT_EQ(status.lines().back().picture, -1);
    EXPECT_FALSE(fileExists(layout));
}

// The statement as the code builds it, with the engine's key expressions of both generations,
// prepares on the schema: March and December, by entity list, for a main entity, consolidated.
TEST_F(LancamentoContabilTest, EveryVariantOfTheQueryPreparesOnTheSchema) {
    db::Transaction t = conn.begin({.readOnly = true});
    int prepared = 0;
    for (const char* year : {"2016", "2019"}) {
        LancamentoContabilLayout layout(withEngine(year));
        for (int m : {3, 12})
            for (int variant = 0; variant < 3; ++variant) {
                RunParameters p = params;
                p.firstDay = QDate(2019, m, 1);
                p.lastDay = QDate(2019, m, QDate(2019, m, 1).daysInMonth());
                p.mainEntity = variant == 1;
                p.consolidated = variant == 2;
                const QString sql = layout.query(p);
                try {
                    db::Statement s = t.prepare(sql);
                    ++prepared;
                } catch (const db::Error& e) {
                    ADD_FAILURE() << year << " month " << m << " variant " << variant << "\n"
                                  << sql.toStdString() << "\n"
                                  << e.what();
                }
            }
    }
    for (const QString& side : {unidadePadraoSql(), codigosTceReceitaSql()}) {
        db::Statement s = t.prepare(side);
        ++prepared;
    }
    EXPECT_EQ(prepared, 2 * 2 * 3 + 2);
}

// The command line's "--files 32" on a local installation: the export module forms the details
// with its own engine; when the engine cannot be created (the court-tables database lacks the
// states' table) the session still opens, and the file ends the run as an error (exit 3) with the
// engine's reason, leaving no file.
TEST(LancamentoContabilCli, TheModulesEngineFormsTheFileOrTheRunEndsWithItsReason) {
    test::ModuleSession s;
    {
        db::Connection c = s.inst.openAccounting();
        c.execute(
            QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC) VALUES ('213110101', '(2) EMPENHO')"));
        c.execute(
            QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, IE, DATAE, BALCO, SEQ_SAGRES, CREDI, "
                           "DEBIT, NDOC, ANO_DOC) "
                           "VALUES (1, 1, 1, '10.03.2019', '213110101', 7, 0, 99.90, '3', '2019')"));
    }
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    cli::ExportEnvironment env{out, err, {}, s.work.file(QStringLiteral("LOG_ERROS.XML"))};
    auto exportTo = [&](const QString& folder) {
        return cli::runExport(
            {QStringLiteral("--config"), s.inst.zeltIni(), QStringLiteral("--month"), QStringLiteral("03"),
             QStringLiteral("--entity"), QStringLiteral("1"), QStringLiteral("--out"), folder,
             QStringLiteral("--files"), QStringLiteral("32")},
            env);
    };
    const QString file = QStringLiteral("/201001032019LancamentoContabil.txt");

    const QString first = s.work.file(QStringLiteral("com-motor"));
    ASSERT_EQ(exportTo(first), 0) << errText.toStdString();
    QFile written(first + file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), rec("201001", "00000007", "213110101", "1", "0000000000099,90",
                                     "020010000003", "02", "2", "2019     0000003")
                                         .toLatin1() +
                                     "\r\n");

    {
        db::ConnectOptions o;
        o.database = s.inst.courtTablesPath();
        o.user = QStringLiteral("SYSDBA");
        o.charset = QStringLiteral("WIN1252");
        db::Connection c = db::Connection::open(o);
        c.execute(QStringLiteral("DROP TABLE ESTADOS_PCASP"));
    }
    errText.clear();
    const QString second = s.work.file(QStringLiteral("sem-motor"));
    EXPECT_EQ(exportTo(second), 3);
    EXPECT_TRUE(errText.contains(QStringLiteral(
        "Não foi possível gerar o arquivo LancamentoContabil.txt: o motor PCASP não foi criado: ")))
        << errText.toStdString();
    EXPECT_TRUE(errText.contains(QStringLiteral("ESTADOS_PCASP"))) << errText.toStdString();
    EXPECT_FALSE(QFile::exists(second + file));
}

}  // namespace
