// Empenhos.txt on a real database: the record of each kind of commitment, byte for byte, its
// validations, and the file's outcome.
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>

#include "common/regional.h"
#include "export/codigoug.h"
#include "export/errorlog.h"
#include "export/exportrun.h"
#include "export/layouts/empenhos.h"
#include "export/runparameters.h"
#include "export/statuslist.h"
#include "record_check.h"
#include "recording_view.h"
#include "session/courttables.h"
#include "support/testdb.h"

using namespace tcepb;

namespace {

const QString kSolucaoEmpenho = QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS");

// One commitment; the defaults make a clean one (3.3.90.39.01, bidding PP01 of 2018).
struct Empenho {
    QString nempg;
    QString catec = QStringLiteral("3.3.90.39.01");
    QString elemento = QStringLiteral("39");
    QString desdobro = QStringLiteral("01");
    int numlic = 1;  // CADLICITACAO; 0: none
    QString proclic = QStringLiteral("028/2018");
    QString tpem = QStringLiteral("OR");
    QDate datae{2019, 3, 5};
    QString produ = QStringLiteral("Serviços de manutenção");
    int codif = 1;
    int codobra = 0;  // CADOBRA; 0: none
    int ficha = 10;
};

// The record of the clean commitment, field by field; a case names the fields it changes.
QString expectedRecord(const QMap<int, QString>& changes) {
    static const QStringList base = {
        "201001",            // 1 court unit
        "2019",              // 2 year
        "02001",             // 3 budget unit
        "04",                // 4 function
        "122",               // 5 sub-function
        "0002",              // 6 programme
        "2003",              // 7 action
        "000000",            // 8
        "3",                 // 9 category
        "3",                 // 10 group
        "90",                // 11 modality
        "39",                // 12 element
        "01",                // 13 sub-element
        "11",                // 14 bidding modality (PP01)
        "000122018",         // 15 bidding number: procedure 12, entered in 2018
        "0000001",           // 16 commitment number
        "1",                 // 17 type (OR)
        "05032019",          // 18 date
        "0000000001234,56",  // 19 amount
        QStringLiteral("SERVICOS DE MANUTENCAO").leftJustified(255),  // 20 history
        QStringLiteral(".").leftJustified(255),                       // 21 history, part 2
        "01234567000189",                                             // 22 creditor
        "1",                                                          // 23 expense class (element 39)
        "00000000",                                                   // 24 works
        "1001",                                                       // 25 application link
        "12345678901",                                                // 26 authoriser
        "000000",                                                     // 27
    };
    QString out;
    for (int i = 0; i < base.size(); ++i) out += changes.value(i + 1, base[i]);
    return out;
}

class EmpenhosTest : public ::testing::Test {
  protected:
    void SetUp() override {
        regional::setDecimalSeparator(QLatin1Char(','));
        for (const char* sql : {
                 "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 201001, "
                 "1)",
                 "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'FUNDO', 2010011, 3)",
                 "INSERT INTO TABUNIDADE (CODLO, NOME, CODAUDESP) VALUES ('02001', 'SECRETARIA', '201001')",
                 "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CODLO, EXTRA) "
                 "VALUES (10, 1, '04', '122', '0002', '2003', '02001', 'N')",
                 "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CODLO, EXTRA) "
                 "VALUES (20, 2, '04', '122', '0002', '2003', '02001', 'N')",
                 "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (30, 1, '02001', 'S')",
                 "INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (1, '01.234.567/0001-89', 'FORNECEDOR A')",
                 "INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (2, NULL, 'SEM DOCUMENTO')",
                 "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) "
                 "VALUES ('001', '001', 'RECURSOS ORDINARIOS', '1001')",
                 "INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('3.3.90.39.01', '3.3.90.39.01')",
                 "INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('3.3.90.39.44', '3.3.90.39.44')",
                 "INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('3.3.90.39.77', '3.3.90.39.77')",
                 "INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('3.3.90.30.77', '3.3.90.30.77')",
                 "INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('3.3.90.92.01', '3.3.90.92.01')",
                 "INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('4.4.90.51.91', '4.4.90.51.91')",
                 "INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('3.3.90.39.05', NULL)",
                 "INSERT INTO CADOBRA (SEQUENCIAL, NUMEROTCE) VALUES (7, '19000731')",
                 "INSERT INTO CADLICITACAO (NLICITACAO, MODLIC, CARONA, LICITACAO) VALUES (1, 'PP01', 'N', "
                 "'12')",
                 "INSERT INTO CADLICITACAO (NLICITACAO, MODLIC, CARONA, LICITACAO) VALUES (2, 'PP01', 'N', "
                 "'123456')",
                 "INSERT INTO CADLICITACAO (NLICITACAO, MODLIC, CARONA, LICITACAO) VALUES (3, 'ZZ01', 'N', "
                 "'12')",
                 "INSERT INTO CADLICITACAO (NLICITACAO, MODLIC, CARONA, LICITACAO) VALUES (4, 'CON4', 'S', "
                 "'7')",
                 "INSERT INTO TCEPB_ORDENADOR (CODIGO, NOME, UNIDADE, DTPRESTACAO, DTPRESTACAO_FIM) "
                 "VALUES ('12345678901', 'ORDENADOR', '1', '01.01.2019', '20.03.2019')",
             })
            conn.execute(QString::fromLatin1(sql));
        writeCourtTables();
        params.unit = QStringLiteral("201001");
        params.folder = out.path() + QLatin1Char('/');
        params.firstDay = QDate(2019, 3, 1);
        params.lastDay = QDate(2019, 3, 31);
        params.entities = {1};
        run.setTablesFolder(tables.path() + QLatin1Char('/'));
    }
    void TearDown() override { regional::clearDecimalSeparator(); }

