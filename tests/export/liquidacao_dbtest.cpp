// Liquidacao.txt and EstornoLiquidacao.txt on a real database: each kind of liquidation byte for
// byte, the three checks, what the files leave out, and the file's outcome.
#include <QMap>
#include <algorithm>

#include "common/funcoes_texto.h"
#include "despesa_fixture.h"
#include "export/layouts/liquidacao.h"
#include "record_check.h"

using namespace tcepb;

namespace {

using test::kSolucaoLiquidacao;
const QString kChave = QStringLiteral("35190301234567000189550010000000121000000123");

// The record of a liquidation of commitment `nempg`, field by field; a case names what changes.
QString registroLiquidacao(const QString& nempg, const QMap<int, QString>& changes) {
    const QStringList base = {
        "201001",            // 1 court unit
        "2019",              // 2 year of the run
        "02001",             // 3 budget unit
        nempg,               // 4 commitment
        "0000001",           // 5 liquidation
        "10032019",          // 6 date
        "00",                // 7 invoice type
        QString(44, ' '),    // 8 access key
        QString(15, ' '),    // 9 invoice number
        QString(12, ' '),    // 10 series
        QString(8, ' '),     // 11 invoice date
        "0000000000000,00",  // 12 invoice value
        "0000000000800,00",  // 13 liquidated
        "0000000000",        // 14 payroll grouping
        "000000",            // 15
    };
    QString out;
    for (int i = 0; i < base.size(); ++i) out += changes.value(i + 1, base[i]);
    return out;
}

class LiquidacaoTest : public test::DespesaFixture {
  protected:
    void nota(int id, int pkemp, int numsub, const db::Value& numero, const db::Value& serie,
              const db::Value& data, const QString& valor, const db::Value& tipo = db::Null{},
              const db::Value& chave = db::Null{}) {
        conn.execute(
            QStringLiteral("INSERT INTO NOTA (ID, PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR, TIPO_PB, "
                           "NFE_CHAVE_ACESSO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {id, pkemp, numsub, numero, serie, data, *Decimal::parse(valor), tipo, chave});
    }
    // Formed rows in commitment order (the query asks for none).
    std::vector<Formed> sorted(Layout& layout) {
        std::vector<Formed> f = formAll(layout);
        std::stable_sort(f.begin(), f.end(),
                         [](const Formed& a, const Formed& b) { return a.record < b.record; });
        return f;
    }
};

TEST_F(LiquidacaoTest, RecordTablesHaveTheirStatedLengths) {
    EXPECT_TRUE(test::hasStatedLength(LiquidacaoLayout::record(), 166));
    EXPECT_TRUE(test::hasStatedLength(EstornoLiquidacaoLayout::record(), 186));
    EXPECT_EQ(registroLiquidacao(QStringLiteral("0000001"), {}).size(), 166);
}

struct Expected {
    QString nempg;
    QMap<int, QString> fields;
    QString erro;  // "" when the row breaks no rule
};

TEST_F(LiquidacaoTest, EachKindOfLiquidationFormsItsRecordAndItsError) {
    // 1: invoice NF-0012 with series, date, type and access key: clean.
    empenho(1, QStringLiteral("0000001"));
    liquidacao(1, 1, QStringLiteral("800.00"));
    nota(1, 1, 1, QStringLiteral("NF-0012"), QStringLiteral("A"), QDate(2019, 3, 8), QStringLiteral("500.00"),
         QStringLiteral("01 - NFE"), kChave);
    // 2: element 39 without any invoice.
    empenho(2, QStringLiteral("0000002"));
    liquidacao(2, 1, QStringLiteral("800.00"));
    // 3: 3.1.90.11 without payroll grouping.
    empenho(3, QStringLiteral("0000003"), 10, QStringLiteral("3.1.90.11.01"));
    liquidacao(3, 1, QStringLiteral("800.00"));
    // 4: modality 91 with its grouping.
    empenho(4, QStringLiteral("0000004"), 10, QStringLiteral("3.1.91.13.01"));
    liquidacao(4, 1, QStringLiteral("800.00"), QDate(2019, 3, 10), db::Null{}, QStringLiteral("12"));
    // 5: an invoice number without series and without date (element 30).
    empenho(5, QStringLiteral("0000005"), 10, QStringLiteral("3.3.90.30.01"));
    liquidacao(5, 1, QStringLiteral("800.00"));
    nota(2, 5, 1, QStringLiteral("77"), QStringLiteral("  "), db::Null{}, QStringLiteral("800.00"));
    // 6: 3.3.90.39 with a grouping it does not need: ten zeros, no error; two liquidations in the
    // month, the second one summing two rows of the same day.
    empenho(6, QStringLiteral("0000006"));
    liquidacao(6, 1, QStringLiteral("800.00"), QDate(2019, 3, 10), db::Null{}, QStringLiteral("5"));
    nota(3, 6, 1, QStringLiteral("15"), QStringLiteral("U"), QDate(2019, 3, 9), QStringLiteral("800.00"));
    // 7: letters only and "0": no invoice at all, so element 39 asks for its number.
    empenho(7, QStringLiteral("0000007"));
    liquidacao(7, 1, QStringLiteral("800.00"));
    nota(4, 7, 1, QStringLiteral("S/N"), QStringLiteral("1"), QDate(2019, 3, 9), QStringLiteral("800.00"));
    // Left out: a prior-year entry, an extra-budget entry, a reversal row, another month.
    empenho(8, QStringLiteral("0000008"), 11);
    liquidacao(8, 1, QStringLiteral("800.00"));
    empenho(9, QStringLiteral("0000009"), 12);
    liquidacao(9, 1, QStringLiteral("800.00"));
    liquidacao(1, 2, QStringLiteral("-100.00"), QDate(2019, 3, 12), 1);
    liquidacao(6, 2, QStringLiteral("300.00"), QDate(2019, 4, 1));

    const QString e2 =
        QStringLiteral("INFORME O NÚMERO DA NOTA FISCAL PARA O EMPENHO/FICHA/ELEMENTO - [0000002/10/39] ");
    const std::vector<Expected> expected = {
        {"0000001",
         {{7, "01"},
          {8, kChave},
          {9, "000000000000012"},
          {10, "A" + QString(11, ' ')},
          {11, "08032019"},
          {12, "0000000000500,00"}},
         ""},
        {"0000002", {}, e2},
        {"0000003", {}, "INFORME O AGRUPAMENTO DA FOLHA DE PAGAMENTO PARA O EMPENHO/FICHA - [0000003/10] "},
        {"0000004", {{14, "0000000012"}}, ""},
        {"0000005",
         {{9, "000000000000077"}, {10, QString(12, ' ')}, {11, "30121899"}, {12, "0000000000800,00"}},
         "INFORME A SÉRIE DA NOTA FISCAL PARA O EMPENHO/FICHA - [0000005/10] "},
        {"0000006",
         {{9, "000000000000015"}, {10, "U" + QString(11, ' ')}, {11, "09032019"}, {12, "0000000000800,00"}},
         ""},
        {"0000007",
         {{12, "0000000000800,00"}},
         "INFORME O NÚMERO DA NOTA FISCAL PARA O EMPENHO/FICHA/ELEMENTO - [0000007/10/39] "},
    };
    LiquidacaoLayout layout(services());
    const std::vector<Formed> formed = sorted(layout);
    ASSERT_EQ(formed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Expected& x = expected[i];
        SCOPED_TRACE(x.nempg.toStdString());
        EXPECT_EQ(formed[i].record, registroLiquidacao(x.nempg, x.fields));
        if (x.erro.isEmpty()) {
            EXPECT_TRUE(formed[i].errors.empty());
            continue;
        }
        ASSERT_EQ(formed[i].errors.size(), 1u);
        const ErrorRecord& e = formed[i].errors[0];
        EXPECT_EQ(e.seq, 16);
        EXPECT_EQ(e.tipo, QStringLiteral("LIQUIDACAO"));
        EXPECT_EQ(e.id, x.nempg);
        EXPECT_EQ(e.erro, x.erro);
        EXPECT_EQ(e.solucao, kSolucaoLiquidacao);
    }
}

TEST_F(LiquidacaoTest, TwoInvoicesGiveTwoRecordsAndTheIdIsTheNumberAsStored) {
    empenho(1, QStringLiteral("00100019"), 10, QStringLiteral("3.1.90.11.01"));
    liquidacao(1, 1, QStringLiteral("800.00"));
    nota(1, 1, 1, QStringLiteral("1"), QStringLiteral("A"), QDate(2019, 3, 8), QStringLiteral("300.00"));
    nota(2, 1, 1, QStringLiteral("2"), QStringLiteral("A"), QDate(2019, 3, 8), QStringLiteral("500.00"));
    params.numberingMode = QStringLiteral("D");
    LiquidacaoLayout layout(services());
    const std::vector<Formed> formed = sorted(layout);
    ASSERT_EQ(formed.size(), 2u);
    // Each invoice with the liquidation's whole amount; the commitment renumbered, the error keyed
    // by the number the user knows.
    EXPECT_EQ(formed[0].record.mid(15, 7), QStringLiteral("0010019"));
    EXPECT_EQ(formed[0].record.mid(118, 16), QStringLiteral("0000000000300,00"));
    EXPECT_EQ(formed[1].record.mid(118, 32), QStringLiteral("0000000000500,000000000000800,00"));
    ASSERT_EQ(formed[0].errors.size() + formed[1].errors.size(), 1u);  // one key, listed once
    EXPECT_EQ(errors.record(0).id, QStringLiteral("00100019"));
}

TEST_F(LiquidacaoTest, ACourtCodeLongerThanSixDigitsIsABrokenRuleNotALongerRecord) {
    empenho(1, QStringLiteral("0000001"), 20);
    liquidacao(1, 1, QStringLiteral("800.00"));
    nota(1, 1, 1, QStringLiteral("1"), QStringLiteral("A"), QDate(2019, 3, 8), QStringLiteral("800.00"));
    LiquidacaoLayout layout(services());
    const std::vector<Formed> formed = formAll(layout);
    ASSERT_EQ(formed.size(), 1u);
    EXPECT_FALSE(formed[0].written);
    ASSERT_EQ(formed[0].errors.size(), 1u);
    EXPECT_EQ(formed[0].errors[0].seq, 16);
    EXPECT_EQ(formed[0].errors[0].tipo, QStringLiteral("LIQUIDACAO"));
    EXPECT_EQ(formed[0].errors[0].id, QStringLiteral("0000001"));
    EXPECT_EQ(formed[0].errors[0].erro,
              QStringLiteral("CAMPO CODIGO DA UNIDADE GESTORA COM 7 POSIÇÕES, O LAYOUT ADMITE 6"));
    EXPECT_EQ(formed[0].errors[0].solucao, kSolucaoCodigoUG);
}

TEST_F(LiquidacaoTest, FileOutcomeEmptyCleanAndBroken) {
    LiquidacaoLayout layout(services());
    run.generate(layout);
    EXPECT_EQ(status.lines().back().picture, 3);
    EXPECT_EQ(fileBytes(QStringLiteral("Liquidacao.txt")), QByteArray());

    empenho(4, QStringLiteral("0000004"), 10, QStringLiteral("3.1.91.13.01"));
    liquidacao(4, 1, QStringLiteral("800.00"), QDate(2019, 3, 10), db::Null{}, QStringLiteral("12"));
    run.generate(layout);
    EXPECT_EQ(status.lines().back().picture, 1);
    EXPECT_EQ(status.lines().back().name, QStringLiteral("201001032019Liquidacao.txt"));
    EXPECT_EQ(fileBytes(QStringLiteral("Liquidacao.txt")),
              registroLiquidacao(QStringLiteral("0000004"), {{14, "0000000012"}}).toLatin1() + "\r\n");
    EXPECT_EQ(view.count(QStringLiteral("label 3 TEXTO 14. LIQUIDACAO ")), 2);

    empenho(2, QStringLiteral("0000002"));
    liquidacao(2, 1, QStringLiteral("800.00"));
    run.generate(layout);
    EXPECT_EQ(status.lines().back().picture, 0);
    EXPECT_EQ(status.lines().back().lines, QStringLiteral("2"));
    EXPECT_FALSE(QFile::exists(params.filePath(QStringLiteral("Liquidacao.txt"))));
}

// ---------------------------------------------------------------- EstornoLiquidacao.txt

TEST_F(LiquidacaoTest, AReversalPointsBackToItsLiquidationWithAPositiveAmount) {
    empenho(1, QStringLiteral("0000001"));
    liquidacao(1, 1, QStringLiteral("800.00"), QDate(2019, 2, 10));
    // The reason was typed on two lines: the record must stay one line.
    liquidacao(1, 2, QStringLiteral("-150.00"), QDate(2019, 3, 12), 1, db::Null{},
               QStringLiteral("Valor a maior\r\nna nota"));
    // Left out: a reversal of a commitment without supplier row, of a prior-year entry.
    empenho(2, QStringLiteral("0000002"), 10, QStringLiteral("3.3.90.39.01"), QStringLiteral("1000.00"), 99);
    liquidacao(2, 1, QStringLiteral("800.00"), QDate(2019, 2, 10));
    liquidacao(2, 2, QStringLiteral("-50.00"), QDate(2019, 3, 12), 1);
    empenho(3, QStringLiteral("0000003"), 11);
    liquidacao(3, 1, QStringLiteral("800.00"), QDate(2019, 2, 10));
    liquidacao(3, 2, QStringLiteral("-50.00"), QDate(2019, 3, 12), 1);

    EstornoLiquidacaoLayout layout(services());
    const std::vector<QString> r = records(layout);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], QStringLiteral("201001") + "2019" + "02001" + "0000001" + "0000001" + "0000002" +
                        "12032019" + QStringLiteral("VALOR A MAIORNA NOTA").leftJustified(120) +
                        "0000000000150,00" + "000000");
    // Cleaning alone would have kept the line feed inside the record.
    EXPECT_TRUE(LimpaTexto(QStringLiteral("Valor a maior\r\nna nota")).contains(QLatin1Char('\n')));
    EXPECT_FALSE(r[0].contains(QLatin1Char('\n')));
    EXPECT_TRUE(errors.isEmpty());

    run.generate(layout);
    EXPECT_EQ(status.lines().back().picture, 1);
    EXPECT_EQ(fileBytes(QStringLiteral("EstornoLiquidacao.txt")), r[0].toLatin1() + "\r\n");
}

}  // namespace
