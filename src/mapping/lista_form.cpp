#include "mapping/lista_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "ui/gridmodel.h"
#include "ui/mensagem.h"

namespace tcepb::gui {

TFLista::TFLista(const QString& pastaTabelas, const QString& tipo, const QString& titulo,
                 const QString& status, QWidget* parent)
    : QDialog(parent), m_modulo(pastaTabelas, tipo), m_msgAusente(TDM_Lista::kMsgArquivoAusente) {
    monta(titulo, status);
}

TFLista::TFLista(TDM_Lista modulo, const QString& titulo, const QString& status, QWidget* parent)
    : QDialog(parent), m_modulo(std::move(modulo)), m_msgAusente(TDM_Lista::kMsgArquivoAusente) {
    monta(titulo, status);
}

void TFLista::monta(const QString& titulo, const QString& status) {
    setObjectName(QStringLiteral("FLista"));
    setWindowTitle(QStringLiteral("LISTA"));

    m_titulo = new QLabel(titulo, this);
    m_titulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont f = m_titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    m_titulo->setFont(f);
    m_titulo->setMinimumHeight(32);

    auto* campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("Código:"), this), 0, 0);
    campos->addWidget(new QLabel(QStringLiteral("Descrição:"), this), 0, 1);
    m_codigo = new QLineEdit(this);
    m_codigo->setObjectName(QStringLiteral("edCodigo"));
    m_codigo->setFixedWidth(90);
    m_descricao = new QLineEdit(this);
    m_descricao->setObjectName(QStringLiteral("edDescricao"));
    m_pesquisa = new QPushButton(QStringLiteral("Pesquisa"), this);
    m_pesquisa->setObjectName(QStringLiteral("btnPesquisa"));
    m_ajuda = new QPushButton(QStringLiteral("?"), this);
    m_ajuda->setObjectName(QStringLiteral("btnAjuda"));
    m_ajuda->setFixedWidth(28);
    campos->addWidget(m_codigo, 1, 0);
    campos->addWidget(m_descricao, 1, 1);
    campos->addWidget(m_pesquisa, 1, 2);
    campos->addWidget(m_ajuda, 1, 3);
    campos->setColumnStretch(1, 1);

    m_modelo = new DataSetModel(m_modulo.tabela(),
                                {{QStringLiteral("CODIGO"), QStringLiteral(" Código")},
                                 {QStringLiteral("DESCRICAO"), QStringLiteral(" Descrição")}},
                                this);
    m_grade = createGrid(this, m_modelo, QColor(0xFF, 0xB6, 0x6C), QStringLiteral("DBGrid1"));
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setColumnWidth(0, 90);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    bindSorting(m_grade, m_modelo, [this](const QString& campo) { m_modulo.ordena(campo); });
    connect(m_grade, &QTableView::doubleClicked, this, &QDialog::accept);
    m_grade->installEventFilter(this);

    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_voltar = new QPushButton(QStringLiteral("&Voltar"), this);
    m_voltar->setObjectName(QStringLiteral("btnVoltar"));
    for (QPushButton* b : {m_pesquisa, m_ajuda, m_ok, m_voltar}) b->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_voltar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pesquisa, &QPushButton::clicked, this, &TFLista::pesquisa);
    connect(m_ajuda, &QPushButton::clicked, this, [] {
        MostraCaixa({QStringLiteral("ATENÇÃO"), TDM_Lista::kMsgAjuda, IconeMensagem::Informacao});
    });
    m_codigo->installEventFilter(this);
    m_descricao->installEventFilter(this);

    m_status = new QLabel(status, this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setFrameShape(QFrame::StyledPanel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_titulo);
    layout->addLayout(campos);
    layout->addWidget(m_grade, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(m_ok);
    botoes->addWidget(m_voltar);
    layout->addLayout(botoes);
    layout->addWidget(m_status);
    resize(640, 460);
}

TFLista::~TFLista() = default;

void TFLista::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_mostrado) return;
    m_mostrado = true;
    const bool achou = m_modulo._Show(m_codigo->text(), m_descricao->text());
    atualiza();
    if (!achou) Mensagem(m_msgAusente, QMessageBox::Warning);
}

void TFLista::accept() {
    QDialog::accept();
}

void TFLista::atualiza() {
    m_modelo->recarrega();
    if (m_modulo.linhaAtual() >= 0) m_grade->setCurrentIndex(m_modelo->index(m_modulo.linhaAtual(), 0));
}

void TFLista::pesquisa() {
    if (!m_mostrado) return;
    m_modulo._Pesquisa(m_codigo->text(), m_descricao->text());
    atualiza();
}

std::optional<CodigoEscolhido> TFLista::escolhido() const {
    const QModelIndex atual = m_grade->currentIndex();
    const ClientDataSet& t = m_modulo.tabela();
    if (!atual.isValid() || atual.row() >= t.rowCount()) return std::nullopt;
    return CodigoEscolhido{t.text(atual.row(), QStringLiteral("CODIGO")),
                           t.text(atual.row(), QStringLiteral("DESCRICAO"))};
}

bool TFLista::eventFilter(QObject* objeto, QEvent* evento) {
    if (searchKeys(
            objeto, evento, {m_codigo, m_descricao}, m_grade, [this] { pesquisa(); }, [this] { accept(); }))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------- TFListaOrc

TFListaOrc::TFListaOrc(const QString& pastaTabelas, const QString& titulo, const QString& codigo,
                       bool travado, const QString& status, QWidget* parent)
    : TFLista(TDM_Lista::Orcamentaria(pastaTabelas), titulo, status, parent) {
    setObjectName(QStringLiteral("FListaOrc"));
    m_msgAusente = TDM_Lista::kMsgOrcAusente;
    m_codigo->setText(codigo);
    m_codigo->setEnabled(!travado);
    const TDM_Lista* modulo = &m_modulo;
    m_modelo->defineFundo([modulo](int linha, int) -> QColor {
        return modulo->sintetica(linha) ? QColor(Qt::darkCyan) : QColor();
    });
}

void TFListaOrc::showEvent(QShowEvent* event) {
    TFLista::showEvent(event);
    if (m_codigo->text() == u"9")
        m_descricao->setFocus();
    else
        m_codigo->setFocus();
}

void TFListaOrc::accept() {
    const QModelIndex atual = m_grade->currentIndex();
    if (atual.isValid() && m_modulo.sintetica(atual.row())) {
        Mensagem(TDM_Lista::kMsgSintetica);
        return;
    }
    TFLista::accept();
}

// ---------------------------------------------------------------- TFListaRetencao

TFListaRetencao::TFListaRetencao(const QString& titulo, const QString& status, QWidget* parent)
    : TFLista(TDM_Lista::Retencao(), titulo, status, parent) {
    setObjectName(QStringLiteral("FListaRetencao"));
}

}  // namespace tcepb::gui