    // Elements 30, 39, 51; sub-elements 39: 01, 44, 47, 99; 30: 01 (no 99); 51: 91.
    void writeCourtTables() {
        ClientDataSet sub;
        sub.addField(QStringLiteral("ELEMENTO"), FieldType::String, 2);
        sub.addField(QStringLiteral("SUB"), FieldType::String, 2);
        for (const auto& [e, s] :
             {std::pair{"39", "01"}, {"39", "44"}, {"39", "47"}, {"39", "99"}, {"30", "01"}, {"51", "91"}})
            sub.appendRow({QString::fromLatin1(e), QString::fromLatin1(s)});
        sub.saveToFile(tables.file(courttables::kSubElementos));
        ClientDataSet elem;
        elem.addField(QStringLiteral("ELEMENTO"), FieldType::String, 2);
        elem.addField(QStringLiteral("DESCRICAO"), FieldType::String, 250);
        for (const char* e : {"30", "39", "51"})
            elem.appendRow({QString::fromLatin1(e), QStringLiteral("X")});
        elem.saveToFile(tables.file(courttables::kElementos));
    }

    void commit(const Empenho& c) {
        static int key = 0;
        const QStringList cat = c.catec.split(QLatin1Char('.'));
        conn.execute(
            QStringLiteral(
                "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
                "DESDOBRO, CATEC, PROCLIC, NUMLIC, DT_INSERIR, TPEM, DATAE, VADEM, PRODU, CODIF, "
                "CODOBRA, VINGRUPO, VINCODIGO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?, ?, '001', '001')"),
            {++key, c.nempg, c.ficha, cat.value(0), cat.value(1), cat.value(2), c.elemento, c.desdobro,
             c.catec, c.proclic.isEmpty() ? db::Value(db::Null{}) : db::Value(c.proclic),
             c.numlic ? db::Value(c.numlic) : db::Value(db::Null{}), QDate(2018, 12, 10), c.tpem, c.datae,
             *Decimal::parse(QStringLiteral("1234.56")), c.produ, c.codif,
             c.codobra ? db::Value(c.codobra) : db::Value(db::Null{})});
    }

