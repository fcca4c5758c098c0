// The annexes against a small database made from the demo schema: every annex's statements, as
// the modules build them, run for an entity and consolidated, by month and by period; and the
// cases that matter, each on a few rows: the exercise year and the month's last day in the
// positions, the null source-of-funds group, the prior-year commitments of annex III, entity
// numbers above 99, the assets of annex IV, the accounts of annexes VI and VII, and the decrees.
#include <gtest/gtest.h>

#include "common/print_qstring.h"
#include "common/regional.h"
#include "reports/anexodecretos.h"
#include "reports/anexosdiversos.h"
#include "reports/anexostce.h"
#include "session/db/transaction.h"
#include "support/testdb.h"

using namespace tcepb;
using namespace tcepb::reports;

namespace {

// Holds the rows of exercise 2019 that every test shares: entities 1, 2 and 100 (TIPO 1, 2, 3),
// one budget unit with an activity and a project, commitments with liquidations and payments,
// assets with movements, extra-budget accounts with receipts, and three March decrees. Each
// expected string below is traced to these values.
const char* const kFixture[] = {
    "INSERT INTO CADCLI (REGISTRO, MEXER, CLNT1, EMPRESA, CID, PREN, PRE) VALUES (1, '2019', 'MUNICIPIO DE "
    "TESTE', 1, "
    "'VILA TESTE', 'ANA PREFEITA', 'PREFEITA MUNICIPAL')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA DE TESTE', 1)",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'CAMARA DE TESTE', 2)",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (100, 'FUNDO CEM', 3)",
    "INSERT INTO TABPODER (PODER, NOME) VALUES ('2', 'EXECUTIVO')",
    "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('2', '02', 'SECRETARIA')",
    "INSERT INTO TABUNIDADE (CODLO, NOME, PODER, ORGAO, UNIDADE) VALUES ('20201', 'UNIDADE A', '2', '02', "
    "'01')",
    "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('2001', 'ATIVIDADE A', '2')",
    "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('1001', 'PROJETO B', '1')",
    "INSERT INTO TABACAO (PROJATIV, ACAO, NOME) VALUES ('2001', '0001', 'ACAO A')",
    "INSERT INTO TABACAO (PROJATIV, ACAO, NOME) VALUES ('1001', '0001', 'ACAO B')",
    "INSERT INTO TABCATEC (CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, NOME) VALUES "
    "('3.3.90.30.00', "
    "'3', '3', '90', '30', '00', 'MATERIAL DE CONSUMO')",
    "INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'FORNECEDOR A')",
    "INSERT INTO DESFOR (CODIF, NOME) VALUES (2, 'FORNECEDOR B')",
    // Entries: 1 of the town hall, 2 of entity 100, 3 the town hall's prior-year commitments.
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, PROJATIV, ACAO, PROGRAMA, CFPRO, "
    "EXTRA, CATEC, "
    "CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, DOTAC, CREDITO) VALUES (1, 1, '20201', '2', '02', "
    "'01', '2001', "
    "'0001', '0002', '04.122.0002.2001', 'N', '3.3.90.30.00', '3', '3', '90', '30', '00', 1000, 'OR')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, PROJATIV, ACAO, PROGRAMA, CFPRO, "
    "EXTRA, CATEC, "
    "CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, DOTAC, CREDITO) VALUES (2, 100, '20201', '2', '02', "
    "'01', "
    "'1001', '0001', '0002', '04.122.0002.1001', 'N', '3.3.90.30.00', '3', '3', '90', '30', '00', 0, 'EX')",
    // The prior-year entry, as the suite keeps it: no budget unit, no action.
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, CATEC) VALUES (3, 1, 'S', '3211.01.0001', "
    "'3.3.90.30.00')",
    // Commitment 10 with a reversal and a reinforcement; 13 of the year before; 14 without group;
    // 15 a prior-year commitment on the 3211 entry; 16 of entity 100.
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CATEC, DATAE, VADEM, CODIF, VINGRUPO) VALUES (10, '10', 1, "
    "'3.3.90.30.00', '05.03.2019', 1000, 1, '001')",
    "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CATEC, DATAE, VADEM, CODIF, VINGRUPO) VALUES (11, 10, "
    "'10', 1, "
    "'3.3.90.30.00', '10.03.2019', -100, 1, '001')",
    "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CATEC, DATAE, VADEM, CODIF, VINGRUPO, REFORCO) VALUES "
    "(12, 10, "
    "'12', 1, '3.3.90.30.00', '12.03.2019', 50, 1, '001', 'S')",
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CATEC, DATAE, VADEM, CODIF, VINGRUPO) VALUES (13, '13', 1, "
    "'3.3.90.30.00', '15.03.2018', 500, 1, '001')",
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CATEC, DATAE, VADEM, CODIF) VALUES (14, '14', 1, "
    "'3.3.90.30.00', "
    "'20.03.2019', 300, 1)",
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CATEC, DATAE, VADEM, CODIF, VINGRUPO) VALUES (15, '15', 3, "
    "'3.3.90.30.00', '20.12.2018', 800, 2, '001')",
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CATEC, DATAE, VADEM, CODIF, VINGRUPO) VALUES (16, '16', 2, "
    "'3.3.90.30.00', '06.03.2019', 700, 2, '001')",
    "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (10, 1, '08.03.2019', 400)",
    "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (10, 2, '05.04.2019', 100)",
    "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (12, 1, '13.03.2019', 50)",
    "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (15, 1, '10.12.2018', 800)",
    "INSERT INTO ORDPAG (ORDPG, DTPAG) VALUES (1, '09.03.2019')",
    "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, DTLAN, VALOR, EMPRESA, CHEQN) VALUES (1, 1, 10, "
    "'09.03.2019', 300, "
    "1, '1')",
    "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, DTLAN, VALOR, EMPRESA, CHEQN) VALUES (2, 1, 10, "
    "'02.04.2019', 50, "
    "1, '1')",
    "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, DTLAN, VALOR, EMPRESA, CHEQN) VALUES (3, 1, 15, "
    "'05.03.2019', 200, "
    "1, '1')",
    // Assets: department 1 of the town hall; sector 2 without department.
    "INSERT INTO PT_CADPATD (CODIGO_DES, EMPRESA_DES) VALUES (1, 1)",
    "INSERT INTO PT_CADPATS (CODIGO_SET, CODIGO_DES_SET) VALUES (1, 1)",
    "INSERT INTO PT_CADPATS (CODIGO_SET, CODIGO_DES_SET) VALUES (2, NULL)",
    "INSERT INTO PT_CADPAT (CODIGO_PAT, BALCO_PAT, DISCR_PAT, CODIGO_SET_ATU_PAT) VALUES (1, '3312.01.0001', "
    "'TERRENO', 1)",
    "INSERT INTO PT_CADPAT (CODIGO_PAT, BALCO_PAT, DISCR_PAT, CODIGO_SET_ATU_PAT) VALUES (2, '3311.02.0001', "
    "'DEVOLVIDO NO MES', 1)",
    "INSERT INTO PT_CADPAT (CODIGO_PAT, BALCO_PAT, DISCR_PAT, CODIGO_SET_ATU_PAT) VALUES (3, '3311.02.0001', "
    "'BAIXADO EM ABRIL', 1)",
    "INSERT INTO PT_CADPAT (CODIGO_PAT, BALCO_PAT, DISCR_PAT, CODIGO_SET_ATU_PAT) VALUES (4, '3311.02.0001', "
    "'SEM DEPARTAMENTO', 2)",
    "INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV) VALUES (1, 1, 'A', "
    "'04.03.2019', 100)",
    "INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV) VALUES (2, 1, 'R', "
    "'20.03.2019', 10)",
    "INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV) VALUES (3, 1, 'R', "
    "'20.05.2019', 5)",
    "INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV) VALUES (4, 2, 'A', "
    "'05.03.2019', 20)",
    "INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV) VALUES (5, 2, 'B', "
    "'28.03.2019', -20)",
    "INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV) VALUES (6, 3, 'A', "
    "'06.03.2019', 30)",
    "INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV) VALUES (7, 3, 'B', "
    "'10.04.2019', -30)",
    "INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV) VALUES (8, 4, 'A', "
    "'07.03.2019', 40)",
    // Extra-budget: account 1 of entities 1 and 2 on the same ledger account; an entry of entity
    // 1 without extra-budget account.
    "INSERT INTO CONPLA (BALCO, TITCO) VALUES ('3221.01.0001', 'CONSIGNACOES')",
    "INSERT INTO EXTRA (EXTRA, EMPRESA, TITCO, SALDO_ABERTURA) VALUES (1, 1, 'CONSIGNACOES', 100)",
    "INSERT INTO EXTRA (EXTRA, EMPRESA, TITCO, SALDO_ABERTURA) VALUES (1, 2, 'CONSIGNACOES', 7)",
    "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, BALCO, FICHA_EXTRA) VALUES (501, 1, 'S', '3221.01.0001', 1)",
    "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, BALCO, FICHA_EXTRA) VALUES (502, 2, 'S', '3221.01.0001', 1)",
    "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (503, 1, 'S', '3221.01.0002')",
    "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (1, 501, '11.03.2019', 25.5)",
    "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (2, 502, '11.03.2019', 3)",
    "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (3, 503, '12.03.2019', 999)",
    "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (4, 501, '13.03.2019', 4.5)",
    // Decrees of March: 0 (rows of its own that must not print), 4 and 7.
    "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (0, '', '20.03.2019')",
    "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (4, '512', '21.03.2019')",
    "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (7, '600', '25.03.2019')",
    "INSERT INTO DESALD (NLANC, FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (1, 1, 4, 9, 200, '21.03.2019')",
    "INSERT INTO DESALD (NLANC, FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (2, 1, 4, 1, -150, '21.03.2019')",
    "INSERT INTO DESALD (NLANC, FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (3, 2, 7, 2, 123.45, '25.03.2019')",
    "INSERT INTO DESALD (NLANC, FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (4, 1, 0, 2, 999, '20.03.2019')",
};

