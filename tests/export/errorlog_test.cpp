// The error log: one record per (TIPO, ID) whatever the case, texts cut to their fields, the
// LOG_ERROS.XML packet, the error panel's share and the data of the printed report.
#include "export/errorlog.h"

#include <gtest/gtest.h>

#include <QFile>

#include "common/inifile.h"
#include "export/errorreport.h"
#include "support/testsupport.h"

using namespace tcepb;

namespace {

TEST(ErrorLogTest, KeepsTheFirstErrorOfEachKeyWithoutRegardToCase) {
    ErrorLog log;
    EXPECT_TRUE(log.RegistraErro(15, QStringLiteral("EMPENHOS"), QStringLiteral("0001a"),
                                 QStringLiteral("PRIMEIRO"), QStringLiteral("S1")));
    EXPECT_FALSE(log.RegistraErro(14, QStringLiteral("empenhos"), QStringLiteral("0001A"),
                                  QStringLiteral("SEGUNDO"), QStringLiteral("S2")));
    EXPECT_TRUE(log.RegistraErro(15, QStringLiteral("LIQUIDACAO"), QStringLiteral("0001A"),
                                 QStringLiteral("OUTRA TAG"), QStringLiteral("S3")));
    // tag and id are one key, not a concatenation: "AB"+"C" is not "A"+"BC"
    EXPECT_TRUE(log.RegistraErro(1, QStringLiteral("AB"), QStringLiteral("C"), QStringLiteral("x"), {}));
    EXPECT_TRUE(log.RegistraErro(1, QStringLiteral("A"), QStringLiteral("BC"), QStringLiteral("y"), {}));

    ASSERT_EQ(log.count(), 4);
    const ErrorRecord first = log.record(0);
    EXPECT_EQ(first.seq, 15);
    EXPECT_EQ(first.status, QStringLiteral("E"));
    EXPECT_EQ(first.tipo, QStringLiteral("EMPENHOS"));
    EXPECT_EQ(first.erro, QStringLiteral("PRIMEIRO"));
    EXPECT_EQ(log.record(1).tipo, QStringLiteral("LIQUIDACAO"));
}

TEST(ErrorLogTest, TextsAreCutToTheirFields) {
    ErrorLog log;
    const QString long300 = QString(300, QLatin1Char('e'));
    log.RegistraErro(15, QString(70, QLatin1Char('T')), QString(61, QLatin1Char('i')), long300, long300);
    const ErrorRecord r = log.record(0);
    EXPECT_EQ(r.tipo.size(), 60);
    EXPECT_EQ(r.id.size(), 60);
    EXPECT_EQ(r.erro, long300.left(256));
    EXPECT_EQ(r.solucao, long300);  // the solution is a long text
    EXPECT_EQ(r.corrigir(), long300.left(250));
    // a key that differs only past the 60 characters kept is the same key
    EXPECT_FALSE(log.RegistraErro(15, QString(70, QLatin1Char('T')), QString(62, QLatin1Char('i')), {}, {}));
}

TEST(ErrorLogTest, TheLogFileStartsEmptyAndLoadsBackIdentically) {
    test::TempDir dir;
    const QString path = dir.file(ErrorLog::fileName());
    {
        QFile stale(path);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("log of an earlier run");
    }
    ErrorLog log;
    log.RegistraErro(9, QStringLiteral("OLD"), QStringLiteral("1"), QStringLiteral("from the last run"), {});
    log.start(path);
    EXPECT_EQ(log.count(), 0);
    ClientDataSet onDisk;
    onDisk.loadFromFile(path);
    EXPECT_EQ(onDisk.recordCount(), 0);
    EXPECT_EQ(onDisk.fields(), log.dataSet().fields());

    log.RegistraErro(
        15, QStringLiteral("EMPENHOS"), QStringLiteral("0010019"),
        QStringLiteral("PARA EMPENHAR NO ELEMENTO DE DESPESA \"39\" ... DEVERÁ SER INFORMADO O Nº DA OBRA"),
        QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS"));
    log.RegistraErro(
        14, QStringLiteral("EMPENHOS"), QStringLiteral("<&'>"), QStringLiteral("Ação\r\nlinha"),
        QStringLiteral("INFORME NESSE MODULO, >CADASTRO DE ORDENADORES (POR UNIDADE ORÇAMENTÁRIA)"));
    log.save();
    onDisk.loadFromFile(path);
    ASSERT_EQ(onDisk.recordCount(), log.count());
    for (int r = 0; r < log.count(); ++r)
        for (int f = 0; f < log.dataSet().fieldCount(); ++f)
            EXPECT_EQ(onDisk.recordValue(r, f), log.dataSet().recordValue(r, f))
                << "record " << r << " field " << f;
}

TEST(ErrorPanelTest, ShareComesFromTheParametersFileUnlessBlankOr99) {
    struct Case {
        const char* ini;
        int share;
    };
    const Case cases[] = {
        {"", 70},
        {"[TCEPB]\r\nPNLERRO=40\r\n", 40},
        {"[TCEPB]\r\nPNLERRO=99\r\n", 70},
        {"[TCEPB]\r\nPNLERRO=\r\n", 70},
        {"[TCEPB]\r\nPNLERRO=abc\r\n", 70},
        {"[TCEPB]\r\nPNLERRO=40\r\n[TCEPB_2014]\r\nPNLERRO=55\r\n", 55},  // where the dialog saved it last
        {"[TCEPB]\r\nPNLERRO=40\r\n[TCEPB_2014]\r\nPNLERRO=99\r\n", 40},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        const QString path = dir.file(QStringLiteral("TCEPBPARAM.INI"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.ini);
        f.close();
        EXPECT_EQ(errorPanelShare(IniFile(path)), c.share) << c.ini;
    }
}

TEST(ErrorReportTest, HeaderFromTheClientAndOneBlockPerErrorInLogOrder) {
    ClientDataSet client;
    client.addField(QStringLiteral("MEXER"), FieldType::String, 4);
    client.addField(QStringLiteral("CLNT1"), FieldType::String, 100);
    client.addField(QStringLiteral("ENDERE"), FieldType::String, 100);
    client.addField(QStringLiteral("CGC"), FieldType::String, 18);
    client.appendRow({QStringLiteral("2019"), QStringLiteral("Município de Teste"),
                      QStringLiteral("Rua A, 1"), QStringLiteral("01.234.567/0001-89")});
    ErrorLog log;
    log.RegistraErro(15, QStringLiteral("EMPENHOS"), QStringLiteral("2"), QStringLiteral("E2"),
                     QStringLiteral("S2"));
    log.RegistraErro(15, QStringLiteral("EMPENHOS"), QStringLiteral("1"), QStringLiteral("E1"),
                     QStringLiteral("S1"));

    const ErrorReport report = buildErrorReport(log, client);
    EXPECT_EQ(report.title, QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES"));
    EXPECT_EQ(report.exercise, QStringLiteral("Exercício: 2019"));
    EXPECT_EQ(report.clientName, QStringLiteral("Município de Teste"));
    EXPECT_EQ(report.address, QStringLiteral("Rua A, 1"));
    EXPECT_EQ(report.taxpayer, QStringLiteral("01.234.567/0001-89"));
    ASSERT_EQ(report.blocks.size(), 2u);
    EXPECT_EQ(report.blocks[0].id, QStringLiteral("2"));
    EXPECT_EQ(report.blocks[0].solucao, QStringLiteral("S2"));
    EXPECT_EQ(report.blocks[1].erro, QStringLiteral("E1"));
}

}  // namespace
