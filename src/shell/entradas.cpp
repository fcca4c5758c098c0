#include "shell/entradas.h"

#include "export/gerararquivo_form.h"
#include "mapping/relacionarcatec_form.h"
#include "mapping/relacionarfonte_form.h"
#include "mapping/relacionarprograma_form.h"
#include "mapping/sagreentidade_form.h"
#include "mapping/sagresunidade_form.h"
#include "mapping/um9_form.h"
#include "registries/acerto_form.h"
#include "registries/agpoliticoordenador_form.h"
#include "registries/contacorrentepi_form.h"
#include "registries/destravar_form.h"
#include "registries/tipofolha_form.h"
#include "reports/anexostce_form.h"
#include "session/caminhonotas.h"
#include "session/tdm.h"
#include "shell/frmcaminhonotas.h"
#include "shell/frmprincipal.h"

namespace tcepb::gui {

ModoAbertura ModoDe(Entrada e) {
    switch (e) {
        case Entrada::GerarArquivos:
        case Entrada::Relatorios:
            return ModoAbertura::Filha;
        case Entrada::RelReceitasDeducao:
            return ModoAbertura::Modal;
        default:
            return ModoAbertura::MostraModal;
    }
}

void RegistraEntradas(TFrmPrincipal& principal) {
    principal.registra(Entrada::GerarArquivos, [](Tdm& dm) -> std::unique_ptr<QWidget> {
        return std::make_unique<TfrmGeraArquivoTXT>(dm);
    });
    principal.registra(Entrada::Relatorios, [](Tdm& dm) -> std::unique_ptr<QWidget> {
        return std::make_unique<TfrmAnexosTCE>(dm);
    });
    principal.registra(Entrada::CaminhoEditor, [](Tdm& dm) -> std::unique_ptr<QWidget> {
        return std::make_unique<TfrmCaminhoNotas>(ArquivoParametrosTCEPB(dm.zeltIni()));
    });
    principal.registra(Entrada::DestravarRegistros, [](Tdm& dm) -> std::unique_ptr<QWidget> {
        return std::make_unique<TDestravarRegistros>(dm);
    });
    principal.registra(Entrada::RelEntidades, [](Tdm& dm) -> std::unique_ptr<QWidget> {
        return std::make_unique<TFSagreEntidade>(dm);
    });
    principal.registra(Entrada::RelUnidades, [](Tdm& dm) -> std::unique_ptr<QWidget> {
        return std::make_unique<TFSagresUnidade>(dm);
    });
    principal.registra(Entrada::RelSubElementos, [](Tdm& dm) -> std::unique_ptr<QWidget> {
        return std::make_unique<TFrmRelacionarCATEC>(dm);
    });
    principal.registra(Entrada::RelVinculos, [](Tdm& dm) -> std::unique_ptr<QWidget> {
        return std::make_unique<TFrmRelacionarFonte>(dm);
    });
    principal.registra(Entrada::RelObjetivoMilenio, [](Tdm& dm) -> std::unique_ptr<QWidget> {
        return std::make_unique<TFrmRelacionarPrograma>(dm);
    });
    principal.registra(Entrada::RelReceitaOrcamentaria, [](Tdm& dm) -> std::unique_ptr<QWidget> {
        return std::make_unique<TFM9>(dm, AbaUM9::ReceitaOrcamentaria);
    });
    principal.registra(Entrada::RelReceitasDeducao, [](Tdm& dm) -> std::unique_ptr<QWidget> {
        return std::make_unique<TFM9>(dm, AbaUM9::Deducao);
    });
    principal.registra(Entrada::RelReceitaExtra, [](Tdm& dm) -> std::unique_ptr<QWidget> {
        return std::make_unique<TFM9>(dm, AbaUM9::ReceitaExtra);
    });
    principal.registra(Entrada::RelDespesaExtra, [](Tdm& dm) -> std::unique_ptr<QWidget> {
        return std::make_unique<TFM9>(dm, AbaUM9::DespesaExtra);
    });
    principal.registra(Entrada::CodigoAgrupFolha, [](Tdm& dm) -> std::unique_ptr<QWidget> {
        return std::make_unique<TFrmTipoFolha>(dm);
    });
    principal.registra(Entrada::OrdenadoresUnidade, [](Tdm& dm) -> std::unique_ptr<QWidget> {
        return std::make_unique<TFrmAgPoliticoOrdenador>(dm);
    });
    principal.registra(Entrada::ContasCorrentes, [](Tdm& dm) -> std::unique_ptr<QWidget> {
        return std::make_unique<TfrmContaCorrentePI>(dm);
    });
    principal.registra(Entrada::AcertarInformacoes,
                       [](Tdm& dm) -> std::unique_ptr<QWidget> { return std::make_unique<TfrmAcerto>(dm); });
}

}  // namespace tcepb::gui