// An AnexoView that prints nothing: it keeps every report handed to imprime and every warning
// text, so a test can see what a module would show.
class Recorder : public AnexoView {
  public:
    // push_back copies the report, so it stays usable after the module that built it is gone.
    void imprime(const Report& r) override { reports.push_back(r); }
    void aviso(const QString& t) override { avisos << t; }
    std::vector<Report> reports;
    QStringList avisos;
};

class Anexos : public ::testing::Test {
  protected:
    // Fixes ',' as decimal and '.' as thousands separator so amounts format as 1.000,00 whatever
    // the machine's locale; TearDown clears both so later tests do not inherit them. The fixture
    // rows are then written through a connection kept for the test.
    void SetUp() override {
        regional::setDecimalSeparator(QLatin1Char(','));
        regional::setThousandSeparator(QLatin1Char('.'));
        conn = db.open();
        for (const char* sql : kFixture) conn.execute(QString::fromLatin1(sql));
    }
    void TearDown() override {
        regional::clearDecimalSeparator();
        regional::clearThousandSeparator();
    }
    // Builds the parameters for one entity item as listed, its code taken from the item by
    // codigoDoItem, and the whole month: dtFim is the first of the next month minus a day, so mes
    // 3 gives 31 March and mes 2 would give 28 February 2019.
    AnexoParameters params(const QString& item, int mes = 3) const {
        AnexoParameters p;
        p.itemEntidade = item;
        p.codEmp = codigoDoItem(item);
        p.mes = mes;
        p.dtIni = QDate(2019, mes, 1);
        p.dtFim = QDate(2019, mes, 1).addMonths(1).addDays(-1);
        return p;
    }
    // An index from 0 to 7 picks the annex module through makeAnexo, built on the test's
    // connection, and the report it assembles is returned.
    Report monta(int anexo, const AnexoParameters& p) { return makeAnexo(anexo, conn, p)->monta(); }

