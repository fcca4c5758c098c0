// The in-memory table: locate, key search on an index, filter, sort, edits and their checks.
#include "session/clientdataset.h"

#include <gtest/gtest.h>

#include <QDate>
#include <algorithm>
#include <random>

#include "session/fieldvalue.h"
#include "support/testsupport.h"

namespace tcepb {
namespace {

using FT = FieldType;

using test::u8;

// A court code table in the shape of the sub-element table, plus a nullable number.
class CodeTable : public testing::Test {
  protected:
    void SetUp() override {
        ds.addField(QStringLiteral("ELEMENTO"), FT::String, 2);
        ds.addField(QStringLiteral("SUB"), FT::String, 2);
        ds.addField(QStringLiteral("DESCRICAO"), FT::String, 100);
        ds.addField(QStringLiteral("VALOR"), FT::Int32);
        ds.appendRow({QStringLiteral("31"), QStringLiteral("90"), u8("Aplicações Diretas"), 10});  // record 0
        ds.appendRow({QStringLiteral("33"), QStringLiteral("90"), QStringLiteral("outros"), 20});  // 1
        ds.appendRow({QStringLiteral("31"), QStringLiteral("10"), QStringLiteral("pessoal"), {}});  // 2
        ds.appendRow({QStringLiteral("33"), QStringLiteral("50"), u8("Transferências"), 5});        // 3
        ds.appendRow(
            {QStringLiteral("33"), QStringLiteral("90"), QStringLiteral("OUTROS duplicado"), 30});  // 4
        ds.appendRow({QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("curto"), 1});       // 5
    }

    QStringList column(const char* field) const {
        QStringList out;
        for (int r = 0; r < ds.rowCount(); ++r) out << ds.text(r, QLatin1String(field));
        return out;
    }

    ClientDataSet ds;
};

TEST_F(CodeTable, Locate) {
    struct Case {
        const char* fields;
        std::vector<QVariant> values;
        LocateOptions options;
        int row;
    };
    const LocateOptions ci{true, false}, partial{false, true}, both{true, true};
    const std::vector<Case> cases = {
        {"DESCRICAO", {QStringLiteral("outros")}, {}, 1},
        {"DESCRICAO", {QStringLiteral("OUTROS")}, {}, -1},
        {"DESCRICAO", {QStringLiteral("OUTROS")}, ci, 1},
        {"DESCRICAO", {QStringLiteral("OUTROS")}, partial, 4},
        {"DESCRICAO", {QStringLiteral("outros d")}, both, 4},
        {"DESCRICAO", {u8("aplicações")}, both, 0},
        {"ELEMENTO;SUB", {QStringLiteral("33"), QStringLiteral("50")}, {}, 3},
        {"ELEMENTO;SUB", {QStringLiteral("33"), QStringLiteral("90")}, {}, 1},
        {"elemento; sub", {QStringLiteral("31"), QStringLiteral("10")}, {}, 2},
        {"ELEMENTO", {QStringLiteral("3")}, {}, 5},
        {"ELEMENTO", {QStringLiteral("3")}, partial, 0},
        {"VALOR", {QVariant()}, {}, 2},
        {"VALOR", {QStringLiteral("20")}, {}, 1},
        {"VALOR", {2}, partial, -1},  // numbers never match by prefix
        {"SUB", {QStringLiteral("99")}, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fields << " case " << (&c - cases.data()));
        EXPECT_EQ(ds.locate(QLatin1String(c.fields), c.values, c.options), c.row);
    }
    EXPECT_THROW(ds.locate(QStringLiteral("NADA"), {1}), DataSetError);
    EXPECT_THROW(ds.locate(QStringLiteral("ELEMENTO;SUB"), {QStringLiteral("31")}), DataSetError);
    EXPECT_THROW(ds.locate(QStringLiteral("VALOR"), {QStringLiteral("vinte")}), DataSetError);
}

TEST_F(CodeTable, FindKeyAndFindNearestOnAnIndex) {
    EXPECT_THROW(ds.findKey({QStringLiteral("31")}), DataSetError);  // no index yet
    ds.setIndexFields(QStringLiteral("ELEMENTO;SUB"));
    EXPECT_EQ(
        column("DESCRICAO"),
        (QStringList{QStringLiteral("curto"), QStringLiteral("pessoal"), u8("Aplicações Diretas"),
                     u8("Transferências"), QStringLiteral("outros"), QStringLiteral("OUTROS duplicado")}));
    struct Case {
        std::vector<QVariant> key;
        int found, nearest;
    };
    const std::vector<Case> cases = {
        {{QStringLiteral("33"), QStringLiteral("90")}, 4, 4},  // equal keys: the one added first
        {{QStringLiteral("33")}, 3, 3},                        // a key of the index's first field
        {{QStringLiteral("31"), QStringLiteral("50")}, -1, 2},
        {{QStringLiteral("32")}, -1, 3},
        {{QStringLiteral("34")}, -1, 5},  // past every row: the last
        {{QString()}, -1, 0},
        {{QStringLiteral("3"), QStringLiteral("1")}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases.data()));
        EXPECT_EQ(ds.findKey(c.key), c.found);
        EXPECT_EQ(ds.findNearest(c.key), c.nearest);
    }
    EXPECT_THROW(ds.findKey({QStringLiteral("31"), QStringLiteral("10"), QStringLiteral("x")}), DataSetError);

