#pragma once
// The messages of a save that the database refused (TrataErros), called by the data sets of the
// editors, registries and export module. Several rules may fire for one message, each with its
// own box, in order. Two rules read the database again through a temporary connection of their
// own (the suite's parameters in CONFIG_ZELT and the lock record of CADCLI), always closed.
#include <QString>

#include "session/mensagemerro.h"

namespace tcepb {

struct ResultadoTrataErros {
    std::vector<CaixaMensagem> caixas;
    bool especifica = false;  // a box other than the generic "Ocorreram Problemas..." was given
    bool finalizar = false;   // a deadlock: the program ends after the boxes
};

// `mensagem` is the database's message; `zeltIni` the configuration whose main database the
// temporary connections open.
ResultadoTrataErros TrataErros(const QString& mensagem, const QString& zeltIni);

}  // namespace tcepb
