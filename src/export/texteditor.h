#pragma once
// Opens a generated file in the user's text editor (a double click on a status line). The editor
// is BLOCO_NOTAS of [PCEPB] in TCEPBPARAM.INI; it is started directly with the file as its one
// argument, with no shell between, so no character of a path can change what runs.
#include <QString>
#include <QStringList>
#include <functional>

namespace tcepb {

class ExportView;
struct StatusLine;

enum class EditorOutcome {
    Started,
    NothingToOpen,  // a line without information, or a file that is gone (deleted for its errors)
    EditorNotSet,   // BLOCO_NOTAS is blank: the user is told where to set it
    EditorMissing,  // the editor's program is not there
    StartFailed,
};

// Starts `program` with `arguments`, detached; true when it started.
using ProgramLauncher = std::function<bool(const QString& program, const QStringList& arguments)>;
bool startDetached(const QString& program, const QStringList& arguments);

// "Aplicativo para abrir o Arquivo ainda não foi definido. ..."
QString editorNotSetMessage();

EditorOutcome openInTextEditor(const StatusLine& line, const QString& parametersFile, ExportView& view,
                               const ProgramLauncher& launch = startDetached);

}  // namespace tcepb
