#include "mapping/consulta_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "ui/gridmodel.h"

namespace tcepb::gui {

TfrmCosulta::TfrmCosulta(Tdm& dm, QWidget* parent)
    : QDialog(parent), m_modulo(std::make_unique<TDM_Consulta>(dm)) {
    setObjectName(QStringLiteral("frmCosulta"));
    setWindowTitle(QStringLiteral("Cosulta ..."));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint);

    auto* topo = new QWidget(this);
    auto* g = new QGridLayout(topo);
    g->addWidget(new QLabel(QStringLiteral("CÓDIGO"), topo), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("DESCRIÇÃO"), topo), 0, 1);
    m_codigo = new QLineEdit(topo);
    m_codigo->setObjectName(QStringLiteral("EdCodigo"));
    m_codigo->setFixedWidth(90);
    m_descricao = new QLineEdit(topo);
    m_descricao->setObjectName(QStringLiteral("EdDescricao"));
    m_procurar = new QPushButton(QStringLiteral("Pesquisar"), topo);
    m_procurar->setObjectName(QStringLiteral("BitProcurar"));
    m_procurar->setAutoDefault(false);
    g->addWidget(m_codigo, 1, 0);
    g->addWidget(m_descricao, 1, 1);
    g->addWidget(m_procurar, 1, 2);
    g->setColumnStretch(1, 1);

    m_modelo = new DataSetModel(m_modulo->cds(), {}, this);
    m_grade = createGrid(this, m_modelo, QColor(), QStringLiteral("DBGrid1"));
    m_grade->setItemDelegate(new QStyledItemDelegate(m_grade));
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->horizontalHeader()->setStretchLastSection(true);

    auto* base = new QHBoxLayout;
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_ok->setAutoDefault(false);
    m_cancelar = new QPushButton(QStringLiteral("&Cancela"), this);
    m_cancelar->setObjectName(QStringLiteral("btncancelar"));
    m_cancelar->setAutoDefault(false);
    base->addStretch(1);
    base->addWidget(m_ok);
    base->addWidget(m_cancelar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(topo);
    layout->addWidget(m_grade, 1);
    layout->addLayout(base);

    setTabOrder(m_codigo, m_descricao);
    setTabOrder(m_descricao, m_procurar);
    setTabOrder(m_procurar, m_grade);
    connect(m_procurar, &QPushButton::clicked, this, &TfrmCosulta::procurar);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);
    m_codigo->installEventFilter(this);
    m_descricao->installEventFilter(this);
    resize(460, 351);
}

TfrmCosulta::~TfrmCosulta() = default;

void TfrmCosulta::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    m_modulo->ComandoBase = ComandoBase;
    m_modulo->FiltroCodigo = FiltroCodigo;
    m_modulo->FiltroDescricao = FiltroDescricao;
    try {
        m_modulo->_Show();
    } catch (...) {
        atualiza();
        throw;
    }
    atualiza();
}

void TfrmCosulta::atualiza() {
    m_modelo->recarrega();
    m_grade->resizeColumnsToContents();
    if (m_modelo->rowCount() > 0) m_grade->setCurrentIndex(m_modelo->index(0, 0));
}

void TfrmCosulta::procurar() {
    try {
        m_modulo->_Procurar(m_codigo->text(), m_descricao->text());
    } catch (...) {
        atualiza();
        throw;
    }
    atualiza();
}

QString TfrmCosulta::valor(const QString& coluna) const {
    const QModelIndex atual = m_grade->currentIndex();
    return m_modulo->valor(atual.isValid() ? atual.row() : 0, coluna);
}

bool TfrmCosulta::eventFilter(QObject* objeto, QEvent* evento) {
    if ((objeto == m_codigo || objeto == m_descricao) && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            focusNextChild();
            procurar();
            return true;
        }
        if (tecla == Qt::Key_Down) {
            focusNextChild();
            return true;
        }
        if (tecla == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

}  // namespace tcepb::gui
