// The inspector window with real widgets: a file produced by the export dialog opens from its
// status line with a column per field named after the layout and a row per record; a damaged file
// has its record highlighted and its defects listed; the window is a maximised child of the main
// window's area.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>

#include "export/fileinspector_form.h"
#include "export/gerararquivo_form.h"
#include "module_fixture.h"
#include "shell/guitest_support.h"
#include "support/testsupport.h"
#include "ui/mensagem.h"

using namespace tcepb;
using tcepb::gui::FileInspectorWindow;

namespace {

class InspetorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::aplicacao();
        gui::DefineApresentadorCaixas([this](const CaixaMensagem& c) { messages << c.texto; });
    }
    void TearDown() override {
        gui::DefineApresentadorCaixas({});
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("fileInspector")) delete w;
    }
    static FileInspectorWindow* openInspector() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* i = qobject_cast<FileInspectorWindow*>(w)) return i;
        return nullptr;
    }
    static QString golden() {
        return test::sourceDir() + QStringLiteral("/tests/data/golden/empenhos/101001032019Empenhos.txt");
    }
    QStringList messages;
};

TEST_F(InspetorTest, AFileProducedByTheDialogOpensFromItsStatusLine) {
    test::ModuleSession s;
    s.empenho(1, QStringLiteral("0000001"), 10, QDate(2019, 3, 10));
    s.empenho(2, QStringLiteral("0000002"), 10, QDate(2019, 3, 11));
    ExportSettings settings;
    settings.logPath = s.work.file(QStringLiteral("LOG_ERROS.XML"));
    settings.gridLayoutFolder = s.work.path();
    gui::TfrmGeraArquivoTXT form(*s.tdm, settings);
    form.edicao(Edicao::Caminho)->setText(s.out.path() + QLatin1Char('/'));
    form.cboMesSAGRES()->setCurrentIndex(3);
    form.edicao(Edicao::Empresa)->setText(QStringLiteral("1"));
    emit form.edicao(Edicao::Empresa)->editingFinished();
    form.botao(Botao::DesmarcarTodos)->click();
    form.caixa(caixaArquivo(kChEmpenhos))->setChecked(true);
    form.botao(Botao::Gerar)->click();
    ASSERT_EQ(messages, QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
    ASSERT_EQ(form.lstStatus()->topLevelItemCount(), 1);
    // A right-click on a line offers the inspector; the button beside the list opens the line chosen.
    EXPECT_EQ(form.lstStatus()->contextMenuPolicy(), Qt::CustomContextMenu);
    form.lstStatus()->setCurrentItem(form.lstStatus()->topLevelItem(0));
    auto* button = form.findChild<QPushButton*>(QStringLiteral("btnInspecionar"));
    ASSERT_NE(button, nullptr);
    button->click();

    FileInspectorWindow* w = openInspector();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isMaximized());
    EXPECT_EQ(w->filePath(), s.out.file(QStringLiteral("201001032019Empenhos.txt")));
    const QAbstractItemModel* grid = w->grid()->model();
    ASSERT_EQ(grid->rowCount(), 2);
    ASSERT_EQ(grid->columnCount(), 27);
    const std::optional<LayoutReference> empenhos = layoutByName(QStringLiteral("Empenhos.txt"));
    ASSERT_TRUE(empenhos.has_value());
    const RecordTable& table = empenhos->main();
    for (int c = 0; c < 27; ++c)
        EXPECT_EQ(grid->headerData(c, Qt::Horizontal).toString(),
                  table.fields[static_cast<std::size_t>(c)].label);
    EXPECT_EQ(grid->index(1, 15).data().toString(), QStringLiteral("0000002"));
    EXPECT_EQ(grid->index(1, 17).data().toString(), QStringLiteral("11/03/2019"));
    EXPECT_EQ(grid->index(1, 18).data().toString(), QStringLiteral("100,00"));
    EXPECT_FALSE(grid->index(0, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(w->defects()->count(), 0);

    // The record chosen, vertically with its positions.
    w->grid()->selectRow(1);
    const QTableWidget* detail = w->detail();
    ASSERT_EQ(detail->rowCount(), 27);
    EXPECT_EQ(detail->item(18, 1)->text(), QStringLiteral("Valor do Empenho"));
    EXPECT_EQ(detail->item(18, 2)->text(), QStringLiteral("70-85"));
    EXPECT_EQ(detail->item(18, 4)->text(), QStringLiteral("100,00"));
    EXPECT_EQ(detail->item(18, 5)->text(), QStringLiteral("0000000000100,00"));

    // A line whose file is gone (a run with a broken rule deletes it) says so and opens nothing.
    QFile::remove(w->filePath());
    delete w;
    EXPECT_EQ(form.inspeciona(0), nullptr);
    EXPECT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("O arquivo desta linha não existe")));
}