    test::TestDatabase db;
    db::Connection conn;
};

// Items are written as the entity list shows them: code, " - ", name; item 00 yields the
// consolidated entity line.
const QString kConsolidado = QStringLiteral("00 - CONSOLIDADO");
const QString kPrefeitura = QStringLiteral("01 - PREFEITURA DE TESTE");

// The detail rows of a report: their first cell -> the whole row joined.
QStringList linhas(const Report& r, BandKind kind = BandKind::Detail) {
    // Walks the bands in report order and, for each band of the given kind, turns every row into
    // its cell texts joined by '|', so whole rows compare as strings.
    QStringList out;
    for (const Band& b : r.bands)
        if (b.kind == kind)
            for (const Row& row : b.rows) {
                QStringList cells;
                for (const Cell& c : row) cells << c.text;
                out << cells.join(QLatin1Char('|'));
            }
    return out;
}

// Eight annexes by two items by two periods make 32 reports. The period run goes from 10 February
// to 25 March, crossing a month end. Every run must build without throwing, give a non-empty
// report and carry the client name, the 2019 exercise and the entity's name or CONSOLIDADO. Annex
// VIII's five statements are then run with the single bound value 4.
TEST_F(Anexos, EveryAnnexRunsForEntityAndConsolidatedByMonthAndByPeriod) {
    for (int anexo = 0; anexo < 8; ++anexo)
        for (const QString& item : {kConsolidado, kPrefeitura})
            for (bool periodo : {false, true}) {
                AnexoParameters p = params(item);
                // Only the dates are overridden; mes stays 3.
                if (periodo) {
                    p.dtIni = QDate(2019, 2, 10);
                    p.dtFim = QDate(2019, 3, 25);
                }
                Report r;
                EXPECT_NO_THROW(r = monta(anexo, p)) << anexo << " " << item.toStdString() << " " << periodo;
                EXPECT_FALSE(r.empty()) << anexo << " " << item.toStdString() << " " << periodo;
                EXPECT_EQ(r.clientName, QStringLiteral("MUNICIPIO DE TESTE"));
                EXPECT_EQ(r.exerciseLine, QStringLiteral("PRESTAÇÃO DE CONTAS DO EXERCÍCIO DE 2019"));
                EXPECT_EQ(r.entityLine, item == kConsolidado
                                            ? QStringLiteral("ENTIDADE: CONSOLIDADO")
                                            : QStringLiteral("ENTIDADE: PREFEITURA DE TESTE"));
            }
    // The statements of annex VIII's detail sets.
    for (const QString& sql :
         {TdmAnexoDecretos::sqlAlteracoes(), TdmAnexoDecretos::sqlPositivos(),
          TdmAnexoDecretos::sqlReducoes(), TdmAnexoDecretos::sqlTotais(), TdmAnexoDecretos::sqlEntrada()})
        EXPECT_NO_THROW(readRecords(conn, sql, {4LL})) << sql.toStdString();
}

