// The export dialog with real widgets on a real embedded database: its controls, the default
// file selection of each period, a run started from "Gerar Arquivos", the error grid, "Cancelar",
// and the same file as the command line writes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTextStream>
#include <QTimer>
#include <QTreeWidget>
#include <csignal>
#include <optional>
#include <thread>

#include "common/cancellation.h"
#include "common/clock.h"
#include "common/inifile.h"
#include "demo/installation.h"
#include "export/cli_export.h"
#include "export/gerararquivo_form.h"
#include "module_fixture.h"
#include "shell/guitest_support.h"
#include "support/demo_copia.h"
#include "ui/frmverifica.h"
#include "ui/mensagem.h"

using namespace tcepb;
using tcepb::gui::TfrmGeraArquivoTXT;

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The boxes ticked on the form, in order.
QList<int> ticked(const TfrmGeraArquivoTXT& form) {
    QList<int> boxes;
    for (int b = 0; b < kTotalArquivos; ++b)
        if (form.caixa(caixaArquivo(b))->isChecked()) boxes << b;
    return boxes;
}

QList<int> range(int from, int to, const QList<int>& except = {}) {
    QList<int> r;
    for (int b = from; b <= to; ++b)
        if (!except.contains(b)) r << b;
    return r;
}

// The message boxes the form shows, recorded instead of waiting for a click.
class GuiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::aplicacao();
        gui::DefineApresentadorCaixas([this](const CaixaMensagem& c) { messages << c.texto; });
    }
    void TearDown() override { gui::DefineApresentadorCaixas({}); }

    static ExportSettings settingsFor(test::ModuleSession& s, std::vector<ArquivoSagres> files = {}) {
        ExportSettings settings;
        settings.logPath = s.work.file(QStringLiteral("LOG_ERROS.XML"));
        settings.gridLayoutFolder = s.work.path();
        settings.arquivos = std::move(files);
        return settings;
    }
    // The user picks the month, types the entity and leaves the field, and ticks the commitments
    // alone (or keeps the month's own selection).
    static void fillMarch(TfrmGeraArquivoTXT& form, const QString& folder, const QString& entity,
                          bool empenhosOnly = true) {
        form.edicao(Edicao::Caminho)->setText(folder + QLatin1Char('/'));
        form.cboMesSAGRES()->setCurrentIndex(3);
        form.edicao(Edicao::Empresa)->setText(entity);
        emit form.edicao(Edicao::Empresa)->editingFinished();
        if (!empenhosOnly) return;
        form.botao(Botao::DesmarcarTodos)->click();
        form.caixa(caixaArquivo(kChEmpenhos))->setChecked(true);
    }
    static void expectIdle(TfrmGeraArquivoTXT& form) {
        EXPECT_FALSE(form.rodando());
        for (Botao b : {Botao::Gerar, Botao::Cancelar, Botao::Imprimir})
            EXPECT_FALSE(form.botao(b)->isHidden()) << form.botao(b)->text().toStdString();
        EXPECT_TRUE(form.rotulo(Rotulo::Status)->text().isEmpty());
        EXPECT_EQ(form.barra(Barra::GTodos)->value(), 0);
    }

    QStringList messages;
};

