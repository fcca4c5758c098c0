#pragma once
// The entry points of the main window and the windows they open. An entry whose window is not
// registered stays disabled.
#include <QWidget>
#include <functional>
#include <memory>

namespace tcepb {
class Tdm;
}

namespace tcepb::gui {

enum class Entrada {
    // group bar
    GerarArquivos,       // TfrmGeraArquivoTXT, child window
    CodigoAgrupFolha,    // TFrmTipoFolha
    OrdenadoresUnidade,  // TFrmAgPoliticoOrdenador
    Relatorios,          // TfrmAnexosTCE, child window
    // relationships menu
    RelEntidades,            // TFSagreEntidade
    RelUnidades,             // TFSagresUnidade
    RelVinculos,             // TFrmRelacionarFonte
    RelSubElementos,         // TFrmRelacionarCATEC
    RelReceitaOrcamentaria,  // TFM9, budget-revenue tab
    RelReceitasDeducao,      // TFM9, deduction tab: modal without the dimmed background
    RelReceitaExtra,         // TFM9, extra-revenue tab
    RelDespesaExtra,         // TFM9, extra-expense tab
    RelObjetivoMilenio,      // TFrmRelacionarPrograma
    // utilities menu
    AcertarInformacoes,  // TfrmAcerto
    ContasCorrentes,     // TfrmContaCorrentePI
    CaminhoEditor,       // TfrmCaminhoNotas
    DestravarRegistros,  // TDestravarRegistros
};

enum class ModoAbertura { Filha, MostraModal, Modal };
ModoAbertura ModoDe(Entrada e);

// Creates the entry's window, without a parent. A modal entry's window is a QDialog.
using FabricaJanela = std::function<std::unique_ptr<QWidget>(Tdm& dm)>;

class TFrmPrincipal;

// Registers the windows that exist; each new window adds its line here.
void RegistraEntradas(TFrmPrincipal& principal);

}  // namespace tcepb::gui