    // The index follows appends and edits.
    EXPECT_EQ(ds.appendRow({QStringLiteral("32"), QStringLiteral("00"), QStringLiteral("novo"), 7}), 3);
    EXPECT_EQ(ds.findKey({QStringLiteral("32")}), 3);
    EXPECT_EQ(ds.setValue(3, QStringLiteral("ELEMENTO"), QStringLiteral("39")), 6);
    EXPECT_EQ(ds.findKey({QStringLiteral("39"), QStringLiteral("00")}), 6);
    EXPECT_EQ(ds.findKey({QStringLiteral("32")}), -1);

    ds.setIndexFields(QString());
    EXPECT_EQ(ds.text(0, QStringLiteral("DESCRICAO")), u8("Aplicações Diretas"));  // order of addition again
}

TEST_F(CodeTable, SortDescendingAndCaseInsensitive) {
    ds.setIndexFields(QStringLiteral("VALOR"), {QStringLiteral("VALOR"), false});
    EXPECT_EQ(column("VALOR"), (QStringList{QStringLiteral("30"), QStringLiteral("20"), QStringLiteral("10"),
                                            QStringLiteral("5"), QStringLiteral("1"), QString()}));
    EXPECT_EQ(ds.findKey({5}), 3);
    EXPECT_EQ(ds.findNearest({15}), 2);  // the first at or after 15 going down

    ds.setIndexFields(QStringLiteral("DESCRICAO"));
    EXPECT_EQ(column("DESCRICAO"),
              (QStringList{u8("Aplicações Diretas"), QStringLiteral("OUTROS duplicado"), u8("Transferências"),
                           QStringLiteral("curto"), QStringLiteral("outros"), QStringLiteral("pessoal")}));
    ds.setIndexFields(QStringLiteral("DESCRICAO"), {QString(), true});
    EXPECT_EQ(column("DESCRICAO"), (QStringList{u8("Aplicações Diretas"), QStringLiteral("curto"),
                                                QStringLiteral("outros"), QStringLiteral("OUTROS duplicado"),
                                                QStringLiteral("pessoal"), u8("Transferências")}));
    EXPECT_EQ(ds.findKey({QStringLiteral("OUTROS")}), 2);
    EXPECT_EQ(ds.findNearest({QStringLiteral("P")}), 4);

    ds.setIndexFields(QStringLiteral("ELEMENTO;VALOR"), {QStringLiteral("VALOR"), false});
    EXPECT_EQ(column("VALOR"),
              (QStringList{QStringLiteral("1"), QStringLiteral("10"), QString(), QStringLiteral("30"),
                           QStringLiteral("20"), QStringLiteral("5")}));
}

TEST_F(CodeTable, FilterDecidesWhatRowsTheViewHolds) {
    ds.setIndexFields(QStringLiteral("ELEMENTO;SUB"));
    ds.setFilter([](const RecordRef& r) {
        return r.value(QStringLiteral("ELEMENTO")).toString() == QLatin1String("33");
    });
    EXPECT_EQ(ds.rowCount(), 6);  // not on yet
    ds.setFiltered(true);
    EXPECT_EQ(column("DESCRICAO"), (QStringList{u8("Transferências"), QStringLiteral("outros"),
                                                QStringLiteral("OUTROS duplicado")}));
    EXPECT_EQ(ds.locate(QStringLiteral("DESCRICAO"), {QStringLiteral("pessoal")}), -1);
    EXPECT_EQ(ds.findKey({QStringLiteral("31")}), -1);
    EXPECT_EQ(ds.findKey({QStringLiteral("33"), QStringLiteral("90")}), 1);

    EXPECT_EQ(ds.appendRow({QStringLiteral("31"), QStringLiteral("20"), QStringLiteral("escondido")}), -1);
    EXPECT_EQ(ds.appendRow({QStringLiteral("33"), QStringLiteral("00"), QStringLiteral("visível")}), 0);
    EXPECT_EQ(ds.rowCount(), 4);
    EXPECT_EQ(ds.recordCount(), 8);
    EXPECT_EQ(ds.setValue(1, QStringLiteral("ELEMENTO"), QStringLiteral("31")), -1);  // leaves the filter
    EXPECT_EQ(ds.rowCount(), 3);
    ds.removeRow(0);
    EXPECT_EQ(ds.recordCount(), 7);

    ds.setFiltered(false);
    EXPECT_EQ(ds.rowCount(), 7);
    EXPECT_EQ(ds.locate(QStringLiteral("DESCRICAO"), {QStringLiteral("escondido")}), 2);
}

// Appends, inserts, removals and edits under an index and a filter leave the view exactly as
// sorting and filtering the records afresh would.
TEST(ClientDataSetView, StaysConsistentUnderRandomChanges) {
    ClientDataSet ds;
    ds.addField(QStringLiteral("SEQ"), FT::Int64);
    ds.addField(QStringLiteral("K"), FT::String, 3);
    ds.addField(QStringLiteral("N"), FT::Int32);
    const auto keep = [](const QVariant& n) { return !n.isValid() || n.toInt() % 3 != 0; };
    std::mt19937 random(20240229);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const auto someKey = [&]() -> QVariant {
        const int k = pick(12);
        return k == 0 ? QVariant() : QVariant(QString::number(k * 7 % 10) + QLatin1Char('a' + k % 3));
    };
    qint64 seq = 0;
    bool descendingN = false;
    for (int step = 0; step < 600; ++step) {
        const int op = pick(10);
        if (op < 4 || ds.rowCount() == 0) {
            ds.appendRow({++seq, someKey(), pick(8) ? QVariant(pick(50)) : QVariant()});
        } else if (op == 4) {
            ds.insertRow(pick(ds.rowCount() + 1), {++seq, someKey(), pick(50)});
        } else if (op == 5) {
            ds.removeRow(pick(ds.rowCount()));
        } else if (op == 6) {
            ds.setValue(pick(ds.rowCount()), 1, someKey());
        } else if (op == 7) {
            ds.setValue(pick(ds.rowCount()), 2, pick(50));
        } else if (op == 8) {
            ds.setFilter([&](const RecordRef& r) { return keep(r.value(2)); });
            ds.setFiltered(!ds.isFiltered());
        } else {
            const char* indexes[] = {"", "K", "K;N", "N;K"};
            descendingN = pick(2) == 1;
            ds.setIndexFields(QLatin1String(indexes[pick(4)]),
                              {descendingN ? QStringLiteral("N") : QString(), false});
        }

        // The view from scratch: records that pass, stably sorted on the index fields.
        std::vector<int> expected;
        for (int r = 0; r < ds.recordCount(); ++r)
            if (!ds.isFiltered() || keep(ds.recordValue(r, 2))) expected.push_back(r);
        const QStringList index = ds.indexFields().split(QLatin1Char(';'), Qt::SkipEmptyParts);
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
            for (const QString& name : index) {
                const int f = ds.fieldByName(name);
                int c =
                    fieldvalue::compare(ds.field(f).type, ds.recordValue(a, f), ds.recordValue(b, f), false);
                if (name == QLatin1String("N") && descendingN) c = -c;
                if (c != 0) return c < 0;
            }
            return false;
        });
        ASSERT_EQ(ds.rowCount(), static_cast<int>(expected.size())) << "step " << step;
        for (int row = 0; row < ds.rowCount(); ++row)
            ASSERT_EQ(ds.value(row, 0), ds.recordValue(expected[static_cast<std::size_t>(row)], 0))
                << "step " << step << " row " << row;
    }
}

