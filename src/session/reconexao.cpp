#include "session/reconexao.h"

#include "session/connections.h"
#include "session/tdm.h"

namespace tcepb {

void ReconectaSessao(Tdm& dm, int& flagSessao) {
    flagSessao = kFlagFechandoConexao;
    try {
        dm.transacoes().rollback();
    } catch (const std::exception&) {
        // The transaction went with the connection; nothing is left to undo.
    }
    {
        db::Connection antiga = std::move(dm.Conexao());  // detaches quietly on its way out
    }
    flagSessao = kFlagReabrindoConexao;
    dm.Conexao() = db::Connection::open(mainConnectionOptions(dm.zeltIni()));
}

}  // namespace tcepb
