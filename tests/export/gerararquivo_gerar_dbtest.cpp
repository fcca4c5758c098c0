// The run of the export dialog on a real installation: each check that stops it, the outcome
// messages, the order of the files, cancel, the verification window and the write-backs of a
// monthly run (all or none; none after a run that did not finish).
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "common/inifile.h"
#include "module_fixture.h"
#include "session/db/error.h"

using namespace tcepb;
using test::ModuleSession;

namespace {

// The dialog is back to idle: bars reset, label cleared, the four buttons shown ("Verificar" is 10).
void expectRestored(const test::DialogView& view) {
    // Checks only the last eight recorded calls, so the reset must be the very last thing a run
    // does, after any message or dialog. ASSERT_GE guards the mid() slice when fewer than eight
    // calls were recorded; being an ASSERT in a void helper, it only ends this helper and the
    // caller goes on.
    const QStringList& c = view.calls;
    const int n = static_cast<int>(c.size());
    ASSERT_GE(n, 8);
    EXPECT_EQ(
        c.mid(n - 8),
        (QStringList{QStringLiteral("progress GParte INICIAL 0"), QStringLiteral("progress GTodos INICIAL 0"),
                     QStringLiteral("label 3 TEXTO "), QStringLiteral("button 0 HABILITAR true"),
                     QStringLiteral("button 1 HABILITAR true"), QStringLiteral("button 2 HABILITAR true"),
                     QStringLiteral("button 10 HABILITAR true"), QStringLiteral("processEvents")}));
}

// One row of the stop table. The name labels the failure through SCOPED_TRACE. setup breaks
// exactly one condition of an otherwise valid session. message must be the only message shown, and
// focus, when set, must be recorded exactly once.
struct StopCase {
    const char* name;
    std::function<void(ModuleSession&)> setup;
    const char* message;
    const char* focus;  // the call that puts the focus back, or nullptr
};

// Each case starts from a session that would succeed: one March commitment, month 3, entity 1 and
// only the commitments file ticked. So the stop comes from that case's setup alone.
TEST(ExportModuleRunTest, EachCheckStopsTheRunWithItsMessageBeforeAnyFile) {
    const std::vector<StopCase> cases = {
        {"no period", [](ModuleSession& s) { s.view.setMonth(-1); }, "Escolha o Mês de Referência !",
         "monthList FOCO"},
        {"court table missing",
         [](ModuleSession& s) { QFile::remove(s.tablesFolder() + courttables::kSubElementos); },
         "Para essa versão do Sagres é necessário um arquivo de parâmetros que não foi encontrado!\rAtualize "
         "o "
         "sistema baixando o módulo: \"ZELT - Auxiliares (Tabdef)\"",
         nullptr},
        {"payment not split",
         [](ModuleSession& s) {
             // A payment order with only its number, flag and a March date set is enough to make
             // the split check stop the run.
             s.inst.openAccounting().execute(
                 QStringLiteral("INSERT INTO ORDPAG (ORDPG, COMP, DTPAG) VALUES (5, 'S', '31.03.2019')"));
         },
         "Foram encontrados alguns pagamentos sem especificação do empenho!\rEntre no módulo contas, no menu "
         "\"Conta Corrente\" - \"6-Ordem de pagamento\" - \"6-Efetuar Rateio dos cheques p/ empenhos\"",
         nullptr},
        {"entity blank", [](ModuleSession& s) { s.chooseEntity(QString()); },
         "Entidade Contábil,\rNão Pode Ficar Vázio!", "edit 2 FOCO"},
        {"entity not a number", [](ModuleSession& s) { s.chooseEntity(QStringLiteral("1 OR 1=1")); },
         "Entidade Contábil Inválida: \"1 OR 1=1\".", "edit 2 FOCO"},
        {"budget unit without court unit",
         [](ModuleSession& s) {
             // Clearing the court code of every budget unit leaves the unit relationship
             // incomplete for the whole table, whatever unit is chosen.
             s.inst.openAccounting().execute(QStringLiteral("UPDATE TABUNIDADE SET CODAUDESP = NULL"));
         },
         "O Relacionamento de Undiades Orçamentárias Não Está Completo!\rAcesse o Menu \"Relacionamento das "
         "Tabelas\" > \"Relacionamento das Unidades Orçamentárias (ZELT - SAGRES)\"",
         nullptr},
        {"unit blank", [](ModuleSession& s) { s.chooseEntity(QStringLiteral("1"), QString()); },
         "Unidade Gestora,\rNão Pode Ficar Vázio!", "edit 1 FOCO"},
        {"unit not digits",
         [](ModuleSession& s) { s.chooseEntity(QStringLiteral("1"), QStringLiteral("../x")); },
         "Unidade Gestora Inválida: \"../x\".", "edit 1 FOCO"},
        {"unit without entities",
         [](ModuleSession& s) { s.chooseEntity(QStringLiteral("1"), QStringLiteral("999999")); },
         "Nenhuma Entidade Contábil Está Relacionada à Unidade Gestora 999999!\rAcesse o Menu "
         "\"Relacionamento "
         "das Tabelas\" > \"Relacionamento das Entidades Contábeis (ZELT - SAGRES)\"",
         nullptr},
        {"no file ticked", [](ModuleSession& s) { s.view.checks[kChEmpenhos] = false; },
         "Selecione pelo menos um Arquivo para Gerar!", "panel 0 MOSTRAR true"},
    };
    // A fresh session per case, so no database change or view state from an earlier case can cause
    // a later stop.
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        ModuleSession s;
        // Dated inside March, this commitment would get a write-back if the run reached that
        // point. Its 'S' after the stop is the proof that none happened.
        s.empenho(1, QStringLiteral("0000001"), 10, QDate(2019, 3, 10));
        s.chooseMonth(3);
        s.chooseEntity(QStringLiteral("1"));
        s.tickOnly(kChEmpenhos);
        // The setup runs after the valid choices, so calls like chooseEntity with a blank value
        // replace the entity "1" chosen just above.
        c.setup(s);
        // Clearing the log makes the focus count and expectRestored see only this run's calls, not
        // those made while setting up.
        s.view.calls.clear();
        EXPECT_EQ(s.dm->_Gerar(), ResultadoExportacao::Interrompida);
        ASSERT_FALSE(s.view.messages.isEmpty());
        EXPECT_EQ(s.view.messages.back(), QString::fromUtf8(c.message));
        // Exactly one message: a stop shows its own text and no outcome message after it.
        EXPECT_EQ(s.view.messages.size(), 1);
        if (c.focus) {
            EXPECT_EQ(s.view.count(QString::fromUtf8(c.focus)), 1);
        }
        // The status list is empty too, which shows that every check runs before the first file is
        // started.
        EXPECT_TRUE(s.filesOut().isEmpty());
        EXPECT_TRUE(s.dm->status().lines().empty());
        // No write-back: the entity stays unlocked, the commitment as it was.
        EXPECT_EQ(s.value(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1")),
                  QStringLiteral("<null>"));
        // DESPES holds the single commitment made above, so this one value covers all of them.
        EXPECT_EQ(s.value(QStringLiteral("SELECT ENVIOU_TCE FROM DESPES")), QStringLiteral("S"));
        expectRestored(s.view);
    }
}

// The year comes from the database when the module is built, so the module is rebuilt after the
// change.
TEST(ExportModuleRunTest, AYearThatIsNotFourCharactersStopsTheRun) {
    ModuleSession s;
    // The value '19' is two characters long, and it appears as is in the message checked below.
    s.inst.openAccounting().execute(QStringLiteral("UPDATE CADCLI SET MEXER = '19'"));
    // Settings are copied before the reset so the rebuilt module keeps the same folders and
    // options.
    const ExportSettings settings = s.dm->settings();
    // The module is destroyed before the Tdm it was built on is replaced, so it never outlives
    // that object.
    s.dm.reset();
    s.tdm = std::make_unique<Tdm>(s.inst.zeltIni());
    // The view is passed twice, as in the fixture's own construction; only the Tdm is new.
    s.dm = std::make_unique<TDM_GeraArquivoTXT>(*s.tdm, s.view, s.view, settings);
    s.chooseMonth(3);
    s.chooseEntity(QStringLiteral("1"));
    s.tickOnly(kChEmpenhos);
    EXPECT_EQ(s.dm->_Gerar(), ResultadoExportacao::Interrompida);
    // A whole-list comparison, so this stop also shows exactly one message.
    EXPECT_EQ(s.view.messages, QStringList{QStringLiteral("O Exercício (19) não é Válido!")});
}

// A January run does some write-backs before the checks that can still stop it, and those
// write-backs are not undone by the stop.
TEST(ExportModuleRunTest, AJanuaryRunStoppedLaterHasAlreadyResetTheMonthsAndSavedTheFolder) {
    ModuleSession s;
    // A DESCON row dated in May, so the January reset is visible when it reads back as the first
    // of January.
    s.inst.openAccounting().execute(
        QStringLiteral("INSERT INTO DESCON (CONTA, DT_INSERIR) VALUES ('1', '01.05.2019')"));
    s.chooseMonth(1);
    // A blank unit stops the run at the unit check, which comes after the January reset and the
    // folder save.
    s.chooseEntity(QStringLiteral("1"), QString());  // stops at the unit check
    s.tickOnly(kChEmpenhos);
    EXPECT_EQ(s.dm->_Gerar(), ResultadoExportacao::Interrompida);
    EXPECT_EQ(s.view.messages.back(), QStringLiteral("Unidade Gestora,\rNão Pode Ficar Vázio!"));
    // The count of 3 is the DESDIS rows that the January run set to the first of January.
    EXPECT_EQ(s.value(QStringLiteral("SELECT COUNT(*) FROM DESDIS WHERE DT_INSERIR = '01.01.2019'")),
              QStringLiteral("3"));
    EXPECT_EQ(s.value(QStringLiteral("SELECT DT_INSERIR FROM DESCON")), QStringLiteral("2019-01-01"));
    // The parameter file keeps the output folder with a trailing slash. The unit key is written
    // even though the unit was blank.
    const IniFile ini(s.dm->arquivoParametros());
    EXPECT_EQ(ini.readString(QStringLiteral("PCEPB"), QStringLiteral("CAMINHO")),
              s.out.path() + QLatin1Char('/'));
    EXPECT_TRUE(ini.hasKey(QStringLiteral("PCEPB"), QStringLiteral("UNIDADE")));

    // Another month leaves the sending months alone.
    s.inst.openAccounting().execute(QStringLiteral("UPDATE DESDIS SET DT_INSERIR = '01.03.2019'"));
    // This March run also stops at the unit check, since the unit is still blank. The count of 0
    // then shows that only a January run rewrites the sending months.
    s.chooseMonth(3);
    s.dm->_Gerar();
    EXPECT_EQ(s.value(QStringLiteral("SELECT COUNT(*) FROM DESDIS WHERE DT_INSERIR = '01.01.2019'")),
              QStringLiteral("0"));
}

// Three commitments split the cases: entity 1, entity 3 in the same unit, and entity 2 in another
// unit. One liquidation of commitment 1 is also added.
TEST(ExportModuleRunTest, OutcomeOfAMonthlyRunAndItsWriteBacks) {
    ModuleSession s;
    s.empenho(1, QStringLiteral("0000001"), 10, QDate(2019, 3, 10));
    // Commitments 2 and 3 are dated on the month's last day, which decides their mark below.
    // Commitment 1 is dated the 10th.
    s.empenho(2, QStringLiteral("0000002"), 30, QDate(2019, 3, 31));  // entity 3, same unit
    s.empenho(3, QStringLiteral("0000003"), 20, QDate(2019, 3, 31));  // entity 2, another unit
    s.liquidation(1, 1, QDate(2019, 3, 31));
    s.chooseMonth(3);
    s.chooseEntity(QStringLiteral("1"));
    s.tickOnly(kChEmpenhos);

    EXPECT_EQ(s.dm->_Gerar(), ResultadoExportacao::Sucesso);
    EXPECT_EQ(s.view.messages, QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
    // The file name is the unit code, then month and year (03, 2019), then the layout's name. The
    // consolidated test shows the same pattern with unit 999999.
    EXPECT_EQ(s.filesOut(), QStringList{QStringLiteral("201001032019Empenhos.txt")});
    ASSERT_EQ(s.dm->status().lines().size(), 1u);
    // The count is 2 and not 3: commitment 3 belongs to an entity of another unit and is left out
    // of the file.
    EXPECT_EQ(s.dm->status().lines()[0].lines, QStringLiteral("2"));  // entities 1 and 3
    EXPECT_TRUE(s.dm->parametros().mainEntity);
    // The entity list is built from the chosen entity plus the others related to its unit, joined
    // by commas.
    EXPECT_EQ(s.dm->parametros().entityList(), QStringLiteral("1,3"));
    // Every budgetary commitment of the last day is marked not sent, whatever its entity; the
    // entity is locked up to the last day; liquidations stay (their file was not generated).
    EXPECT_EQ(
        s.value(QStringLiteral("SELECT LIST(PKEMP || ENVIOU_TCE) FROM (SELECT PKEMP, ENVIOU_TCE FROM DESPES "
                               "ORDER BY PKEMP)")),
        QStringLiteral("1S,2N,3N"));
    // Only the chosen entity is locked, up to the month's last day. Entity 3 is in the file but is
    // not locked.
    EXPECT_EQ(s.value(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1")),
              QStringLiteral("2019-03-31"));
    EXPECT_EQ(s.value(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 3")),
              QStringLiteral("<null>"));
    // The liquidation keeps 'S' because the liquidations file was not ticked, even though it is
    // dated on the last day.
    EXPECT_EQ(s.value(QStringLiteral("SELECT ENVIOU_TCE FROM DESSUB")), QStringLiteral("S"));
    expectRestored(s.view);
    // The log of the run is kept, empty.
    EXPECT_TRUE(QFile::exists(s.work.file(QStringLiteral("LOG_ERROS.XML"))));

    // A broken rule: the file goes, the log keeps the error, the outcome says so.
    s.empenho(4, QStringLiteral("0000004"), 10, QDate(2019, 3, 12), 2);
    // Messages are cleared so the whole-list check sees only this run's outcome.
    s.view.messages.clear();
    EXPECT_EQ(s.dm->_Gerar(), ResultadoExportacao::ComErros);
    EXPECT_EQ(
        s.view.messages,
        QStringList{QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!")});
    // A file with a broken rule is not left in the output folder.
    EXPECT_TRUE(s.filesOut().isEmpty());
    ASSERT_EQ(s.dm->erros().count(), 1);
    // Reloading the log from disk shows that the single error in erros() was also saved.
    ClientDataSet saved;
    saved.loadFromFile(s.work.file(QStringLiteral("LOG_ERROS.XML")));
    EXPECT_EQ(saved.recordCount(), 1);
    // "Imprimir Erros": the report of the log with the client's header.
    s.dm->_Imprimir();
    // One print per call of _Imprimir. The header takes the client's name from the database.
    EXPECT_EQ(s.view.printed, 1);
    EXPECT_EQ(s.view.lastReport.clientName, QStringLiteral("MUNICIPIO DE TESTE"));
    ASSERT_EQ(s.view.lastReport.blocks.size(), 1u);
    EXPECT_EQ(s.view.lastReport.blocks[0].erro, QStringLiteral("CPF/CNPJ DO CREDOR INVALIDO"));

    // Nothing in the period.
    s.chooseMonth(5);
    // The commitments file is ticked again after the month is changed, before this run starts.
    s.tickOnly(kChEmpenhos);
    s.view.messages.clear();
    // May has no commitments, so no file is produced. The run still ends normally and still locks
    // the entity to May 31, as checked below.
    EXPECT_EQ(s.dm->_Gerar(), ResultadoExportacao::NenhumArquivo);
    EXPECT_EQ(s.view.messages, QStringList{QStringLiteral("Nenhum Arquivo para Ser Exportado!")});
    EXPECT_EQ(s.value(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1")),
              QStringLiteral("2019-05-31"));
}

TEST(ExportModuleRunTest, LiquidationsAreMarkedWhenTheirFileWasTicked) {
    ModuleSession s(2019, test::everyFileAvailable());
    s.empenho(1, QStringLiteral("0000001"), 10, QDate(2019, 3, 10));
    // Two liquidations of the same commitment: one on the last day (31st) and one the day before
    // (30th).
    s.liquidation(1, 1, QDate(2019, 3, 31));
    s.liquidation(1, 2, QDate(2019, 3, 30));
    s.chooseMonth(3);
    s.chooseEntity(QStringLiteral("1"));
    // Called before the ticks are set, as in the other tests that tick several files.
    s.dm->_CHECKBOX(2);
    s.view.checks[kChLiquidacao] = true;
    // The liquidations name no invoice (a broken rule of the file): the marks are written all the
    // same, as after any monthly run.
    EXPECT_EQ(s.dm->_Gerar(), ResultadoExportacao::ComErros);
    // Worked case: liquidation 1 (March 31) gets 'N' and liquidation 2 (March 30) keeps 'S'. Only
    // the last day's rows are marked.
    EXPECT_EQ(s.value(QStringLiteral("SELECT LIST(NUMSUB || ENVIOU_TCE) FROM (SELECT NUMSUB, ENVIOU_TCE FROM "
                                     "DESSUB ORDER BY NUMSUB)")),
              QStringLiteral("1N,2S"));
    // The commitment is dated the 10th, so it keeps its 'S' even though its file ran.
    EXPECT_EQ(s.value(QStringLiteral("SELECT ENVIOU_TCE FROM DESPES")), QStringLiteral("S"));
}

TEST(ExportModuleRunTest, FilesAreWrittenInTheTablesOrder) {
    ModuleSession s(2019, test::everyFileAvailable());
    s.empenho(1, QStringLiteral("0000001"), 10, QDate(2019, 3, 10));
    s.chooseMonth(3);
    s.chooseEntity(QStringLiteral("1"));
    // Commitments are a daily file. Ticking them adds them to the monthly files selected for this
    // setup.
    s.view.checks[kChEmpenhos] = true;  // besides the month's own files
    EXPECT_EQ(s.dm->_Gerar(), ResultadoExportacao::Sucesso);
    // The expected order follows arquivos(), leaving out the two budget files and every daily file
    // except commitments.
    QStringList expected;
    for (const ArquivoSagres& a : s.dm->arquivos())
        if (a.box != kChDotacao && a.box != kChReceitaPrevista && (!a.daily || a.box == kChEmpenhos))
            expected << QStringLiteral("201001032019") + a.fileName;
    QStringList names;
    // The status list records the files in the order they were written.
    for (const StatusLine& l : s.dm->status().lines()) names << l.name;
    EXPECT_EQ(names, expected);
    // The overall bar is set up exactly once, with this starting value.
    EXPECT_EQ(s.view.count(QStringLiteral("progress GTodos INICIAL 32")), 1);
}

TEST(ExportModuleRunTest, ADailyRunNamesItsFilesByTheDayChecksAndWritesNothingBack) {
    // The check records each request it receives and returns one line, so the test can see both
    // what it was asked and how its lines are shown.
    struct Check : ConsistencyCheck {
        std::vector<ConsistencyRequest> requests;
        bool VerificaConsistencia(const ConsistencyRequest& r, QStringList& linhas) override {
            requests.push_back(r);
            linhas << QStringLiteral("V004: divergência");
            return true;
        }
    } check;
    ModuleSession s;
    // The check is installed before the run and is kept across both runs of this test.
    s.dm->setVerificacao(check);
    // Two commitments fall on the 15th and one on the 14th, so the day's file should count 2.
    s.empenho(1, QStringLiteral("0000001"), 10, QDate(2019, 3, 14));
    s.empenho(2, QStringLiteral("0000002"), 10, QDate(2019, 3, 15));
    s.empenho(3, QStringLiteral("0000003"), 30, QDate(2019, 3, 15));
    // A liquidation reversed on the day: its file is written, its mark is not.
    s.inst.openAccounting().execute(
        QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, ENVIOU_TCE) "
                       "VALUES (2, 2, 1, '15.03.2019', -10, 'S')"));
    // The day is given as dd/MM/yyyy, and file names then carry the day before month and year: 15,
    // 03, 2019.
    s.chooseDay(QStringLiteral("15/03/2019"));
    s.chooseEntity(QStringLiteral("1"));
    EXPECT_EQ(s.dm->_Gerar(), ResultadoExportacao::Sucesso);
    // The eight daily files, named by the day.
    EXPECT_EQ(s.filesOut(), (QStringList{QStringLiteral("20100115032019Empenhos.txt"),
                                         QStringLiteral("20100115032019Estorno.txt"),
                                         QStringLiteral("20100115032019EstornoLiquidacao.txt"),
                                         QStringLiteral("20100115032019EstornoPagamento.txt"),
                                         QStringLiteral("20100115032019EstornoRetencao.txt"),
                                         QStringLiteral("20100115032019Liquidacao.txt"),
                                         QStringLiteral("20100115032019Pagamentos.txt"),
                                         QStringLiteral("20100115032019Retencao.txt")}));
    // The count is 2: only the commitments dated the 15th go into the day's file.
    EXPECT_EQ(s.dm->status().lines()[0].lines, QStringLiteral("2"));
    ASSERT_EQ(check.requests.size(), 1u);
    EXPECT_EQ(check.requests[0].mes, QStringLiteral("03"));
    // ultimoDia is the chosen day itself, already quoted as a dotted date literal, so it can go
    // into a query as is.
    EXPECT_EQ(check.requests[0].ultimoDia, QStringLiteral("'15.03.2019'"));
    EXPECT_EQ(check.requests[0].entidade, QStringLiteral("1"));
    EXPECT_TRUE(check.requests[0].diario);
    // The check window is created and freed around the run. It is shown only in this run, the one
    // where the check was called.
    EXPECT_EQ(s.view.dialogs,
              (QStringList{QStringLiteral("aguarde "), QStringLiteral("criaVerificacao"),
                           QStringLiteral("mostraVerificacao"), QStringLiteral("liberaVerificacao"),
                           QStringLiteral("liberaAguarde")}));
    EXPECT_EQ(s.view.verificationLines, QStringList{QStringLiteral("V004: divergência")});
    // A daily run locks nothing and marks nothing 'N', even though the commitments and the
    // reversal are dated on the day.
    EXPECT_EQ(s.value(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1")),
              QStringLiteral("<null>"));
    EXPECT_EQ(s.value(QStringLiteral("SELECT COUNT(*) FROM DESPES WHERE ENVIOU_TCE = 'N'")),
              QStringLiteral("0"));
    EXPECT_EQ(s.value(QStringLiteral("SELECT COUNT(*) FROM DESSUB WHERE ENVIOU_TCE = 'N'")),
              QStringLiteral("0"));
    // The fourth status line is the liquidation reversal file. Its count of 1 is the reversal
    // inserted above.
    EXPECT_EQ(s.dm->status().lines()[3].name, QStringLiteral("20100115032019EstornoLiquidacao.txt"));
    EXPECT_EQ(s.dm->status().lines()[3].lines, QStringLiteral("1"));

    // A monthly run does not call the check; the window still comes and goes.
    s.view.checks[int(Caixa::Diario)] = false;
    // The box is unticked in the view first, because the handler reads its state to switch the
    // dialog back to the monthly form.
    s.dm->_ChDiario(QString());
    s.chooseMonth(3);
    s.tickOnly(kChEmpenhos);
    s.view.dialogs.clear();
    s.dm->_Gerar();
    // Still one request, so the monthly run did not call the check.
    EXPECT_EQ(check.requests.size(), 1u);
    EXPECT_EQ(s.view.dialogs,
              (QStringList{QStringLiteral("aguarde "), QStringLiteral("criaVerificacao"),
                           QStringLiteral("liberaVerificacao"), QStringLiteral("liberaAguarde")}));
}

TEST(ExportModuleRunTest, CancelStopsBetweenFilesAndWritesNothingBack) {
    ModuleSession s(2019, test::everyFileAvailable());
    s.empenho(1, QStringLiteral("0000001"), 10, QDate(2019, 3, 31));
    s.chooseMonth(3);
    s.chooseEntity(QStringLiteral("1"));
    s.dm->_CHECKBOX(2);
    // The files are ticked after _CHECKBOX, so the list holds more than one file and cancelling
    // can fall between them.
    for (int box : {kChEmpenhos, kChLiquidacao, 20}) s.view.checks[box] = true;
    // "Cancelar" pressed while the first file is written.
    s.view.onProcessEvents = [&] {
        if (!s.dm->status().lines().empty()) s.dm->_Cancelar();
    };
    EXPECT_EQ(s.dm->_Gerar(), ResultadoExportacao::Cancelada);
    EXPECT_EQ(s.view.messages, QStringList{QStringLiteral("Operação Cancelada pelo Usuário!")});
    // One status line: the run stopped before the second file.
    EXPECT_EQ(s.dm->status().lines().size(), 1u);
    EXPECT_EQ(s.filesOut(),
              QStringList{QStringLiteral("201001032019Empenhos.txt")});  // the file written stays
    // A cancelled run writes nothing back, even though one file was finished.
    EXPECT_EQ(s.value(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1")),
              QStringLiteral("<null>"));
    EXPECT_EQ(s.value(QStringLiteral("SELECT ENVIOU_TCE FROM DESPES")), QStringLiteral("S"));
    expectRestored(s.view);

    // Pressed before the first file: the run stops with the other message.
    s.view.onProcessEvents = [&] { s.dm->_Cancelar(); };
    // Messages are cleared so the check below sees only this run's message.
    s.view.messages.clear();
    EXPECT_EQ(s.dm->_Gerar(), ResultadoExportacao::Cancelada);
    // Cancelling before any status line exists gives a different text from cancelling after a
    // file.
    EXPECT_EQ(s.view.messages, QStringList{QStringLiteral("Operação Cancelada!!")});
    EXPECT_TRUE(s.dm->status().lines().empty());
}

TEST(ExportModuleRunTest, ARunThatFailsWritesNothingBack) {
    // The second file's query fails on the commitment of 100,00: a stand-in for the suppliers' file.
    std::vector<ArquivoSagres> files = arquivosSagres();
    // The factory for the suppliers' box is replaced with a layout built from a file name and the
    // value 100.
    files[kChFornecedores].factory = [](const LayoutServices&) {
        return std::make_unique<test::TestLayout>(QStringLiteral("Fornecedores.txt"), 100);
    };
    ModuleSession s(2019, files);
    s.empenho(1, QStringLiteral("0000001"), 10, QDate(2019, 3, 31));
    s.chooseMonth(3);
    s.chooseEntity(QStringLiteral("1"));
    s.dm->_CHECKBOX(2);
    s.tickOnly(kChEmpenhos);
    // The suppliers' box comes after commitments in the table, so the commitments file is written
    // before the failure.
    s.view.checks[kChFornecedores] = true;
    // The database error escapes _Gerar. No outcome message is shown, nothing is written back, and
    // the view is still reset.
    EXPECT_THROW(s.dm->_Gerar(), db::Error);
    EXPECT_EQ(s.value(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1")),
              QStringLiteral("<null>"));
    EXPECT_EQ(s.value(QStringLiteral("SELECT ENVIOU_TCE FROM DESPES")), QStringLiteral("S"));
    EXPECT_TRUE(s.view.messages.isEmpty());
    expectRestored(s.view);
}

// Marking the commitment and locking the entity are undone together when one of them fails.
TEST(ExportModuleRunTest, TheWriteBacksAreAllOrNone) {
    ModuleSession s;
    s.empenho(1, QStringLiteral("0000001"), 10, QDate(2019, 3, 31));
    {
        db::Connection c = s.inst.openAccounting();
        db::Transaction t = c.begin();
        // The exception is created and committed on its own first, because the trigger below
        // raises it by name.
        t.executeImmediate(QStringLiteral("CREATE EXCEPTION E_TRAVADA 'entidade travada'"));
        t.commit();
        db::Transaction u = c.begin();
        // Any update of TABEMPRESA now fails, so the run fails at the lock step, after the
        // commitment mark has been written.
        u.executeImmediate(
            QStringLiteral("CREATE TRIGGER TABEMPRESA_TRAVA FOR TABEMPRESA BEFORE UPDATE AS BEGIN "
                           "EXCEPTION E_TRAVADA; END"));
        u.commit();
    }
    s.chooseMonth(3);
    s.chooseEntity(QStringLiteral("1"));
    s.tickOnly(kChEmpenhos);
    EXPECT_THROW(s.dm->_Gerar(), db::Error);
    // The commitment's mark, written before the lock failed, is undone with it.
    EXPECT_EQ(s.value(QStringLiteral("SELECT ENVIOU_TCE FROM DESPES")), QStringLiteral("S"));
    EXPECT_EQ(s.value(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1")),
              QStringLiteral("<null>"));
    expectRestored(s.view);
}

// A run that fails after some files were written (a later file's query, or the run's marks, as a
// concurrent run makes them fail) publishes none of them: the status list says "Não Gerado" for
// each, with no path, never "Gerado com Sucesso" for a file that is not on disk.
TEST(ExportModuleRunTest, FilesOfARunThatFailedAreListedNotGenerated) {
    // Two ways to fail after a file is on disk: the query of a later file fails, or updating
    // TABEMPRESA is refused.
    const struct {
        const char* name;
        bool laterFileFails;  // else the marks fail
    } cases[] = {{"a later file fails", true}, {"the marks fail", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ArquivoSagres> files = arquivosSagres();
        // The suppliers' file stands in for a later file whose query fails on the commitment of 100,00.
        files[kChFornecedores].factory = [](const LayoutServices&) {
            return std::make_unique<test::TestLayout>(QStringLiteral("Fornecedores.txt"), 100);
        };
        ModuleSession s(2019, files);
        s.empenho(1, QStringLiteral("0000001"), 10, QDate(2019, 3, 31));
        // Only the marks case gets the trigger, so in the other case the write-backs would succeed
        // if they were reached.
        if (!c.laterFileFails) {
            db::Connection db = s.inst.openAccounting();
            db::Transaction t = db.begin();
            t.executeImmediate(QStringLiteral("CREATE EXCEPTION E_EM_USO 'registro em uso'"));
            t.commit();
            db::Transaction u = db.begin();
            u.executeImmediate(
                QStringLiteral("CREATE TRIGGER TABEMPRESA_EM_USO FOR TABEMPRESA BEFORE UPDATE AS BEGIN "
                               "EXCEPTION E_EM_USO; END"));
            u.commit();
        }
        s.chooseMonth(3);
        s.chooseEntity(QStringLiteral("1"));
        s.dm->_CHECKBOX(2);
        s.tickOnly(kChEmpenhos);
        // The suppliers' file is ticked only in the later-file case. In the marks case the
        // commitments file is the only file.
        if (c.laterFileFails) s.view.checks[kChFornecedores] = true;
        EXPECT_THROW(s.dm->_Gerar(), db::Error);
        // The names of any files left behind are printed, to make a failure readable.
        EXPECT_TRUE(s.filesOut().isEmpty()) << s.filesOut().join(QLatin1Char(' ')).toStdString();
        const std::vector<StatusLine>& lines = s.dm->status().lines();
        // Two lines when a later file fails (commitments, then suppliers), one when the marks fail
        // after the single file.
        ASSERT_EQ(lines.size(), c.laterFileFails ? 2u : 1u);
        for (const StatusLine& line : lines) {
            SCOPED_TRACE(line.name.toStdString());
            // Every file of the failed run shows "Não Gerado" and has no path, including the
            // commitments file that was written first.
            EXPECT_EQ(statusLegend(line.picture), QStringLiteral("Não Gerado"));
            EXPECT_TRUE(line.path.isEmpty()) << line.path.toStdString();
        }
        EXPECT_EQ(lines[0].name, QStringLiteral("201001032019Empenhos.txt"));
    }
}

// A unit with no related entities stops the monthly run unless "Consolidado" is ticked.
TEST(ExportModuleRunTest, AUnitWithoutEntitiesRunsWhenConsolidated) {
    ModuleSession s;
    s.empenho(1, QStringLiteral("0000001"), 10, QDate(2019, 3, 10));
    s.empenho(2, QStringLiteral("0000002"), 20, QDate(2019, 3, 10));
    s.chooseMonth(3);
    // The same unit 999999 that stops the run in the stop table.
    s.chooseEntity(QStringLiteral("1"), QStringLiteral("999999"));
    s.tickOnly(kChEmpenhos);
    // The box index comes from the Caixa enum, like Diario in the daily test.
    s.view.checks[int(Caixa::Consolidado)] = true;
    EXPECT_EQ(s.dm->_Gerar(), ResultadoExportacao::Sucesso);
    // No entity list is built for a consolidated run.
    EXPECT_TRUE(s.dm->parametros().entities.empty());
    EXPECT_EQ(s.filesOut(), QStringList{QStringLiteral("999999032019Empenhos.txt")});
    // Both commitments are counted, whatever their entity.
    EXPECT_EQ(s.dm->status().lines()[0].lines, QStringLiteral("2"));
}

}  // namespace
