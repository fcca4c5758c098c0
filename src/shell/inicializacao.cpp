#include "shell/inicializacao.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "common/platform.h"
#include "session/argumentos.h"
#include "session/connections.h"
#include "session/tdm.h"
#include "session/traduzerro.h"
#include "shell/abredialogo.h"
#include "shell/aplicacao.h"
#include "shell/dmimg.h"
#include "shell/frmappexception.h"
#include "shell/frmopendiretorio.h"
#include "shell/frmprincipal.h"
#include "ui/mensagem.h"

namespace tcepb::gui {

std::unique_ptr<Tdm> AbreSessao(const ArgumentosPrograma& argumentos) {
    try {
        return std::make_unique<Tdm>(argumentos.zeltIni);
    } catch (const StartupError& e) {
        MostraCaixa({e.title(), e.message(), IconeMensagem::Erro});
    } catch (const std::exception& e) {
        for (const CaixaMensagem& c : TraduzErro(e).caixas) MostraCaixa(c);
    }
    return nullptr;
}

int ExecutaAplicacao(TAplicacao& app) {
    const ArgumentosPrograma argumentos = LeArgumentos(app.arguments().mid(1));
    if (const QString problema = platform::fileSizeLimitProblem(); !problema.isEmpty()) {
        MostraCaixa({kTituloErroBase, problema, IconeMensagem::Erro});
        return 3;
    }
    // Created in this order; each lives until the program ends, the session longest.
    const std::unique_ptr<Tdm> dm = AbreSessao(argumentos);
    if (!dm) return 1;
    TFrmPrincipal principal(*dm, argumentos.usuario);
    RegistraEntradas(principal);
    // The code lookup TFLista of the relationship editors comes here when it exists.
    TDMImg imagens;
    TfrmOpenDiretorio diretorio;
    TfrmAppException erros;
    erros.setSessao(dm.get());
    app.setTratadorErros(&erros);
    // Where no window manager maximises it, the window still covers the work area.
    if (QScreen* tela = QGuiApplication::primaryScreen()) principal.setGeometry(tela->availableGeometry());
    principal.showMaximized();
    // --abrir NOME: one dialog over the main window once it is up (pictures of the dialogs).
    const QStringList args = app.arguments();
    if (const qsizetype i = args.indexOf(QStringLiteral("--abrir")); i > 0 && i + 1 < args.size())
        QTimer::singleShot(500, &principal,
                           [&principal, &dm, nome = args.at(i + 1)] { AbreDialogo(principal, *dm, nome); });
    // A request to end that came during start-up is waiting in the event queue: exec() returns at once.
    const int status = TAplicacao::exec();
    app.setTratadorErros(nullptr);
    return status;
}

}  // namespace tcepb::gui
