// Opening a generated file in the user's text editor: the editor from TCEPBPARAM.INI, the file as
// its one argument, the message when no editor is set.
#include "export/texteditor.h"

#include <gtest/gtest.h>

#include <QFile>

#include "export/statuslist.h"
#include "recording_view.h"
#include "support/testsupport.h"

using namespace tcepb;

namespace {

class TextEditorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        line.name = QStringLiteral("201001012019Empenhos \"x\" & y.txt");
        line.path = dir.file(line.name);
        line.picture = 1;
        write(line.path, "record\r\n");
        write(editor, "#!/bin/sh\n");
    }
    static void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    void setEditor(const QString& value) { write(ini, "[PCEPB]\r\nBLOCO_NOTAS=" + value.toUtf8() + "\r\n"); }
    EditorOutcome open() {
        return openInTextEditor(line, ini, view, [this](const QString& program, const QStringList& args) {
            started << program;
            started += args;
            return true;
        });
    }

    test::TempDir dir;
    QString ini = dir.file(QStringLiteral("TCEPBPARAM.INI"));
    QString editor = dir.file(QStringLiteral("editor de texto"));
    StatusLine line;
    test::RecordingView view;
    QStringList started;
};

TEST_F(TextEditorTest, StartsTheEditorWithTheFileAsItsOneArgument) {
    setEditor(editor);
    EXPECT_EQ(open(), EditorOutcome::Started);
    EXPECT_EQ(started, (QStringList{editor, line.path}));
    setEditor(QLatin1Char('"') + editor + QLatin1Char('"'));
    started.clear();
    EXPECT_EQ(open(), EditorOutcome::Started);
    EXPECT_EQ(started.value(0), editor);
}

TEST_F(TextEditorTest, ABlankEditorIsExplainedAndNothingStarts) {
    setEditor(QString());
    EXPECT_EQ(open(), EditorOutcome::EditorNotSet);
    ASSERT_EQ(view.messages.size(), 1);
    EXPECT_EQ(view.messages[0], editorNotSetMessage());
    EXPECT_TRUE(view.messages[0].startsWith(
        QStringLiteral("Aplicativo para abrir o Arquivo ainda não foi definido.")));
    EXPECT_TRUE(started.isEmpty());
}

TEST_F(TextEditorTest, NothingHappensForAGoneFileALineWithoutInformationOrAMissingEditor) {
    setEditor(dir.file(QStringLiteral("no-such-editor")));
    EXPECT_EQ(open(), EditorOutcome::EditorMissing);
    setEditor(editor);
    line.picture = 3;
    EXPECT_EQ(open(), EditorOutcome::NothingToOpen);
    line.picture = 0;
    QFile::remove(line.path);  // a rejected file was deleted
    EXPECT_EQ(open(), EditorOutcome::NothingToOpen);
    EXPECT_TRUE(started.isEmpty());
    EXPECT_TRUE(view.messages.isEmpty());
}

}  // namespace
