#pragma once
// TfrmGeraArquivoTXT: the SAGRES export dialog. It builds the controls, forwards their events to
// its data module TDM_GeraArquivoTXT and carries out the module's commands on them (ExportView);
// it also supplies the module's other dialogs (ExportDialogs). No rule of the export lives here.
// The main window shows it as a maximised MDI child.
#include <QWidget>
#include <array>
#include <memory>

#include "export/exportdialogs.h"
#include "export/exportview.h"
#include "export/gerararquivo.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QElapsedTimer;
class QIcon;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QAbstractButton;
class QSplitter;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace tcepb::gui {

class FileInspectorWindow;

class ErrorLogModel;
class TfrmAguardeVista;
class TFrmVerifica;

class TfrmGeraArquivoTXT : public QWidget, public ExportView, public ExportDialogs {
    Q_OBJECT
  public:
    explicit TfrmGeraArquivoTXT(Tdm& dm, QWidget* parent = nullptr);
    // Tests name their own folders for the error log and the grid's layout.
    TfrmGeraArquivoTXT(Tdm& dm, ExportSettings settings, QWidget* parent = nullptr);
    ~TfrmGeraArquivoTXT() override;

    TDM_GeraArquivoTXT& modulo() { return *m_modulo; }
    bool rodando() const { return m_rodando; }

    QComboBox* cboMesSAGRES() const { return m_cboMes; }
    QDateEdit* data() const { return m_data; }
    QLineEdit* edicao(Edicao e) const { return m_edicoes[static_cast<std::size_t>(e)]; }
    QCheckBox* caixa(Caixa c) const;
    QAbstractButton* botao(Botao b) const { return m_botoes[static_cast<std::size_t>(b)]; }
    QLabel* rotulo(Rotulo r) const { return m_rotulos[static_cast<std::size_t>(r)]; }
    QWidget* painelSelecao() const { return m_selecao; }
    QTreeWidget* lstStatus() const { return m_lstStatus; }
    QTableView* DBGridLog() const { return m_grade; }
    QSplitter* divisor() const { return m_divisor; }
    QProgressBar* barra(Barra b) const { return b == Barra::GParte ? m_gParte : m_gTodos; }

    // ExportView
    QVariant label(Rotulo control, Comando command, const QVariant& value = {}) override;
    QVariant button(Botao control, Comando command, const QVariant& value = {}) override;
    QVariant checkBox(Caixa control, Comando command, const QVariant& value = {}) override;
    QVariant edit(Edicao control, Comando command, const QVariant& value = {}) override;
    QVariant monthList(Comando command, const QVariant& value = {}) override;
    QVariant dateEdit(Comando command, const QVariant& value = {}) override;
    QVariant statusList(Comando command, const QVariant& value = {}) override;
    QVariant errorGrid(Comando command, const QVariant& value = {}) override;
    QVariant splitter(Comando command, const QVariant& value = {}) override;
    QVariant progress(Barra control, Comando command, const QVariant& value = {}) override;
    QVariant panel(Painel control, Comando command, const QVariant& value = {}) override;
    // A message box (through the desktop's Mensagem, which the form tests record).
    void message(const QString& text) override;
    void processEvents() override;

    // ExportDialogs
    std::optional<EntidadeEscolhida> pesquisaEmpresa() override;
    void mostraAguarde(const QString& texto) override;
    void liberaAguarde() override;
    void criaVerificacao() override;
    void mostraVerificacao(const QStringList& linhas) override;
    void liberaVerificacao() override;
    // Without print support in the program the report is written as a PDF and opened.
    void imprimeErros(const ErrorReport& report) override;

  public slots:
    // "Gerar Arquivos". Database and file errors go on to the application's error handler.
    void gerar();
    // The produced file of status line `linha` in the inspector window (none: the window empty,
    // to open a file from disk). Null when the line's file is no longer there.
    FileInspectorWindow* inspeciona(int linha);
    // "Verificar": the same run without keeping files or changing the database.
    void verificar();

  protected:
    // A run in progress is asked to stop and the window stays; otherwise the parameters are saved.
    void closeEvent(QCloseEvent* event) override;

  private:
    void montaTela();
    QWidget* montaParametros();
    QWidget* montaSelecao();
    QWidget* montaStatus();
    QWidget* montaErros();
    QWidget* montaRodape();
    void ligaEventos();
    void escolhePasta();
    // The run of "Gerar Arquivos" or "Verificar", with the dialog's controls held still.
    void executa(bool verificacao);
    void preencheLinha(QTreeWidgetItem* item, int linha);
    static QIcon figura(int estado);

    Tdm& m_dm;
    QLabel* m_titulo = nullptr;
    QComboBox* m_cboMes = nullptr;
    QCheckBox* m_diario = nullptr;
    QDateEdit* m_data = nullptr;
    std::array<QLineEdit*, 3> m_edicoes{};
    std::array<QCheckBox*, kTotalArquivos> m_arquivos{};
    QCheckBox* m_consolidado = nullptr;
    QCheckBox* m_validar = nullptr;
    std::array<QAbstractButton*, 11> m_botoes{};
    std::array<QLabel*, 4> m_rotulos{};
    QWidget* m_parametros = nullptr;
    QWidget* m_selecao = nullptr;
    QTreeWidget* m_lstStatus = nullptr;
    QTableView* m_grade = nullptr;
    QSplitter* m_divisor = nullptr;
    QProgressBar* m_gParte = nullptr;
    QProgressBar* m_gTodos = nullptr;
    ErrorLogModel* m_modelo = nullptr;
    std::unique_ptr<QElapsedTimer> m_ultimoRepinte;
    std::unique_ptr<TfrmAguardeVista> m_aguarde;
    std::unique_ptr<TFrmVerifica> m_verifica;
    int m_partesDesconhecidas = -1;  // rows of a file whose count was not given; -1: count known
    int m_parteErros = 0;            // the error panel's share as last set
    bool m_rodando = false;
    bool m_saindoEmpresa = false;
    // The pre-export check the module runs; it outlives the module.
    std::unique_ptr<ConsistencyCheck> m_verificacaoConsistencia;
    // Last member: the module is freed before the controls it drives.
    std::unique_ptr<TDM_GeraArquivoTXT> m_modulo;
};

}  // namespace tcepb::gui
