#include "shell/aplicacao.h"

#include "session/traduzerro.h"
#include "shell/frmappexception.h"
#include "ui/mensagem.h"

namespace tcepb::gui {

TAplicacao::TAplicacao(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("TCE-PB"));
}

bool TAplicacao::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const std::exception_ptr erro = std::current_exception();
        if (m_tratador) {
            m_tratador->AppException(receiver, erro);
        } else {
            const RespostaErro r = TraduzErro(erro);
            for (const CaixaMensagem& c : r.caixas) MostraCaixa(c);
            if (r.finalizar) FinalizaPrograma();
        }
        return false;
    }
}

}  // namespace tcepb::gui