// Positions up to the last day of the month of the exercise year; commitments of the exercise
// year only; no null source-of-funds group; the reinforcement listed as a line of its own, its
// liquidation counted both on its line and in its commitment's (the query's double count, kept).
TEST_F(Anexos, AnnexOnePositionsAndRows) {
    // Commitment 10 shows 1.000,00 committed, the reversal 11 as its 100,00, 450 liquidated (400
    // from liquidation 10/1 plus 50 from 12/1) and 300 paid from payment 1. Commitments 13 (2018),
    // 14 (no group), 15 (2018, entry 3) and 16 (entity 100) are absent.
    const Report r = monta(0, params(kPrefeitura));
    EXPECT_EQ(r.title, QStringLiteral("RELAÇÃO DE EMPENHOS EMITIDOS"));
    EXPECT_EQ(r.reference, QStringLiteral("REFERÊNCIA : MARÇO DE 2019"));
    EXPECT_EQ(linhas(r),
              (QStringList{"FORNECEDOR A|10|05/03/2019|3.3.90.30.00|1.000,00|100,00|450,00|300,00|650,00",
                           "FORNECEDOR A|12|12/03/2019|3.3.90.30.00|50,00|0,00|50,00|0,00|50,00"}));
    // The summary is the sum of both detail lines, e.g. 450 + 50 = 500 liquidated; the three group
    // footers equal it because a single element, action and unit hold both lines.
    EXPECT_EQ(linhas(r, BandKind::Summary), QStringList{"TOTAL GERAL|1.050,00|100,00|500,00|300,00|700,00"});
    QStringList rodapes = linhas(r, BandKind::GroupFooter);
    EXPECT_EQ(rodapes, (QStringList{"TOTAL DO ELEMENTO|1.050,00|100,00|500,00|300,00|700,00",
                                    "TOTAL DO PROJETO ATIVIDADE|1.050,00|100,00|500,00|300,00|700,00",
                                    "TOTAL DA UNIDADE ORÇAMENTÁRIA|1.050,00|100,00|500,00|300,00|700,00"}));
    // April's month counts April's liquidation and payment.
    const Report abril = monta(0, params(kPrefeitura, 4));
    // In April, liquidation 10/2 (100) and payment 2 (50) fall within the month: 450 + 100 = 550
    // and 300 + 50 = 350, and the last column drops by the same 50, from 650 to 600.
    EXPECT_EQ(linhas(abril).first(),
              QStringLiteral("FORNECEDOR A|10|05/03/2019|3.3.90.30.00|1.000,00|100,00|550,00|350,00|600,00"));
}

