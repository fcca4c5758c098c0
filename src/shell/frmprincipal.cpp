#include "shell/frmprincipal.h"

#include <QAction>
#include <QDesktopServices>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include "common/programa.h"
#include "session/ajustecodigostce.h"
#include "session/tdm.h"
#include "shell/barragrupos.h"
#include "shell/dmimg.h"
#include "ui/mensagem.h"
#include "ui/modoedicao.h"
#include "ui/mostramodal.h"

namespace tcepb::gui {
namespace {

// The maker's page is not known here; the logo opens the court's own site.
const QUrl kSiteLogo(QStringLiteral("https://tce.pb.gov.br/"));
const QString kTopicoAjuda = QStringLiteral("::/IDH_Topic190.htm");

}  // namespace

void TLogo::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        QDesktopServices::openUrl(kSiteLogo);
    QLabel::mouseReleaseEvent(event);
}

QString TituloPrincipal() {
    return QStringLiteral("ZELT 8.0 - MODULO TCE-PB - Atualizado dia ") + DataHoraPrograma() +
           QStringLiteral("   ") + QStringLiteral("Versão : ") + VersaoPrograma();
}

TFrmPrincipal::TFrmPrincipal(Tdm& dm, const QString& usuario, QWidget* parent)
    : QMainWindow(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FrmPrincipal"));
    setWindowTitle(TituloPrincipal());
    criaBarraSuperior();

    auto* centro = new QWidget(this);
    auto* layout = new QHBoxLayout(centro);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* esquerda = new QWidget(centro);
    esquerda->setFixedWidth(215);
    auto* colunaEsquerda = new QVBoxLayout(esquerda);
    colunaEsquerda->setContentsMargins(0, 0, 0, 4);
    m_barra = new TBarraGrupos(esquerda);
    colunaEsquerda->addWidget(m_barra, 1);
    m_ajuda = new QToolButton(esquerda);
    m_ajuda->setText(QStringLiteral("Arquivo de Help"));
    m_ajuda->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    m_ajuda->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_ajuda->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_ajuda, &QToolButton::clicked, this, [] { AbreAjuda(kTopicoAjuda); });
    colunaEsquerda->addWidget(m_ajuda);
    layout->addWidget(esquerda);
    m_mdi = new QMdiArea(centro);
    m_mdi->setBackground(QColor(171, 171, 171));
    layout->addWidget(m_mdi, 1);
    setCentralWidget(centro);

    criaMenus();
    criaBarraGrupos();
    criaBarraStatus(usuario);
    // While a child window edits, the entries and buttons stay off until it browses again.
    connect(&EditModeNotifier::instance(), &EditModeNotifier::modeChanged, this,
            [this](QWidget* form, bool editando) {
                if (ehFilha(form)) habilitaMenus(!editando);
            });
}

TFrmPrincipal::~TFrmPrincipal() = default;

void TFrmPrincipal::criaBarraSuperior() {
    auto* barra = new QToolBar(QStringLiteral("barraSuperior"), this);
    barra->setObjectName(QStringLiteral("barraSuperior"));
    barra->setMovable(false);
    barra->setFloatable(false);
    barra->toggleViewAction()->setEnabled(false);
    barra->setIconSize(QSize(32, 32));
    m_sair = new QToolButton(barra);
    m_sair->setText(QStringLiteral("Sair"));
    m_sair->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    connect(m_sair, &QToolButton::clicked, this, &TFrmPrincipal::sair);
    barra->addWidget(m_sair);
    auto* espaco = new QWidget(barra);
    espaco->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    barra->addWidget(espaco);
    m_resolucao = new QLabel(QStringLiteral("Resolução nº 1.605/2007"), barra);
    QFont f = m_resolucao->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    m_resolucao->setFont(f);
    m_resolucao->setContentsMargins(0, 0, 16, 0);
    // A widget in a tool bar shows and hides through its action; hidden until the reports open.
    m_acaoResolucao = barra->addWidget(m_resolucao);
    m_acaoResolucao->setVisible(false);
    m_logo = new TLogo(barra);
    m_logo->setToolTip(kSiteLogo.toString());
    m_logo->setCursor(Qt::PointingHandCursor);
    m_logo->setContentsMargins(0, 0, 8, 0);
    barra->addWidget(m_logo);
    addToolBar(Qt::TopToolBarArea, barra);
}

QAction* TFrmPrincipal::criaAcao(Entrada entrada, const QString& legenda, const QString& dica) {
    auto* a = new QAction(legenda, this);
    a->setIconText(legenda);  // a button shows the caption with its blanks, as given
    a->setToolTip(dica.isEmpty() ? legenda : dica);
    a->setEnabled(false);  // until its window is registered
    connect(a, &QAction::triggered, this, [this, entrada] { abre(entrada); });
    m_acoes.insert(entrada, a);
    return a;
}

