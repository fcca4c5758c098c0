#include "export/texteditor.h"

#include <QFileInfo>
#include <QProcess>

#include "common/inifile.h"
#include "export/exportview.h"
#include "export/statuslist.h"

namespace tcepb {

bool startDetached(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

QString editorNotSetMessage() {
    return QStringLiteral(
        "Aplicativo para abrir o Arquivo ainda não foi definido.\r\rObs.: Para Defini-lo entre no menu "
        "\"Utilitários\" e escolha a opção \r\"Caminho do Editor de Textos\".");
}

EditorOutcome openInTextEditor(const StatusLine& line, const QString& parametersFile, ExportView& view,
                               const ProgramLauncher& launch) {
    if (line.picture == 3 || line.path.isEmpty() || !QFileInfo::exists(line.path))
        return EditorOutcome::NothingToOpen;
    QString editor =
        IniFile(parametersFile).readString(QStringLiteral("PCEPB"), QStringLiteral("BLOCO_NOTAS"));
    // A path saved in quotes, as a command line would hold it, names the same program.
    if (editor.size() >= 2 && editor.startsWith(QLatin1Char('"')) && editor.endsWith(QLatin1Char('"')))
        editor = editor.mid(1, editor.size() - 2).trimmed();
    if (editor.isEmpty()) {
        view.message(editorNotSetMessage());
        return EditorOutcome::EditorNotSet;
    }
    if (!QFileInfo(editor).isFile()) return EditorOutcome::EditorMissing;
    return launch(editor, {line.path}) ? EditorOutcome::Started : EditorOutcome::StartFailed;
}

}  // namespace tcepb