// Entity 100: the number before " - ", bound; consolidated lists every entity.
TEST_F(Anexos, EntityAboveNinetyNine) {
    // codigoDoItem must read all three digits before " - ", so entity 100 gets only commitment 16
    // of 700, with nothing liquidated or paid; consolidated gives three lines: 10, 12 and 16.
    const Report cem = monta(0, params(QStringLiteral("100 - FUNDO CEM")));
    EXPECT_EQ(cem.entityLine, QStringLiteral("ENTIDADE: FUNDO CEM"));
    EXPECT_EQ(linhas(cem),
              QStringList{"FORNECEDOR B|16|06/03/2019|3.3.90.30.00|700,00|0,00|0,00|0,00|700,00"});
    EXPECT_EQ(linhas(monta(0, params(kConsolidado))).size(), 3);
}

// Annex III keeps the prior-year commitment with its December liquidation; annex II leaves the
// extra-budget entry out.
TEST_F(Anexos, RestosWithPriorYearEmpenhos) {
    // Annex III is index 2. Commitment 15 of 2018 stays in it, with 800 liquidated in December,
    // 200 paid in March and 600 outstanding; annex II, index 1, must not list it at all.
    const QStringList iii = linhas(monta(2, params(kPrefeitura)));
    EXPECT_TRUE(iii.contains(QStringLiteral("FORNECEDOR B|15|20/12/2018|600,00|0,00|800,00|200,00|600,00")))
        << iii.join('\n').toStdString();
    EXPECT_TRUE(iii.contains(QStringLiteral("FORNECEDOR A|10|05/03/2019|650,00|100,00|450,00|300,00|650,00")))
        << iii.join('\n').toStdString();
    const QStringList ii = linhas(monta(1, params(kPrefeitura)));
    for (const QString& l : ii) EXPECT_FALSE(l.startsWith(QStringLiteral("15|"))) << l.toStdString();
    EXPECT_EQ(monta(2, params(kPrefeitura)).title, QStringLiteral("RELAÇÃO DE RESTOS A PAGAR POR FORNCEDOR"));
}