void TFrmPrincipal::criaMenus() {
    m_menuRelacionamentos = new QMenu(this);
    m_menuRelacionamentos->setObjectName(QStringLiteral("menuRelacionamentos"));
    QMenu* r = m_menuRelacionamentos;
    r->addAction(criaAcao(Entrada::RelEntidades,
                          QStringLiteral("Relacionamento das Entidades Contábeis (ZELT - SAGRES)")));
    r->addSeparator();
    r->addAction(criaAcao(Entrada::RelUnidades,
                          QStringLiteral("Relacionamento das Unidades Orçamentárias (ZELT - SAGRES)")));
    r->addSeparator();
    r->addAction(criaAcao(Entrada::RelVinculos, QStringLiteral("Relacionamento dos Vinculos de Aplicação")));
    r->addAction(
        criaAcao(Entrada::RelSubElementos, QStringLiteral("Relacionamento dos SubElementos de Despesa")));
    r->addSeparator();
    r->addAction(
        criaAcao(Entrada::RelReceitaOrcamentaria, QStringLiteral("Relacionamento Receita Orçamentária")));
    r->addAction(
        criaAcao(Entrada::RelReceitasDeducao, QStringLiteral("Relacionamento das Receitas de Dedução")));
    r->addSeparator();
    r->addAction(criaAcao(Entrada::RelReceitaExtra, QStringLiteral("Relacionamento Receita Extra")));
    r->addAction(criaAcao(Entrada::RelDespesaExtra, QStringLiteral("Relacionamento Despesa Extra")));
    r->addSeparator();
    r->addAction(criaAcao(Entrada::RelObjetivoMilenio,
                          QStringLiteral("Relacionamento Objetivo do Milênio / Programas do PPA")));

    m_menuUtilitarios = new QMenu(this);
    m_menuUtilitarios->setObjectName(QStringLiteral("menuUtilitarios"));
    QMenu* u = m_menuUtilitarios;
    u->addAction(
        criaAcao(Entrada::AcertarInformacoes, QStringLiteral("Acertar Informações Gerais para Exportação")));
    u->addSeparator();
    u->addAction(criaAcao(Entrada::ContasCorrentes, QStringLiteral("Configuração das Contas Correntes")));
    u->addSeparator();
    u->addAction(
        criaAcao(Entrada::CaminhoEditor, QStringLiteral("Caminho do Editor de Texto (Bloco de Notas)")));
    u->addSeparator();
    u->addAction(criaAcao(Entrada::DestravarRegistros, QStringLiteral("Destravar Registros")));
}

void TFrmPrincipal::criaBarraGrupos() {
    auto entrada = [this](Entrada e, const QString& legenda, const QString& dica = {}) {
        QToolButton* b = m_barra->adicionaBotao(legenda, dica);
        QAction* a = criaAcao(e, legenda, dica);
        b->setDefaultAction(a);
        return b;
    };
    // The pop-up menus open under their buttons.
    auto menu = [this](const QString& legenda, QMenu* m) {
        QToolButton* b = m_barra->adicionaBotao(legenda);
        connect(b, &QToolButton::clicked, this, [b, m] { m->popup(b->mapToGlobal(QPoint(0, b->height()))); });
        return b;
    };
    m_barra->adicionaGrupo(QStringLiteral("SAGRES - PB"));
    entrada(Entrada::GerarArquivos, QStringLiteral(" Gerar Arquivos          "),
            QStringLiteral("Gerar Arquivos para o SAGRES"));
    m_barra->adicionaGrupo(QStringLiteral("Relacionamentos"));
    m_botaoRelacionamentos = menu(QStringLiteral("Relacionamentos SAGRES"), m_menuRelacionamentos);
    m_barra->adicionaGrupo(QStringLiteral("Cadastros"));
    entrada(Entrada::CodigoAgrupFolha, QStringLiteral("Código Agrup. Folha"));
    entrada(Entrada::OrdenadoresUnidade, QStringLiteral("Ordenadores por Unidade"));
    m_barra->adicionaGrupo(QStringLiteral("Utilitários"));
    m_botaoUtilitarios = menu(QStringLiteral(" Utilitários SAGRES"), m_menuUtilitarios);
    m_barra->adicionaGrupo(QStringLiteral("MUNICIPAL"));
    entrada(Entrada::Relatorios, QStringLiteral(" Relatórios                  "),
            QStringLiteral("Impressão dos Anexos"));
}

