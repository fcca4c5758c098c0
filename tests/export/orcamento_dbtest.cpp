// Dotacao.txt, ReceitaPrevista.txt, AtualizacaoOrcamentaria.txt, DecretoseOficios.txt and
// ReceitaOrcamentaria.txt on a real database: January against a later month, the entity filters,
// the derived kinds and types with both signs, decree numbers, and a court unit code of seven
// digits (cut where the layout cuts, a broken rule where it writes the code whole).
#include "budget_fixture.h"
#include "export/layouts/dotacao.h"
#include "export/layouts/receitaorcamentaria.h"
#include "session/db/error.h"

using namespace tcepb;

namespace {

using test::kZeros;
using test::pad;

class OrcamentoTest : public test::BudgetTest {
  protected:
    void SetUp() override {
        BudgetTest::SetUp();
        // Court unit 201001: the town hall (main entity) and the health fund, whose court code was
        // typed with seven digits; the chamber is unit 101001.
        params.entities = {1, 3};
        sql({
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 201001, 1)",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CAMARA', 101001, 2)",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (3, 'FUNDO', 2010019, 3)",
            "INSERT INTO PARAMORC (REGISTRO, LEI) VALUES (1, '498')",
            "INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('02001', 'ADMINISTRACAO')",
            "INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('01001', 'CAMARA')",
            "INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('05001', 'SAUDE')",
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE) VALUES ('001', '001', '1001')",
        });
    }

    void ficha(int number, int entidade, const char* codlo, const char* classification, const char* catec,
               const char* vinculo, const char* dotac, const char* extra = "N") {
        const QStringList c = QString::fromLatin1(classification).split(QLatin1Char(' '));
        const QStringList e = QString::fromLatin1(catec).split(QLatin1Char('.'));
        sql(QStringLiteral(
                "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
                "CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VINGRUPO, VINCODIGO, DOTAC, EXTRA) VALUES "
                "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {number, entidade, QString::fromLatin1(codlo), c[0], c[1], c[2], c[3], e[0], e[1], e[2], e[3],
             QString::fromLatin1(vinculo), QString::fromLatin1(vinculo),
             *Decimal::parse(QString::fromLatin1(dotac)), QString::fromLatin1(extra)});
    }
    void alteracao(int nlanc, int ficha, int decreto, int ie, const char* amount, const QDate& day) {
        sql(QStringLiteral(
                "INSERT INTO DESALD (NLANC, FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (?, ?, ?, ?, ?, ?)"),
            {nlanc, ficha, decreto, ie, *Decimal::parse(QString::fromLatin1(amount)), day});
    }
    void decreto(int number, const char* law, const QDate& day) {
        sql(QStringLiteral("INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (?, ?, ?)"),
            {number, law ? db::Value(QString::fromLatin1(law)) : db::Value(db::Null{}), day});
    }

    // The appropriation lines and their changes through the year.
    void orcamento() {
        ficha(10, 1, "02001", "04 122 0002 2003", "3.3.90.39", "001", "1000.00");
        ficha(15, 1, "02001", "04 122 0002 2003", "3.3.90.39", "001", "234.56");  // same line as 10
        ficha(11, 1, "02001", "04 122 0002 2004", "3.3.90.30", "001", "0");       // opened in January
        ficha(12, 1, "02001", "10 302 0011 1004", "4.4.90.52", "009", "0");       // opened in March
        ficha(13, 1, "02001", "04 122 0002 2005", "3.3.90.36", "001", "0");       // opened in February
        ficha(14, 1, "02001", "04 122 0002 2006", "3.3.90.14", "001", "0");       // never moved
        ficha(20, 2, "01001", "01 031 0001 2001", "3.1.90.11", "001", "500.00");
        ficha(30, 3, "05001", "10 301 0005 2010", "3.3.90.30", "001", "700.00");
        ficha(40, 1, "02001", "04 122 0002 2003", "3.3.90.39", "001", "100.00", "S");  // extra-budget
        decreto(10, "512", QDate(2019, 1, 15));
        decreto(11, nullptr, QDate(2019, 2, 20));
        decreto(12, nullptr, QDate(2019, 3, 10));  // no law of its own: the budget law
        decreto(13, "517", QDate(2019, 3, 20));
        decreto(14, "", QDate(2019, 3, 25));  // a law typed as nothing
        decreto(123456, "12", QDate(2019, 3, 28));
        const QDate jan(2019, 1, 15), feb(2019, 2, 20), mar(2019, 3, 20);
        alteracao(1, 11, 10, 2, "400.00", jan);
        alteracao(2, 13, 11, 2, "60.00", feb);
        alteracao(3, 10, 12, 1, "-500.00", mar);  // reduction
        alteracao(4, 20, 12, 1, "300.00", mar);   // supplementation of the chamber
        alteracao(5, 12, 13, 2, "800.00", mar);   // the entry opened by credit
        alteracao(6, 10, 13, 9, "150.00", mar);   // transfer in
        alteracao(7, 30, 13, 9, "-150.00", mar);  // transfer out, in the fund
        alteracao(8, 10, 13, 7, "50.00", mar);    // a kind the court has no type for
        alteracao(9, 11, 13, 1, "-100.00", mar);  // reduction of an entry opened by credit
        alteracao(10, 13, 13, 2, "60.00", mar);
        alteracao(11, 12, 14, 3, "100.00", mar);  // cancelled within the month: no line
        alteracao(12, 12, 14, 3, "-100.00", mar);
        alteracao(13, 10, 123456, 4, "70.00", mar);
    }
};

