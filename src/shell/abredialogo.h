#pragma once
// Opening one dialog by its form's name once the main window is up (the program's --abrir NOME,
// used to take pictures of the dialogs): an editor through its entry, a lookup from its editor's
// first row, or a lookup on its own while its caller is still to come.
#include <QString>
#include <QStringList>

namespace tcepb {
class Tdm;
}

namespace tcepb::gui {

class TFrmPrincipal;

// The names it knows.
QStringList DialogosPorNome();
// Opens the dialog modally; false (nothing shown) for a name it does not know.
bool AbreDialogo(TFrmPrincipal& principal, Tdm& dm, const QString& nome);

}  // namespace tcepb::gui
