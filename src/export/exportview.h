#pragma once
// What the export's data module needs from its dialog (the TTela of the suite): one operation per
// kind of control, each taking the control, a command word and a value. The desktop form
// implements it with widgets, the command line by printing, the tests by recording the calls.
// Nothing here depends on a widget.
#include <QString>
#include <QVariant>

namespace tcepb {

// The command words, spelled as the dialog's protocol spells them.
enum class Comando {
    TEXTO,             // set the text
    ATIVAR,            // enable or disable
    HABILITAR,         // buttons: show or hide; list and date edit: enable or disable
    CLICK,             // press
    MOSTRAR,           // show or hide; on the splitter: the error panel's share in percent
    PEGA_CHECK,        // read a check box
    ACAO,              // set a check box
    PEGA_TEXTO,        // month list: the chosen item's text
    PEGA_INDEX,        // month list: the chosen item's index (-1: none)
    MUDA_ITEMINDEX,    // month list: choose an item
    FOCO,              // focus
    PEGAR_TEXTO,       // an edit's trimmed text
    LIMPAR,            // clear
    ADD,               // status list: a line was added (value: its index)
    PEGAR_NOME,        // error grid: its name
    SALVAR,            // error grid: save its column layout (value: file)
    LOGFROMFILE,       // error grid: load its column layout (value: file)
    PEGA_PORCENTAGEM,  // splitter: the error panel's share in percent
    INICIAL,           // progress bar: set the total (value: the count; 0 when not known)
    INCREMENTA,        // progress bar: one step further
};

// "TEXTO", "ATIVAR", ...
QString commandWord(Comando command);

enum class Rotulo { Titulo, Versao, NomeEmpresa, Status };  // title panel, version, entity name, lblStatus
enum class Botao {
    Gerar,
    Cancelar,
    Imprimir,
    Selecionar,
    MarcarTodos,
    DesmarcarTodos,
    FecharSelecao,
    Caminho,
    ProcurarEmpresa,
    Ajuda,
    Verificar
};
enum class Edicao { Caminho, Unidade, Empresa };  // edCaminho, edUnidade, edEmpresa
enum class Barra { GParte, GTodos };              // rows of the current file; files of the run
enum class Painel { Selecao, Status };            // file-selection panel; status panel

// Check boxes: the three options and the 41 file boxes Ch0 to Ch40 (Caixa(0) to Caixa(40)).
enum class Caixa : int { Diario = -3, Consolidado = -2, Validar = -1 };
constexpr Caixa caixaArquivo(int index) {
    return static_cast<Caixa>(index);
}

class ExportView {
  public:
    virtual ~ExportView() = default;

    // Each answers what a reading command reads (PEGA_CHECK, PEGA_TEXTO, PEGAR_TEXTO, ...) and an
    // invalid QVariant otherwise.
    virtual QVariant label(Rotulo control, Comando command, const QVariant& value = {}) = 0;
    virtual QVariant button(Botao control, Comando command, const QVariant& value = {}) = 0;
    virtual QVariant checkBox(Caixa control, Comando command, const QVariant& value = {}) = 0;
    virtual QVariant edit(Edicao control, Comando command, const QVariant& value = {}) = 0;
    virtual QVariant monthList(Comando command, const QVariant& value = {}) = 0;  // cboMesSAGRES
    virtual QVariant dateEdit(Comando command, const QVariant& value = {}) = 0;   // DATA
    // lstStatus: LIMPAR, FOCO, ADD (index of the new line), TEXTO (index of a line that changed);
    // the lines themselves are read from the StatusList.
    virtual QVariant statusList(Comando command, const QVariant& value = {}) = 0;
    virtual QVariant errorGrid(Comando command, const QVariant& value = {}) = 0;  // DBGridLog
    virtual QVariant splitter(Comando command, const QVariant& value = {}) = 0;
    virtual QVariant progress(Barra control, Comando command, const QVariant& value = {}) = 0;
    virtual QVariant panel(Painel control, Comando command, const QVariant& value = {}) = 0;

    // An information message to the user.
    virtual void message(const QString& text) = 0;
    // Lets the window handle what is pending (repaint, a press on "Cancelar").
    virtual void processEvents() = 0;
};

}  // namespace tcepb
