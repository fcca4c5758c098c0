#pragma once
// The running program: its version, the date of its file, its help file, and starting another
// program.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace tcepb {

// The program's version as its four numbers (major, minor, release, build) joined by ".".
QString VersaoPrograma();

// The date and time of the program's own file, in the regional short date and hh:mm:ss.
QString DataHoraPrograma();

// The suite's help file "ZELT9.chm" in the program's folder.
QString ArquivoAjuda();
// "O Arquivo de Ajuda do ZELT 8.0 (ZELT9.chm), \r\nNão foi Encontrado, ..."
QString MensagemAjudaAusente();
inline const QString kTituloAjuda = QStringLiteral("Arquivo de Ajuda");

// Starts `program` with `arguments` in a normal window, detached, with no shell between: no
// character of a path or argument can change what runs. True when it started.
bool ExecutaPrograma(const QString& program, const QStringList& arguments = {});

}  // namespace tcepb