TEST_F(GuiTest, OpeningShowsTheControlsOfTheDialog) {
    test::ModuleSession s;
    std::optional<clock::FixedToday> day;
    day.emplace(QDate(2019, 3, 20));
    TfrmGeraArquivoTXT form(*s.tdm, settingsFor(s));

    EXPECT_EQ(form.rotulo(Rotulo::Titulo)->text(), QStringLiteral("S A G R E S  -  2019"));
    EXPECT_EQ(form.rotulo(Rotulo::Versao)->text(), QStringLiteral("Sagres 2019 - [25.20]"));
    EXPECT_EQ(form.cboMesSAGRES()->currentIndex(), -1);
    EXPECT_EQ(form.cboMesSAGRES()->placeholderText(), QStringLiteral(" <Escolha o Mês>"));
    EXPECT_EQ(form.cboMesSAGRES()->count(), 13);
    EXPECT_EQ(form.cboMesSAGRES()->itemText(0), QStringLiteral("01 - Orçamento"));
    EXPECT_EQ(form.caixa(Caixa::Diario)->text(), QStringLiteral("DIÁRIO"));
    EXPECT_FALSE(form.data()->isEnabled());
    // Today, brought within the exercise of the database: no day of another year can be chosen.
    EXPECT_EQ(form.data()->date(), QDate(2019, 3, 20));
    for (const auto& [hoje, mostrado] : {std::pair{QDate(2026, 12, 14), QDate(2019, 12, 31)},
                                         std::pair{QDate(2018, 6, 1), QDate(2019, 1, 1)}}) {
        day.emplace(hoje);
        TfrmGeraArquivoTXT outro(*s.tdm, settingsFor(s));
        EXPECT_EQ(outro.data()->date(), mostrado) << hoje.toString(Qt::ISODate).toStdString();
    }
    day.reset();
    EXPECT_EQ(form.data()->minimumDate(), QDate(2019, 1, 1));
    EXPECT_EQ(form.data()->maximumDate(), QDate(2019, 12, 31));
    EXPECT_TRUE(form.painelSelecao()->isHidden());
    // Every file has its box; only those whose layout is built can be chosen.
    for (const ArquivoSagres& a : arquivosSagres()) {
        QCheckBox* box = form.caixa(caixaArquivo(a.box));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), a.caption);
        EXPECT_EQ(box->isEnabled(), a.available()) << a.caption.toStdString();
        EXPECT_FALSE(box->isChecked());
    }
    const QStringList headers{QStringLiteral("..."),   QStringLiteral("SEQ"),  QStringLiteral("TIPO"),
                              QStringLiteral("CHAVE"), QStringLiteral("ERRO"), QStringLiteral("SOLUÇÃO")};
    QStringList shown;
    for (int c = 0; c < form.DBGridLog()->model()->columnCount(); ++c)
        shown << form.DBGridLog()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(shown, headers);
    // The error panel starts collapsed.
    EXPECT_EQ(form.splitter(Comando::PEGA_PORCENTAGEM).toInt(), 0);

    // "Selecionar Arquivos" opens the panel, "Fechar Seleção" closes it.
    form.botao(Botao::Selecionar)->click();
    EXPECT_FALSE(form.painelSelecao()->isHidden());
    form.botao(Botao::FecharSelecao)->click();
    EXPECT_TRUE(form.painelSelecao()->isHidden());
}

TEST_F(GuiTest, DefaultFilesOfEachPeriodAndOfTheDailyMode) {
    test::ModuleSession s;
    TfrmGeraArquivoTXT form(*s.tdm, settingsFor(s, test::everyFileAvailable()));
    const QList<int> daily{11, 12, 13, 14, 15, 16, 17, 37};

    form.cboMesSAGRES()->setCurrentIndex(3);  // "03 - Março"
    EXPECT_EQ(ticked(form), range(0, 40, QList<int>{3, 8} + daily));
    form.cboMesSAGRES()->setCurrentIndex(0);  // "01 - Orçamento"
    EXPECT_EQ(ticked(form), (QList<int>{0, 1, 2, 3}));

    form.cboMesSAGRES()->setCurrentIndex(3);
    form.botao(Botao::MarcarTodos)->click();  // not January: the yearly files stay out
    EXPECT_EQ(ticked(form), range(0, 40, {0, 10, 30}));
    form.botao(Botao::DesmarcarTodos)->click();
    EXPECT_TRUE(ticked(form).isEmpty());

    form.caixa(Caixa::Diario)->setChecked(true);
    EXPECT_EQ(ticked(form), daily);
    EXPECT_TRUE(form.data()->isEnabled());
    EXPECT_FALSE(form.cboMesSAGRES()->isEnabled());
    EXPECT_EQ(form.cboMesSAGRES()->currentIndex(), -1);
    form.data()->setDate(QDate(2019, 3, 15));
    EXPECT_EQ(form.modulo().parametros().firstDay, QDate(2019, 3, 15));
    EXPECT_EQ(form.modulo().parametros().lastDay, QDate(2019, 3, 15));

    form.caixa(Caixa::Diario)->setChecked(false);
    EXPECT_EQ(ticked(form), range(0, 40, QList<int>{3, 8} + daily));
    EXPECT_FALSE(form.data()->isEnabled());
    EXPECT_TRUE(form.cboMesSAGRES()->isEnabled());
}