// ---------------------------------------------------------------- Dotacao.txt

QString dotacao(const char* unitAndClass, const char* nature, const char* source, const char* amount) {
    return QStringLiteral("2010012019") + QString::fromLatin1(unitAndClass) + kZeros +
           QString::fromLatin1(nature) + QString::fromLatin1(source) + QString::fromLatin1(amount) + kZeros;
}

TEST_F(OrcamentoTest, AppropriationsOfJanuaryAndTheEntriesOpenedInALaterMonth) {
    orcamento();
    DotacaoLayout layout(services());
    const QString line10 = dotacao("02001041220002 2003", "339039", "1001", "0000000001234,56");
    const QString line11 = dotacao("02001041220002 2004", "339030", "1001", "0000000000000,00");
    const QString line20 = dotacao("01001010310001 2001", "319011", "1001", "0000000000500,00");
    const QString line30 = dotacao("05001103010005 2010", "339030", "1001", "0000000000700,00");
    auto tidy = [](QStringList l) {
        for (QString& s : l) s.remove(QLatin1Char(' '));
        l.sort();
        return l;
    };
    // January: every appropriation (two entries of one line summed) and the entry opened in
    // January, of the run's entities.
    month(1);
    EXPECT_EQ(records(layout), tidy({line10, line11, line30}));
    // The main entity: every entity of type 1 or 2; consolidated: every entity.
    params.mainEntity = true;
    EXPECT_EQ(records(layout), tidy({line10, line11, line20}));
    params.consolidated = true;
    EXPECT_EQ(records(layout), tidy({line10, line11, line20, line30}));
    // March: only the entry opened by a credit in March (not the one that moved in February too),
    // with appropriation zero and no source of its own.
    params.mainEntity = params.consolidated = false;
    month(3);
    EXPECT_EQ(records(layout), tidy({dotacao("02001103020011 1004", "449052", "0000", "0000000000000,00")}));
    EXPECT_EQ(records(layout)[0].size(), 66);
}

// ---------------------------------------------------------------- ReceitaPrevista.txt

