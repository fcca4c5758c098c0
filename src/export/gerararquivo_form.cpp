// The export dialog's controls and the events it forwards to its data module.
#include "export/gerararquivo_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <tuple>

#include "common/regional.h"
#include "export/errorlog_model_form.h"
#include "export/fileinspector_form.h"
#include "export/statuslist.h"
#include "pcasp/verificaconsistencia.h"
#include "ui/frmaguardevista.h"
#include "ui/frmverifica.h"
#include "ui/mensagem.h"

namespace tcepb::gui {
namespace {

QPushButton* novoBotao(const QString& texto, const QString& nome, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    return b;
}

QGroupBox* grupo(const QString& titulo, QWidget* conteudo, QWidget* extra1 = nullptr,
                 QWidget* extra2 = nullptr) {
    auto* g = new QGroupBox(titulo);
    auto* l = new QHBoxLayout(g);
    l->addWidget(conteudo, 1);
    if (extra1) l->addWidget(extra1, extra2 ? 2 : 0);
    if (extra2) l->addWidget(extra2);
    return g;
}

}  // namespace

TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(Tdm& dm, QWidget* parent)
    : TfrmGeraArquivoTXT(dm, ExportSettings{}, parent) {}

TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(Tdm& dm, ExportSettings settings, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_ultimoRepinte(std::make_unique<QElapsedTimer>()) {
    setObjectName(QStringLiteral("frmGeraArquivoTXT"));
    setWindowTitle(QStringLiteral("Gerar Arquivos"));
    // The module only keeps references to the form here; it drives the controls from _Show on.
    m_modulo = std::make_unique<TDM_GeraArquivoTXT>(dm, *this, *this, std::move(settings));
    // Its error message is shown as the module shows every message: through this form.
    m_verificacaoConsistencia = std::make_unique<VerificacaoConsistencia>(
        dm.Conexao(), [this](const QString& texto) { message(texto); });
    m_modulo->setVerificacao(*m_verificacaoConsistencia);
    montaTela();
    ligaEventos();
    // A daily run belongs to the exercise of the open database: no other day can be chosen.
    bool ok = false;
    const int ano = m_dm.exercicio().toInt(&ok);
    if (ok && ano > 0) m_data->setDateRange(QDate(ano, 1, 1), QDate(ano, 12, 31));
    m_modulo->_Show();
}

TfrmGeraArquivoTXT::~TfrmGeraArquivoTXT() {
    m_modulo.reset();  // before the dialogs and controls it may still reach
}

QCheckBox* TfrmGeraArquivoTXT::caixa(Caixa c) const {
    switch (c) {
        case Caixa::Diario:
            return m_diario;
        case Caixa::Consolidado:
            return m_consolidado;
        case Caixa::Validar:
            return m_validar;
    }
    const int i = static_cast<int>(c);
    return i >= 0 && i < kTotalArquivos ? m_arquivos[static_cast<std::size_t>(i)] : nullptr;
}

void TfrmGeraArquivoTXT::montaTela() {
    auto* layout = new QVBoxLayout(this);

    m_titulo = new QLabel(this);
    m_titulo->setObjectName(QStringLiteral("pnlTitulo"));
    m_titulo->setAlignment(Qt::AlignCenter);
    QFont f = m_titulo->font();
    f.setPointSize(f.pointSize() + 8);
    f.setBold(true);
    m_titulo->setFont(f);
    auto* versao = new QLabel(this);
    versao->setObjectName(QStringLiteral("lblVersao"));
    versao->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_rotulos[static_cast<std::size_t>(Rotulo::Titulo)] = m_titulo;
    m_rotulos[static_cast<std::size_t>(Rotulo::Versao)] = versao;
    layout->addWidget(m_titulo);
    layout->addWidget(versao);

    m_parametros = montaParametros();
    layout->addWidget(m_parametros);
    m_selecao = montaSelecao();
    layout->addWidget(m_selecao);

    m_divisor = new QSplitter(Qt::Vertical, this);
    m_divisor->setObjectName(QStringLiteral("PNLERRO"));
    m_divisor->addWidget(montaStatus());
    m_divisor->addWidget(montaErros());
    m_divisor->setChildrenCollapsible(true);
    layout->addWidget(m_divisor, 1);
    layout->addWidget(montaRodape());
}

QWidget* TfrmGeraArquivoTXT::montaParametros() {
    auto* painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("pnlParametros"));
    auto* grade = new QGridLayout(painel);

    m_cboMes = new QComboBox;
    m_cboMes->setObjectName(QStringLiteral("cboMesSAGRES"));
    m_cboMes->addItems(TDM_GeraArquivoTXT::itensMes());
    m_cboMes->setPlaceholderText(QStringLiteral(" <Escolha o Mês>"));
    m_cboMes->setCurrentIndex(-1);
    m_diario = new QCheckBox(QStringLiteral("DIÁRIO"));
    m_diario->setObjectName(QStringLiteral("CHECKDIARIO"));
    m_data = new QDateEdit;
    m_data->setObjectName(QStringLiteral("DATA"));
    m_data->setCalendarPopup(true);
    m_data->setDisplayFormat(regional::shortDateFormat());
    auto* periodo = new QGroupBox;
    auto* lp = new QHBoxLayout(periodo);
    lp->addWidget(m_cboMes, 1);
    lp->addWidget(m_diario);
    lp->addWidget(m_data);
    grade->addWidget(periodo, 0, 0);

    for (Edicao e : {Edicao::Caminho, Edicao::Unidade, Edicao::Empresa}) {
        auto* ed = new QLineEdit;
        m_edicoes[static_cast<std::size_t>(e)] = ed;
    }
    edicao(Edicao::Caminho)->setObjectName(QStringLiteral("edCaminho"));
    edicao(Edicao::Unidade)->setObjectName(QStringLiteral("edUnidade"));
    edicao(Edicao::Empresa)->setObjectName(QStringLiteral("edEmpresa"));
    edicao(Edicao::Unidade)->setMaxLength(6);

    auto* pasta = new QToolButton;
    pasta->setObjectName(QStringLiteral("btnCaminho"));
    pasta->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    pasta->setToolTip(QStringLiteral("Escolher a Pasta"));
    m_botoes[static_cast<std::size_t>(Botao::Caminho)] = pasta;
    grade->addWidget(grupo(QStringLiteral(" Salvo Arquivos em: "), edicao(Edicao::Caminho), pasta), 0, 1);

    grade->addWidget(grupo(QStringLiteral(" Unidade Gestora: "), edicao(Edicao::Unidade)), 1, 0);

    auto* nome = new QLabel;
    nome->setObjectName(QStringLiteral("lblNomeEmpresa"));
    m_rotulos[static_cast<std::size_t>(Rotulo::NomeEmpresa)] = nome;
    auto* procura = new QToolButton;
    procura->setObjectName(QStringLiteral("btnProcurarEmpresa"));
    procura->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    procura->setToolTip(QStringLiteral("Pesquisar Entidade"));
    m_botoes[static_cast<std::size_t>(Botao::ProcurarEmpresa)] = procura;
    grade->addWidget(grupo(QStringLiteral(" Entidade Contábil: "), edicao(Edicao::Empresa), nome, procura), 1,
                     1);

    m_consolidado = new QCheckBox(QStringLiteral("Exportar Dados Consolidados"));
    m_consolidado->setObjectName(QStringLiteral("chConsolidado"));
    m_validar = new QCheckBox(QStringLiteral("Exportar Apenas Registros Válidos"));
    m_validar->setObjectName(QStringLiteral("chValidar"));
    auto* selecionar =
        novoBotao(QStringLiteral("Selecionar Arquivos"), QStringLiteral("btnSelecionar"), painel);
    m_botoes[static_cast<std::size_t>(Botao::Selecionar)] = selecionar;
    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(m_consolidado);
    opcoes->addWidget(m_validar);
    opcoes->addStretch(1);
    opcoes->addWidget(selecionar);
    grade->addLayout(opcoes, 2, 0, 1, 2);
    return painel;
}

QWidget* TfrmGeraArquivoTXT::montaSelecao() {
    auto* painel = new QGroupBox(QStringLiteral(" Arquivos: "), this);
    painel->setObjectName(QStringLiteral("pnlSelecao"));
    auto* l = new QVBoxLayout(painel);
    auto* caixas = new QGridLayout;
    constexpr int kLinhas = 14;
    for (const ArquivoSagres& a : m_modulo->arquivos()) {
        auto* c = new QCheckBox(a.caption, painel);
        c->setObjectName(QStringLiteral("Ch%1").arg(a.box));
        c->setToolTip(a.fileName);
        m_arquivos[static_cast<std::size_t>(a.box)] = c;
        caixas->addWidget(c, a.box % kLinhas, a.box / kLinhas);
    }
    l->addLayout(caixas);
    auto* botoes = new QHBoxLayout;
    const std::array<std::tuple<Botao, QString, QString>, 3> defs{{
        {Botao::MarcarTodos, QStringLiteral("Marcar Todos"), QStringLiteral("btnMarcarTodos")},
        {Botao::DesmarcarTodos, QStringLiteral("Desmarcar Todos"), QStringLiteral("btnDesmarcarTodos")},
        {Botao::FecharSelecao, QStringLiteral("Fechar Seleção"), QStringLiteral("btnFecharSelecao")},
    }};
    for (const auto& [b, texto, nome] : defs) {
        auto* botao = novoBotao(texto, nome, painel);
        m_botoes[static_cast<std::size_t>(b)] = botao;
        botoes->addWidget(botao);
    }
    botoes->addStretch(1);
    l->addLayout(botoes);
    return painel;
}

QWidget* TfrmGeraArquivoTXT::montaStatus() {
    auto* painel = new QWidget;
    painel->setObjectName(QStringLiteral("pnlStatus"));
    auto* l = new QVBoxLayout(painel);
    l->setContentsMargins(0, 0, 0, 0);
    m_lstStatus = new QTreeWidget(painel);
    m_lstStatus->setObjectName(QStringLiteral("lstStatus"));
    m_lstStatus->setRootIsDecorated(false);
    m_lstStatus->setHeaderLabels({QStringLiteral("Arquivo Gerado"), QStringLiteral("Linhas"),
                                  QStringLiteral("Data"), QStringLiteral("Tamanho"),
                                  QStringLiteral("Arquivo Gerado em...")});
    l->addWidget(m_lstStatus, 1);

    auto* legenda = new QHBoxLayout;
    // The pictures in the order of the legend; -1 is a file not in the list.
    for (int estado : {-1, 3, 2, 0, 1}) {
        auto* figuraRotulo = new QLabel(painel);
        figuraRotulo->setPixmap(figura(estado).pixmap(16, 16));
        legenda->addWidget(figuraRotulo);
        auto* texto = new QLabel(statusLegend(estado), painel);
        texto->setObjectName(QStringLiteral("lblLegenda%1").arg(estado < 0 ? 9 : estado));
        legenda->addWidget(texto);
        legenda->addSpacing(12);
    }
    legenda->addStretch(1);
    // The produced file of the selected line, field by field (a right-click on a line does the same).
    auto* inspecionar =
        novoBotao(QStringLiteral("Inspecionar Arquivo"), QStringLiteral("btnInspecionar"), painel);
    inspecionar->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    inspecionar->setToolTip(
        QStringLiteral("Ver o arquivo da linha escolhida campo a campo, com os defeitos"));
    connect(inspecionar, &QPushButton::clicked, this, [this] {
        QTreeWidgetItem* item = m_lstStatus->currentItem();
        inspeciona(item ? m_lstStatus->indexOfTopLevelItem(item) : -1);
    });
    legenda->addWidget(inspecionar);
    l->addLayout(legenda);
    return painel;
}

QWidget* TfrmGeraArquivoTXT::montaErros() {
    auto* painel = new QGroupBox(QStringLiteral("Loq de Erros - Arquivos Exportados"));
    painel->setObjectName(QStringLiteral("pnlErro"));
    auto* l = new QVBoxLayout(painel);
    m_modelo = new ErrorLogModel(m_modulo->erros(), this);
    m_grade = new QTableView(painel);
    m_grade->setObjectName(QStringLiteral("DBGridLog"));
    m_grade->setModel(m_modelo);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->verticalHeader()->hide();
    m_grade->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(m_grade);
    return painel;
}

QWidget* TfrmGeraArquivoTXT::montaRodape() {
    auto* painel = new QWidget(this);
    auto* l = new QGridLayout(painel);
    m_gParte = new QProgressBar(painel);
    m_gParte->setObjectName(QStringLiteral("GParte"));
    m_gTodos = new QProgressBar(painel);
    m_gTodos->setObjectName(QStringLiteral("GTodos"));
    for (QProgressBar* b : {m_gParte, m_gTodos}) {
        b->setRange(0, 1);
        b->setValue(0);
    }
    auto* status = new QLabel(painel);
    status->setObjectName(QStringLiteral("lblStatus"));
    m_rotulos[static_cast<std::size_t>(Rotulo::Status)] = status;
    l->addWidget(status, 0, 0, 1, 2);
    l->addWidget(m_gParte, 1, 0, 1, 2);
    l->addWidget(m_gTodos, 2, 0, 1, 2);

    auto* botoes = new QHBoxLayout;
    auto* gerar = novoBotao(QStringLiteral("Gerar Arquivos"), QStringLiteral("btnGerar"), painel);
    gerar->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    auto* cancelar = novoBotao(QStringLiteral("Cancelar"), QStringLiteral("btnCancelar"), painel);
    cancelar->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    auto* imprimir = novoBotao(QStringLiteral("Imprimir Erros"), QStringLiteral("btnImprimir"), painel);
    imprimir->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    imprimir->setEnabled(false);  // nothing to print before a run
    auto* ajuda = new QToolButton(painel);
    ajuda->setObjectName(QStringLiteral("btnAjuda"));
    ajuda->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    ajuda->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    m_botoes[static_cast<std::size_t>(Botao::Gerar)] = gerar;
    m_botoes[static_cast<std::size_t>(Botao::Cancelar)] = cancelar;
    m_botoes[static_cast<std::size_t>(Botao::Imprimir)] = imprimir;
    m_botoes[static_cast<std::size_t>(Botao::Ajuda)] = ajuda;
    auto* verificar = novoBotao(QStringLiteral("Verificar"), QStringLiteral("btnVerificar"), painel);
    verificar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    verificar->setToolTip(
        QStringLiteral("Gera e valida os arquivos marcados sem gravá-los e sem alterar o banco de dados"));
    m_botoes[static_cast<std::size_t>(Botao::Verificar)] = verificar;
    botoes->addWidget(ajuda);
    botoes->addStretch(1);
    botoes->addWidget(gerar);
    botoes->addWidget(verificar);
    botoes->addWidget(cancelar);
    botoes->addWidget(imprimir);
    l->addLayout(botoes, 3, 0, 1, 2);
    return painel;
}

void TfrmGeraArquivoTXT::ligaEventos() {
    connect(m_cboMes, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) m_modulo->_CboMesChange(m_cboMes->itemText(i));
    });
    connect(m_diario, &QCheckBox::toggled, this,
            [this] { m_modulo->_ChDiario(regional::shortDate(m_data->date())); });
    connect(m_data, &QDateEdit::dateChanged, this,
            [this](const QDate& d) { m_modulo->_DataChange(regional::shortDate(d)); });
    connect(edicao(Edicao::Empresa), &QLineEdit::editingFinished, this, [this] {
        // The lookup the exit may open takes the focus away: that is not a second exit.
        if (m_saindoEmpresa) return;
        m_saindoEmpresa = true;
        const struct Fim {
            bool& f;
            ~Fim() { f = false; }
        } fim{m_saindoEmpresa};
        m_modulo->_EmpresaExit(edicao(Edicao::Empresa)->text());
    });
    connect(botao(Botao::Caminho), &QAbstractButton::clicked, this, [this] { escolhePasta(); });
    connect(botao(Botao::ProcurarEmpresa), &QAbstractButton::clicked, this,
            [this] { m_modulo->_Procurar_Entidade(); });
    connect(botao(Botao::Selecionar), &QAbstractButton::clicked, m_selecao, &QWidget::show);
    connect(botao(Botao::FecharSelecao), &QAbstractButton::clicked, m_selecao, &QWidget::hide);
    connect(botao(Botao::MarcarTodos), &QAbstractButton::clicked, this,
            [this] { m_modulo->_Marcar_todos(); });
    connect(botao(Botao::DesmarcarTodos), &QAbstractButton::clicked, this,
            [this] { m_modulo->_CHECKBOX(2); });
    connect(botao(Botao::Gerar), &QAbstractButton::clicked, this, &TfrmGeraArquivoTXT::gerar);
    connect(botao(Botao::Verificar), &QAbstractButton::clicked, this, &TfrmGeraArquivoTXT::verificar);
    connect(botao(Botao::Cancelar), &QAbstractButton::clicked, this, [this] { m_modulo->_Cancelar(); });
    connect(botao(Botao::Imprimir), &QAbstractButton::clicked, this, [this] { m_modulo->_Imprimir(); });
    connect(botao(Botao::Ajuda), &QAbstractButton::clicked, this,
            [] { AbreAjuda(QStringLiteral("::/IDH_Topic1820.htm")); });
    connect(m_lstStatus, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        m_modulo->_AbreArquivo(m_lstStatus->indexOfTopLevelItem(item));
    });
    m_lstStatus->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_lstStatus, &QWidget::customContextMenuRequested, this, [this](const QPoint& onde) {
        QTreeWidgetItem* item = m_lstStatus->itemAt(onde);
        if (!item) return;
        m_lstStatus->setCurrentItem(item);
        const int linha = m_lstStatus->indexOfTopLevelItem(item);
        QMenu menu(this);
        connect(menu.addAction(QStringLiteral("Inspecionar Arquivo")), &QAction::triggered, this,
                [this, linha] { inspeciona(linha); });
        menu.exec(m_lstStatus->viewport()->mapToGlobal(onde));
    });
}