TEST_F(Anexos, AnnexFourAssets) {
    // Asset 1 (3312, immovable) is 100 acquired plus the 10 of 20 March; the 5 of May falls
    // outside the month. Asset 2, acquired and written off within March, is not listed. Asset 3
    // still is, because its write-off comes in April.
    const Report e = monta(3, params(kPrefeitura));
    EXPECT_EQ(linhas(e), (QStringList{"TERRENO|04/03/2019|110,00", "BAIXADO EM ABRIL|06/03/2019|30,00"}));
    EXPECT_EQ(linhas(e, BandKind::GroupHeader), (QStringList{"BENS IMÓVEIS", "BENS MÓVEIS"}));
    EXPECT_EQ(linhas(e, BandKind::GroupFooter),
              (QStringList{"TOTAL DO GRUPO: BENS IMÓVEIS|110,00", "TOTAL DO GRUPO: BENS MÓVEIS|30,00"}));
    // Consolidated adds asset 4, whose sector has no department, so it shows only there: 110 + 30
    // + 40 = 180.
    const Report c = monta(3, params(kConsolidado));
    EXPECT_EQ(linhas(c, BandKind::Summary), QStringList{"TOTAL GERAL|180,00"});
    EXPECT_TRUE(linhas(c).contains(QStringLiteral("SEM DEPARTAMENTO|07/03/2019|40,00")));
}

TEST_F(Anexos, AnnexesSixAndSevenExtraBudget) {
    // Index 5 is annex VI; account 1 of entity 1 is printed as 0001, built from its opening
    // balance and the receipts on entry 501.
    const Report vi = monta(5, params(kPrefeitura));
    // Opening 100, credits 25,50 + 4,50; the entry without account (999) never appears.
    EXPECT_EQ(linhas(vi), QStringList{"0001|CONSIGNACOES|100,00|30,00|0,00|130,00"});
    EXPECT_EQ(linhas(vi, BandKind::Summary), QStringList{"TOTAL|100,00|30,00|0,00|130,00"});
    // Consolidated VII: one group per entity, each whole, although both share the account.
    const Report vii = monta(6, params(kConsolidado));
    // The level-0 group headers carry the entities, 0001 and 0002, one group each.
    QStringList entidades;
    for (const Band& b : vii.bands)
        if (b.kind == BandKind::GroupHeader && b.level == 0) entidades << b.rows[0][0].text;
    EXPECT_EQ(entidades, (QStringList{"0001", "0002"}));
    // The totals add both entities: opening 100 + 7 = 107, credits 30 + 3 = 33, closing 140;
    // receipt 3 of 999 on entry 503 appears nowhere.
    EXPECT_EQ(linhas(vii, BandKind::Summary), QStringList{"TOTAL|107,00|33,00|0,00|140,00"});
    for (const QString& l : linhas(vii))
        EXPECT_FALSE(l.contains(QStringLiteral("999,00"))) << l.toStdString();
}

TEST_F(Anexos, AnnexFiveActionTypes) {
    const Report v = monta(4, params(kConsolidado));
    // Entry 2 (project, its function code first): 700; entry 1 (activity): 1000 - 100 + 50 + 300,
    // the commitment of 2018 left out.
    EXPECT_EQ(linhas(v), (QStringList{"2|3.3.90.30.00|MATERIAL DE CONSUMO|700,00|0,00|0,00|700,00",
                                      "1|3.3.90.30.00|MATERIAL DE CONSUMO|0,00|1.250,00|0,00|1.250,00"}));
    // The summary sums the project and activity columns separately: 700 + 1.250 = 1.950.
    EXPECT_EQ(linhas(v, BandKind::Summary), QStringList{"TOTAL|700,00|1.250,00|0,00|1.950,00"});
}