TEST_F(GuiTest, OnlyTheAvailableFilesAreEverTicked) {
    test::ModuleSession s;
    TfrmGeraArquivoTXT form(*s.tdm, settingsFor(s));
    // A day: the eight daily files.
    form.caixa(Caixa::Diario)->setChecked(true);
    EXPECT_EQ(ticked(form), (QList<int>{11, 12, 13, 14, 15, 16, 17, 37}));
    form.caixa(Caixa::Diario)->setChecked(false);
    form.cboMesSAGRES()->setCurrentIndex(1);
    form.botao(Botao::MarcarTodos)->click();
    EXPECT_EQ(ticked(form),
              (QList<int>{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                          21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40}));
    // March's own selection: its files built so far.
    form.cboMesSAGRES()->setCurrentIndex(3);
    EXPECT_EQ(ticked(form), (QList<int>{0,  1,  2,  4,  5,  6,  7,  9,  10, 18, 19, 20, 21, 22, 23, 24,
                                        25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 38, 39, 40}));
}

TEST_F(GuiTest, ARunFromTheButtonThenOneWithBrokenRulesFillsTheErrorGrid) {
    test::ModuleSession s;
    s.empenho(1, QStringLiteral("0000001"), 10, QDate(2019, 3, 10));
    TfrmGeraArquivoTXT form(*s.tdm, settingsFor(s));
    fillMarch(form, s.out.path(), QStringLiteral("1"));
    // Leaving the entity field shows its name and its court unit.
    EXPECT_EQ(form.rotulo(Rotulo::NomeEmpresa)->text(), QStringLiteral("PREFEITURA"));
    EXPECT_EQ(form.edicao(Edicao::Unidade)->text(), QStringLiteral("201001"));

    form.botao(Botao::Gerar)->click();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
    ASSERT_EQ(form.lstStatus()->topLevelItemCount(), 1);
    const QTreeWidgetItem* line = form.lstStatus()->topLevelItem(0);
    EXPECT_EQ(line->text(0), QStringLiteral("201001032019Empenhos.txt"));
    EXPECT_EQ(line->text(1), QStringLiteral("1"));
    EXPECT_EQ(line->toolTip(0), QStringLiteral("Gerado com Sucesso"));
    EXPECT_EQ(s.filesOut(), QStringList{QStringLiteral("201001032019Empenhos.txt")});
    EXPECT_EQ(form.DBGridLog()->model()->rowCount(), 0);
    EXPECT_TRUE(form.botao(Botao::Imprimir)->isEnabled());
    expectIdle(form);

    // A creditor without a taxpayer number breaks a rule: the file goes, the grid shows why and
    // the error panel opens at its default share.
    s.empenho(2, QStringLiteral("0000002"), 10, QDate(2019, 3, 12), 2);
    messages.clear();
    int shownWhileRunning = 0;  // the grid follows the log during the run, not only at its end
    QObject::connect(form.DBGridLog()->model(), &QAbstractItemModel::rowsInserted, &form,
                     [&] { shownWhileRunning += form.rodando() ? 1 : 0; });
    form.botao(Botao::Gerar)->click();
    EXPECT_EQ(shownWhileRunning, 1);
    EXPECT_EQ(
        messages,
        QStringList{QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!")});
    EXPECT_TRUE(s.filesOut().isEmpty());
    ASSERT_EQ(form.lstStatus()->topLevelItemCount(), 1);
    EXPECT_EQ(form.lstStatus()->topLevelItem(0)->toolTip(0), QStringLiteral("Dados incorretos"));
    const QAbstractItemModel* grid = form.DBGridLog()->model();
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->index(0, 0).data().toString(), QStringLiteral("E"));
    EXPECT_EQ(grid->index(0, 2).data().toString(), QStringLiteral("EMPENHOS"));
    EXPECT_EQ(grid->index(0, 4).data().toString(), QStringLiteral("CPF/CNPJ DO CREDOR INVALIDO"));
    EXPECT_FALSE(grid->index(0, 5).data().toString().isEmpty());
    EXPECT_EQ(form.splitter(Comando::PEGA_PORCENTAGEM).toInt(), 70);
    expectIdle(form);

    // A run stopped by a check empties the grid: the log is started afresh.
    form.edicao(Edicao::Empresa)->clear();
    messages.clear();
    form.botao(Botao::Gerar)->click();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Entidade Contábil,\rNão Pode Ficar Vázio!")});
    EXPECT_EQ(grid->rowCount(), 0);
}

// A daily run whose check finds a payment from another court source: the "Verificações" window
// shows it modally (each carriage return a line break), and once it is closed the files are written.
TEST_F(GuiTest, ADailyRunShowsTheVerificationsWindowThenWritesTheFiles) {
    test::ModuleSession s;
    s.empenho(1, QStringLiteral("0000001"), 10, QDate(2019, 3, 15));
    {
        db::Connection c = s.inst.openAccounting();
        for (const char* sql : {
                 "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE) VALUES ('003', '001', '1002')",
                 "INSERT INTO DESCON (CONTA, EMPRESA, BALCO) VALUES ('10001', 1, '1111001')",
                 "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, VINGRUPO, VINCODIGO) VALUES ('10001', 1, '003', "
                 "'001')",
                 "INSERT INTO ORDPAG (ORDPG, DTPAG, COMP) VALUES (7, '20.03.2019', 'S')",
                 "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, NEMPG, DTLAN, CONTA, CONTAD, "
                 "VALOR, EMPRESA) VALUES (1, 7, 7, 1, '0000001', '20.03.2019', '10001', 1, 100, 1)",
             })
            c.execute(QString::fromLatin1(sql));
    }
    TfrmGeraArquivoTXT form(*s.tdm, settingsFor(s));
    form.edicao(Edicao::Caminho)->setText(s.out.path() + QLatin1Char('/'));
    form.caixa(Caixa::Diario)->setChecked(true);
    form.data()->setDate(QDate(2019, 3, 15));
    form.edicao(Edicao::Empresa)->setText(QStringLiteral("1"));
    emit form.edicao(Edicao::Empresa)->editingFinished();
    form.botao(Botao::DesmarcarTodos)->click();
    form.caixa(caixaArquivo(kChEmpenhos))->setChecked(true);

    QString titulo;
    QStringList linhas;
    bool modal = false;
    QStringList arquivosComAJanela;
    QTimer procura;
    QObject::connect(&procura, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* janela = qobject_cast<gui::TFrmVerifica*>(w);
            if (!janela || !janela->isVisible()) continue;
            procura.stop();
            titulo = janela->windowTitle();
            modal = janela->isModal();
            linhas = janela->linhas();
            arquivosComAJanela = s.filesOut();
            janela->findChild<QPushButton*>(QStringLiteral("btnFechar"))->click();
        }
    });
    procura.start(20);
    form.botao(Botao::Gerar)->click();

    EXPECT_EQ(titulo, QStringLiteral("Verificações"));
    EXPECT_TRUE(modal);
    EXPECT_EQ(linhas,
              (QStringList{QStringLiteral(
                               "V004: Os Pagamentos abaixo estão com a Fonte Pagadora diferente da Fonte de "
                               "Empenho ***************************************"),
                           QStringLiteral("OP: 7 -- Empenho: 0000001/2019 -- Ficha: 10 -- Entidade: 1"),
                           QStringLiteral(" -- Fonte Empenho: 001.001"),
                           QStringLiteral(" -- Fonte Pagadora: 003.001"), QString(112, QLatin1Char('*'))}));
    EXPECT_TRUE(arquivosComAJanela.isEmpty());  // the files come after the window
    EXPECT_EQ(messages, QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
    EXPECT_EQ(s.filesOut(), QStringList{QStringLiteral("20100115032019Empenhos.txt")});
    expectIdle(form);
}

