#pragma once
// The Portuguese message of the Firebird error codes the users meet; the other codes show nothing.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "session/mensagemerro.h"

namespace tcepb {

// The box for `codigo` (title "Atenção", information icon); nothing for a code not in the table.
// `mensagem` is Firebird's own text, which some messages repeat.
std::optional<CaixaMensagem> TrataErroFirebird(std::intptr_t codigo, const QString& mensagem);

// A row another workstation holds past the lock timeout (ZELT.INI's Tempo_Espera_Registro):
// "Registro em uso por outra estação: " + what is held + what to do. The caller adds what was left
// as it was.
QString MensagemRegistroEmUso(const QString& oQue);

// The first of `codigos` (a status vector, main error first) that the table knows; 0 for none.
std::intptr_t CodigoFirebirdConhecido(const std::vector<std::intptr_t>& codigos);

}  // namespace tcepb