FileInspectorWindow* TfrmGeraArquivoTXT::inspeciona(int linha) {
    const auto& linhas = m_modulo->status().lines();
    if (linha < 0 || linha >= static_cast<int>(linhas.size())) return openFileInspector(this, QString());
    const QString path = linhas[static_cast<std::size_t>(linha)].path;
    // A file in which a rule was broken is removed after its line is filled: nothing to show.
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        message(QStringLiteral("O arquivo desta linha não existe na pasta: ") +
                QDir::toNativeSeparators(path));
        return nullptr;
    }
    return openFileInspector(this, path);
}

void TfrmGeraArquivoTXT::escolhePasta() {
    const QString pasta = QFileDialog::getExistingDirectory(this, QStringLiteral("Salvo Arquivos em:"),
                                                            edicao(Edicao::Caminho)->text().trimmed());
    if (pasta.isEmpty()) return;
    // The chosen folder always ends with a separator: the file prefix follows it directly.
    QString texto = QDir::toNativeSeparators(pasta);
    if (!texto.endsWith(QDir::separator())) texto += QDir::separator();
    edicao(Edicao::Caminho)->setText(texto);
}

void TfrmGeraArquivoTXT::gerar() {
    executa(false);
}

void TfrmGeraArquivoTXT::verificar() {
    executa(true);
}

void TfrmGeraArquivoTXT::executa(bool verificacao) {
    if (m_rodando) return;
    m_rodando = true;
    // The period, entity and files must not change under a run that lets the window work.
    m_parametros->setEnabled(false);
    m_selecao->setEnabled(false);
    const struct Fim {
        TfrmGeraArquivoTXT& f;
        ~Fim() {
            f.m_rodando = false;
            f.m_parametros->setEnabled(true);
            f.m_selecao->setEnabled(true);
            f.m_modelo->reload();
        }
    } fim{*this};
    m_modelo->reload();
    if (verificacao)
        m_modulo->_Verificar();
    else
        m_modulo->_Gerar();
}

void TfrmGeraArquivoTXT::closeEvent(QCloseEvent* event) {
    if (m_rodando) {
        // Closing would free the module under its own run: the run is stopped instead.
        m_modulo->_Cancelar();
        event->ignore();
        return;
    }
    try {
        m_modulo->_SalvarParametros();
    } catch (const std::exception& e) {
        message(QStringLiteral("Não foi possível salvar os parâmetros: ") + QString::fromUtf8(e.what()));
    }
    event->accept();
}

}  // namespace tcepb::gui
