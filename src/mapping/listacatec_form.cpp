#include "mapping/listacatec_form.h"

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

TFListaCATEC::TFListaCATEC(const QString& pastaTabelas, const QString& elemento, const QString& desdobro,
                           const QString& status, QWidget* parent)
    : QDialog(parent), m_modulo(pastaTabelas, elemento, desdobro) {
    setObjectName(QStringLiteral("FListaCATEC"));
    setWindowTitle(QStringLiteral("LISTA"));

    m_titulo = new QLabel(QStringLiteral(" Relação de Categorias Econômicas"), this);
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
    m_codigo->setFixedWidth(70);
    m_descricao = new QLineEdit(this);
    m_descricao->setObjectName(QStringLiteral("edDescricao"));
    m_pesquisa = new QPushButton(QStringLiteral("Pesquisa"), this);
    m_pesquisa->setObjectName(QStringLiteral("btnPesquisa"));
    m_pesquisa->setAutoDefault(false);
    m_ajuda = new QPushButton(QStringLiteral("?"), this);
    m_ajuda->setObjectName(QStringLiteral("btnAjuda"));
    m_ajuda->setAutoDefault(false);
    m_ajuda->setFixedWidth(28);
    campos->addWidget(m_codigo, 1, 0);
    campos->addWidget(m_descricao, 1, 1);
    campos->addWidget(m_pesquisa, 1, 2);
    campos->addWidget(m_ajuda, 1, 3);
    campos->setColumnStretch(1, 1);

    m_modelo = new DataSetModel(m_modulo.tabela(),
                                {{QStringLiteral("ELEMENTO"), QStringLiteral("ELEMENTO")},
                                 {QStringLiteral("SUB"), QStringLiteral("SUB")},
                                 {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO")}},
                                this);
    // The editor's colours: from the fifth column on, which this grid does not reach.
    m_grade = createGrid(this, m_modelo, QColor(0xFF, 0xB6, 0x6C), QStringLiteral("DBGrid1"));
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setColumnWidth(0, 70);
    m_grade->setColumnWidth(1, 50);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    bindSorting(m_grade, m_modelo, [this](const QString& campo) { m_modulo.ordena(campo); });
    connect(m_grade, &QTableView::doubleClicked, this, &QDialog::accept);
    m_grade->installEventFilter(this);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setAutoDefault(false);
    auto* voltar = new QPushButton(QStringLiteral("&Voltar"), this);
    voltar->setObjectName(QStringLiteral("btnVoltar"));
    voltar->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(voltar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pesquisa, &QPushButton::clicked, this, &TFListaCATEC::pesquisa);
    connect(m_codigo, &QLineEdit::textChanged, this, &TFListaCATEC::pesquisa);
    connect(m_ajuda, &QPushButton::clicked, this, [] {
        MostraCaixa({QStringLiteral("ATENÇÃO"), TDM_ListaCATEC::kMsgAjuda, IconeMensagem::Informacao});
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
    botoes->addWidget(ok);
    botoes->addWidget(voltar);
    layout->addLayout(botoes);
    layout->addWidget(m_status);
    resize(620, 440);
}

TFListaCATEC::~TFListaCATEC() = default;

void TFListaCATEC::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_mostrado) return;
    m_mostrado = true;
    const bool achou = m_modulo._Show(m_codigo->text());
    atualiza();
    if (!achou) Mensagem(TDM_ListaCATEC::kMsgArquivoAusente, QMessageBox::Warning);
}

void TFListaCATEC::atualiza() {
    m_modelo->recarrega();
    if (m_modulo.linhaAtual() >= 0) m_grade->setCurrentIndex(m_modelo->index(m_modulo.linhaAtual(), 0));
}

void TFListaCATEC::pesquisa() {
    if (!m_mostrado) return;
    m_modulo._Pesquisa(m_codigo->text(), m_descricao->text());
    atualiza();
}

std::optional<SubElementoEscolhido> TFListaCATEC::escolhido() const {
    const QModelIndex atual = m_grade->currentIndex();
    const ClientDataSet& t = m_modulo.tabela();
    if (!atual.isValid() || atual.row() >= t.rowCount()) return std::nullopt;
    return SubElementoEscolhido{t.text(atual.row(), QStringLiteral("SUB")),
                                t.text(atual.row(), QStringLiteral("DESCRICAO"))};
}

bool TFListaCATEC::eventFilter(QObject* objeto, QEvent* evento) {
    if (searchKeys(
            objeto, evento, {m_codigo, m_descricao}, m_grade, [this] { pesquisa(); }, [this] { accept(); }))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

}  // namespace tcepb::gui
