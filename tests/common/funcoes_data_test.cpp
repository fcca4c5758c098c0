#include "common/funcoes_data.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "print_qstring.h"
#include "support/testsupport.h"

namespace tcepb {
namespace {

TEST(FuncoesData, DataDDMMAAAA) {
    const struct {
        QDate date;
        const char* expected;
    } cases[] = {
        {QDate(2019, 1, 31), "31012019"},
        {QDate(2020, 2, 29), "29022020"},
        {QDate(1, 1, 1), "01010001"},
        {QDate(9999, 12, 31), "31129999"},
        // The empty date, and dates the system cannot hold, are day zero.
        {QDate(), "30121899"},
        {QDate(10000, 1, 1), "30121899"},
        {QDate(-5, 1, 1), "30121899"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataDDMMAAAA(c.date), QString::fromLatin1(c.expected)) << c.expected;
    EXPECT_EQ(DataDDMMAAAA(QDateTime(QDate(2020, 2, 29), QTime(23, 59))), QStringLiteral("29022020"));
    EXPECT_EQ(DataDDMMAAAA(QDateTime()), QStringLiteral("30121899"));
}

TEST(FuncoesData, DataValida) {
    const struct {
        QDate date;
        bool valid;
    } cases[] = {
        {QDate(), false},
        {QDate(2020, 2, 29), true},
        {QDate(2019, 2, 29), false},
        {QDate(2000, 2, 29), true},
        {QDate(1900, 2, 29), false},
        {QDate(1899, 12, 30), false},  // day zero: the empty date
        {QDate(1899, 12, 31), true},
        {QDate(1, 1, 1), true},
        {QDate(9999, 12, 31), true},
        {QDate(10000, 1, 1), false},
        {QDate(-1, 1, 1), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataValida(c.date), c.valid) << c.date.toString(Qt::ISODate).toStdString();
    EXPECT_TRUE(DataValida(QDateTime(QDate(2019, 6, 1), QTime(0, 0))));
    EXPECT_FALSE(DataValida(QDateTime()));
}

TEST(FuncoesData, UltimoDiaMes) {
    const struct {
        int month, year, days;
    } cases[] = {
        {2, 2019, 28}, {2, 2020, 29},  {2, 1900, 28}, {2, 2000, 29}, {12, 2019, 31}, {4, 2019, 30},
        {1, 2019, 31}, {12, 9999, 31}, {0, 2019, 0},  {13, 2019, 0}, {2, 0, 0},      {2, 10000, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(UltimoDiaMes(c.month, c.year), c.days) << c.month << "/" << c.year;
}

TEST(FuncoesData, Pastas) {
    test::TempDir dir;
    const QString nested = dir.file(QStringLiteral("ARQ2019/saida/201001"));
    EXPECT_FALSE(PastaExiste(nested));
    EXPECT_TRUE(CriaPastas(nested));
    EXPECT_TRUE(PastaExiste(nested));
    EXPECT_TRUE(CriaPastas(nested)) << "an existing folder is fine";

    const QString file = dir.file(QStringLiteral("arquivo.txt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_FALSE(PastaExiste(file));
    EXPECT_FALSE(CriaPastas(file + QStringLiteral("/sub")));
    EXPECT_FALSE(PastaExiste(QString()));
    EXPECT_FALSE(CriaPastas(QString()));
    EXPECT_FALSE(CriaPastas(QStringLiteral("relativa/pasta")));
}

}  // namespace
}  // namespace tcepb