class ReceitaTest : public OrcamentoTest {
  protected:
    void receita(int ficha, int entidade, const char* codre, const char* court, const char* vinculo,
                 const char* forecast, const char* tipo = "A") {
        sql(QStringLiteral(
                "UPDATE OR INSERT INTO RECTAB (CODRE, TIPO, VALIDO) VALUES (?, ?, 'S') MATCHING (CODRE)"),
            {QString::fromLatin1(codre), QString::fromLatin1(tipo)});
        sql(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, VINGRUPO, VINCODIGO, EXTRA, "
                           "PREVISAO) VALUES (?, ?, ?, ?, ?, ?, 'N', ?)"),
            {ficha, entidade, QString::fromLatin1(codre), QString::fromLatin1(court),
             QString::fromLatin1(vinculo), QString::fromLatin1(vinculo),
             *Decimal::parse(QString::fromLatin1(forecast))});
    }
    void deduction(int ficha, const char* ref, const char* codre, const char* court, const char* amount) {
        sql(QStringLiteral(
                "UPDATE OR INSERT INTO RECTAB (CODRE, TIPO, VALIDO) VALUES (?, 'A', 'S') MATCHING (CODRE)"),
            {QString::fromLatin1(codre)});
        sql(QStringLiteral("INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE, COD_TCE, VALOR) VALUES "
                           "(?, ?, ?, ?, ?)"),
            {ficha, QString::fromLatin1(ref), QString::fromLatin1(codre), QString::fromLatin1(court),
             *Decimal::parse(QString::fromLatin1(amount))});
    }
    void posting(int nlanc, int ficha, const char* amount, int day, int deducts = 0, int tipolanc = 1) {
        sql(QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, FICHADEDUZ, TIPOLANC) VALUES "
                           "(?, ?, ?, ?, ?, ?)"),
            {nlanc, ficha, QDate(2019, 3, day), *Decimal::parse(QString::fromLatin1(amount)),
             deducts ? db::Value(deducts) : db::Value(db::Null{}), tipolanc});
    }
    void receitas() {
        receita(1, 1, "1112.01.00", "11120100", "001", "5000.00");
        receita(2, 1, "1718.01.2.1.00", "17180121", "001", "10000.00");
        receita(3, 1, "1922.99.00", "19229900", "009", "-300.00");      // no link of the court
        receita(4, 1, "9510.11.00", "95101100", "001", "900.00");       // a deduction code: never here
        receita(5, 1, "1110.00.00", "11100000", "001", "800.00", "S");  // synthetic
        receita(6, 2, "1112.01.00", "11120100", "001", "100.00");       // the chamber's
        receita(7, 1, "1328.00.1.1.00", "13280011", "001", "0");
        receita(8, 1, "9222.00.00", "92220000", "001", "0");
        // The FUNDEB deduction of the transfer, and a deduction line equal to a forecast line.
        deduction(2, "9510.00.0.0.00", "9517.18.01.2.1", "95171801", "2000.00");
        deduction(1, "9510.00.0.0.00", "1112.01.00", "11120100", "-5000.00");
    }
};

QString prevista(const char* code, const char* vinculo, const char* kind, const char* amount) {
    return QStringLiteral("2010012019") + QString::fromLatin1(code) + QString::fromLatin1(vinculo) +
           QString::fromLatin1(kind) + QString::fromLatin1(amount) + kZeros;
}

TEST_F(ReceitaTest, ForecastOfJanuaryWithItsDeductionsAndOfALaterMonth) {
    receitas();
    ReceitaPrevistaLayout layout(services());
    QStringList march{
        prevista("11120100", "1001", "1", "0000000005000,00"),
        prevista("17180121", "1001", "1", "0000000010000,00"),
        prevista("19229900", "    ", "5", "-000000000300,00"),  // negative: kind 5
    };
    month(3);
    march.sort();
    EXPECT_EQ(records(layout), march);
    // January adds the deductions: a 95 code under the digits of its own code, kind 3 whatever
    // its amount; and a deduction line equal to a forecast line is a second line, not dropped.
    month(1);
    QStringList january = march;
    january << prevista("95171801", "1001", "3", "-000000002000,00")
            << prevista("11120100", "1001", "1", "0000000005000,00");
    january.sort();
    EXPECT_EQ(records(layout), january);
    EXPECT_EQ(records(layout)[0].size(), 45);
}

// ---------------------------------------------------------------- AtualizacaoOrcamentaria.txt

QString atualizacao(const char* ug, const char* unitAndClass, const char* decreto, const char* type,
                    const char* nature, const char* source, const char* amount) {
    return QString::fromLatin1(ug) + QStringLiteral("2019") + QString::fromLatin1(unitAndClass) + kZeros +
           QString::fromLatin1(decreto) + QStringLiteral("1") + QString::fromLatin1(type) +
           QString::fromLatin1(nature) + QString::fromLatin1(source) + QString::fromLatin1(amount) + kZeros;
}

TEST_F(OrcamentoTest, BudgetChangesOfTheMonthWithTheirTypes) {
    orcamento();
    AtualizacaoOrcamentariaLayout layout(services());
    auto tidy = [](QStringList l) {
        for (QString& s : l) s.remove(QLatin1Char(' '));
        l.sort();
        return l;
    };
    const char* a2003 = "02001041220002 2003";
    QStringList expected{
        // Entry with an appropriation: a reduction is type 11 with its amount unsigned.
        atualizacao("201001", a2003, "00122019", "11", "339039", "1001", "0000000000500,00"),
        atualizacao("201001", a2003, "00132019", "13", "339039", "1001", "0000000000150,00"),
        atualizacao("201001", a2003, "00132019", "00", "339039", "1001", "0000000000050,00"),
        atualizacao("201001", a2003, "12345620", "01", "339039", "1001", "0000000000070,00"),
        // Entries opened by credit.
        atualizacao("201001", "02001103020011 1004", "00132019", "09", "449052", "0000", "0000000000800,00"),
        atualizacao("201001", "02001041220002 2004", "00132019", "11", "339030", "1001", "0000000000100,00"),
        atualizacao("201001", "02001041220002 2005", "00132019", "09", "339036", "1001", "0000000000060,00"),
        // The fund: its seven-digit court code cut to six; the transfer out is type 12.
        atualizacao("201001", "05001103010005 2010", "00132019", "12", "339030", "1001", "0000000000150,00"),
    };
    EXPECT_EQ(records(layout), tidy(expected));
    // The main entity sends the changes of every entity of type 1 or 2: the chamber's
    // supplementation (type 4) instead of the fund's transfer.
    params.mainEntity = true;
    expected.removeLast();
    expected << atualizacao("101001", "01001010310001 2001", "00122019", "04", "319011", "1001",
                            "0000000000300,00");
    EXPECT_EQ(records(layout), tidy(expected));
    EXPECT_EQ(records(layout)[0].size(), 77);
    EXPECT_EQ(errors.count(), 0);
}

