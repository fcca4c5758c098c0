/*
 * Builds the "Pesquisa Entidade Contábil" dialog. Three option buttons choose how the typed text
 * is matched, and "&Pesquisar" or Enter in the field reruns PesquisaEntidades into m_entidades,
 * which the grid shows through m_modelo. The navigation buttons and the grid's current index drive
 * the status line " Registro n de m". When the dialog is accepted by OK or a double-click,
 * empresa() and nome() read the current row of m_entidades. A header click sorts through
 * OrdenaGrade and keeps the resulting index in m_indice, which every new search clears.
 */
#include "mapping/pesqunidadeorc_form.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "session/ordenagrade.h"
#include "ui/gridmodel.h"

namespace tcepb::gui {

// The constructor ends by calling pesquisar(), so the dialog opens already listing the result of
// the empty field under the default option.
TFrmPesqUnidadeOrc::TFrmPesqUnidadeOrc(Tdm& dm, QWidget* parent) : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FrmPesqUnidadeOrc"));
    setWindowTitle(QStringLiteral("Pesquisa Entidade Contábil"));

    auto* grupo = new QGroupBox(QStringLiteral(" Opções de Pesquisa: "), this);
    auto* opcoes = new QHBoxLayout(grupo);
    const char* legendas[] = {"&1- Código", "&2- Começa com", "&3- Contém"};
    // Button i must match the enum's order (Codigo, ComecaCom, Contem), because opcao() casts the
    // enum straight to an index into m_opcoes.
    for (int i = 0; i < 3; ++i) {
        m_opcoes[i] = new QRadioButton(QString::fromUtf8(legendas[i]), grupo);
        m_opcoes[i]->setObjectName(QStringLiteral("rbOpcao%1").arg(i + 1));
        opcoes->addWidget(m_opcoes[i]);
        // Choosing an option clears the field and puts the focus in it.
        connect(m_opcoes[i], &QRadioButton::clicked, this, [this] {
            m_texto->clear();
            m_texto->setFocus();
        });
    }
    // "&2- Começa com" starts checked, and opcaoAtual() also falls back to ComecaCom when neither
    // of the other two buttons is checked.
    m_opcoes[1]->setChecked(true);
    // The lambdas above use m_texto, which is set only here; they run only on a click, which comes
    // after the constructor has finished.
    m_texto = new QLineEdit(this);
    m_texto->setObjectName(QStringLiteral("edPesquisa"));
    m_pesquisar = new QPushButton(QStringLiteral("&Pesquisar"), this);
    m_pesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    connect(m_pesquisar, &QPushButton::clicked, this, &TFrmPesqUnidadeOrc::pesquisar);

