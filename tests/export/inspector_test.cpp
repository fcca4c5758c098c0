// The file inspector on a file written out byte by byte: a sound file reads back field by field
// with no defect, and each kind of damage is reported with its record, field and field name.
#include "export/inspector.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include "common/regional.h"

using namespace tcepb;

namespace {

class Inspector : public ::testing::Test {
  protected:
    void SetUp() override { regional::setDecimalSeparator(QLatin1Char(',')); }
    void TearDown() override { regional::clearDecimalSeparator(); }

    static const LayoutReference& empenhos() {
        static const LayoutReference l = *layoutByName(QStringLiteral("Empenhos.txt"));
        return l;
    }

    // Three commitments as the court reads them, field by field: 639 characters and CR LF each.
    // The second is negative; each has its own number, day and history.
    static QByteArray soundFile() {
        QByteArray out;
        for (int i = 1; i <= 3; ++i) {
            const QByteArray n = QByteArray::number(i);
            out += QByteArray("201001")                                    // 1 Código da Unidade Gestora
                   + "2019"                                                // 2 Ano do Empenho
                   + "20701"                                               // 3 Unidade Orçamentária
                   + "15"                                                  // 4 Função
                   + "451"                                                 // 5 Subfunção
                   + "0008"                                                // 6 Programa
                   + "1002"                                                // 7 Projeto/Atividade
                   + "000000"                                              // 8 Reservado (Unidade)
                   + "4"                                                   // 9 Categoria Econômica
                   + "4"                                                   // 10 Grupo de Natureza
                   + "90"                                                  // 11 Modalidade de Aplicação
                   + "51"                                                  // 12 Elemento de Despesa
                   + "91"                                                  // 13 Subelemento
                   + "01"                                                  // 14 Modalidade da Licitação
                   + "000012019"                                           // 15 Número da Licitação
                   + "000008" + QByteArray::number(5 + i)                  // 16 Número do Empenho
                   + "3"                                                   // 17 Tipo do Empenho
                   + "1" + n + "032019"                                    // 18 Data do Empenho
                   + (i == 2 ? "-000000001234,50" : "0000000480000,00")    // 19 Valor do Empenho
                   + ("PAVIMENTACAO DA RUA " + n).leftJustified(255, ' ')  // 20 Histórico (Parte 1)
                   + QByteArray(".").leftJustified(255, ' ')               // 21 Histórico (Parte 2)
                   + "56703002000100"                                      // 22 CPF/CNPJ do Credor
                   + "4"                                                   // 23 Classe da Despesa
                   + "19000731"                                            // 24 Número da Obra
                   + "52  "                                                // 25 Fonte de Recursos
                   + "03637960028"                                         // 26 CPF do Ordenador
                   + "000000"                                              // 27 Final do Registro
                   + "\r\n";
        }
        return out;
    }

    static std::vector<InspectedRecord> inspect(QByteArray bytes) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        std::vector<InspectedRecord> records;
        inspectDevice(buffer, empenhos(), [&](const InspectedRecord& r) { records.push_back(r); });
        return records;
    }
};

TEST_F(Inspector, ASoundFileReadsBackFieldByFieldWithNoDefect) {
    ASSERT_EQ(soundFile().size(), 3 * 641);
    const std::vector<InspectedRecord> records = inspect(soundFile());
    ASSERT_EQ(records.size(), 3u);
    for (const InspectedRecord& r : records) {
        EXPECT_TRUE(r.defects.empty()) << r.defects.front().describe().toStdString();
        ASSERT_EQ(r.fields.size(), 27u);
    }
    const InspectedRecord& second = records[1];
    const auto field = [&](int n) { return second.fields[static_cast<std::size_t>(n - 1)]; };
    EXPECT_EQ(field(6).value, QStringLiteral("0008"));  // codes as they are
    EXPECT_EQ(field(16).value, QStringLiteral("0000087"));
    EXPECT_EQ(field(16).offset, 53);
    EXPECT_EQ(field(18).raw, QStringLiteral("12032019"));
    EXPECT_EQ(field(18).value, QStringLiteral("12/03/2019"));  // dates as dates
    EXPECT_EQ(field(19).raw, QStringLiteral("-000000001234,50"));
    EXPECT_EQ(field(19).value, QStringLiteral("-1.234,50"));  // values as amounts
    EXPECT_EQ(records[0].fields[18].value, QStringLiteral("480.000,00"));
    EXPECT_EQ(field(20).value, QStringLiteral("PAVIMENTACAO DA RUA 2"));
    EXPECT_EQ(field(20).raw.size(), 255);
}

TEST_F(Inspector, AnEmptyFileHasNoRecordAndNoDefect) {
    EXPECT_TRUE(inspect(QByteArray()).empty());
}