    // Each row of the query as the layout forms it, with the errors it added.
    struct Formed {
        QString record;
        std::vector<ErrorRecord> errors;
    };
    std::vector<Formed> formAll() {
        EmpenhosLayout layout(services());
        std::vector<Formed> formed;
        db::Transaction t = conn.begin({.readOnly = true});
        {
            FileContext context{t, params, tables.path() + QLatin1Char('/')};
            layout.prepare(context);
            db::Cursor c = t.query(layout.query(params));
            while (c.next()) {
                const int before = errors.count();
                RowErrors rowErrors(run, layout.identity());
                Formed f;
                f.record = layout.row(c, rowErrors).value_or(QString());
                for (int i = before; i < errors.count(); ++i) f.errors.push_back(errors.record(i));
                formed.push_back(f);
            }
        }
        t.commit();
        return formed;
    }
    LayoutServices services() {
        LayoutServices s;
        s.codigoUG = [this](const QString& e) { return codigos.codigo(e, params.unit); };
        return s;
    }

    test::TestDatabase database;
    db::Connection conn = database.open();
    test::TempDir out;
    test::TempDir tables;
    RunParameters params;
    test::RecordingView view;
    StatusList status{&view};
    ErrorLog errors;
    ExportRun run{conn, params, view, status, errors};
    CodigosUG codigos{conn};
};

TEST_F(EmpenhosTest, TheRecordTableIs639Characters) {
    EXPECT_TRUE(test::hasStatedLength(EmpenhosLayout::record(), 639));
    EXPECT_EQ(expectedRecord({}).size(), 639);
}

struct Case {
    const char* name;
    Empenho empenho;
    QMap<int, QString> fields;  // the record's fields that differ from the clean one
    std::vector<std::tuple<int, QString, QString>> errors;  // SEQ, ID, ERRO
};

TEST_F(EmpenhosTest, EachKindOfEmpenhoFormsItsRecordAndItsErrors) {
    const QString history600 =
        QString(200, QLatin1Char('A')) + QString(200, QLatin1Char('B')) + QString(200, QLatin1Char('C'));
    const QString obra6 = QStringLiteral(
        "PARA EMPENHAR NO ELEMENTO DE DESPESA \"39\" E NO SUBELEMENTO 44 OU 47 OU NO ELEMENTO DE DESPESA "
        "\"51\", DEVERÁ SER INFORMADO O Nº DA OBRA");
    auto c = [](const char* nempg) {
        Empenho x;
        x.nempg = QString::fromLatin1(nempg);
        return x;
    };
    std::vector<Case> cases;
    {
        Case k{"clean 39.01: class 1, no works needed", c("0000001"), {}, {}};
        cases.push_back(k);
    }
    {
        Case k{"44 without works: error 6, zeros", c("0000002"), {}, {}};
        k.empenho.catec = QStringLiteral("3.3.90.39.44");
        k.empenho.desdobro = QStringLiteral("44");
        k.fields = {{13, "44"}, {16, "0000002"}};
        k.errors = {{15, "0000002", obra6}};
        cases.push_back(k);
    }
    {
        Case k{"44 with works", c("0000003"), {}, {}};
        k.empenho.catec = QStringLiteral("3.3.90.39.44");
        k.empenho.codobra = 7;
        k.fields = {{13, "44"}, {16, "0000003"}, {24, "19000731"}};
        cases.push_back(k);
    }
    {
        Case k{"77 of an element with 99: written as 99", c("0000004"), {}, {}};
        k.empenho.catec = QStringLiteral("3.3.90.39.77");
        k.fields = {{13, "99"}, {16, "0000004"}};
        cases.push_back(k);
    }
    {
        Case k{"77 of an element without 99: 99 and error 2", c("0000005"), {}, {}};
        k.empenho.catec = QStringLiteral("3.3.90.30.77");
        k.empenho.elemento = QStringLiteral("30");
        k.fields = {{12, "30"}, {13, "99"}, {16, "0000005"}, {23, "7"}};
        k.errors = {
            {15, "0000005", QStringLiteral("SUBELEMENTO INFORMADO NO EMPENHO - [30 (77) ] NÃO É VÁLIDO")}};
        cases.push_back(k);
    }
    {
        Case k{"TPEM XX: blank type", c("0000006"), {}, {}};
        k.empenho.tpem = QStringLiteral("XX");
        k.fields = {{16, "0000006"}, {17, " "}};
        cases.push_back(k);
    }
    {
        Case k{"procedure of six digits", c("0000007"), {}, {}};
        k.empenho.numlic = 2;
        k.fields = {{15, "000123456"}, {16, "0000007"}};
        cases.push_back(k);
    }
    {
        Case k{"other modality: 09 and nine zeros", c("0000008"), {}, {}};
        k.empenho.numlic = 3;
        k.fields = {{14, "09"}, {15, "000000000"}, {16, "0000008"}};
        cases.push_back(k);
    }
    {
        Case k{"no process number: nine zeros", c("0000009"), {}, {}};
        k.empenho.proclic.clear();
        k.fields = {{15, "000000000"}, {16, "0000009"}};
        cases.push_back(k);
    }
    {
        Case k{"price register: 12", c("0000010"), {}, {}};
        k.empenho.numlic = 4;
        k.fields = {{14, "12"}, {15, "000072018"}, {16, "0000010"}};
        cases.push_back(k);
    }
    {
        Case k{"history of 600 characters: its first 510", c("0000011"), {}, {}};
        k.empenho.produ = history600;
        k.fields = {{16, "0000011"}, {20, history600.left(255)}, {21, history600.mid(255, 255)}};
        cases.push_back(k);
    }
    {
        Case k{"empty history", c("0000012"), {}, {}};
        k.empenho.produ = QStringLiteral("  \r\n ");
        k.fields = {{16, "0000012"}, {20, QStringLiteral("NADA INFORMADO").leftJustified(255)}};
        cases.push_back(k);
    }
    {
        Case k{"creditor without CPF/CNPJ: error 1, field from CODIF", c("0000013"), {}, {}};
        k.empenho.codif = 2;
        k.fields = {{16, "0000013"}, {22, "00000000000002"}};
        k.errors = {{15, "2", QStringLiteral("CPF/CNPJ DO CREDOR INVALIDO")}};
        cases.push_back(k);
    }
    {
        Case k{"date past the authoriser's period: error 4", c("0000014"), {}, {}};
        k.empenho.datae = QDate(2019, 3, 25);
        k.fields = {{16, "0000014"}, {18, "25032019"}, {26, "00000000000"}};
        k.errors = {{15, "0000014", QStringLiteral("CPF DO ORDENADOR INVALIDO PARA ENTIDADE: 1")}};
        cases.push_back(k);
    }
    {
        Case k{"element the court does not have: error 3 (SEQ 14), then 2", c("0000015"), {}, {}};
        k.empenho.catec = QStringLiteral("3.3.90.92.01");
        k.empenho.elemento = QStringLiteral("92");
        k.fields = {{12, "92"}, {13, "99"}, {16, "0000015"}, {23, "7"}};
        // Both are keyed by the commitment: only the first one stays in the log.
        k.errors = {
            {15, "0000015", QStringLiteral("SUBELEMENTO INFORMADO NO EMPENHO - [92 (01) ] NÃO É VÁLIDO")}};
        cases.push_back(k);
    }
    {
        Case k{"category without court code: error 5 by category, sub-element of the commitment",
               c("0000016"),
               {},
               {}};
        k.empenho.catec = QStringLiteral("3.3.90.39.05");
        k.empenho.desdobro = QStringLiteral("05");
        k.fields = {{13, "99"}, {16, "0000016"}};
        k.errors = {{15, "3.3.90.39", QStringLiteral("SUB ELEMENTO DO TCE NÃO INFORMADO")}};
        cases.push_back(k);
    }
    {
        Case k{"element 51 with works", c("0000017"), {}, {}};
        k.empenho.catec = QStringLiteral("4.4.90.51.91");
        k.empenho.elemento = QStringLiteral("51");
        k.empenho.codobra = 7;
        k.fields = {{9, "4"},        {10, "4"}, {12, "51"},      {13, "91"},
                    {16, "0000017"}, {23, "4"}, {24, "19000731"}};
        cases.push_back(k);
    }
    for (const Case& k : cases) commit(k.empenho);
    // Not in the file: another period, an extra-budget entry, a reversal.
    Empenho other = c("0000090");
    other.datae = QDate(2019, 4, 1);
    commit(other);
    other = c("0000091");
    other.ficha = 30;
    commit(other);

    const std::vector<Formed> formed = formAll();
    ASSERT_EQ(formed.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& k = cases[i];
        SCOPED_TRACE(k.name);
        QMap<int, QString> fields = k.fields;
        if (!fields.contains(16)) fields[16] = k.empenho.nempg;
        EXPECT_EQ(formed[i].record, expectedRecord(fields));
        ASSERT_EQ(formed[i].errors.size(), k.errors.size());
        for (std::size_t e = 0; e < k.errors.size(); ++e) {
            const auto& [seq, id, erro] = k.errors[e];
            EXPECT_EQ(formed[i].errors[e].seq, seq);
            EXPECT_EQ(formed[i].errors[e].tipo, QStringLiteral("EMPENHOS"));
            EXPECT_EQ(formed[i].errors[e].id, id);
            EXPECT_EQ(formed[i].errors[e].erro, erro);
            if (id == k.empenho.nempg && !erro.startsWith(QStringLiteral("CPF DO ORDENADOR"))) {
                EXPECT_EQ(formed[i].errors[e].solucao, kSolucaoEmpenho);
            }
        }
    }
}

TEST_F(EmpenhosTest, SolutionsAndTheElementErrorOfTheCourt) {
    Empenho k;
    k.nempg = QStringLiteral("0000001");
    k.catec = QStringLiteral("3.3.90.39.44");  // court pair (39, 44) exists, but 39 is missing below
    k.codif = 2;
    commit(k);
    // A court table of elements without 39: error 3 with SEQ 14.
    ClientDataSet elem;
    elem.addField(QStringLiteral("ELEMENTO"), FieldType::String, 2);
    elem.appendRow({QStringLiteral("30")});
    elem.saveToFile(tables.file(courttables::kElementos));

    const std::vector<Formed> formed = formAll();
    ASSERT_EQ(formed.size(), 1u);
    const std::vector<ErrorRecord>& e = formed[0].errors;
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].id, QStringLiteral("2"));
    EXPECT_EQ(e[0].solucao,
              QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"));
    EXPECT_EQ(e[1].seq, 14);
    EXPECT_EQ(e[1].id, QStringLiteral("0000001"));
    EXPECT_EQ(e[1].erro, QStringLiteral("ELEMENTO INFORMADO NO EMPENHO - [39] NÃO É VÁLIDO"));
    EXPECT_EQ(e[1].solucao, kSolucaoEmpenho);

    // With the element in the court's table: errors 1, 4 and 5 (6 would repeat the key of 4).
    writeCourtTables();
    conn.execute(QStringLiteral("UPDATE TCEPB_ORDENADOR SET DTPRESTACAO_FIM = '01.03.2019'"));
    conn.execute(QStringLiteral("UPDATE TABCATEC SET COD_TCE = NULL WHERE CATEC = '3.3.90.39.44'"));
    errors.clear();
    const std::vector<Formed> again = formAll();
    ASSERT_EQ(again.size(), 1u);
    ASSERT_EQ(again[0].errors.size(), 3u);
    EXPECT_EQ(again[0].errors[1].erro, QStringLiteral("CPF DO ORDENADOR INVALIDO PARA ENTIDADE: 1"));
    EXPECT_EQ(
        again[0].errors[1].solucao,
        QStringLiteral("INFORME NESSE MODULO, MENU CADASTROS, >CADASTRO DE ORDENADORES DE DESPESAS (POR "
                       "UNIDADE ORÇAMENTÁRIA)"));
    EXPECT_EQ(again[0].errors[2].id, QStringLiteral("3.3.90.39"));
    EXPECT_EQ(again[0].errors[2].solucao,
              QStringLiteral("INFORME NESSE MODULO, MENU RELACIONAMENTO DAS TABELAS, >RELACIONAMENTO DE "
                             "SUBELEMENTOS"));
}

