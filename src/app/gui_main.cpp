// tcepb: the desktop program.
//   tcepb [--config ZELT.INI] [--usuario NOME]
#include <QCoreApplication>
#include <QMetaObject>
#include <atomic>
#include <cstdlib>

#include "common/cancellation.h"
#include "common/platform.h"
#include "pcasp/makepcasp.h"
#include "session/tdm.h"
#include "shell/aplicacao.h"
#include "shell/inicializacao.h"

namespace {

std::atomic<int> g_sinal{0};

// SIGTERM or Ctrl-C ends the program as "Sair" would: a running export stops between two files
// (as its "Cancelar" does, no mark written), every event loop is left (a message box shown at
// start-up included) and the program returns from main(). A second request, or one that comes
// before the application exists, ends it at once.
void onTermination(int signal) {
    QCoreApplication* app = QCoreApplication::instance();
    if (g_sinal.exchange(signal) != 0 || !app) std::_Exit(128 + signal);
    tcepb::cancellation::request(signal);
    QMetaObject::invokeMethod(
        app, [signal] { QCoreApplication::exit(128 + signal); }, Qt::QueuedConnection);
}

}  // namespace

int main(int argc, char** argv) {
    // Before any other thread exists (the database client starts its own).
    tcepb::platform::redirectTerminationSignals(onTermination);
    tcepb::Tdm::defineFabricaPCASP(tcepb::makePcasp);
    tcepb::gui::TAplicacao app(argc, argv);
    const int status = tcepb::gui::ExecutaAplicacao(app);
    return g_sinal.load() != 0 ? 128 + g_sinal.load() : status;
}