TEST_F(GuiTest, NoPeriodStopsTheRunWithItsMessage) {
    test::ModuleSession s;
    TfrmGeraArquivoTXT form(*s.tdm, settingsFor(s));
    form.edicao(Edicao::Empresa)->setText(QStringLiteral("1"));
    form.botao(Botao::Gerar)->click();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Escolha o Mês de Referência !")});
    EXPECT_EQ(form.lstStatus()->topLevelItemCount(), 0);
    expectIdle(form);
}

TEST_F(GuiTest, CancelPressedWhileAFileIsWrittenStopsBeforeTheNext) {
    test::ModuleSession s(2019, test::everyFileAvailable());
    s.empenho(1, QStringLiteral("0000001"), 10, QDate(2019, 3, 31));
    TfrmGeraArquivoTXT form(*s.tdm, settingsFor(s, test::everyFileAvailable()));
    fillMarch(form, s.out.path(), QStringLiteral("1"));
    form.botao(Botao::DesmarcarTodos)->click();
    for (int box : {kChEmpenhos, kChLiquidacao, 20}) form.caixa(caixaArquivo(box))->setChecked(true);

    // The press arrives through the event loop while the first file's line is on the list.
    QObject::connect(form.lstStatus()->model(), &QAbstractItemModel::rowsInserted, &form,
                     [&] { QTimer::singleShot(0, form.botao(Botao::Cancelar), &QAbstractButton::click); });
    form.botao(Botao::Gerar)->click();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Operação Cancelada pelo Usuário!")});
    EXPECT_EQ(form.lstStatus()->topLevelItemCount(), 1);
    EXPECT_EQ(s.filesOut(), QStringList{QStringLiteral("201001032019Empenhos.txt")});
    // A cancelled run writes no lock back.
    EXPECT_EQ(s.value(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1")),
              QStringLiteral("<null>"));
    expectIdle(form);
}

// SIGTERM or Ctrl-C to the desktop program (the request comes from the signal thread) stops the
// run as "Cancelar" does, no lock written back; the statement of the file being written is
// interrupted, so that file is dropped too.
TEST_F(GuiTest, ATerminationRequestDuringARunStopsIt) {
    struct Lower {
        ~Lower() { cancellation::reset(); }
    } lower;
    test::ModuleSession s(2019, test::everyFileAvailable());
    s.empenho(1, QStringLiteral("0000001"), 10, QDate(2019, 3, 31));
    TfrmGeraArquivoTXT form(*s.tdm, settingsFor(s, test::everyFileAvailable()));
    fillMarch(form, s.out.path(), QStringLiteral("1"));
    form.botao(Botao::DesmarcarTodos)->click();
    for (int box : {kChEmpenhos, kChLiquidacao, 20}) form.caixa(caixaArquivo(box))->setChecked(true);
    QObject::connect(form.lstStatus()->model(), &QAbstractItemModel::rowsInserted, &form,
                     [] { std::thread([] { cancellation::request(SIGTERM); }).join(); });
    form.botao(Botao::Gerar)->click();
    cancellation::reset();  // the test's own reads below
    EXPECT_EQ(messages, QStringList{QStringLiteral("Operação Cancelada pelo Usuário!")});
    EXPECT_EQ(form.lstStatus()->topLevelItemCount(), 1);
    EXPECT_EQ(s.filesOut(), QStringList{});
    EXPECT_EQ(s.value(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1")),
              QStringLiteral("<null>"));
    expectIdle(form);
}

TEST_F(GuiTest, ClosingDuringARunStopsItAndKeepsTheWindow) {
    test::ModuleSession s(2019, test::everyFileAvailable());
    s.empenho(1, QStringLiteral("0000001"), 10, QDate(2019, 3, 31));
    TfrmGeraArquivoTXT form(*s.tdm, settingsFor(s, test::everyFileAvailable()));
    form.show();
    fillMarch(form, s.out.path(), QStringLiteral("1"));
    bool closed = true;
    QObject::connect(form.lstStatus()->model(), &QAbstractItemModel::rowsInserted, &form,
                     [&] { QTimer::singleShot(0, &form, [&] { closed = form.close(); }); });
    form.botao(Botao::Gerar)->click();
    EXPECT_FALSE(closed);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(messages, QStringList{QStringLiteral("Operação Cancelada pelo Usuário!")});
    // Once the run is over the window closes and keeps the error panel's share.
    EXPECT_TRUE(form.close());
    EXPECT_EQ(IniFile(form.modulo().arquivoParametros())
                  .readString(QStringLiteral("TCEPB_2014"), QStringLiteral("PNLERRO")),
              QStringLiteral("0"));
}

// The dialog and the command line are two faces of one module: the same period and entity of the
// demo installation give the same bytes.
TEST_F(GuiTest, TheDialogWritesTheSameFileAsTheCommandLine) {
    regional::setDecimalSeparator(QLatin1Char(','));
    test::TempDir dir;
    const test::DemoCopia demo;
    const QString ini = demo.zeltIni();
    const QString name = QStringLiteral("101001032019Empenhos.txt");

    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    cli::ExportEnvironment env{out, err, {}, dir.file(QStringLiteral("LOG_CLI.XML"))};
    const QString cliDir = dir.file(QStringLiteral("cli"));
    ASSERT_EQ(
        cli::runExport({QStringLiteral("--config"), ini, QStringLiteral("--month"), QStringLiteral("03"),
                        QStringLiteral("--entity"), QStringLiteral("2"), QStringLiteral("--out"), cliDir,
                        QStringLiteral("--files"), QStringLiteral("12")},
                       env),
        0)
        << errText.toStdString();

    Tdm session(ini);
    ExportSettings settings;
    settings.logPath = dir.file(QStringLiteral("LOG_ERROS.XML"));
    settings.gridLayoutFolder = dir.path();
    TfrmGeraArquivoTXT form(session, settings);
    const QString formDir = dir.file(QStringLiteral("dialogo"));
    ASSERT_TRUE(QDir().mkpath(formDir));
    fillMarch(form, formDir, QStringLiteral("2"));
    form.botao(Botao::Gerar)->click();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});

    const QByteArray fromCli = readFile(cliDir + QLatin1Char('/') + name);
    ASSERT_FALSE(fromCli.isEmpty());
    EXPECT_EQ(readFile(formDir + QLatin1Char('/') + name), fromCli);

    // The town hall's March with the period's own selection on both sides: the same files (those
    // that a deliberate fault removes gone from both), byte for byte.
    const QString cliMonth = dir.file(QStringLiteral("cli-mes"));
    EXPECT_EQ(
        cli::runExport({QStringLiteral("--config"), ini, QStringLiteral("--month"), QStringLiteral("03"),
                        QStringLiteral("--entity"), QStringLiteral("1"), QStringLiteral("--out"), cliMonth},
                       env),
        1)
        << errText.toStdString();
    const QString formMonth = dir.file(QStringLiteral("dialogo-mes"));
    ASSERT_TRUE(QDir().mkpath(formMonth));
    form.cboMesSAGRES()->setCurrentIndex(0);  // choosing March again brings back its own selection
    fillMarch(form, formMonth, QStringLiteral("1"), false);
    messages.clear();
    form.botao(Botao::Gerar)->click();
    EXPECT_EQ(
        messages,
        QStringList{QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!")});
    const QStringList written = QDir(cliMonth).entryList({QStringLiteral("*.txt")}, QDir::Files);
    QStringList expected;
    for (const char* f : {"Acao",
                          "AtualizacaoOrcamentaria",
                          "CadastroContaBancaria",
                          "CancelamentoRestos",
                          "CodigoAgrupamentoFolhaPagamento",
                          "ConciliacaoBancaria",
                          "DespesaExtra",
                          "DiarioFinanceiro",
                          "EstornoPagamentoRestos",
                          "EstornoRetencaoRestos",
                          "LancamentoContabil",
                          "LiquidacaoRestos",
                          "Ordenador",
                          "PagamentosRestos",
                          "ReceitaExtra",
                          "ReceitaOrcamentaria",
                          "RelacionamentoCCorrenteFontePagadora",
                          "RelacionamentoDespesaExtra",
                          "RelacionamentoEmpenhoLicitacao",
                          "RelacionamentoEmpenhoObra",
                          "RelacionamentoReceitaExtra",
                          "RetencaoRestos",
                          "SaldoInicial",
                          "SaldoMensal",
                          "TransfConcedida",
                          "TransfRecebida"})
        expected << QStringLiteral("201001032019") + QString::fromLatin1(f) + QStringLiteral(".txt");
    EXPECT_EQ(written, expected);
    EXPECT_EQ(QDir(formMonth).entryList({QStringLiteral("*.txt")}, QDir::Files), written);
    // Every run numbers the journal anew from the database's sequence: the journal's lines are the
    // same but for their numbers (field 2), which the second run draws afresh.
    const auto semNumeros = [](const QByteArray& bytes) {
        QList<QByteArray> lines = bytes.split('\n');
        for (QByteArray& line : lines)
            if (line.size() >= 14) line.replace(6, 8, "########");
        return lines.join('\n');
    };
    for (const QString& file : written) {
        const QByteArray bytes = readFile(cliMonth + QLatin1Char('/') + file);
        EXPECT_FALSE(bytes.isEmpty()) << file.toStdString();
        const QByteArray fromForm = readFile(formMonth + QLatin1Char('/') + file);
        // Each run numbers the journal anew: the journal and the accounting entries differ only in
        // their numbers.
        if (file.endsWith(QLatin1String("DiarioFinanceiro.txt")) ||
            file.endsWith(QLatin1String("LancamentoContabil.txt"))) {
            EXPECT_NE(fromForm, bytes);
            EXPECT_EQ(semNumeros(fromForm), semNumeros(bytes)) << file.toStdString();
        } else {
            EXPECT_EQ(fromForm, bytes) << file.toStdString();
        }
    }
    regional::clearDecimalSeparator();
}

// A large file does not freeze the window: on a scale-10 installation the journal of March (some
// thousands of records, numbered first) keeps the event loop turning while it is written, so a
// timer fires again and again during that one file, and "Cancelar" pressed then ends the run once
// the file is complete: the file is whole on disk, the next ticked file is never started.
TEST_F(GuiTest, TheWindowLivesWhileALargeFileIsWrittenAndCancelEndsTheRunAfterIt) {
    test::TempDir dir;
    demo::DemoOptions o;
    o.folder = dir.file(QStringLiteral("demo"));
    o.scale = 10;
    demo::createDemo(o);
    Tdm session(demo::demoZeltIni(o.folder));
    ExportSettings settings;
    settings.logPath = dir.file(QStringLiteral("LOG_ERROS.XML"));
    settings.gridLayoutFolder = dir.path();
    TfrmGeraArquivoTXT form(session, settings);
    const QString out = dir.file(QStringLiteral("saida"));
    ASSERT_TRUE(QDir().mkpath(out));
    fillMarch(form, out, QStringLiteral("1"), false);
    form.caixa(Caixa::Consolidado)->setChecked(true);
    form.botao(Botao::DesmarcarTodos)->click();
    for (int box : {kChDiarioFinanceiro, 35}) form.caixa(caixaArquivo(box))->setChecked(true);

    // Passes of the event loop while the journal is being written (its label is up and the run's
    // bar has not moved): a timer of no interval fires once in each pass, however fast the machine.
    int ticks = 0;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, &form, [&] {
        if (!form.rotulo(Rotulo::Status)->text().contains(QLatin1String("DIARIOFINANCEIRO")) ||
            form.barra(Barra::GTodos)->value() != 0)
            return;
        if (++ticks == 3) form.botao(Botao::Cancelar)->click();
    });
    timer.start();
    form.botao(Botao::Gerar)->click();
    timer.stop();

    EXPECT_GE(ticks, 3);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Operação Cancelada pelo Usuário!")});
    ASSERT_EQ(form.modulo().status().lines().size(), 1u);
    const StatusLine& line = form.modulo().status().lines().front();
    EXPECT_EQ(line.name, QStringLiteral("201001032019DiarioFinanceiro.txt"));
    EXPECT_EQ(QDir(out).entryList({QStringLiteral("*.txt")}, QDir::Files),
              QStringList{QStringLiteral("201001032019DiarioFinanceiro.txt")});
    const QByteArray bytes = readFile(out + QStringLiteral("/201001032019DiarioFinanceiro.txt"));
    EXPECT_GT(bytes.count("\r\n"), 1000);  // a large file, written whole
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(QString::number(bytes.count("\r\n")), line.lines);
    expectIdle(form);
}

}  // namespace