    // Maps the fields EMPRESA and NOME to their headings; whenever m_entidades is replaced,
    // recarrega() has to run, as pesquisar() does.
    m_modelo = new DataSetModel(m_entidades,
                                {{QStringLiteral("EMPRESA"), QStringLiteral("ENTIDADE")},
                                 {QStringLiteral("NOME"), QStringLiteral("DESCRIÇÃO DA ENTIDADE")}},
                                this);
    m_modelo->defineFundo(alternatingColors(QColor(0xEF, 0xEF, 0xE6), QColor(0xF7, 0xF7, 0xEF)));
    m_grade = createGrid(this, m_modelo, QColor(0xF7, 0xDE, 0x9C), QStringLiteral("DBGrid1"));
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setColumnWidth(0, 80);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    // A field missing from the current dataset is ignored; otherwise OrdenaGrade receives the
    // previous index name and its result becomes the new m_indice.
    bindSorting(m_grade, m_modelo, [this](const QString& campo) {
        if (m_entidades.fieldIndex(campo) >= 0) m_indice = OrdenaGrade(m_entidades, campo, m_indice);
    });
    connect(m_grade, &QTableView::doubleClicked, this, &QDialog::accept);
    // The status line follows the current row however it moves: keys, mouse or the navigation
    // buttons.
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TFrmPesqUnidadeOrc::atualizaStatus);
    // The filter catches Enter and Down in the search field; see eventFilter.
    m_texto->installEventFilter(this);

    auto* nav = new QHBoxLayout;
    const std::pair<const char*, void (TFrmPesqUnidadeOrc::*)()> botoes[] = {
        {"|<", &TFrmPesqUnidadeOrc::primeiro},
        {"<", &TFrmPesqUnidadeOrc::anterior},
        {">", &TFrmPesqUnidadeOrc::proximo},
        {">|", &TFrmPesqUnidadeOrc::ultimo}};
    // nomes pairs with botoes by position through n, so both arrays must keep the same order.
    const char* nomes[] = {"btnPrimeiro", "btnAnterior", "btnProximo", "btnUltimo"};
    int n = 0;
    for (const auto& [legenda, acao] : botoes) {
        auto* b = new QPushButton(QString::fromLatin1(legenda), this);
        b->setObjectName(QString::fromLatin1(nomes[n++]));
        b->setFixedWidth(36);
        connect(b, &QPushButton::clicked, this, acao);
        nav->addWidget(b);
    }
    nav->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto* voltar = new QPushButton(QStringLiteral("&Voltar"), this);
    voltar->setObjectName(QStringLiteral("btnVoltar"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(voltar, &QPushButton::clicked, this, &QDialog::reject);
    nav->addWidget(ok);
    nav->addWidget(voltar);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setFrameShape(QFrame::StyledPanel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grupo);
    auto* busca = new QHBoxLayout;
    busca->addWidget(m_texto, 1);
    busca->addWidget(m_pesquisar);
    layout->addLayout(busca);
    layout->addWidget(m_grade, 1);
    layout->addLayout(nav);
    layout->addWidget(m_status);
    resize(560, 420);
    pesquisar();
}

QRadioButton* TFrmPesqUnidadeOrc::opcao(OpcaoPesquisaEntidade o) const {
    return m_opcoes[static_cast<int>(o)];
}

OpcaoPesquisaEntidade TFrmPesqUnidadeOrc::opcaoAtual() const {
    if (m_opcoes[0]->isChecked()) return OpcaoPesquisaEntidade::Codigo;
    if (m_opcoes[2]->isChecked()) return OpcaoPesquisaEntidade::Contem;
    return OpcaoPesquisaEntidade::ComecaCom;
}

// Order matters: the new dataset first, then the cleared sort index (the fresh result is
// unsorted), the model reload, and finally the move to the first row, which also refreshes the
// status line.
void TFrmPesqUnidadeOrc::pesquisar() {
    m_entidades = PesquisaEntidades(m_dm, opcaoAtual(), m_texto->text());
    m_indice.clear();
    m_modelo->recarrega();
    vaiPara(0);
}

// The requested row is clamped to the rows present. With 5 rows, proximo() from row 4 asks for 5
// and stays on 4. With no current row, row() is -1, so anterior() asks for -2 and proximo() for 0,
// and both land on row 0.
void TFrmPesqUnidadeOrc::vaiPara(int linha) {
    if (m_modelo->rowCount() > 0)
        m_grade->setCurrentIndex(m_modelo->index(std::clamp(linha, 0, m_modelo->rowCount() - 1), 0));
    atualizaStatus();
}

void TFrmPesqUnidadeOrc::primeiro() {
    vaiPara(0);
}
void TFrmPesqUnidadeOrc::anterior() {
    vaiPara(m_grade->currentIndex().row() - 1);
}
void TFrmPesqUnidadeOrc::proximo() {
    vaiPara(m_grade->currentIndex().row() + 1);
}
void TFrmPesqUnidadeOrc::ultimo() {
    vaiPara(m_modelo->rowCount() - 1);
}

// The number is 1-based, with 0 when there is no current row; the total comes from m_entidades
// rather than from the model.
void TFrmPesqUnidadeOrc::atualizaStatus() {
    const QModelIndex atual = m_grade->currentIndex();
    const int numero = atual.isValid() ? atual.row() + 1 : 0;
    m_status->setText(QStringLiteral(" Registro ") + QString::number(numero) + QStringLiteral(" de ") +
                      QString::number(m_entidades.rowCount()));
}

// Reads the field from m_entidades at the grid's current row with blanks trimmed; with no current
// row it returns an empty string.
QString TFrmPesqUnidadeOrc::empresa() const {
    const QModelIndex atual = m_grade->currentIndex();
    return atual.isValid() ? m_entidades.text(atual.row(), QStringLiteral("EMPRESA")).trimmed() : QString();
}

QString TFrmPesqUnidadeOrc::nome() const {
    const QModelIndex atual = m_grade->currentIndex();
    return atual.isValid() ? m_entidades.text(atual.row(), QStringLiteral("NOME")).trimmed() : QString();
}

bool TFrmPesqUnidadeOrc::eventFilter(QObject* objeto, QEvent* evento) {
    // Enter runs the search and stays in the field instead of closing the dialog.
    if (objeto == m_texto && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            pesquisar();
            return true;
        }
        // Down moves the focus from the field into the grid, and the key is consumed; every other
        // key goes on to QDialog.
        if (tecla == Qt::Key_Down) {
            m_grade->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

}  // namespace tcepb::gui
