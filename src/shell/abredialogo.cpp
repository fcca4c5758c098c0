#include "shell/abredialogo.h"

#include <QTimer>

#include "mapping/consulta_form.h"
#include "mapping/pesqunidadeorc_form.h"
#include "mapping/relacionarcatec_form.h"
#include "shell/entradas.h"
#include "shell/frmprincipal.h"
#include "shell/mostramodal.h"

namespace tcepb::gui {

QStringList DialogosPorNome() {
    return {QStringLiteral("TFSagreEntidade"),     QStringLiteral("TFSagresUnidade"),
            QStringLiteral("TFrmRelacionarCATEC"), QStringLiteral("TFListaCATEC"),
            QStringLiteral("TFrmPesqUnidadeOrc"),  QStringLiteral("TfrmCosulta"),
            QStringLiteral("TDestravarRegistros"), QStringLiteral("TFrmTipoFolha"),
            QStringLiteral("TFrmAgPoliticoOrdenador"), QStringLiteral("TfrmContaCorrentePI"),
            QStringLiteral("TfrmAcerto")};
}

bool AbreDialogo(TFrmPrincipal& principal, Tdm& dm, const QString& nome) {
    if (nome == u"TFSagreEntidade") {
        principal.abre(Entrada::RelEntidades);
    } else if (nome == u"TFSagresUnidade") {
        principal.abre(Entrada::RelUnidades);
    } else if (nome == u"TFrmRelacionarCATEC") {
        principal.abre(Entrada::RelSubElementos);
    } else if (nome == u"TFListaCATEC") {
        // The editor, then its first row's lookup (F2) once the editor is shown.
        TFrmRelacionarCATEC editor(dm, &principal);
        QTimer::singleShot(1500, &editor, [&editor] { editor.editar(); });
        MostraModal(&editor);
    } else if (nome == u"TDestravarRegistros") {
        principal.abre(Entrada::DestravarRegistros);
    } else if (nome == u"TFrmTipoFolha") {
        principal.abre(Entrada::CodigoAgrupFolha);
    } else if (nome == u"TFrmAgPoliticoOrdenador") {
        principal.abre(Entrada::OrdenadoresUnidade);
    } else if (nome == u"TfrmContaCorrentePI") {
        principal.abre(Entrada::ContasCorrentes);
    } else if (nome == u"TfrmAcerto") {
        principal.abre(Entrada::AcertarInformacoes);
    } else if (nome == u"TFrmPesqUnidadeOrc") {
        TFrmPesqUnidadeOrc pesquisa(dm, &principal);
        MostraModal(&pesquisa);
    } else if (nome == u"TfrmCosulta") {
        // As the export-data correction tool opens it for an action.
        TfrmCosulta consulta(dm, &principal);
        consulta.setWindowTitle(QStringLiteral("   Localizar Ação"));
        consulta.ComandoBase =
            QStringLiteral(" SELECT DISTINCT PROJATIV, NOME, DT_INSERIR  FROM TABPROJATIV ");
        consulta.FiltroCodigo = QStringLiteral(" where UPPER(PROJATIV) LIKE ");
        consulta.FiltroDescricao = QStringLiteral(" And UPPER(NOME) LIKE ");
        MostraModal(&consulta);
    } else {
        return false;
    }
    return true;
}

}  // namespace tcepb::gui
