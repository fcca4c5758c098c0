#include "shell/abredialogo.h"

#include <QTimer>

#include "mapping/consulta_form.h"
#include "mapping/pesqunidadeorc_form.h"
#include "mapping/relacionarcatec_form.h"
#include "mapping/relacionarfonte_form.h"
#include "mapping/relacionarprograma_form.h"
#include "mapping/um9_form.h"
#include "shell/entradas.h"
#include "shell/frmprincipal.h"
#include "ui/mostramodal.h"

namespace tcepb::gui {

QStringList DialogosPorNome() {
    return {QStringLiteral("TFSagreEntidade"),
            QStringLiteral("TFSagresUnidade"),
            QStringLiteral("TFrmRelacionarCATEC"),
            QStringLiteral("TFListaCATEC"),
            QStringLiteral("TFrmPesqUnidadeOrc"),
            QStringLiteral("TfrmCosulta"),
            QStringLiteral("TFrmRelacionarFonte"),
            QStringLiteral("TFrmRelacionarPrograma"),
            QStringLiteral("TFLista01"),
            QStringLiteral("TFLista37"),
            QStringLiteral("TFM9"),
            QStringLiteral("TFM9Deducao"),
            QStringLiteral("TFM9ReceitaExtra"),
            QStringLiteral("TFM9DespesaExtra"),
            QStringLiteral("TFListaOrc"),
            QStringLiteral("TFListaRetencao"),
            QStringLiteral("TFLista10"),
            QStringLiteral("TDestravarRegistros"),
            QStringLiteral("TFrmTipoFolha"),
            QStringLiteral("TFrmAgPoliticoOrdenador"),
            QStringLiteral("TfrmContaCorrentePI"),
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
    } else if (nome == u"TFrmRelacionarFonte") {
        principal.abre(Entrada::RelVinculos);
    } else if (nome == u"TFrmRelacionarPrograma") {
        principal.abre(Entrada::RelObjetivoMilenio);
    } else if (nome == u"TFLista01") {
        // The link editor, then its first row's lookup (F2) once the editor is shown.
        TFrmRelacionarFonte editor(dm, &principal);
        QTimer::singleShot(1500, &editor, [&editor] { editor.modulo()._Grid1KeyDown(0); });
        MostraModal(&editor);
    } else if (nome == u"TFLista37") {
        TFrmRelacionarPrograma editor(dm, &principal);
        QTimer::singleShot(1500, &editor, [&editor] { editor.modulo()._Abrir_Pesquisa(0); });
        MostraModal(&editor);
    } else if (nome == u"TFM9") {
        principal.abre(Entrada::RelReceitaOrcamentaria);
    } else if (nome == u"TFM9Deducao") {
        principal.abre(Entrada::RelReceitasDeducao);
    } else if (nome == u"TFM9ReceitaExtra") {
        principal.abre(Entrada::RelReceitaExtra);
    } else if (nome == u"TFM9DespesaExtra") {
        principal.abre(Entrada::RelDespesaExtra);
    } else if (nome == u"TFListaOrc" || nome == u"TFListaRetencao" || nome == u"TFLista10") {
        // The revenue or extra-expenditure tab, then its first row's lookup (F2, F3).
        const AbaUM9 aba = nome == u"TFLista10" ? AbaUM9::DespesaExtra : AbaUM9::ReceitaOrcamentaria;
        TFM9 editor(dm, aba, &principal);
        const bool f3 = nome == u"TFListaRetencao";
        QTimer::singleShot(1500, &editor, [&editor, f3] { editor.modulo()._GridKeyDown(0, f3); });
        MostraModal(&editor);
    } else {
        return false;
    }
    return true;
}

}  // namespace tcepb::gui
