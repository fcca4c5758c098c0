// CancelamentoRestos.txt, LiquidacaoRestos.txt and EstornoLiquidacaoRestos.txt on a real
// database: the cancelled commitment's year, number and liquidation, the entries 8000 to 8999,
// the liquidation checks on both files and the error they share with Liquidacao.txt.
#include "export/layouts/liquidacaorestos.h"
#include "record_check.h"
#include "restos_fixture.h"

using namespace tcepb;

namespace {

using test::kSolucaoLiquidacao;

// Adds two helpers to RestosFixture: a cancellation of an earlier commitment and an invoice on one
// liquidation. Each test seeds rows with them and with the fixture's restos and liquidacao, then
// reads the layout's records and the shared error list.
class LiquidacaoRestosTest : public test::RestosFixture {
  protected:
    // A cancellation in March of commitment `pkempa` on the 3211 entry, with last year's unit.
    void cancelamento(int pkemp, const QString& nempg, int pkempa, const QString& vadem,
                      const db::Value& produ, const QDate& datae, int ficha = 950) {
        // The negative amount, the cancelled key and the reason reach the database through the
        // fixture's empenho. Ficha defaults to 950; passing 10 gives the "budgetary entry" case
        // that the file leaves out.
        empenho(pkemp, nempg, ficha, QStringLiteral("3.3.90.39.01"), vadem, 1, pkempa, produ, db::Null{},
                QStringLiteral("001"), datae);
        // Last year's unit: it becomes the third field, "01005", of every cancellation record.
        conn.execute(QStringLiteral("UPDATE DESPES SET CODLO_ANT = '01005' WHERE PKEMP = ?"), {pkemp});
    }
    // Every invoice has the date 08.03.2019, the value 800 and TIPO_PB '02'. In a LiquidacaoRestos
    // record these show as field 7 "02", field 11 "08032019" and field 12 "0000000000800,00". The
    // number keeps only its digits: "NF-77" becomes "000000000000077".
    void nota(int id, int pkemp, int numsub, const QString& numero, const db::Value& serie) {
        conn.execute(
            QStringLiteral("INSERT INTO NOTA (ID, PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR, TIPO_PB) "
                           "VALUES (?, ?, ?, ?, ?, '08.03.2019', 800, '02')"),
            {id, pkemp, numsub, numero, serie});
    }
};

// Each record table must add up to its stated width: 180, 156 and 179 characters.
TEST_F(LiquidacaoRestosTest, RecordTablesHaveTheirStatedLengths) {
    EXPECT_TRUE(test::hasStatedLength(CancelamentoRestosLayout::record(), 180));
    EXPECT_TRUE(test::hasStatedLength(LiquidacaoRestosLayout::record(), 156));
    EXPECT_TRUE(test::hasStatedLength(EstornoLiquidacaoRestosLayout::record(), 179));
}

// "Exportar Apenas Registros Válidos" changes nothing in the seven files: no query condition,
// no row left out for a failed check.
TEST(RestosTest, NoneOfTheSevenFilesHonoursValidOnly) {
    // The only difference between the two runs is validOnly. Each of the seven layouts must report
    // honoursValidOnly false and build exactly the same query text both ways.
    RunParameters p;
    p.year = QStringLiteral("2019");
    p.entities = {1};
    p.firstDay = QDate(2019, 3, 1);
    p.lastDay = QDate(2019, 3, 31);
    RunParameters validos = p;
    validos.validOnly = true;
    for (const int box : {23, 24, 25, 26, 38, 39, 40}) {
        // A layout built with empty LayoutServices is enough here, because only identity() and
        // query() are called.
        const std::unique_ptr<Layout> layout = arquivoSagres(box).factory(LayoutServices{});
        SCOPED_TRACE(layout->identity().fileName.toStdString());
        EXPECT_FALSE(layout->identity().honoursValidOnly);
        EXPECT_EQ(layout->query(validos), layout->query(p));
    }
}

// ---------------------------------------------------------------- CancelamentoRestos.txt

TEST_F(LiquidacaoRestosTest, ACancellationCarriesTheCancelledEmpenhosYearNumberAndLiquidation) {
    // Liquidated last December, cancelled in part with a reason typed on two lines.
    restos(100, QStringLiteral("1800501"), 950, QStringLiteral("1000.00"), QDate(2018, 12, 2));
    // 300 is cancelled out of 1000 liquidated in December. The reason shows the cleaning: the line
    // break is dropped, "-" and "/" become spaces, and the text is uppercased. The result is
    // "CANCELAMENTODE RESTOS  DECRETO 12 2019", padded to 120.
    cancelamento(101, QStringLiteral("0000012"), 100, QStringLiteral("-300.00"),
                 QStringLiteral("Cancelamento\r\nde restos - decreto 12/2019"), QDate(2019, 3, 14));
    // Never liquidated, cancelled in full without a reason.
    restos(102, QStringLiteral("1800502"));
    // A null reason is written as "NAO INFORMADO". A commitment with no liquidation gets the flag
    // "N".
    cancelamento(103, QStringLiteral("0000013"), 102, QStringLiteral("-1000.00"), db::Null{},
                 QDate(2019, 3, 20));
    // The cancelled commitment is no longer there: the record is written all the same.
    cancelamento(104, QStringLiteral("0000014"), 999, QStringLiteral("-50.00"), QStringLiteral("Saldo"),
                 QDate(2019, 3, 25));
    // Left out: a cancellation on a budgetary entry, one of April, a reinforcement.
    cancelamento(105, QStringLiteral("0000015"), 100, QStringLiteral("-10.00"), db::Null{}, QDate(2019, 3, 5),
                 10);
    // Dated 1 April, outside the March period.
    cancelamento(106, QStringLiteral("0000016"), 100, QStringLiteral("-10.00"), db::Null{},
                 QDate(2019, 4, 1));
    // A positive amount is a reinforcement, not a cancellation, so it is not exported.
    cancelamento(107, QStringLiteral("0000017"), 100, QStringLiteral("10.00"), db::Null{}, QDate(2019, 3, 5));

    // The expected record for 101, field by field: court unit, the cancelled commitment's year
    // 2018, last year's unit, the cancelled number, its own number, the date, the amount without
    // its sign, the reason, "S" for liquidated, and the trailing zeros.
    const QStringList base = {"201001",
                              "2018",
                              "01005",
                              "1800501",
                              "0000012",
                              "14032019",
                              "0000000000300,00",
                              QStringLiteral("CANCELAMENTODE RESTOS  DECRETO 12 2019").leftJustified(120),
                              "S",
                              "000000"};
    CancelamentoRestosLayout layout(services());
    // Records come back sorted. The orphan cancellation sorts first because its year field is four
    // blanks.
    const std::vector<QString> r = sortedRecords(layout);
    ASSERT_EQ(r.size(), 3u);
    // The cancelled commitment 999 does not exist. Its year is blank, its number is "0000000" and
    // its flag is "N", but the record is still written.
    EXPECT_EQ(r[0], test::campos(base, {{2, "    "},
                                        {4, "0000000"},
                                        {5, "0000014"},
                                        {6, "25032019"},
                                        {7, "0000000000050,00"},
                                        {8, QStringLiteral("SALDO").leftJustified(120)},
                                        {9, "N"}}));
    // Record 101 matches the base exactly.
    EXPECT_EQ(r[1], test::campos(base));
    // The full cancellation of the never-liquidated 102: amount 1000,00, reason "NAO INFORMADO",
    // flag "N".
    EXPECT_EQ(r[2], test::campos(base, {{4, "1800502"},
                                        {5, "0000013"},
                                        {6, "20032019"},
                                        {7, "0000000001000,00"},
                                        {8, QStringLiteral("NAO INFORMADO").leftJustified(120)},
                                        {9, "N"}}));
    // A missing cancelled commitment raises no error.
    EXPECT_TRUE(errors.isEmpty());

    // The cancelled commitment is numbered as its commitment file sent it.
    params.numberingMode = QStringLiteral("D");
    // The same layout is run again after the numbering mode changes to "D".
    const std::vector<QString> d = sortedRecords(layout);
    ASSERT_EQ(d.size(), 3u);
    // Offset 15 skips the unit (6), year (4) and last unit (5) fields. The next 14 characters are
    // the cancelled number and the record's own number. In mode D the cancelled number 1800501
    // becomes "0180501".
    EXPECT_EQ(d[1].mid(15, 14), QStringLiteral("0180501") + "0000012");
}

// ---------------------------------------------------------------- LiquidacaoRestos.txt

QStringList liquidacaoRestos(const QString& nempg) {
    // The expected record of a liquidation with no invoice. It carries the run's year 2019, the
    // current unit 02001, liquidation 0000001, the date 10 March, "00", and blank invoice fields
    // (number 15, series 12, date 8). Next come a zero invoice value, the liquidated 800,00 and
    // the trailing zeros. Tests override fields 7 to 12 when an invoice exists.
    return {"201001",
            "2019",
            "02001",
            nempg,
            "0000001",
            "10032019",
            "00",
            QString(44, ' '),
            QString(15, ' '),
            QString(12, ' '),
            QString(8, ' '),
            "0000000000000,00",
            "0000000000800,00",
            "000000"};
}

TEST_F(LiquidacaoRestosTest, OnlyBudgetaryEntries8000To8999AndEveryCheck) {
    // Entry 8000 with its invoice; entry 8999 of payroll without its grouping, which this file
    // does not write and still checks.
    restos(200, QStringLiteral("1800601"), 8000, QStringLiteral("800.00"));
    // Liquidation 1 of 800 on entry 8000.
    liquidacao(200, 1, QStringLiteral("800.00"));
    // The invoice on liquidation 1 fills in that record's invoice fields.
    nota(1, 200, 1, QStringLiteral("NF-77"), QStringLiteral("A"));
    // Entry 8999 on the payroll element 3.1.90.11.01 with no grouping. It is still written, but it
    // raises the grouping error.
    restos(201, QStringLiteral("1800602"), 8999, QStringLiteral("800.00"), db::Null{},
           QStringLiteral("3.1.90.11.01"));
    liquidacao(201, 1, QStringLiteral("800.00"));
    // Left out: entries 7999 and 9000, entry 8001 on a 3211 account, a reversal row.
    for (const int ficha : {7999, 9000, 8001}) {
        // Key and ficha share a number, and the commitment number is that number as text. Each of
        // these rows is left out of the file.
        restos(ficha, QString::number(ficha), ficha, QStringLiteral("800.00"));
        liquidacao(ficha, 1, QStringLiteral("800.00"));
        nota(ficha, ficha, 1, QStringLiteral("1"), QStringLiteral("A"));
    }
    // A reversal of 100 dated 12 March, pointing at liquidation 1. It belongs to the reversal
    // file, not to this one.
    liquidacao(200, 2, QStringLiteral("-100.00"), QDate(2019, 3, 12), 1);

    LiquidacaoRestosLayout layout(services());
    // formAll returns every formed record, including 1800602, which is formed despite its error.
    const std::vector<Formed> formed = formAll(layout);
    ASSERT_EQ(formed.size(), 2u);
    std::vector<QString> r = {formed[0].record, formed[1].record};
    std::sort(r.begin(), r.end());
    // The current entry's unit and the run's year; no payroll grouping before "000000".
    EXPECT_EQ(r[0], test::campos(liquidacaoRestos(QStringLiteral("1800601")), {{7, "02"},
                                                                               {9, "000000000000077"},
                                                                               {10, "A" + QString(11, ' ')},
                                                                               {11, "08032019"},
                                                                               {12, "0000000000800,00"}}));
    // The payroll liquidation has no invoice, so it matches the base exactly.
    EXPECT_EQ(r[1], test::campos(liquidacaoRestos(QStringLiteral("1800602"))));
    // Exactly one error, for the missing grouping. It is keyed by the commitment number, and its
    // message names number and ficha as "[1800602/8999]".
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.record(0).seq, 16);
    EXPECT_EQ(errors.record(0).tipo, QStringLiteral("LIQUIDACAO"));
    EXPECT_EQ(errors.record(0).id, QStringLiteral("1800602"));
    EXPECT_EQ(
        errors.record(0).erro,
        QStringLiteral("INFORME O AGRUPAMENTO DA FOLHA DE PAGAMENTO PARA O EMPENHO/FICHA - [1800602/8999] "));
    EXPECT_EQ(errors.record(0).solucao, kSolucaoLiquidacao);
}

