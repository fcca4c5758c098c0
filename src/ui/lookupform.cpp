/*
 * Shows a lookup dialog whose rows come from a derived module through three pure virtual hooks.
 * `monta` builds every widget and the layout once from a `LookupSetup`. The first `showEvent`
 * loads the table through `leTabela`, and each later search goes through `pesquisaTabela`. Both
 * paths end in `atualiza`, which reloads the grid's model and moves the grid to the module's
 * current row. The two search fields and the grid share one event filter, which sends keys to
 * `searchKeys`; that call picks between a search and an accept.
 */
#include "ui/lookupform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "session/clientdataset.h"
#include "ui/gridmodel.h"
#include "ui/mensagem.h"

namespace tcepb::gui {

LookupForm::LookupForm(QWidget* parent) : QDialog(parent) {}

LookupForm::~LookupForm() = default;

// `setup` is taken by value so that its columns and its sort callback can be moved out.
// `setup.tabela` must be non-null, because the model is built on `*m_tabela` below.
void LookupForm::monta(LookupSetup setup) {
    setObjectName(setup.objectName);
    setWindowTitle(QStringLiteral("LISTA"));
    m_msgAusente = setup.msgAusente;
    m_tabela = setup.tabela;

    m_titulo = new QLabel(setup.titulo, this);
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
    m_codigo->setFixedWidth(setup.larguraCodigo);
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

    // The model is made from `*m_tabela`, so an unset table here dereferences null.
    m_modelo = new DataSetModel(*m_tabela, std::move(setup.colunas), this);
    // The editors' colours start past the columns a lookup has: only the selection is coloured.
    m_grade = createGrid(this, m_modelo, QColor(0xFF, 0xB6, 0x6C), QStringLiteral("DBGrid1"));
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Each entry of `larguras` sets one column, counted from the left. Columns past its end keep
    // their default width. For example, widths {90, 200} with three columns size columns 0 and 1,
    // and column 2 stretches.
    for (std::size_t c = 0; c < setup.larguras.size(); ++c)
        m_grade->setColumnWidth(static_cast<int>(c), setup.larguras[c]);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    bindSorting(m_grade, m_modelo, std::move(setup.ordena));
    connect(m_grade, &QTableView::doubleClicked, this, &QDialog::accept);
    // Keys on the grid go to `eventFilter`, the same as keys on the two search fields.
    m_grade->installEventFilter(this);

    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_voltar = new QPushButton(QStringLiteral("&Voltar"), this);
    m_voltar->setObjectName(QStringLiteral("btnVoltar"));
    // No button takes Enter as the default button, so Enter in a field reaches the event filter
    // and becomes a search instead of pressing OK.
    for (QPushButton* b : {m_pesquisa, m_ajuda, m_ok, m_voltar}) b->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_voltar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pesquisa, &QPushButton::clicked, this, &LookupForm::pesquisa);
    // The help text is captured by value, so the handler does not depend on `setup` after `monta`
    // returns.
    connect(m_ajuda, &QPushButton::clicked, this, [ajuda = setup.msgAjuda] {
        MostraCaixa({QStringLiteral("ATENÇÃO"), ajuda, IconeMensagem::Informacao});
    });
    m_codigo->installEventFilter(this);
    m_descricao->installEventFilter(this);

    m_status = new QLabel(setup.status, this);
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
    resize(setup.largura, setup.altura);
}

void LookupForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // `showEvent` runs on every show, and the guard makes the table load and the warning happen
    // only the first time.
    if (m_mostrado) return;
    m_mostrado = true;
    const bool achou = leTabela();
    // The grid is refreshed before the warning, so the possibly empty table is already on screen
    // behind the box.
    atualiza();
    if (!achou) Mensagem(m_msgAusente, QMessageBox::Warning);
}

void LookupForm::atualiza() {
    m_modelo->recarrega();
    // The row is asked for only after the reload, so it refers to the reloaded rows. With -1 the
    // grid keeps whatever current cell the reload left.
    const int linha = linhaDoModulo();
    if (linha >= 0) m_grade->setCurrentIndex(m_modelo->index(linha, 0));
}

void LookupForm::pesquisa() {
    // Before the first show the module has not read its table, so a search requested then does
    // nothing.
    if (!m_mostrado) return;
    pesquisaTabela(m_codigo->text(), m_descricao->text());
    atualiza();
}

int LookupForm::linhaEscolhida() const {
    const QModelIndex atual = m_grade->currentIndex();
    // A grid row past the table's end counts as no row. For example, with 3 rows in the table, a
    // current row of 3 gives -1.
    if (!atual.isValid() || atual.row() >= m_tabela->rowCount()) return -1;
    return atual.row();
}

bool LookupForm::eventFilter(QObject* objeto, QEvent* evento) {
    // When `searchKeys` returns true the event was consumed here. Otherwise the dialog's own
    // filter decides.
    if (searchKeys(
            objeto, evento, {m_codigo, m_descricao}, m_grade, [this] { pesquisa(); }, [this] { accept(); }))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

}  // namespace tcepb::gui
