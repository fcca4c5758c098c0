// The check before a daily export as the run driver calls it by default: its lines in the
// "Verificações" window (the dialog) or under "Verificações:" (the command line), before the files;
// an error told as a message; the export and its exit code as without the check.
#include <gtest/gtest.h>

#include <QTextStream>

#include "common/print_qstring.h"
#include "export/cli_export.h"
#include "module_fixture.h"
#include "session/db/transaction.h"

using namespace tcepb;
using test::ModuleSession;

namespace {

const QString kAsteriscos(112, QLatin1Char('*'));
const QString kCabecalhoV004 = QStringLiteral(
    "V004: Os Pagamentos abaixo estão com a Fonte Pagadora diferente da Fonte de Empenho "
    "***************************************");

// Commitment 0000001 of the 15th of March (source 001.001, court 1001), paid on the 20th from an
// account whose source is 003.001 (court 1002).
void pagamentoDeOutraFonte(ModuleSession& s) {
    s.empenho(1, QStringLiteral("0000001"), 10, QDate(2019, 3, 15));
    db::Connection c = s.inst.openAccounting();
    for (const char* sql : {
             "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE) VALUES ('003', '001', '1002')",
             "INSERT INTO DESCON (CONTA, EMPRESA, BALCO) VALUES ('10001', 1, '1111001')",
             "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, VINGRUPO, VINCODIGO) VALUES ('10001', 1, '003', "
             "'001')",
             "INSERT INTO ORDPAG (ORDPG, DTPAG, COMP) VALUES (7, '20.03.2019', 'S')",
             "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, NEMPG, DTLAN, CONTA, CONTAD, VALOR, "
             "EMPRESA) VALUES (1, 7, 7, 1, '0000001', '20.03.2019', '10001', 1, 100, 1)",
         })
        c.execute(QString::fromLatin1(sql));
}

const QString kPagamento = QStringLiteral(
    "OP: 7 -- Empenho: 0000001/2019 -- Ficha: 10 -- Entidade: 1\r -- Fonte Empenho: 001.001\r -- Fonte "
    "Pagadora: 003.001");

void diaQuinze(ModuleSession& s) {
    s.chooseDay(QStringLiteral("15/03/2019"));
    s.chooseEntity(QStringLiteral("1"));
    s.tickOnly(kChEmpenhos);
}

TEST(VerificacaoNoDriver, TheDivergencesAreShownBeforeTheFilesAndTheRunGoesOn) {
    ModuleSession s;
    pagamentoDeOutraFonte(s);
    diaQuinze(s);
    EXPECT_EQ(s.dm->_Gerar(), ResultadoExportacao::Sucesso);
    EXPECT_EQ(s.view.dialogs,
              (QStringList{QStringLiteral("aguarde "), QStringLiteral("criaVerificacao"),
                           QStringLiteral("mostraVerificacao"), QStringLiteral("liberaVerificacao"),
                           QStringLiteral("liberaAguarde")}));
    EXPECT_EQ(s.view.verificationLines, (QStringList{kCabecalhoV004, kPagamento, kAsteriscos}));
    EXPECT_EQ(s.view.messages, QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
    EXPECT_EQ(s.filesOut(), QStringList{QStringLiteral("20100115032019Empenhos.txt")});
}

// A module the program gave no check runs none: the same run, with nothing listed.
TEST(VerificacaoNoDriver, AModuleGivenNoCheckListsNothing) {
    ModuleSession s;
    pagamentoDeOutraFonte(s);
    const ExportSettings settings = s.dm->settings();
    s.dm.reset();
    s.dm = std::make_unique<TDM_GeraArquivoTXT>(*s.tdm, s.view, s.view, settings);
    diaQuinze(s);
    EXPECT_EQ(s.dm->_Gerar(), ResultadoExportacao::Sucesso);
    EXPECT_EQ(s.view.dialogs,
              (QStringList{QStringLiteral("aguarde "), QStringLiteral("criaVerificacao"),
                           QStringLiteral("liberaVerificacao"), QStringLiteral("liberaAguarde")}));
    EXPECT_TRUE(s.view.verificationLines.isEmpty());
    EXPECT_EQ(s.view.messages, QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
    EXPECT_EQ(s.filesOut(), QStringList{QStringLiteral("20100115032019Empenhos.txt")});
}

// The reconciliation cannot be read: the error is told through the dialog's message box, listed in
// the window, and the files are written all the same.
TEST(VerificacaoNoDriver, AnErrorIsToldAndListedAndTheRunGoesOn) {
    ModuleSession s;
    s.empenho(1, QStringLiteral("0000001"), 10, QDate(2019, 3, 15));
    {
        db::Connection c = s.inst.openAccounting();
        db::Transaction t = c.begin();
        t.executeImmediate(QStringLiteral(
            "CREATE OR ALTER PROCEDURE CONCILIA (DIA DATE) RETURNS (CONTA VARCHAR(20), GRUPO SMALLINT, NOME "
            "VARCHAR(150), DTLAN DATE, CHEQN VARCHAR(15), CREDI NUMERIC(18,2), DEBIT NUMERIC(18,2), SALDO "
            "NUMERIC(18,2)) AS DECLARE VARIABLE ZERO INTEGER = 0; BEGIN SALDO = 1 / ZERO; SUSPEND; END"));
        t.commit();
    }
    diaQuinze(s);
    EXPECT_EQ(s.dm->_Gerar(), ResultadoExportacao::Sucesso);
    ASSERT_EQ(s.view.verificationLines.size(), 1);
    const QString erro = s.view.verificationLines[0];
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Erro: "))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("divide by zero"), Qt::CaseInsensitive)) << erro.toStdString();
    EXPECT_EQ(s.view.messages, (QStringList{erro + QStringLiteral("\r\rOperação Cancelada!"),
                                            QStringLiteral("Arquivos Gerados Com Sucesso!")}));
    EXPECT_EQ(s.filesOut(), QStringList{QStringLiteral("20100115032019Empenhos.txt")});
}

// The command line prints the lines under "Verificações:" before the outcome, each carriage return
// a line break, and ends with the same exit code as without them.
TEST(VerificacaoNoDriver, TheCommandLinePrintsThemUnderVerificacoes) {
    ModuleSession s;
    s.empenho(1, QStringLiteral("0000001"), 10, QDate(2019, 3, 15));
    const auto run = [&](QString& out) {
        QString err;
        QTextStream o(&out);
        QTextStream e(&err);
        cli::ExportEnvironment env{o, e, {}, s.work.file(QStringLiteral("LOG_CLI.XML"))};
        return cli::runExport(
            {QStringLiteral("--config"), s.inst.zeltIni(), QStringLiteral("--day"),
             QStringLiteral("15/03/2019"), QStringLiteral("--entity"), QStringLiteral("1"),
             QStringLiteral("--out"), s.out.path(), QStringLiteral("--files"), QStringLiteral("12")},
            env);
    };
    QString antes;
    EXPECT_EQ(run(antes), 0);
    EXPECT_TRUE(antes.startsWith(QStringLiteral("Arquivos Gerados Com Sucesso!\n"))) << antes.toStdString();

    s.inst.openAccounting().execute(QStringLiteral("DELETE FROM DESPES"));
    pagamentoDeOutraFonte(s);
    QString depois;
    EXPECT_EQ(run(depois), 0);
    EXPECT_TRUE(
        depois.startsWith(QStringLiteral("Verificações:\n") + kCabecalhoV004 +
                          QStringLiteral("\n"
                                         "OP: 7 -- Empenho: 0000001/2019 -- Ficha: 10 -- Entidade: 1\n"
                                         " -- Fonte Empenho: 001.001\n"
                                         " -- Fonte Pagadora: 003.001\n") +
                          kAsteriscos + QStringLiteral("\nArquivos Gerados Com Sucesso!\n")))
        << depois.toStdString();
    EXPECT_TRUE(s.filesOut().contains(QStringLiteral("20100115032019Empenhos.txt")));
}

}  // namespace