TEST_F(InspetorTest, ADamagedFileHasItsRecordHighlightedAndItsDefectsListed) {
    QByteArray bytes;
    {
        QFile f(golden());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        bytes = f.readAll();
    }
    bytes.replace(641 + 75, 1, "A");  // a letter in the second record's amount
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("101001032019Empenhos.txt"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();

    FileInspectorWindow w;
    ASSERT_TRUE(w.open(path));
    const QAbstractItemModel* grid = w.grid()->model();
    ASSERT_EQ(grid->rowCount(), 6);
    for (int r = 0; r < 6; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(grid->index(r, 0).data(Qt::BackgroundRole).isValid(), r == 1);
        EXPECT_EQ(grid->headerData(r, Qt::Vertical, Qt::BackgroundRole).isValid(), r == 1);
    }
    const QColor field = grid->index(1, 18).data(Qt::BackgroundRole).value<QBrush>().color();
    const QColor rest = grid->index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color();
    EXPECT_NE(field, rest);  // the faulty field stands out in its record
    EXPECT_TRUE(
        grid->index(1, 18).data(Qt::ToolTipRole).toString().contains(QStringLiteral("valor ilegível")));
    ASSERT_EQ(w.defects()->count(), 1);
    EXPECT_TRUE(
        w.defects()->item(0)->text().startsWith(QStringLiteral("registro 2, campo 19 (Valor do Empenho)")));
    // Choosing the defect selects its record.
    w.grid()->selectRow(4);
    w.defects()->setCurrentRow(0);
    EXPECT_EQ(w.grid()->currentIndex().row(), 1);
    const QString shots = qEnvironmentVariable("TCEPB_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        w.resize(1600, 900);
        w.show();
        w.grid()->selectRow(3);  // the damaged record stays highlighted when another is chosen
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(shots + QStringLiteral("/inspetor-defeito.png")));
    }

    // A file whose name gives no layout is read with the one chosen in the window.
    const QString other = dir.file(QStringLiteral("copia.txt"));
    ASSERT_TRUE(QFile::copy(golden(), other));
    FileInspectorWindow w2;
    EXPECT_FALSE(w2.open(other));
    EXPECT_EQ(w2.grid()->model()->rowCount(), 0);
    EXPECT_TRUE(w2.openWithLayout(other, QStringLiteral("Empenhos.txt")));
    EXPECT_EQ(w2.grid()->model()->rowCount(), 6);
    EXPECT_EQ(w2.defects()->count(), 0);
}

TEST_F(InspetorTest, InTheMainWindowItIsAMaximisedChildBesideTheExportDialog) {
    QMdiArea area;
    auto* origin = new QWidget;
    area.addSubWindow(origin)->showMaximized();
    area.resize(1280, 800);
    area.show();
    FileInspectorWindow* w = gui::openFileInspector(origin, golden());
    ASSERT_EQ(area.subWindowList().size(), 2);
    QMdiSubWindow* sub = area.subWindowList().last();
    EXPECT_EQ(sub->widget(), w);
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_EQ(w->grid()->model()->rowCount(), 6);

    // For review: the window on a demo file, saved where TCEPB_SCREENSHOT_DIR says.
    const QString shots = qEnvironmentVariable("TCEPB_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        area.resize(1600, 900);
        w->grid()->selectRow(1);
        QApplication::processEvents();
        EXPECT_TRUE(area.grab().save(shots + QStringLiteral("/inspetor.png")));
    }
}

}  // namespace