// ---------------------------------------------------------------- DecretoseOficios.txt

TEST_F(OrcamentoTest, DecreesOfTheMonthWithTheirLaws) {
    orcamento();
    DecretoseOficiosLayout layout(services());
    QStringList expected{
        // Decree 12 is 0012 and the run's year, as in the budget changes; without a law of its own
        // it cites the budget law, written the same way.
        QStringLiteral("20100120190012201904982019100320191") + kZeros,
        QStringLiteral("20100120190013201905172019200320191") + kZeros,
        // A law typed as nothing is not replaced by the budget law: the rule is broken.
        QStringLiteral("20100120190014201900002019250320191") + kZeros,
        // A number over four digits keeps its first digits after the cut, as in the changes.
        QStringLiteral("20100120191234562000122019280320191") + kZeros,
    };
    EXPECT_EQ(records(layout), expected);
    ASSERT_EQ(errors.count(), 1);
    const ErrorRecord& e = errors.record(0);
    EXPECT_EQ(e.seq, 14);
    EXPECT_EQ(e.tipo, QStringLiteral("DECRETOS"));
    EXPECT_EQ(e.id, QStringLiteral("14"));
    EXPECT_EQ(e.erro, QStringLiteral("NUMERO DA LEI INVALIDO"));
    EXPECT_EQ(
        e.solucao,
        QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA, 6-MANUTENCAO DE DOTACAO, 1-SUPLEMENTACAO"));
    EXPECT_EQ(records(layout)[0].size(), 41);
}

// ---------------------------------------------------------------- ReceitaOrcamentaria.txt

QString arrecadada(const char* code, const char* kind, const char* vinculo, const char* type,
                   const char* amount) {
    return QStringLiteral("201001") + QString::fromLatin1(code) + QString::fromLatin1(kind) +
           QString::fromLatin1(vinculo) + QString::fromLatin1(type) + QString::fromLatin1(amount) +
           QStringLiteral("032019") + kZeros;
}

TEST_F(ReceitaTest, RevenueOfTheMonthAndItsDeductions) {
    receitas();
    posting(1, 1, "100.00", 5);
    posting(2, 1, "50.00", 6);
    posting(3, 2, "1000.00", 10);
    posting(4, 2, "-200.00", 10, 2);  // the FUNDEB's share of the transfer
    posting(5, 3, "50.00", 11);
    posting(6, 3, "-80.00", 12);  // reversals above the collections
    posting(7, 7, "40.00", 13);
    posting(8, 8, "25.00", 14);
    posting(9, 1, "150.00", 15, 1);  // a deduction line equal to the revenue line above
    posting(10, 6, "70.00", 15);     // the chamber's
    sql(QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (11, 1, '01.04.2019', 99)"));
    ReceitaOrcamentariaLayout layout(services());
    QStringList expected{
        arrecadada("11120100", "1", "1001", "1", "0000000000150,00"),
        arrecadada("11120100", "1", "1001", "1", "0000000000150,00"),
        arrecadada("17180121", "1", "1001", "1", "0000000001000,00"),
        // A deduction with a negative sum is kind 1; its amount loses the sign.
        arrecadada("95171801", "1", "1001", "3", "0000000000200,00"),
        // A revenue with a negative sum is kind 2, without a link of the court four blanks.
        arrecadada("19229900", "2", "    ", "1", "0000000000030,00"),
        arrecadada("13280011", "1", "1001", "4", "0000000000040,00"),
        arrecadada("92220000", "1", "1001", "5", "0000000000025,00"),
    };
    expected.sort();
    EXPECT_EQ(records(layout), expected);
    EXPECT_EQ(records(layout)[0].size(), 48);

    // A group of deductions that sums to zero is written, with kind 1 (kind 2 for a revenue).
    posting(12, 2, "-20.00", 20, 2);
    posting(13, 2, "220.00", 21, 2);
    expected.removeOne(arrecadada("95171801", "1", "1001", "3", "0000000000200,00"));
    expected << arrecadada("95171801", "1", "1001", "3", "0000000000000,00");
    expected.sort();
    EXPECT_EQ(records(layout), expected);
    EXPECT_EQ(errors.count(), 0);

    // Consolidated: the chamber's revenue too.
    params.consolidated = true;
    EXPECT_EQ(records(layout).size(), expected.size() + 1);
}

TEST_F(ReceitaTest, AMonthWithoutRevenueLeavesAnEmptyFile) {
    receitas();
    ReceitaOrcamentariaLayout layout(services());
    int picture = -1;
    EXPECT_TRUE(generate(layout, &picture).isEmpty());
    EXPECT_EQ(picture, 3);
    EXPECT_TRUE(fileExists(layout));
}

// The fund's court code has seven digits: where a layout cuts it, the record keeps its length;
// where it writes it whole, the record is not written and the rule is broken.
TEST_F(ReceitaTest, ACourtUnitCodeOfSevenDigits) {
    receita(30, 3, "1112.01.00", "11120100", "001", "900.00");
    posting(1, 30, "10.00", 5);
    month(1);
    ReceitaPrevistaLayout prevista(services());
    EXPECT_EQ(records(prevista), QStringList{QStringLiteral("2010012019111201001001") + QStringLiteral("1") +
                                             QStringLiteral("0000000000900,00") + kZeros});

    month(3);
    ReceitaOrcamentariaLayout layout(services());
    const std::vector<test::Formed> formed = formAll(layout);
    ASSERT_EQ(formed.size(), 1u);
    EXPECT_FALSE(formed[0].written);
    ASSERT_EQ(formed[0].errors.size(), 1u);
    const ErrorRecord& e = formed[0].errors[0];
    EXPECT_EQ(e.tipo, QStringLiteral("RECEITA ORCAMENTARIA"));
    EXPECT_EQ(e.seq, 19);
    EXPECT_EQ(e.id, QStringLiteral("2010019"));
    EXPECT_EQ(e.erro, QStringLiteral("CAMPO CODIGO DA UNIDADE GESTORA COM 7 POSIÇÕES, O LAYOUT ADMITE 6"));
    EXPECT_EQ(e.solucao,
              QStringLiteral("INFORME NESSE MODULO, MENU RELACIONAMENTOS SAGRES, >RELACIONAMENTO DAS "
                             "ENTIDADES CONTÁBEIS (ZELT - SAGRES)"));
    // The file is removed at the end (state "0"), and no longer record was ever on disk.
    int picture = -1;
    EXPECT_TRUE(generate(layout, &picture).isEmpty());
    EXPECT_EQ(picture, 0);
    EXPECT_FALSE(fileExists(layout));
}

// Every query of the eight files, as the code builds it for January and for a later month, with
// the consolidated option, for the main entity and for a plain one, prepares on the schema.
TEST(BudgetQueriesTest, EveryVariantPreparesOnTheSchema) {
    test::TestDatabase database;
    db::Connection c = database.open();
    db::Transaction t = c.begin({.readOnly = true});
    int prepared = 0;
    for (int box : {0, 1, 2, 3, 8, 9, 10, 18}) {
        const ArquivoSagres& a = arquivoSagres(box);
        ASSERT_TRUE(a.available()) << a.caption.toStdString();
        const std::unique_ptr<Layout> layout = a.factory(LayoutServices{});
        for (int month : {1, 3})
            for (int variant = 0; variant < 3; ++variant) {
                RunParameters p;
                p.firstDay = QDate(2019, month, 1);
                p.lastDay = QDate(2019, month, QDate(2019, month, 1).daysInMonth());
                p.entities = {1, 3};
                p.consolidated = variant == 0;
                p.mainEntity = variant != 2;
                const QString sql = layout->query(p);
                try {
                    db::Statement s = t.prepare(sql);
                    ++prepared;
                } catch (const db::Error& e) {
                    ADD_FAILURE() << a.fileName.toStdString() << " month " << month << " variant " << variant
                                  << "\n"
                                  << sql.toStdString() << "\n"
                                  << e.what();
                }
            }
    }
    EXPECT_EQ(prepared, 8 * 2 * 3);
}

}  // namespace