TEST_F(LiquidacaoRestosTest, AnErrorListedByTheLiquidationFileIsNotListedAgainButStillBreaksThisOne) {
    // An 8000-range liquidation goes to both files; its invoice lacks the series.
    restos(300, QStringLiteral("1800701"), 8000, QStringLiteral("800.00"));
    liquidacao(300, 1, QStringLiteral("800.00"));
    nota(1, 300, 1, QStringLiteral("12"), db::Null{});
    // Both layouts run in one generation, Liquidacao.txt first. Each checks the same invoice.
    LiquidacaoLayout liquidacao(services());
    LiquidacaoRestosLayout restos(services());
    run.generate(std::vector<Layout*>{&liquidacao, &restos});

    // The missing series is listed once, not once per file.
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.record(0).id, QStringLiteral("1800701"));
    EXPECT_EQ(errors.record(0).erro,
              QStringLiteral("INFORME A SÉRIE DA NOTA FISCAL PARA O EMPENHO/FICHA - [1800701/8000] "));
    // One status line per file. Each name is prefixed with the court unit and the month, "201001"
    // and "032019".
    ASSERT_EQ(status.lines().size(), 2u);
    EXPECT_EQ(status.lines()[0].name, QStringLiteral("201001032019Liquidacao.txt"));
    EXPECT_EQ(status.lines()[1].name, QStringLiteral("201001032019LiquidacaoRestos.txt"));
    // The error still breaks LiquidacaoRestos.txt: its status picture is 0 and no file is left on
    // disk.
    EXPECT_EQ(status.lines()[1].picture, 0);
    EXPECT_FALSE(QFile::exists(params.filePath(QStringLiteral("LiquidacaoRestos.txt"))));
    // The view shows the file's label exactly once.
    EXPECT_EQ(view.count(QStringLiteral("label 3 TEXTO 39. LIQUIDACAORESTOS ")), 1);
}