TEST_F(EmpenhosTest, NoCourtTablesNoSubElementOrElementCheck) {
    QFile::remove(tables.file(courttables::kSubElementos));
    QFile::remove(tables.file(courttables::kElementos));
    Empenho k;
    k.nempg = QStringLiteral("0000001");
    k.catec = QStringLiteral("3.3.90.92.01");
    k.elemento = QStringLiteral("92");
    commit(k);
    const std::vector<Formed> formed = formAll();
    ASSERT_EQ(formed.size(), 1u);
    EXPECT_TRUE(formed[0].errors.empty());
    EXPECT_EQ(formed[0].record, expectedRecord({{12, "92"}, {23, "7"}}));
}

TEST_F(EmpenhosTest, NumberingModeAndAnEntityWithALongCourtCode) {
    Empenho k;
    k.nempg = QStringLiteral("00100019");
    k.ficha = 20;  // entity 2, whose CODAUDESP has seven digits
    commit(k);
    conn.execute(
        QStringLiteral("INSERT INTO TCEPB_ORDENADOR (CODIGO, NOME, UNIDADE, DTPRESTACAO, DTPRESTACAO_FIM) "
                       "VALUES ('12345678901', 'ORDENADOR', '2', '01.01.2019', '31.12.2019')"));
    params.entities = {1, 2};
    params.numberingMode = QStringLiteral("D");
    const std::vector<Formed> formed = formAll();
    ASSERT_EQ(formed.size(), 1u);
    // The court unit code is written whole: seven digits cannot fit, so no record is formed and
    // the rule is broken instead (a 640-character record would be rejected by the court).
    EXPECT_TRUE(formed[0].record.isEmpty());
    ASSERT_EQ(formed[0].errors.size(), 1u);
    const ErrorRecord& e = formed[0].errors[0];
    EXPECT_EQ(e.seq, 15);
    EXPECT_EQ(e.tipo, QStringLiteral("EMPENHOS"));
    EXPECT_EQ(e.id, QStringLiteral("00100019"));
    EXPECT_EQ(e.erro, QStringLiteral("CAMPO CODIGO DA UNIDADE GESTORA COM 7 POSIÇÕES, O LAYOUT ADMITE 6"));
    EXPECT_EQ(e.solucao, kSolucaoCodigoUG);

    // Entity 1 keeps six digits: the numbering mode alone shows in its record.
    k.nempg = QStringLiteral("00100029");
    k.ficha = 10;
    commit(k);
    errors.clear();
    const std::vector<Formed> both = formAll();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_TRUE(both[1].errors.empty());
    EXPECT_EQ(both[1].record, expectedRecord({{16, "0010029"}}));
}