TEST_F(Anexos, DecreesEachOnItsPage) {
    // Built directly instead of through makeAnexo, on letter paper in portrait. Each band that
    // opens a new page carries one decree's title, so the titles list decrees 0, 4 and 7; decree 0
    // gets a page although its own row must not print.
    TdmAnexoDecretos dm(conn, params(kPrefeitura));
    const Report r = dm.monta();
    EXPECT_EQ(r.paper, Paper::Letter);
    EXPECT_EQ(r.orientation, Orientation::Portrait);
    QStringList titulos;
    QStringList textos;
    for (const Band& b : r.bands) {
        if (b.newPage) titulos << b.pageTitle;
        if (b.kind == BandKind::Text) textos << b.rows[0][0].text;
    }
    // Decree 0 has an empty law, so its title ends bare after "LEI N.".
    EXPECT_EQ(titulos, (QStringList{"DECRETO Nº 0 , DE 20 DE MARÇO DE 2019 - LEI N.",
                                    "DECRETO Nº 4 , DE 21 DE MARÇO DE 2019 - LEI N.512",
                                    "DECRETO Nº 7 , DE 25 DE MARÇO DE 2019 - LEI N.600"}));
    const QString texto = textos.join(QLatin1Char('#'));
    // Decree 0: without rows, " especial ", 0,00. Decree 4: first entry has an appropriation.
    // Decree 7: "EX", its own amount.
    EXPECT_TRUE(texto.contains(QStringLiteral("adicional especial na importância de R$             0,00 ")));
    EXPECT_TRUE(
        texto.contains(QStringLiteral("adicional suplementar na importância de R$           200,00 ")));
    EXPECT_TRUE(
        texto.contains(QStringLiteral("adicional extraordinário na importância de R$           123,45 ")));
    EXPECT_TRUE(texto.contains(QStringLiteral(" DECRETA:")));
    // Entry 1 appears for decree 4 as two separate lines, +200 and -150, and decree 0's 999 is in
    // none of the detail rows.
    const QStringList detalhes = linhas(r);
    EXPECT_FALSE(detalhes.join(QLatin1Char('\n')).contains(QStringLiteral("999,00")));
    EXPECT_TRUE(detalhes.contains(
        QStringLiteral("1|04.122.0002.2001|ATIVIDADE A|3.3.90.30.00|MATERIAL DE CONSUMO|200,00")));
    EXPECT_TRUE(detalhes.contains(
        QStringLiteral("1|04.122.0002.2001|ATIVIDADE A|3.3.90.30.00|MATERIAL DE CONSUMO|-150,00")));
    // Cover totals of kinds other than 1: decree 4's kind 9 (200,00), decree 7's kind 2.
    EXPECT_TRUE(detalhes.contains(QStringLiteral("|200,00")));
    EXPECT_TRUE(detalhes.contains(QStringLiteral("|123,45")));

    // Switching entity 1 to TIPO 2 changes the act's name on the page titles from DECRETO to
    // PORTARIA.
    conn.execute(QStringLiteral("UPDATE TABEMPRESA SET TIPO = 2 WHERE EMPRESA = 1"));
    const Report p = TdmAnexoDecretos(conn, params(kPrefeitura)).monta();
    EXPECT_TRUE(p.bands.front().pageTitle.startsWith(QStringLiteral("PORTARIA Nº 0 ")));
}

TEST_F(Anexos, NoDecreeInThePeriodWarnsAndPrintsNothing) {
    // January has no decree, so Imprime hands the view no report, only the warning.
    Recorder v;
    TdmAnexoDecretos(conn, params(kPrefeitura, 1)).Imprime(v);
    EXPECT_TRUE(v.reports.empty());
    EXPECT_EQ(v.avisos, QStringList{"Nenhum Decreto encontrado no período selecionado!"});
    // An annex without rows still prints, a page with the no-data text.
    TdmAnexoBens(conn, params(kPrefeitura, 1)).Imprime(v);
    // The assets annex for the same empty January still hands over one report, empty, whose
    // no-data text is the shared message.
    ASSERT_EQ(v.reports.size(), 1u);
    EXPECT_TRUE(v.reports[0].empty());
    EXPECT_EQ(v.reports[0].noDataText, noDataMessage());
}

}  // namespace
