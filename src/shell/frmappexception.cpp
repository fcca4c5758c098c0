#include "shell/frmappexception.h"

#include "session/reconexao.h"
#include "session/traduzerro.h"
#include "ui/mensagem.h"

namespace tcepb::gui {

void TfrmAppException::AppException(QObject* /*sender*/, std::exception_ptr erro) {
    const RespostaErro r = TraduzErro(erro);
    for (const CaixaMensagem& c : r.caixas) MostraCaixa(c);
    if (r.reconectar && m_dm) {
        try {
            ReconectaSessao(*m_dm, m_flagSessao);
        } catch (const std::exception& e) {
            // Still out of reach: say so; the next failure tries again.
            RespostaErro falha = TraduzErro(e);
            for (const CaixaMensagem& c : falha.caixas) MostraCaixa(c);
            if (falha.finalizar) FinalizaPrograma();
        }
    }
    if (r.finalizar) FinalizaPrograma();
}

}  // namespace tcepb::gui
