// "tcepb-cli inspect" on what is not a court file, run as the real program: a FIFO, a device, a
// folder and a huge sparse file are refused at once with their path (and the size), a file of
// nothing but broken records lists a bounded number of them with the count of the rest, and one
// Ctrl-C during a long inspection stops it with exit 4.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <csignal>

#include "support/childsignals.h"
#include "support/testsupport.h"

namespace {

constexpr int kInspectTimeoutMs = 60000;  // a child still there after this has hung: the test fails

struct InspectRun {
    int exitCode = -1;
    QString out, err;
};

// The program on `args`; killed (and the test failed) when it does not end by itself.
InspectRun inspectProcess(const QStringList& args) {
    QProcess child;
    child.start(QStringLiteral(TCEPB_CLI), QStringList{QStringLiteral("inspect")} + args);
    EXPECT_TRUE(child.waitForStarted(kInspectTimeoutMs));
    const bool ended = child.waitForFinished(kInspectTimeoutMs);
    EXPECT_TRUE(ended) << "inspect never ended";
    if (!ended) {
        child.kill();
        child.waitForFinished(kInspectTimeoutMs);
    }
    InspectRun r;
    r.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    r.out = QString::fromUtf8(child.readAllStandardOutput());
    r.err = QString::fromUtf8(child.readAllStandardError());
    return r;
}

// A commitment record of the court's layout, sound field by field: 639 characters and CR LF.
QByteArray soundEmpenhoRecord(int number) {
    return QByteArray("20100120192070115451000810020000004490519101000012019") +
           QByteArray::number(number).rightJustified(7, '0') + "3" + "10032019" + "0000000480000,00" +
           QByteArray("PAVIMENTACAO").leftJustified(255, ' ') + QByteArray(".").leftJustified(255, ' ') +
           "56703002000100" + "4" + "19000731" + "52  " + "03637960028" + "000000" + "\r\n";
}

TEST(InspectHostil, WhatIsNotARegularFileOrIsTooLargeIsRefusedAtOnce) {
    tcepb::test::TempDir work;
    const QString fifo = work.file(QStringLiteral("201001032019Empenhos.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Sparse: it holds no data, but says it has 1 GiB.
    const QString huge = work.file(QStringLiteral("grande.txt"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(::ftruncate(f.handle(), off_t(1) << 30), 0);
    }
    struct Case {
        QString path;
        QString said;  // in the message, after the path
    };
    const std::vector<Case> cases{
        {fifo, QStringLiteral("não é um arquivo comum, é um FIFO")},
        {QStringLiteral("/dev/zero"), QStringLiteral("não é um arquivo comum, é um dispositivo")},
        {QStringLiteral("/dev/null"), QStringLiteral("não é um arquivo comum, é um dispositivo")},
        {work.path(), QStringLiteral("não é um arquivo comum, é uma pasta")},
        {huge, QStringLiteral("tem 1073741824 bytes (1024 MB), mais que o limite de 512 MB")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        for (const QStringList& args :
             {QStringList{c.path, QStringLiteral("--layout"), QStringLiteral("Empenhos.txt")},
              QStringList{QStringLiteral("--diff"), c.path, c.path, QStringLiteral("--layout"),
                          QStringLiteral("Empenhos.txt"), QStringLiteral("--format"),
                          QStringLiteral("json")}}) {
            const InspectRun r = inspectProcess(args);
            EXPECT_EQ(r.exitCode, 2);
            EXPECT_TRUE(r.err.contains(c.path + QStringLiteral(": ") + c.said) ||
                        r.err.contains(c.path + QStringLiteral(" ") + c.said))
                << r.err.toStdString();
            EXPECT_FALSE(r.out.contains(QStringLiteral("Nenhum defeito encontrado"))) << r.out.toStdString();
        }
    }
}

// Forty thousand blank lines ended by LF alone: two kinds of defect in every record. Each kind is
// listed a hundred times, then counted; the records after the first hundred, whose defects are
// all of kinds listed already, are counted too; so are, in a comparison, the records of one key
// past the hundredth.
TEST(InspectHostil, ARunOfDefectsOfOneKindIsListedUpToALimitAndCounted) {
    tcepb::test::TempDir work;
    const QString path = work.file(QStringLiteral("201001032019Empenhos.txt"));
    QByteArray bytes = soundEmpenhoRecord(7);
    for (int i = 0; i < 40000; ++i) bytes += '\n';
    bytes += soundEmpenhoRecord(8);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    const InspectRun text = inspectProcess({path});
    ASSERT_EQ(text.exitCode, 1) << text.err.toStdString();
    EXPECT_EQ(text.out.count(QStringLiteral("\nRegistro ")), 1 + 100 + 1);
    EXPECT_TRUE(text.out.contains(QStringLiteral("\nRegistro 101\n")));
    EXPECT_FALSE(text.out.contains(QStringLiteral("\nRegistro 102\n")));
    EXPECT_TRUE(text.out.contains(QStringLiteral(
        "… e mais 39900 registro(s) com defeitos do mesmo tipo, não mostrados\n\nRegistro 40002\n")))
        << text.out.right(3000).toStdString();
    EXPECT_EQ(text.out.count(QStringLiteral("\n  registro ")), 200);
    EXPECT_TRUE(text.out.contains(QStringLiteral(
        "  registro 101, campo 1 (Código da Unidade Gestora): registro com 0 posições, o leiaute tem 639\n"
        "  … e mais 39900 defeito(s) do mesmo tipo\n")))
        << text.out.right(3000).toStdString();
    EXPECT_TRUE(text.out.endsWith(QStringLiteral("40002 registro(s), 80000 defeito(s).\n")));

    // The same file as JSON: the same counts, and a document that reads.
    const InspectRun json = inspectProcess({path, QStringLiteral("--format"), QStringLiteral("json")});
    ASSERT_EQ(json.exitCode, 1);
    QJsonParseError error{};
    const QJsonObject doc = QJsonDocument::fromJson(json.out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_EQ(doc.value(QStringLiteral("registros")).toArray().size(), 102);
    EXPECT_EQ(doc.value(QStringLiteral("registros_omitidos")).toInteger(), 39900);
    EXPECT_EQ(doc.value(QStringLiteral("total_registros")).toInteger(), 40002);
    EXPECT_EQ(doc.value(QStringLiteral("total_defeitos")).toInteger(), 80000);
    const QJsonArray defects = doc.value(QStringLiteral("defeitos")).toArray();
    ASSERT_EQ(defects.size(), 202);
    qint64 counted = 0;
    for (const QJsonValue& d : defects) counted += d.toObject().value(QStringLiteral("omitidos")).toInteger();
    EXPECT_EQ(counted, 2 * 39900);

    // Against the two sound records alone, the blank records share one key: a hundred are listed.
    const QString sound = work.file(QStringLiteral("novo/201001032019Empenhos.txt"));
    ASSERT_TRUE(QDir().mkpath(work.file(QStringLiteral("novo"))));
    {
        QFile f(sound);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_GT(f.write(soundEmpenhoRecord(7) + soundEmpenhoRecord(8)), 0);
    }
    const InspectRun diff = inspectProcess({QStringLiteral("--diff"), path, sound});
    ASSERT_EQ(diff.exitCode, 1) << diff.err.toStdString();
    EXPECT_TRUE(
        diff.out.contains(QStringLiteral("Somente no arquivo antigo: 40000 registro(s)\n  registro 2: ")));
    EXPECT_EQ(diff.out.count(QStringLiteral("\n  registro ")), 100);
    EXPECT_TRUE(diff.out.contains(QStringLiteral("\n  registro 101: ")));
    EXPECT_TRUE(diff.out.contains(QStringLiteral(
        "\n  … e mais 39900 registro(s) com a mesma chave\nSomente no arquivo novo: 0 registro(s)\n")))
        << diff.out.right(2000).toStdString();
}

// The child prints its records into a pipe this test does not read at first: once the pipe is
// full the child waits in the middle of the file, so Ctrl-C reaches it there, whatever the
// machine's speed. Then the test reads on, and the child stops at its next record.
TEST(InspectHostil, CtrlCStopsALongInspectionBetweenRecords) {
    tcepb::test::TempDir work;
    const QString path = work.file(QStringLiteral("201001032019Empenhos.txt"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (int i = 1; i <= 20000; ++i) ASSERT_GT(f.write(soundEmpenhoRecord(i)), 0);
    }
    QProcess child;
    child.start(QStringLiteral(TCEPB_CLI), {QStringLiteral("inspect"), path});
    ASSERT_TRUE(child.waitForStarted(kInspectTimeoutMs));
    struct Reap {
        QProcess& p;
        ~Reap() {
            if (p.state() != QProcess::NotRunning) {
                p.kill();
                p.waitForFinished(kInspectTimeoutMs);
            }
        }
    } reap{child};
    // The first records are out: the child is past its start and inside the file.
    QByteArray out;
    while (!out.contains("\nRegistro 2\n") && child.waitForReadyRead(kInspectTimeoutMs))
        out += child.readAllStandardOutput();
    ASSERT_TRUE(out.contains("\nRegistro 2\n")) << child.readAllStandardError().toStdString();
    const qint64 pid = child.processId();
    ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGINT), 0);
    ASSERT_TRUE(tcepb::test::signalTaken(pid, SIGINT, kInspectTimeoutMs)) << "the signal was never taken";
    ASSERT_TRUE(child.waitForFinished(kInspectTimeoutMs)) << "the program did not end";
    out += child.readAllStandardOutput();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 4);
    EXPECT_TRUE(QString::fromUtf8(child.readAllStandardError())
                    .contains(QStringLiteral("Operação Cancelada pelo Usuário!")));
    // Stopped in the middle: not every record was printed, and no summary.
    EXPECT_FALSE(out.contains("\nRegistro 20000\n"));
    EXPECT_FALSE(out.contains("registro(s),"));
}

}  // namespace