// Offsets from 0 in the 639 bytes of a record: field 16 (commitment number) at 53, field 18
// (date) at 61, field 19 (amount) at 69, field 20 (history) at 85, field 27 at 633.
TEST_F(Inspector, EachDamageIsReportedWithItsRecordAndField) {
    const QByteArray sound = soundFile();
    const qsizetype r2 = 641;  // where record 2 begins
    const qsizetype r3 = 2 * 641;
    const struct Case {
        const char* name;
        std::function<QByteArray(QByteArray)> damage;
        qint64 record;
        int field;
        const char* label;    // the field's name, when there is a field
        const char* message;  // the beginning of the defect's text
    } cases[] = {
        {"a record one byte short", [&](QByteArray b) { return b.remove(r2 + 100, 1); }, 2, 27,
         "Final do Registro", "registro com 638 posições, o leiaute tem 639"},
        {"a record one byte long", [&](QByteArray b) { return b.insert(r2 + 100, 'X'); }, 2, 0, "",
         "registro com 640 posições"},
        {"LF without CR", [&](QByteArray b) { return b.remove(r2 + 639, 1); }, 2, 0, "", "LF sem CR"},
        {"a CR without LF inside", [&](QByteArray b) { return b.replace(r2 + 90, 1, "\r"); }, 2, 20,
         "Histórico (Parte 1)", "CR sem LF"},
        {"a UTF-8 \"ç\" in the history",
         [&](QByteArray b) { return b.replace(r3 + 90, 1, QStringLiteral("ç").toUtf8()); }, 3, 20,
         "Histórico (Parte 1)", "texto em UTF-8 (bytes C3 A7"},
        {"a byte Windows-1252 leaves undefined", [&](QByteArray b) { return b.replace(r3 + 90, 1, "\x81"); },
         3, 20, "Histórico (Parte 1)", "byte 81 não é texto Windows-1252"},
        {"a letter inside a value", [&](QByteArray b) { return b.replace(r2 + 75, 1, "A"); }, 2, 19,
         "Valor do Empenho", "valor ilegível: \"-00000A001234,50\""},
        {"a date that is no date", [&](QByteArray b) { return b.replace(r3 + 61, 2, "32"); }, 3, 18,
         "Data do Empenho", "data ilegível: \"32032019\""},
        {"a code with a blank inside", [&](QByteArray b) { return b.replace(r2 + 55, 1, " "); }, 2, 16,
         "Número do Empenho", "código com brancos: \"00 0087\""},
        {"a truncated last record", [&](QByteArray b) { return b.left(r3 + 300); }, 3, 20,
         "Histórico (Parte 1)", "registro com 300 posições, o leiaute tem 639"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<InspectedRecord> records = inspect(c.damage(sound));
        std::vector<Defect> defects;
        for (const InspectedRecord& r : records)
            defects.insert(defects.end(), r.defects.begin(), r.defects.end());
        ASSERT_FALSE(defects.empty());
        const QString expected = QString::fromUtf8(c.message);
        const auto found = std::find_if(defects.begin(), defects.end(),
                                        [&](const Defect& d) { return d.message.startsWith(expected); });
        ASSERT_NE(found, defects.end()) << defects.front().describe().toStdString();
        EXPECT_EQ(found->record, c.record);
        EXPECT_EQ(found->field, c.field);
        EXPECT_EQ(found->label, QString::fromUtf8(c.label));
        if (c.field > 0) {
            EXPECT_TRUE(records[static_cast<std::size_t>(c.record - 1)]
                            .fields[static_cast<std::size_t>(c.field - 1)]
                            .defective);
        }
        // Only the damaged record is faulty.
        for (const Defect& d : defects) {
            EXPECT_EQ(d.record, c.record) << d.describe().toStdString();
        }
    }
    // The cut file also lacks its last line break.
    const std::vector<InspectedRecord> cut = inspect(sound.left(r3 + 300));
    EXPECT_EQ(cut.back().defects.front().message,
              QStringLiteral("registro sem CR LF no fim (arquivo cortado?)"));
}

TEST_F(Inspector, TwoDeliveriesAreMatchedOnTheKeyFields) {
    const QByteArray before = soundFile();
    std::vector<InspectedRecord> a = inspect(before);
    // The second commitment's amount changes, the first goes, and a fourth comes (a copy of the
    // third with another number); the records are also given in another order.
    QByteArray third = before.mid(2 * 641, 641);
    QByteArray fourth = third;
    fourth.replace(53, 7, "0000099");
    QByteArray second = before.mid(641, 641);
    second.replace(69, 16, "0000000001300,00");
    std::vector<InspectedRecord> b = inspect(third + second + fourth);
    const auto delivery = [](const std::vector<InspectedRecord>& records) {
        Delivery d;
        for (const InspectedRecord& r : records) d.add(r);
        return d;
    };
    const DeliveryDiff diff = compareDeliveries(delivery(a), delivery(b), empenhos());
    EXPECT_EQ(diff.onlyOld, (std::vector<ListedRecord>{{1, 0}}));
    EXPECT_EQ(diff.onlyNew, (std::vector<ListedRecord>{{3, 0}}));
    EXPECT_EQ(diff.changed, (std::vector<ChangedRecord>{{2, 2, 0}}));
    EXPECT_EQ(diff.onlyOldCount + diff.onlyNewCount + diff.changedCount, 3);
    const RecordChange c = recordChange(a[1], b[1], empenhos());
    EXPECT_EQ(c.oldRecord, 2);
    EXPECT_EQ(c.newRecord, 2);
    EXPECT_EQ(c.key,
              QStringLiteral(
                  "Código da Unidade Gestora=201001, Unidade Orçamentária=20701, Número do Empenho=0000087"));
    ASSERT_EQ(c.fields.size(), 1u);
    EXPECT_EQ(c.fields[0].number, 19);
    EXPECT_EQ(c.fields[0].oldValue, QStringLiteral("-1.234,50"));
    EXPECT_EQ(c.fields[0].newValue, QStringLiteral("1.300,00"));
    // A record kept by the comparison reads back as it was read.
    const Delivery kept = delivery(b);
    EXPECT_EQ(kept.bytes(2), b[1].bytes);
    EXPECT_EQ(kept.record(2, empenhos()).fields[18].value, QStringLiteral("1.300,00"));
    EXPECT_TRUE(compareDeliveries(delivery(a), delivery(inspect(before)), empenhos()).empty());
}

}  // namespace
