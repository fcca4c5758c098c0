// The export data module before the run: opening, the period and the files it ticks, daily mode,
// the entity and its court unit, CodigoUG.
#include <gtest/gtest.h>

#include "common/clock.h"
#include "common/inifile.h"
#include "module_fixture.h"

using namespace tcepb;
using test::ModuleSession;

namespace {

QList<int> boxesExcept(std::initializer_list<int> left) {
    QList<int> boxes;
    for (int b = 0; b < kTotalArquivos; ++b)
        if (std::find(left.begin(), left.end(), b) == left.end()) boxes << b;
    return boxes;
}

const std::initializer_list<int> kDaily = {11, 12, 13, 14, 15, 16, 17, 37};

TEST(ExportDialogTest, OpeningShowsTheYearTheLastFolderAndDisablesFilesNotYetWritten) {
    const clock::FixedToday day(QDate(2019, 3, 20));
    ModuleSession s;
    IniFile ini(s.dm->arquivoParametros());
    ini.writeString(QStringLiteral("PCEPB"), QStringLiteral("CAMINHO"), QStringLiteral("/saida/sagres/"));
    ini.writeString(QStringLiteral("PCEPB"), QStringLiteral("UNIDADE"), QStringLiteral("201001"));
    s.dm->_Show();
    EXPECT_EQ(s.view.count(QStringLiteral("label 0 TEXTO S A G R E S  -  2019")), 1);
    EXPECT_EQ(s.view.count(QStringLiteral("label 1 TEXTO Sagres 2019 - [25.20]")), 1);
    EXPECT_EQ(s.view.edits.value(int(Edicao::Caminho)), QStringLiteral("/saida/sagres/"));
    EXPECT_EQ(s.view.edits.value(int(Edicao::Unidade)), QStringLiteral("201001"));
    EXPECT_EQ(s.view.date, QStringLiteral("20/03/2019"));
    EXPECT_EQ(s.view.count(QStringLiteral("panel 0 MOSTRAR false")), 1);
    const QList<int> available{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                               14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                               28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40};
    for (int b = 0; b < kTotalArquivos; ++b)
        EXPECT_EQ(s.view.enabled.value(b, true), available.contains(b)) << "Ch" << b;

    // Only what can be written is ever ticked. A month: its files built so far (not the
    // appropriation and the forecast, nor the daily files).
    s.chooseMonth(3);
    EXPECT_EQ(s.view.tickedFiles(),
              (QList<int>{0,  1,  2,  4,  5,  6,  7,  9,  10, 18, 19, 20, 21, 22, 23, 24,
                          25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 38, 39, 40}));
    EXPECT_EQ(s.dm->_CHECKBOX(0), 31);
    // January's own ticks of the appropriation and the forecast are undone by the month's rule.
    s.chooseMonth(1);
    EXPECT_EQ(s.view.tickedFiles(),
              (QList<int>{0,  1,  2,  4,  5,  6,  7,  9,  10, 18, 19, 20, 21, 22, 23, 24,
                          25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 38, 39, 40}));
    // The budget: exactly the first four files, all of them written now.
    s.chooseMonth(0);
    EXPECT_EQ(s.view.tickedFiles(), (QList<int>{0, 1, 2, 3}));
    // "Marcar Todos" outside January leaves out the units and the decrees.
    s.chooseMonth(3);
    s.dm->_Marcar_todos();
    EXPECT_EQ(s.view.tickedFiles(),
              (QList<int>{1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                          21, 22, 23, 24, 25, 26, 27, 28, 29, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40}));
    // A day: the eight daily files.
    s.chooseDay(QStringLiteral("15/03/2019"));
    EXPECT_EQ(s.view.tickedFiles(), (QList<int>{11, 12, 13, 14, 15, 16, 17, 37}));
}

TEST(ExportDialogTest, EachPeriodTicksItsFiles) {
    ModuleSession s(2019, test::everyFileAvailable());
    struct Case {
        int item;
        const char* first;
        const char* last;
        QList<int> ticked;
    };
    for (const Case& c : {
             Case{0, "'01.01.2019'", "'31.01.2019'", {0, 1, 2, 3}},  // "01 - Orçamento"
             Case{1, "'01.01.2019'", "'31.01.2019'", boxesExcept({3, 8, 11, 12, 13, 14, 15, 16, 17, 37})},
             Case{3, "'01.03.2019'", "'31.03.2019'", boxesExcept({3, 8, 11, 12, 13, 14, 15, 16, 17, 37})},
             Case{12, "'01.12.2019'", "'31.12.2019'", boxesExcept({3, 8, 11, 12, 13, 14, 15, 16, 17, 37})},
         }) {
        SCOPED_TRACE(c.item);
        s.chooseMonth(c.item);
        EXPECT_EQ(s.dm->parametros().firstDaySql(), QString::fromLatin1(c.first));
        EXPECT_EQ(s.dm->parametros().lastDaySql(), QString::fromLatin1(c.last));
        EXPECT_EQ(s.view.tickedFiles(), c.ticked);
        EXPECT_EQ(s.dm->_CHECKBOX(0), c.ticked.size());
    }

    // "Marcar Todos": the budget's opening files only with January.
    s.chooseMonth(1);
    s.dm->_Marcar_todos();
    EXPECT_EQ(s.view.tickedFiles(), boxesExcept({}));
    s.chooseMonth(3);
    s.dm->_Marcar_todos();
    EXPECT_EQ(s.view.tickedFiles(), boxesExcept({0, 10, 30}));
    s.dm->_CHECKBOX(2);
    EXPECT_TRUE(s.view.tickedFiles().isEmpty());
    s.dm->_CHECKBOX(1);
    EXPECT_EQ(s.dm->_CHECKBOX(0), 41);

    // Daily mode: the eight daily files and the day as both ends of the period.
    s.chooseDay(QStringLiteral("15/03/2019"));
    EXPECT_EQ(s.view.tickedFiles(), QList<int>(kDaily));
    EXPECT_EQ(s.dm->parametros().firstDaySql(), QStringLiteral("'15.03.2019'"));
    EXPECT_EQ(s.dm->parametros().lastDaySql(), QStringLiteral("'15.03.2019'"));
    EXPECT_EQ(s.view.monthIndex, -1);
    EXPECT_EQ(s.view.count(QStringLiteral("dateEdit HABILITAR true")), 1);
    EXPECT_EQ(s.view.count(QStringLiteral("monthList HABILITAR false")), 1);
    s.dm->_DataChange(QStringLiteral("18/03/2019"));
    EXPECT_EQ(s.dm->parametros().lastDaySql(), QStringLiteral("'18.03.2019'"));

    s.view.checks[int(Caixa::Diario)] = false;
    s.dm->_ChDiario(QStringLiteral("18/03/2019"));
    EXPECT_EQ(s.view.tickedFiles(), boxesExcept({3, 8, 11, 12, 13, 14, 15, 16, 17, 37}));
    EXPECT_FALSE(s.dm->parametros().firstDay.isValid());
    EXPECT_EQ(s.view.count(QStringLiteral("dateEdit HABILITAR false")), 1);
    EXPECT_EQ(s.view.count(QStringLiteral("monthList HABILITAR true")), 1);
}

TEST(ExportDialogTest, LeapFebruaryEndsOnThe29th) {
    ModuleSession s(2020);
    s.chooseMonth(2);
    EXPECT_EQ(s.dm->parametros().firstDaySql(), QStringLiteral("'01.02.2020'"));
    EXPECT_EQ(s.dm->parametros().lastDaySql(), QStringLiteral("'29.02.2020'"));
    s.empenho(1, QStringLiteral("0000001"), 10, QDate(2020, 2, 29));
    s.chooseEntity(QStringLiteral("1"));
    s.dm->_CHECKBOX(2);  // the month's own files aside: the commitments alone
    s.view.checks[kChEmpenhos] = true;
    EXPECT_EQ(s.dm->_Gerar(), ResultadoExportacao::Sucesso);
    EXPECT_EQ(s.filesOut(), QStringList{QStringLiteral("201001022020Empenhos.txt")});
}

TEST(ExportDialogTest, LeavingTheEntityFieldFillsItsNameAndUnit) {
    ModuleSession s;
    s.dm->_EmpresaExit(QStringLiteral("2"));
    EXPECT_EQ(s.view.count(QStringLiteral("label 2 TEXTO CAMARA")), 1);
    EXPECT_EQ(s.view.edits.value(int(Edicao::Unidade)), QStringLiteral("101001"));
    EXPECT_EQ(s.view.lookups, 0);

    // An entity without court unit: the name, and where to relate it.
    s.dm->_EmpresaExit(QStringLiteral(" 4 "));
    EXPECT_EQ(s.view.count(QStringLiteral("label 2 TEXTO AUTARQUIA")), 1);
    EXPECT_EQ(s.view.edits.value(int(Edicao::Unidade)), QStringLiteral("101001"));
    ASSERT_EQ(s.view.messages.size(), 1);
    EXPECT_EQ(
        s.view.messages.back(),
        QStringLiteral("Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade "
                       "Gestora\"\rEstão Corretos e de Acordo Com os Códigos do S A G R E S!\r\rPara isso "
                       "Utilize o Menu:\r   > Relacionamento das Tabelas\r   >> Relacionamento das Entidades "
                       "Contábeis (ZELT - SAGRES)"));

    // Blank: the name is cleared, nothing is looked up.
    s.dm->_EmpresaExit(QStringLiteral("  "));
    EXPECT_EQ(s.view.calls.filter(QStringLiteral("label 2 TEXTO")).back(), QStringLiteral("label 2 TEXTO "));
    EXPECT_EQ(s.view.lookups, 0);

    // Unknown, or not a number at all: the lookup opens; what was typed never reaches the SQL.
    for (const char* typed : {"99", "1' OR '1'='1", "1;DELETE FROM TABEMPRESA"}) {
        s.dm->_EmpresaExit(QString::fromLatin1(typed));
    }
    EXPECT_EQ(s.view.lookups, 3);
    EXPECT_EQ(s.value(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA")), QStringLiteral("4"));

    // The lookup's choice fills the fields; without a court unit the user is told where to set it.
    s.view.lookupAnswer =
        EntidadeEscolhida{QStringLiteral("3"), QStringLiteral("FUNDO"), QStringLiteral("201001")};
    s.dm->_Procurar_Entidade();
    EXPECT_EQ(s.view.edits.value(int(Edicao::Empresa)), QStringLiteral("3"));
    EXPECT_EQ(s.view.edits.value(int(Edicao::Unidade)), QStringLiteral("201001"));
    EXPECT_EQ(s.view.calls.last(), QStringLiteral("edit 2 FOCO"));
    s.view.lookupAnswer = EntidadeEscolhida{QStringLiteral("4"), QStringLiteral("AUTARQUIA"), QString()};
    s.dm->_Procurar_Entidade();
    EXPECT_EQ(s.view.edits.value(int(Edicao::Unidade)), QStringLiteral("201001"));
    EXPECT_TRUE(s.view.messages.back().endsWith(QStringLiteral(
        "Menu:\r   >Relacionamento das Tabelas\r   >    >Relacionamento das Entidades Contábeis "
        "(ZELT - SAGRES)")));
}

TEST(ExportDialogTest, CodigoUGOfAnEntityOrElseTheUnitTyped) {
    ModuleSession s;
    s.view.edits[int(Edicao::Unidade)] = QStringLiteral(" 20.10.01 ");
    EXPECT_EQ(s.dm->CodigoUG(QStringLiteral("2")), QStringLiteral("101001"));
    EXPECT_EQ(s.dm->CodigoUG(QStringLiteral("4")), QStringLiteral("000000"));   // entity without a code
    EXPECT_EQ(s.dm->CodigoUG(QStringLiteral("77")), QStringLiteral("201001"));  // not an entity: the unit
    // The codes are read once: a change made afterwards is not seen while the module lives.
    s.inst.openAccounting().execute(
        QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = 555555 WHERE EMPRESA = 2"));
    EXPECT_EQ(s.dm->CodigoUG(QStringLiteral("2")), QStringLiteral("101001"));
    EXPECT_EQ(TDM_GeraArquivoTXT::NumeroEmpenho(QStringLiteral("0010019"), QStringLiteral("D")),
              QStringLiteral("0001019"));
}

TEST(ExportDialogTest, ClosingSavesTheErrorPanelShareAndTheGridLayoutThatOpeningLoads) {
    ModuleSession s;
    s.view.share = 35;
    s.view.gridName = QStringLiteral("DBGridLog");
    s.dm->_SalvarParametros();
    EXPECT_EQ(IniFile(s.dm->arquivoParametros())
                  .readString(QStringLiteral("TCEPB_2014"), QStringLiteral("PNLERRO")),
              QStringLiteral("35"));
    const QString grd = s.work.path() + QStringLiteral("/TCEPB_DBGridLog.GRD");
    EXPECT_EQ(s.view.count(QStringLiteral("errorGrid SALVAR ") + grd), 1);

    s.dm->_Show();  // no layout file yet
    EXPECT_EQ(s.view.calls.filter(QStringLiteral("LOGFROMFILE")).size(), 0);
    QFile f(grd);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    s.dm->_Show();
    EXPECT_EQ(s.view.count(QStringLiteral("errorGrid LOGFROMFILE ") + grd), 1);
}

}  // namespace
