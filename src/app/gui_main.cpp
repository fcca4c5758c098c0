// tcepb: the desktop program.
//   tcepb [--config ZELT.INI] [--usuario NOME]
#include "shell/aplicacao.h"
#include "shell/inicializacao.h"

int main(int argc, char** argv) {
    tcepb::gui::TAplicacao app(argc, argv);
    return tcepb::gui::ExecutaAplicacao(app);
}
