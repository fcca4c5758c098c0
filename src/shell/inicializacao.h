#pragma once
// The program's start: the session, then the main window and the objects that live as long.
#include <QStringList>
#include <memory>

namespace tcepb {
class Tdm;
struct ArgumentosPrograma;
}  // namespace tcepb

namespace tcepb::gui {

class TAplicacao;

// Opens the session of the configuration the arguments name. When the database cannot be opened
// its message is shown (title "Erro na Base de Dados", error icon) and null is returned: the
// program then ends with a failure status.
std::unique_ptr<Tdm> AbreSessao(const ArgumentosPrograma& argumentos);

// The whole start, the message loop and the end; answers the program's exit status.
int ExecutaAplicacao(TAplicacao& app);

}  // namespace tcepb::gui
