#include "common/boundedread.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <cstdlib>

#include "support/testsupport.h"

namespace tcepb {
namespace {

TEST(BoundedRead, ReadsUpToTheCeilingAndRefusesOneByteMore) {
    struct Case {
        const char* name;
        qint64 bytes;
        bool sequential;  // read through a pipe-like device that reports no size
        bool whole;
    };
    const Case cases[] = {
        {"empty", 0, false, true},
        {"exactly the ceiling", 200000, false, true},
        {"one byte over the ceiling", 200001, false, false},
        {"exactly the ceiling, no size known", 200000, true, true},
        {"one byte over, no size known", 200001, true, false},
    };
    const qint64 limit = 200000;  // more than one read chunk
    test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray content(c.bytes, '\0');
        for (qint64 i = 0; i < c.bytes; ++i) content[i] = static_cast<char>('a' + i % 26);
        std::optional<QByteArray> got;
        if (c.sequential) {
            // A FIFO: QFile reads it as a sequential device whose size is 0.
            const QString fifo = dir.file(QStringLiteral("fifo"));
            QFile::remove(fifo);
            ASSERT_EQ(::system(qPrintable(QStringLiteral("mkfifo '%1'").arg(fifo))), 0);
            const QString source = dir.file(QStringLiteral("source"));
            QFile out(source);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(content);
            out.close();
            // The writer goes in the background; it ends when the reader closes the pipe.
            ASSERT_EQ(::system(qPrintable(QStringLiteral("cat '%1' > '%2' 2>/dev/null &").arg(source, fifo))),
                      0);
            QFile in(fifo);
            ASSERT_TRUE(in.open(QIODevice::ReadOnly));
            ASSERT_TRUE(in.isSequential());
            got = readAllBounded(in, limit);
        } else {
            QBuffer buffer(&content);
            ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
            got = readAllBounded(buffer, limit);
        }
        ASSERT_EQ(got.has_value(), c.whole);
        if (c.whole) {
            EXPECT_EQ(*got, content);
        }
    }
}

TEST(BoundedRead, ADeviceThatNeverEndsIsRefused) {
    QFile zero(QStringLiteral("/dev/zero"));
    ASSERT_TRUE(zero.open(QIODevice::ReadOnly));
    EXPECT_FALSE(readAllBounded(zero, 1000000).has_value());
}

}  // namespace
}  // namespace tcepb