TEST_F(EmpenhosTest, FileOutcomeCleanFailedAndEmpty) {
    EmpenhosLayout layout(services());
    run.generate(layout);  // no commitment yet
    EXPECT_EQ(status.lines().back().picture, 3);
    EXPECT_EQ(QFileInfo(params.filePath(QStringLiteral("Empenhos.txt"))).size(), 0);

    Empenho k;
    k.nempg = QStringLiteral("0000001");
    commit(k);
    run.generate(layout);
    QFile f(params.filePath(QStringLiteral("Empenhos.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), expectedRecord({}).toLatin1() + "\r\n");
    f.close();
    EXPECT_EQ(status.lines().back().name, QStringLiteral("201001032019Empenhos.txt"));
    EXPECT_EQ(status.lines().back().picture, 1);
    EXPECT_EQ(view.count(QStringLiteral("label 3 TEXTO 12. EMPENHOS ")), 2);

    k.nempg = QStringLiteral("0000002");
    k.codif = 2;
    commit(k);
    run.generate(layout);
    EXPECT_EQ(status.lines().back().picture, 0);
    EXPECT_EQ(status.lines().back().lines, QStringLiteral("2"));
    EXPECT_FALSE(QFile::exists(params.filePath(QStringLiteral("Empenhos.txt"))));
}

}  // namespace