// "Verificar", beside "Gerar Arquivos": the same status line and error grid as the run, a message
// that says it was a check, no file in the folder, and neither the entity's lock nor the sent flag
// of the last day's commitment written; "Gerar Arquivos" afterwards lists the same and writes them.
TEST_F(GuiTest, VerificarShowsWhatTheRunShowsAndKeepsNothing) {
    test::ModuleSession s;
    s.empenho(1, QStringLiteral("0000001"), 10, QDate(2019, 3, 10));
    s.empenho(2, QStringLiteral("0000002"), 10, QDate(2019, 3, 12), 2);  // no taxpayer number
    s.empenho(3, QStringLiteral("0000003"), 10, QDate(2019, 3, 31));
    TfrmGeraArquivoTXT form(*s.tdm, settingsFor(s));
    fillMarch(form, s.out.path(), QStringLiteral("1"));

    QAbstractButton* verificar = form.botao(Botao::Verificar);
    QAbstractButton* gerar = form.botao(Botao::Gerar);
    ASSERT_NE(verificar, nullptr);
    EXPECT_EQ(verificar->text(), QStringLiteral("Verificar"));
    EXPECT_EQ(verificar->objectName(), QStringLiteral("btnVerificar"));
    ASSERT_EQ(verificar->parentWidget(), gerar->parentWidget());
    EXPECT_FALSE(verificar->isHidden());
    EXPECT_TRUE(verificar->isEnabled());
    // Right after "Gerar Arquivos" in the row of buttons.
    const QLayout* fila = nullptr;
    for (QLayout* l : gerar->parentWidget()->findChildren<QLayout*>())
        if (l->indexOf(gerar) >= 0) fila = l;
    ASSERT_NE(fila, nullptr);
    EXPECT_EQ(fila->indexOf(verificar), fila->indexOf(gerar) + 1);

    const QString trava = s.value(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1"));
    const QString enviado = QStringLiteral("SELECT ENVIOU_TCE FROM DESPES WHERE PKEMP = 3");
    ASSERT_EQ(s.value(enviado), QStringLiteral("S"));
    bool botoesEscondidos = false;  // neither button can start another run while one runs
    QObject::connect(form.DBGridLog()->model(), &QAbstractItemModel::rowsInserted, &form,
                     [&] { botoesEscondidos = verificar->isHidden() && gerar->isHidden(); });

    verificar->click();
    EXPECT_TRUE(botoesEscondidos);
    EXPECT_EQ(messages,
              QStringList{QStringLiteral("Verificação Concluída Com Erro, Clique em Visualizar Erros para "
                                         "Conferir!\rVerificação: Nenhum Arquivo Foi Gravado e o Banco de "
                                         "Dados Não Foi Alterado.")});
    EXPECT_TRUE(s.filesOut().isEmpty()) << s.filesOut().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(s.value(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1")), trava);
    EXPECT_EQ(s.value(enviado), QStringLiteral("S"));
    ASSERT_EQ(form.lstStatus()->topLevelItemCount(), 1);
    EXPECT_EQ(form.lstStatus()->topLevelItem(0)->text(0), QStringLiteral("201001032019Empenhos.txt"));
    EXPECT_EQ(form.lstStatus()->topLevelItem(0)->toolTip(0), QStringLiteral("Dados incorretos"));
    const QAbstractItemModel* grid = form.DBGridLog()->model();
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->index(0, 4).data().toString(), QStringLiteral("CPF/CNPJ DO CREDOR INVALIDO"));
    expectIdle(form);
    EXPECT_FALSE(verificar->isHidden());

    // The run itself: the same line and the same error, and now the marks.
    messages.clear();
    gerar->click();
    EXPECT_EQ(
        messages,
        QStringList{QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!")});
    ASSERT_EQ(form.lstStatus()->topLevelItemCount(), 1);
    EXPECT_EQ(form.lstStatus()->topLevelItem(0)->toolTip(0), QStringLiteral("Dados incorretos"));
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->index(0, 4).data().toString(), QStringLiteral("CPF/CNPJ DO CREDOR INVALIDO"));
    EXPECT_EQ(s.value(enviado), QStringLiteral("N"));
    EXPECT_NE(s.value(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1")), trava);
}
