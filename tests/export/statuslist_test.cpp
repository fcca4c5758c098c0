// The status list: the size and line texts of a finished file and the picture of each state.
#include "export/statuslist.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>

#include "common/clock.h"
#include "common/regional.h"
#include "export/exporterror.h"
#include "recording_view.h"
#include "support/testsupport.h"

using namespace tcepb;

namespace {

class StatusListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        regional::setDecimalSeparator(QLatin1Char(','));
        list.setOutputFolder(dir.path() + QLatin1Char('/'));
    }
    void TearDown() override { regional::clearDecimalSeparator(); }

    void writeFile(const QString& name, const QByteArray& bytes) {
        QFile f(dir.file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QString today() { return QStringLiteral("20/03/2019"); }

    const clock::FixedToday day{QDate(2019, 3, 20)};
    test::TempDir dir;
    test::RecordingView view;
    StatusList list{&view};
};

TEST_F(StatusListTest, SizeIsInKbWithTwoDecimalsAtMostAndNoTrailingZeros) {
    const std::pair<qint64, const char*> cases[] = {{1536, "1,5 Kb"},
                                                    {1024, "1 Kb"},
                                                    {0, "0 Kb"},
                                                    {1000, "0,98 Kb"},
                                                    {5, "0 Kb"},
                                                    {6, "0,01 Kb"},
                                                    {2048 + 102, "2,1 Kb"},
                                                    {10 * 1024 * 1024, "10240 Kb"}};
    for (const auto& [bytes, text] : cases) EXPECT_EQ(sizeInKb(bytes), QString::fromUtf8(text)) << bytes;
    EXPECT_EQ(fileSizeInKb(dir.file(QStringLiteral("gone.txt"))), QStringLiteral("1 Kb"));
    regional::setDecimalSeparator(QLatin1Char('.'));
    EXPECT_EQ(sizeInKb(1536), QStringLiteral("1.5 Kb"));
}

TEST_F(StatusListTest, LinesAreCountedFromTheFile) {
    const std::pair<QByteArray, qint64> cases[] = {
        {"", 0}, {"a\r\n", 1}, {"a\r\nb\r\n", 2}, {"a\r\nb", 2}, {"\r\n\r\n\r\n", 3}};
    for (const auto& [bytes, lines] : cases) {
        writeFile(QStringLiteral("f.txt"), bytes);
        EXPECT_EQ(countLines(dir.file(QStringLiteral("f.txt"))), lines) << bytes.toStdString();
    }
    EXPECT_THROW(countLines(dir.file(QStringLiteral("gone.txt"))), ExportError);
}

TEST_F(StatusListTest, EachStateGivesItsPicture) {
    QByteArray twoRecords(1534, 'x');
    twoRecords.insert(700, "\r\n").append("\r\n");  // 1538 bytes, two lines

    list.AtualizaStatus(QStringLiteral("A.txt"), QStringLiteral("2"));
    EXPECT_EQ(list.lines().back().picture, 2);
    writeFile(QStringLiteral("A.txt"), twoRecords);
    list.AtualizaStatus(QStringLiteral("A.txt"), QStringLiteral("1"));

    list.AtualizaStatus(QStringLiteral("B.txt"), QStringLiteral("2"));
    writeFile(QStringLiteral("B.txt"), twoRecords);
    list.AtualizaStatus(QStringLiteral("B.txt"), QStringLiteral("0"));

    list.AtualizaStatus(QStringLiteral("C.txt"), QStringLiteral("2"));
    writeFile(QStringLiteral("C.txt"), {});
    list.AtualizaStatus(QStringLiteral("C.txt"), QStringLiteral("3"));

    list.AtualizaStatus(QStringLiteral("D.txt"), QStringLiteral("2"));
    writeFile(QStringLiteral("D.txt"), {});
    list.AtualizaStatus(QStringLiteral("D.txt"), QStringLiteral("1"));  // written but empty

    ASSERT_EQ(list.lines().size(), 4u);
    const StatusLine& a = list.lines()[0];
    EXPECT_EQ(a.picture, 1);
    EXPECT_EQ(a.lines, QStringLiteral("2"));
    EXPECT_EQ(a.size, QStringLiteral("1,5 Kb"));
    EXPECT_EQ(a.date, today());
    EXPECT_EQ(a.path, dir.file(QStringLiteral("A.txt")));
    EXPECT_TRUE(QFile::exists(a.path));

    const StatusLine& b = list.lines()[1];  // rejected: deleted, but the line tells what it held
    EXPECT_EQ(b.picture, 0);
    EXPECT_EQ(b.lines, QStringLiteral("2"));
    EXPECT_EQ(b.size, QStringLiteral("1,5 Kb"));
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("B.txt"))));

    EXPECT_EQ(list.lines()[2].picture, 3);
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("C.txt"))));  // the empty file stays
    EXPECT_EQ(list.lines()[3].picture, 3);
    EXPECT_TRUE(list.lines()[3].lines.isEmpty());

    EXPECT_EQ(view.count(QStringLiteral("statusList ADD 0")), 1);
    EXPECT_EQ(view.count(QStringLiteral("statusList ADD 3")), 1);
    EXPECT_EQ(view.count(QStringLiteral("statusList TEXTO 1")), 1);
    EXPECT_EQ(view.count(QStringLiteral("processEvents")), 4);  // once per new line

    list.clear();
    EXPECT_TRUE(list.lines().empty());
    EXPECT_EQ(view.calls.back(), QStringLiteral("statusList LIMPAR"));
}

TEST_F(StatusListTest, AFileThatCannotBeCountedEndsTheStatusWithTheFileError) {
    list.AtualizaStatus(QStringLiteral("X.txt"), QStringLiteral("2"));
    EXPECT_THROW(list.AtualizaStatus(QStringLiteral("X.txt"), QStringLiteral("1")), ExportError);
    // a rejected file that is already gone is no error: the line shows the rejection
    list.AtualizaStatus(QStringLiteral("Y.txt"), QStringLiteral("2"));
    list.AtualizaStatus(QStringLiteral("Y.txt"), QStringLiteral("0"));
    EXPECT_EQ(list.lines().back().picture, 0);
}

}  // namespace