TEST(ClientDataSetEdits, ValuesAreCheckedAndConverted) {
    ClientDataSet ds;
    ds.addField({QStringLiteral("ID"), FT::AutoInc, 0, 0, false, true});
    ds.addField({QStringLiteral("STATUS"), FT::String, 1, 0, true, false});
    ds.addField(QStringLiteral("SEQ"), FT::Int16);
    ds.addField(QStringLiteral("VALOR"), FT::Fixed, 15, 2);
    ds.addField(QStringLiteral("DIA"), FT::Date);

    EXPECT_EQ(ds.appendRow({{},
                            QStringLiteral("Erro"),
                            QStringLiteral("12"),
                            QStringLiteral("1234,5"),
                            QStringLiteral("2024-01-31")}),
              0);
    EXPECT_EQ(ds.text(0, QStringLiteral("ID")), QStringLiteral("1"));
    EXPECT_EQ(ds.text(0, QStringLiteral("STATUS")), QStringLiteral("E"));  // cut to the width
    EXPECT_EQ(ds.value(0, QStringLiteral("SEQ")).toLongLong(), 12);
    EXPECT_EQ(ds.value(0, QStringLiteral("VALOR")).value<Decimal>(), Decimal(123450, 2));
    EXPECT_EQ(ds.value(0, QStringLiteral("DIA")).toDate(), QDate(2024, 1, 31));
    ds.appendNamed({{QStringLiteral("status"), QStringLiteral("E")}, {QStringLiteral("VALOR"), 2.5}});
    EXPECT_EQ(ds.text(1, QStringLiteral("ID")), QStringLiteral("2"));
    EXPECT_EQ(ds.text(1, QStringLiteral("VALOR")), QStringLiteral("2.50"));
    EXPECT_TRUE(ds.isNull(1, 2));

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Case> refused = {
        {"required left null",
         [&] {
             ds.appendRow({{}, {}, 1});
         }},
        {"required set to null", [&] { ds.setValue(0, 1, QVariant()); }},
        {"read-only field", [&] { ds.setValue(0, 0, 99); }},
        {"not a number",
         [&] {
             ds.appendRow({{}, QStringLiteral("E"), QStringLiteral("abc")});
         }},
        {"out of the i2 range",
         [&] {
             ds.appendRow({{}, QStringLiteral("E"), 40000});
         }},
        {"not a decimal", [&] { ds.setValue(0, 3, QStringLiteral("1.2.3")); }},
        {"not a date", [&] { ds.setValue(0, 4, QStringLiteral("31/02/2024")); }},
        {"too many values",
         [&] {
             ds.appendRow({{}, QStringLiteral("E"), 1, 1, QDate(2024, 1, 1), 1});
         }},
        {"unknown field",
         [&] {
             ds.appendNamed({{QStringLiteral("NADA"), 1}});
         }},
        {"row out of range", [&] { ds.value(2, 0); }},
        {"field out of range", [&] { ds.value(0, 5); }},
        {"field added to a table with records", [&] { ds.addField(QStringLiteral("NOVO"), FT::String); }},
        {"unusable field name",
         [&] { ClientDataSet().addField(QStringLiteral("NOME COMPOSTO"), FT::String); }},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(c.change(), DataSetError);
        EXPECT_EQ(ds.recordCount(), 2);
        EXPECT_EQ(ds.text(0, QStringLiteral("STATUS")), QStringLiteral("E"));
        EXPECT_EQ(ds.text(0, QStringLiteral("VALOR")), QStringLiteral("1234.50"));
    }
    EXPECT_EQ(ds.appendRow({{}, QStringLiteral("E")}), 2);
    EXPECT_EQ(ds.text(2, QStringLiteral("ID")), QStringLiteral("3"));  // refused appends used no number
}

}  // namespace
}  // namespace tcepb
