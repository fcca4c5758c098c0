#pragma once
// TDM_GeraArquivoTXT: the data module of the export dialog. It holds every rule of the dialog (the
// period and its default files, daily mode, the entity and its court unit, the file selection) and
// the run: the checks that the database is ready, the run parameters, one generator per ticked
// file in the files table's order, the outcome, and the marks written back after a monthly run.
// It talks to the dialog only through ExportView and ExportDialogs, so the desktop form, the
// command line and the tests drive the same module.
#include <QString>
#include <QStringList>

#include "export/arquivossagres.h"
#include "export/codigoug.h"
#include "export/consistencycheck.h"
#include "export/errorlog.h"
#include "export/exportrun.h"
#include "export/exportview.h"
#include "export/runparameters.h"
#include "export/statuslist.h"
#include "export/texteditor.h"
#include "session/tdm.h"

namespace tcepb {

class ExportDialogs;

// Where the module keeps its files. Empty members take their defaults from the session and the
// program: the data folder ("D"), the tables folder ("TD"), LOG_ERROS.XML and the error grid's
// column layout in the program's folder.
struct ExportSettings {
    QString dataFolder;                   // holds TCEPBPARAM.INI; ends with a separator
    QString tablesFolder;                 // the court's code tables; ends with a separator
    QString logPath;                      // LOG_ERROS.XML
    QString gridLayoutFolder;             // PROGRAM_<grid name>.GRD
    std::vector<ArquivoSagres> arquivos;  // the files table; empty: the program's own (arquivosSagres())
};

enum class ResultadoExportacao {
    Sucesso,        // "Arquivos Gerados Com Sucesso!"
    ComErros,       // "Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"
    NenhumArquivo,  // "Nenhum Arquivo para Ser Exportado!"
    Interrompida,   // a check before the files stopped the run with its message
    Cancelada,      // "Cancelar": "Operação Cancelada!!" or "Operação Cancelada pelo Usuário!"
};

class TDM_GeraArquivoTXT {
  public:
    TDM_GeraArquivoTXT(Tdm& session, ExportView& tela, ExportDialogs& dialogos, ExportSettings settings = {});
    ~TDM_GeraArquivoTXT();
    TDM_GeraArquivoTXT(const TDM_GeraArquivoTXT&) = delete;
    TDM_GeraArquivoTXT& operator=(const TDM_GeraArquivoTXT&) = delete;

    // The pre-export check of a daily run (the program gives VerificacaoConsistencia on the
    // session's database); it must outlive the module. Without one a daily run checks nothing.
    void setVerificacao(ConsistencyCheck& check) { m_verificacao = &check; }

    // The month list's items: "01 - Orçamento", "01 - Janeiro" ... "12 - Dezembro".
    static QStringList itensMes();
    // The title panel's text for an exercise year: "S A G R E S  -  2019".
    static QString titulo(const QString& ano);
    // "Sagres 2019 - [25.20]": the layout version the files follow.
    static QString versaoLayout();

    // Opening: title, last folder and unit, error panel collapsed, grid layout, selection panel
    // closed, today's date; the boxes of files not yet available are disabled.
    void _Show();
    // The month list's chosen item ("03 - Março"): the period and the default files.
    void _CboMesChange(const QString& item);
    // "DIÁRIO" was ticked or unticked; `data` is the date edit's text (dd/mm/yyyy).
    void _ChDiario(const QString& data);
    // The date edit changed while in daily mode.
    void _DataChange(const QString& data);
    // The user left the entity field.
    void _EmpresaExit(const QString& empresa);
    // The entity lookup.
    void _Procurar_Entidade();
    // 0: the number of ticked file boxes; 1: tick every available file; 2: untick every file.
    int _CHECKBOX(int operacao);
    // "Marcar Todos": every file, less "31", "11" and "01" unless the period begins in January.
    void _Marcar_todos();
    // "Gerar Arquivos". Database and file errors propagate (after the dialog is restored).
    ResultadoExportacao _Gerar();
    // "Verificar": the same run, every ticked file and every check, with the same status list,
    // error log and outcome, but nothing kept: the files go to a temporary folder that is removed
    // (nothing under the court's names anywhere), the database steps of the run (the January
    // reset, the journal's numbering, any layout's step before its query) run in one transaction
    // that is rolled back, numbers are counted without moving the database sequence, and the
    // marks of a monthly run (sent flags, the entity's lock) and TCEPBPARAM.INI are not written.
    ResultadoExportacao _Verificar();
    // "Cancelar": the run stops between two files.
    void _Cancelar() { m_params.cancelRequested = true; }
    // "Imprimir Erros".
    void _Imprimir();
    // On closing: the error panel's share, the error grid's layout and the error log.
    void _SalvarParametros();
    // "AGUARDE", "VERIFICA", "LIBERA_A", "LIBERA_V", "AGUARDE_SALVANDO".
    void _Create(const QString& comando);
    // Double click on a status line: the file in the user's text editor.
    EditorOutcome _AbreArquivo(int linha);

    QString CodigoUG(const QString& empresa);
    static QString NumeroEmpenho(const QString& numero, const QString& modo);
    void ControleTransacao(const QString& comando) { m_transacao.ControleTransacao(comando); }

    // The generators built so far; each runs the generator frame on its file.
    void GeraEmpenhos();

    const RunParameters& parametros() const { return m_params; }
    const StatusList& status() const { return m_status; }
    const ErrorLog& erros() const { return m_erros; }
    const ExportSettings& settings() const { return m_settings; }
    const std::vector<ArquivoSagres>& arquivos() const { return m_settings.arquivos; }
    // TCEPBPARAM.INI in the data folder.
    QString arquivoParametros() const;

  private:
    // Period and file selection.
    bool marcado(int box);
    void marca(int box, bool on);
    void desmarcaTodos();
    void marcaPadraoMensal();
    void defineDia(const QString& data);
    // The run; a check ("Verificar") when `verificacao`.
    ResultadoExportacao executa(bool verificacao);
    bool verificacoes();
    bool preparaEntidades();
    void reservaEntidade();
    void verificaConsistencia();
    void gravaRetornos(bool empenhos, bool liquidacao);
    void restauraTela() noexcept;
    bool existe(const QString& sql, const db::Params& params = {});
    QString texto(Edicao edicao);
    void gera(const ArquivoSagres& arquivo);
    void mensagemUnidade(bool menuEmDegraus);
    void criaPCASP();

    Tdm& m_session;
    ExportView& m_tela;
    ExportDialogs& m_dialogos;
    ExportSettings m_settings;
    ConsistencyCheck* m_verificacao = nullptr;
    RunParameters m_params;
    StatusList m_status;
    ErrorLog m_erros;
    ExportRun m_run;
    CodigosUG m_codigos;
    TransactionControl m_transacao;
    // The transaction of a check, rolled back when it ends; inactive otherwise.
    db::Transaction m_transacaoVerificacao;
    // The module's own PCASP engine (the accounting-entry file forms its details with it); null
    // when it could not be created, and m_erroPcasp says why.
    IPCASPRef m_pcasp;
    QString m_erroPcasp;
};

}  // namespace tcepb
