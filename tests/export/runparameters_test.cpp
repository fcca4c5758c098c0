// Run parameters: the period's literals, the file prefix and path, and the entity filter.
#include "export/runparameters.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace tcepb;

namespace {

TEST(RunParametersTest, PeriodNamesTheFilesMonthlyOrDaily) {
    RunParameters p;
    p.unit = QStringLiteral("201001");
    p.folder = QStringLiteral("/saida/");
    p.firstDay = QDate(2020, 2, 1);
    p.lastDay = QDate(2020, 2, 29);
    EXPECT_EQ(p.firstDaySql(), QStringLiteral("'01.02.2020'"));
    EXPECT_EQ(p.lastDaySql(), QStringLiteral("'29.02.2020'"));
    EXPECT_EQ(p.monthYearTag(), QStringLiteral("022020"));
    EXPECT_EQ(p.filePath(QStringLiteral("Empenhos.txt")), QStringLiteral("/saida/201001022020Empenhos.txt"));
    EXPECT_EQ(p.displayName(QStringLiteral("Empenhos.txt")), QStringLiteral("201001022020Empenhos.txt"));

    p.daily = true;
    p.firstDay = p.lastDay = QDate(2019, 3, 15);
    EXPECT_EQ(p.firstDaySql(), QStringLiteral("'15.03.2019'"));
    EXPECT_EQ(p.filePrefix(), QStringLiteral("20100115032019"));
}

TEST(RunParametersTest, AFolderTypedWithoutItsSeparatorStillHoldsTheFiles) {
    RunParameters p;
    p.unit = QStringLiteral("201001");
    p.lastDay = QDate(2019, 1, 31);
    for (const char* folder : {"/saida", "/saida/", "C:\\SAGRES\\"}) {
        p.folder = QString::fromLatin1(folder);
        const QString path = p.filePath(QStringLiteral("Empenhos.txt"));
        EXPECT_TRUE(path.endsWith(QStringLiteral("/201001012019Empenhos.txt")) ||
                    path.endsWith(QStringLiteral("\\201001012019Empenhos.txt")))
            << path.toStdString();
    }
}

TEST(RunParametersTest, OnlyLettersAndDigitsMakeAUnitCodeUsableInAFileName) {
    RunParameters p;
    for (const char* unit : {"201001", "A1"}) {
        p.unit = QString::fromLatin1(unit);
        EXPECT_TRUE(p.unitUsableInFileName()) << unit;
    }
    for (const char* unit : {"", "../x", "20 01", "a/b", "c:\\x", "1.2"}) {
        p.unit = QString::fromLatin1(unit);
        EXPECT_FALSE(p.unitUsableInFileName()) << unit;
    }
}

TEST(RunParametersTest, EntityFilterUsesTheLayoutsAliasAndVanishesWhenConsolidated) {
    RunParameters p;
    p.entities = {1, 2, 15};
    EXPECT_EQ(p.entityFilter(), QStringLiteral(" AND (B.EMPRESA IN(1,2,15))"));
    EXPECT_EQ(p.entityFilter(QStringLiteral("C")), QStringLiteral(" AND (C.EMPRESA IN(1,2,15))"));
    p.consolidated = true;
    EXPECT_TRUE(p.entityFilter().isEmpty());
}

}  // namespace
