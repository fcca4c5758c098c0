/*
 * Adapts an edit list to Qt's item views and supplies what the registry forms share.
 * ModeloCadastro reaches the list through its accessor on every call and resets itself around
 * sorting, so views never keep stale indexes; CriaGradeCadastro binds a QTableView to it and sends
 * title clicks to ModeloCadastro::ordena. The date helpers convert between QDate and a masked text
 * field, and NavegacaoCampos is one event filter per form, installed on each field, that turns
 * Enter, Down and Up into Tab and Backtab.
 */
#include "registries/cadastro_form.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QWidget>

namespace tcepb::gui {

ModeloCadastro::ModeloCadastro(std::function<EditList&()> lista, std::vector<ColunaCadastro> colunas,
                               QObject* parent)
    : QAbstractTableModel(parent), m_lista(std::move(lista)), m_colunas(std::move(colunas)) {}

int ModeloCadastro::rowCount(const QModelIndex& parent) const {
    // A flat table: any valid parent has no children, as Qt requires of table models.
    return parent.isValid() ? 0 : m_lista().rowCount();
}

int ModeloCadastro::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_colunas.size());
}

QVariant ModeloCadastro::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const ColunaCadastro& c = coluna(index.column());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return m_lista().texto(index.row(), c.campo);
        case Qt::BackgroundRole: {
            if (m_fundo) {
                const QColor cor = m_fundo(index.row(), index.column());
                if (cor.isValid()) return cor;
            }
            // Without a callback, or when it answers an invalid colour, even rows (0, 2, …) get
            // the first shade and odd rows the second.
            return index.row() % 2 == 0 ? QColor(0xEF, 0xEF, 0xE6) : QColor(0xF7, 0xF7, 0xEF);
        }
        default:
            return {};
    }
}

QVariant ModeloCadastro::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return coluna(section).titulo;
}

Qt::ItemFlags ModeloCadastro::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Only the column whose campo equals the field given to defineEdicao is editable; with none
    // defined nothing is.
    if (index.isValid() && !m_campoEditavel.isEmpty() && coluna(index.column()).campo == m_campoEditavel)
        f |= Qt::ItemIsEditable;
    return f;
}

bool ModeloCadastro::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Refused unless the cell is editable and a handler was set; the typed text goes to the
    // handler and only this cell is reported changed.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || !m_aoEditar) return false;
    m_aoEditar(index.row(), value.toString());
    emit dataChanged(index, index);
    return true;
}

void ModeloCadastro::ordena(int c) {
    // Sorting moves every row, so a full reset is signalled rather than per-row moves.
    beginResetModel();
    m_lista().ordena(coluna(c).campo);
    endResetModel();
}

// An empty reset pair: views re-read every row, for when the list changed outside the model.
void ModeloCadastro::recarrega() {
    beginResetModel();
    endResetModel();
}

QTableView* CriaGradeCadastro(QWidget* parent, ModeloCadastro* modelo, const QString& nome) {
    auto* grade = new QTableView(parent);
    grade->setObjectName(nome);
    grade->setModel(modelo);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    // No user gesture opens a cell editor in this grid.
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setDefaultSectionSize(20);
    for (int c = 0; c < modelo->columnCount(); ++c)
        if (modelo->coluna(c).largura > 0) grade->setColumnWidth(c, modelo->coluna(c).largura);
    grade->horizontalHeader()->setStretchLastSection(true);
    grade->horizontalHeader()->setSectionsClickable(true);
    // After a sort the first row becomes current, so the selection is on a row shown at the top.
    QObject::connect(grade->horizontalHeader(), &QHeaderView::sectionClicked, grade, [grade, modelo](int c) {
        modelo->ordena(c);
        if (modelo->rowCount() > 0) grade->setCurrentIndex(modelo->index(0, 0));
    });
    return grade;
}

QLineEdit* CriaCampoData(QWidget* parent, const QString& nome) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(nome);
    // "0" places accept a digit but need none, so the field may stay blank; the slashes are fixed
    // by the mask.
    e->setInputMask(QStringLiteral("00/00/0000;_"));
    e->setMaximumWidth(110);
    return e;
}

void MostraData(QLineEdit* campo, const QDate& data) {
    campo->setText(data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

// Slashes and blanks are stripped to tell a field left empty (a null QDate, still a value) from
// one typed but not a date (nullopt), such as a partly typed "12/".
std::optional<QDate> LeData(const QLineEdit* campo) {
    QString t = campo->text();
    t.remove(QLatin1Char('/'));
    if (t.trimmed().isEmpty()) return QDate();
    // The full text, slashes included, is what gets parsed.
    const QDate d = QDate::fromString(campo->text(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) return std::nullopt;
    return d;
}

namespace {
// The widget's own Tab handling moves the focus along the form's tab order.
void tabula(QWidget* w, bool paraTras) {
    QKeyEvent tab(QEvent::KeyPress, paraTras ? Qt::Key_Backtab : Qt::Key_Tab,
                  paraTras ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::sendEvent(w, &tab);
}
}  // namespace

// Parented to the form, so it lives as long as the form and serves every field passed to vigia.
NavegacaoCampos::NavegacaoCampos(QWidget* form) : QObject(form) {}

void NavegacaoCampos::vigia(QWidget* campo) {
    campo->installEventFilter(this);
}

bool NavegacaoCampos::eventFilter(QObject* objeto, QEvent* evento) {
    // Only key presses are examined; other events and other keys reach the widget unchanged.
    if (evento->type() != QEvent::KeyPress) return QObject::eventFilter(objeto, evento);
    auto* k = static_cast<QKeyEvent*>(evento);
    auto* w = qobject_cast<QWidget*>(objeto);
    switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            if (w) tabula(w, false);
            return true;  // Enter never reaches the default button nor beeps
        case Qt::Key_Up:
            if (w) tabula(w, true);
            return true;
        default:
            return QObject::eventFilter(objeto, evento);
    }
}

}  // namespace tcepb::gui