void TFrmPrincipal::criaBarraStatus(const QString& usuario) {
    // As in the suite's status bars, the last panel takes what is left of the bar.
    const int larguras[4] = {108, 360, 110, 40};
    for (int i = 0; i < 4; ++i) {
        auto* p = new QLabel(this);
        if (i < 3)
            p->setFixedWidth(larguras[i]);
        else
            p->setMinimumWidth(larguras[i]);
        p->setAlignment(Qt::AlignCenter);
        p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar()->addWidget(p, i < 3 ? 0 : 1);
        m_paineis[i] = p;
    }
    m_paineis[2]->setText(QStringLiteral("Versão : ") + VersaoPrograma());
    m_paineis[3]->setText(QStringLiteral("Usuário: ") + usuario);
}

void TFrmPrincipal::aplicaIcones() {
    const TDMImg* img = TDMImg::instancia();
    if (!img) return;
    m_sair->setIcon(img->sair);
    m_logo->setPixmap(img->logo);
    m_ajuda->setIcon(img->ajuda);
    m_acoes[Entrada::GerarArquivos]->setIcon(img->gerar);
    m_botaoRelacionamentos->setIcon(img->relacionamentos);
    m_acoes[Entrada::CodigoAgrupFolha]->setIcon(img->cadastro);
    m_acoes[Entrada::OrdenadoresUnidade]->setIcon(img->ordenador);
    m_botaoUtilitarios->setIcon(img->utilitarios);
    m_acoes[Entrada::Relatorios]->setIcon(img->relatorios);
}

void TFrmPrincipal::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_mostrada) return;
    m_mostrada = true;
    aplicaIcones();
    m_paineis[1]->setText(m_dm.clienteNome());
    AjustaCodigosTCE(m_dm.Conexao());
}

void TFrmPrincipal::keyPressEvent(QKeyEvent* event) {
    // Esc ends the program only from the bare main window: an Esc a child window left unhandled
    // (the export dialog with its results on screen) must not throw its work away.
    if (event->key() == Qt::Key_Escape) {
        if (!janelaFilha()) close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TFrmPrincipal::registra(Entrada entrada, FabricaJanela fabrica) {
    m_fabricas.insert(entrada, std::move(fabrica));
    if (QAction* a = m_acoes.value(entrada)) a->setEnabled(true);
}

void TFrmPrincipal::habilitaMenus(bool habilita) {
    for (auto it = m_acoes.cbegin(); it != m_acoes.cend(); ++it)
        it.value()->setEnabled(habilita && m_fabricas.contains(it.key()));
    for (QToolButton* b : {m_sair, m_ajuda, m_botaoRelacionamentos, m_botaoUtilitarios})
        b->setEnabled(habilita);
}

bool TFrmPrincipal::ehFilha(const QWidget* form) const {
    for (const QWidget* w = form; w; w = w->parentWidget())
        if (qobject_cast<const QMdiSubWindow*>(w)) return w->window() == this;
    return false;
}

QMdiSubWindow* TFrmPrincipal::janelaFilha() const {
    // The one in front: the export dialog may have opened the file inspector over itself.
    if (QMdiSubWindow* a = m_mdi->activeSubWindow(); a && a->isVisible()) return a;
    for (QMdiSubWindow* s : m_mdi->subWindowList())
        if (s->isVisible()) return s;
    return nullptr;
}

void TFrmPrincipal::fechaFilha() {
    // Every child goes (the export dialog and the inspectors it opened); one that refuses stays.
    for (QMdiSubWindow* s : m_mdi->subWindowList())
        if (s->isVisible()) s->close();
}

void TFrmPrincipal::abreFilha(Entrada entrada) {
    fechaFilha();
    if (janelaFilha()) return;  // the child refused to close
    std::unique_ptr<QWidget> w = m_fabricas.value(entrada)(m_dm);
    if (!w) return;
    setUpdatesEnabled(false);
    w->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* s = m_mdi->addSubWindow(w.release());
    s->setAttribute(Qt::WA_DeleteOnClose);
    s->showMaximized();
    setUpdatesEnabled(true);
    if (entrada == Entrada::Relatorios) m_acaoResolucao->setVisible(true);
}

void TFrmPrincipal::abre(Entrada entrada) {
    if (!m_fabricas.contains(entrada)) return;
    switch (ModoDe(entrada)) {
        case ModoAbertura::Filha:
            abreFilha(entrada);
            return;
        case ModoAbertura::MostraModal:
        case ModoAbertura::Modal: {
            std::unique_ptr<QWidget> w = m_fabricas.value(entrada)(m_dm);
            auto* d = qobject_cast<QDialog*>(w.get());
            if (!d) return;
            if (ModoDe(entrada) == ModoAbertura::MostraModal)
                MostraModal(d);
            else
                d->exec();
            return;
        }
    }
}

void TFrmPrincipal::sair() {
    if (QMdiSubWindow* s = janelaFilha()) {
        s->close();
        return;
    }
    close();
}

}  // namespace tcepb::gui