// ---------------------------------------------------------------- EstornoLiquidacaoRestos.txt

TEST_F(LiquidacaoRestosTest, AReversalIsWrittenAndBreaksTheLiquidationChecks) {
    // Liquidated in February, reversed in March; the reversal's invoice lacks its series and its
    // reason was typed on two lines.
    restos(400, QStringLiteral("1800801"), 8000);
    // 800 liquidated in February, outside the period, so only the March reversal is exported.
    liquidacao(400, 1, QStringLiteral("800.00"), QDate(2019, 2, 10));
    // The full reversal on 29 March, pointing at liquidation 1. Its two-line reason becomes
    // "SERVICO RECUSADOPELA FISCALIZACAO": accents removed, line break dropped, uppercased.
    liquidacao(400, 2, QStringLiteral("-800.00"), QDate(2019, 3, 29), 1, db::Null{},
               QStringLiteral("Serviço recusado\r\npela fiscalização"));
    // The invoice belongs to the reversal row (numsub 2). With no series, it raises the series
    // error.
    nota(1, 400, 2, QStringLiteral("5184"), db::Null{});
    // Element 39 reversed with no invoice at all.
    restos(401, QStringLiteral("1800802"), 8999);
    liquidacao(401, 1, QStringLiteral("300.00"), QDate(2019, 2, 10));
    // A partial reversal of 120 with no invoice and no reason. It raises the missing invoice
    // number error, which also names element 39.
    liquidacao(401, 2, QStringLiteral("-120.00"), QDate(2019, 3, 12), 1);
    // Left out: a reversal on entry 7999, a liquidation.
    restos(402, QStringLiteral("1800803"), 7999);
    liquidacao(402, 1, QStringLiteral("300.00"), QDate(2019, 2, 10));
    // A reversal on entry 7999, outside 8000 to 8999.
    liquidacao(402, 2, QStringLiteral("-300.00"), QDate(2019, 3, 12), 1);
    // A positive row is a liquidation, not a reversal.
    liquidacao(401, 3, QStringLiteral("50.00"), QDate(2019, 3, 14));

    // The expected record field by field: unit, year 2019, current unit, commitment number, the
    // reversal's own number 0000002 (its numsub), the date, the reason padded to 120, the amount
    // without its sign, and the trailing zeros.
    const QStringList base = {"201001",
                              "2019",
                              "02001",
                              "1800801",
                              "0000002",
                              "29032019",
                              QStringLiteral("SERVICO RECUSADOPELA FISCALIZACAO").leftJustified(120),
                              "0000000000800,00",
                              "000000"};
    EstornoLiquidacaoRestosLayout layout(services());
    const std::vector<QString> r = sortedRecords(layout);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0], test::campos(base));
    // A missing reason is written as 120 blanks here. CancelamentoRestos.txt writes "NAO
    // INFORMADO" instead.
    EXPECT_EQ(r[1],
              test::campos(
                  base, {{4, "1800802"}, {6, "12032019"}, {7, QString(120, ' ')}, {8, "0000000000120,00"}}));
    ASSERT_EQ(errors.count(), 2);
    // Errors are collected as "id: message" and sorted, so the check does not depend on the order
    // they were found.
    QStringList erros;
    for (int i = 0; i < errors.count(); ++i) {
        EXPECT_EQ(errors.record(i).tipo, QStringLiteral("LIQUIDACAO"));
        EXPECT_EQ(errors.record(i).seq, 16);
        erros << errors.record(i).id + QStringLiteral(": ") + errors.record(i).erro;
    }
    erros.sort();
    EXPECT_EQ(erros, (QStringList{
                         "1800801: INFORME A SÉRIE DA NOTA FISCAL PARA O EMPENHO/FICHA - [1800801/8000] ",
                         "1800802: INFORME O NÚMERO DA NOTA FISCAL PARA O EMPENHO/FICHA/ELEMENTO - "
                         "[1800802/8999/39] ",
                     }));

    // A full generation with these errors leaves picture 0 and removes the file.
    run.generate(layout);
    EXPECT_EQ(status.lines().back().picture, 0);
    EXPECT_FALSE(QFile::exists(params.filePath(QStringLiteral("EstornoLiquidacaoRestos.txt"))));
}

}  // namespace
