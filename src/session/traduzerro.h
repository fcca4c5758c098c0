#pragma once
// What the application-wide error handler (AppException) says about an error that no window
// handled. The kinds are tested in this order:
//   1. a Firebird error whose code the code table knows (TrataErroFirebird);
//   2. an error of the data-access layer (the in-memory tables and data packets);
//   3. a conversion error (ConversionError; a number out of range);
//   4. an internal error of the program (std::logic_error: a broken rule of the code itself);
//   5. anything else, Firebird errors with other codes included.
// A Firebird error that says the connection is gone (its codes, or "UNABLE TO COMPLETE" in its
// text) takes the reconnection message of kind 5 whatever its code: the session only recovers by
// reopening the connection. A start-up failure raised later (the court-tables database missing)
// shows its own message and ends the program.
#include <QString>
#include <exception>

#include "session/mensagemerro.h"

namespace tcepb {

namespace db {
class Error;
}

enum class TipoErro { Firebird, AcessoDados, Conversao, ViolacaoMemoria, Outro };

TipoErro TipoDoErro(const std::exception& e);

// The Firebird error says the connection to the database is lost or was shut down.
bool ConexaoPerdida(const db::Error& e);

// The whole answer of the handler for one error.
RespostaErro TraduzErro(std::exception_ptr erro);
RespostaErro TraduzErro(const std::exception& erro);

// The table of the data-access layer's messages (kind 2).
RespostaErro TraduzErroAcessoDados(const QString& mensagem);
// The table of the other errors (kind 5); `conexaoPerdida` takes the reconnection row.
RespostaErro TraduzOutroErro(const QString& mensagem, bool conexaoPerdida = false);

}  // namespace tcepb
