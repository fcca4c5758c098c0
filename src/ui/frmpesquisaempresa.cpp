/*
 * Lists the result of PesquisaEmpresas in a read-only table and reports a column of the row the
 * user picks. The constructor copies every row of the data set into a QStandardItemModel as
 * trimmed text. escolhida reads the value back from the kept data set by the grid's current row
 * number, so model rows and data set rows must stay in the same order; nothing here sorts the
 * grid.
 */
#include "ui/frmpesquisaempresa.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "session/pesquisaempresa.h"

namespace tcepb::gui {

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(Tdm& dm, QWidget* parent)
    : QDialog(parent),
      m_empresas(PesquisaEmpresas(dm)),
      m_modelo(new QStandardItemModel(this)),
      m_grade(new QTableView(this)) {
    setObjectName(QStringLiteral("FrmPesquisaEmpresa"));
    setWindowTitle(QStringLiteral("Pesquisa de Empresas"));
    m_modelo->setColumnCount(m_empresas.fieldCount());
    for (int c = 0; c < m_empresas.fieldCount(); ++c)
        m_modelo->setHeaderData(c, Qt::Horizontal, m_empresas.field(c).name);
    for (int r = 0; r < m_empresas.rowCount(); ++r) {
        QList<QStandardItem*> linha;
        for (int c = 0; c < m_empresas.fieldCount(); ++c) {
            // Cells show trimmed text only; the untrimmed, typed value is what escolhida returns.
            auto* item = new QStandardItem(m_empresas.text(r, c).trimmed());
            item->setEditable(false);
            linha << item;
        }
        m_modelo->appendRow(linha);
    }
    m_grade->setModel(m_modelo);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setAlternatingRowColors(true);
    QPalette p = m_grade->palette();
    p.setColor(QPalette::Base, QColor(255, 255, 230));
    p.setColor(QPalette::AlternateBase, QColor(230, 240, 255));
    m_grade->setPalette(p);
    m_grade->verticalHeader()->hide();
    // The second field's column takes whatever width the others leave.
    m_grade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Starting on the first row lets Ok return a row without any click; an empty list leaves no
    // current index, and escolhida then answers a null QVariant.
    if (m_modelo->rowCount() > 0) m_grade->setCurrentIndex(m_modelo->index(0, 0));
    // Double click and Ok both accept, so the caller reads escolhida once exec returns Accepted.
    connect(m_grade, &QTableView::doubleClicked, this, &QDialog::accept);

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    // As the default button, Ok also takes Enter pressed while the grid has focus.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* voltar = new QPushButton(QStringLiteral("&Voltar"), this);
    voltar->setObjectName(QStringLiteral("btnVoltar"));
    connect(voltar, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grade, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(ok);
    botoes->addWidget(voltar);
    layout->addLayout(botoes);
    resize(620, 400);
}

QVariant TFrmPesquisaEmpresa::escolhida(const QString& coluna) const {
    const QModelIndex atual = m_grade->currentIndex();
    // The column is looked up by field name in the data set, not among the model's titles; an
    // unknown name gives -1 and a null result.
    const int c = m_empresas.fieldIndex(coluna);
    if (!atual.isValid() || c < 0) return {};
    return m_empresas.value(atual.row(), c);
}

}  // namespace tcepb::gui
