/*
 * Adapts the program's editable lists and read-only data sets to Qt table views, and builds the
 * grids that show them. GridModel reads cell text from an EditList by column name and writes edits
 * through a callback or straight into the list; DataSetModel formats a ClientDataSet's fields.
 * Neither model watches its source, so after a change the caller must call recarrega, which resets
 * the view. GridDelegate restyles the selected or current cell and masks editors, and bindSorting
 * wires title clicks to sort, reset and return to the first row.
 */
#include "ui/gridmodel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <algorithm>

#include "session/clientdataset.h"
#include "session/fieldvalue.h"
#include "ui/mensagem.h"

namespace tcepb::gui {

// Rows arrive 0-based; linha + 1 makes them 1-based, so view row 0 (the 1st) gets impar and row 1
// gets par. Columns before aPartirDaColuna get an invalid colour, which the models treat as no
// colour.
CellColor alternatingColors(QColor impar, QColor par, int aPartirDaColuna) {
    return [=](int linha, int coluna) -> QColor {
        if (coluna < aPartirDaColuna) return {};
        return (linha + 1) % 2 == 1 ? impar : par;
    };
}

CellColor registryRowColors() {
    return alternatingColors(QColor(0xEF, 0xEF, 0xE6), QColor(0xF7, 0xF7, 0xEF));
}

// ---------------------------------------------------------------- GridModel

GridModel::GridModel(EditList& lista, std::vector<GridColumn> colunas, QObject* parent)
    : QAbstractTableModel(parent), m_lista(&lista), m_colunas(std::move(colunas)) {}

int GridModel::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent would be a child level, which has no rows.
    return parent.isValid() ? 0 : m_lista->rowCount();
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_colunas.size());
}

// The list's column names are matched case-insensitively; the first match wins and -1 means none.
int GridModel::indiceColuna(const QString& campo) const {
    for (std::size_t i = 0; i < m_colunas.size(); ++i)
        if (m_colunas[i].campo.compare(campo, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    // The row check covers a view asking for a row the list no longer has before recarrega has
    // reset it.
    if (!index.isValid() || index.row() >= m_lista->rowCount()) return {};
    const GridColumn& c = coluna(index.column());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            // Display and edit share the same trimmed text, so an editor opens on the value
            // without padding.
            return m_lista->texto(index.row(), c.campo).trimmed();
        case Qt::BackgroundRole:
            if (m_fundo)
                if (QColor cor = m_fundo(index.row(), index.column()); cor.isValid()) return cor;
            return {};
        case Qt::ForegroundRole:
            if (m_texto)
                if (QColor cor = m_texto(index.row(), index.column()); cor.isValid()) return cor;
            // With a background function but no text colour, text is forced black on the custom
            // backgrounds; with neither, the style decides.
            return m_fundo ? QVariant(QColor(Qt::black)) : QVariant();
        default:
            return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= static_cast<int>(m_colunas.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    return coluna(section).titulo;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Editability comes per column from GridColumn::editavel.
    if (index.isValid() && coluna(index.column()).editavel) f |= Qt::ItemIsEditable;
    return f;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !coluna(index.column()).editavel) return false;
    const QString campo = coluna(index.column()).campo;
    try {
        // With a callback, the module does the write and its checks; without one, an empty text is
        // stored as a null QVariant, so clearing a cell clears the value rather than storing an
        // empty string.
        if (m_aoEditar)
            m_aoEditar(index.row(), campo, value);
        else
            m_lista->define(index.row(), campo, value.toString().isEmpty() ? QVariant() : value);
    } catch (const DataSetError&) {
        // A text that is not a value of the column (letters in a number): the cell keeps its value
        // and the user is told why, once the editor has closed.
        const QString texto = QStringLiteral("O valor \"%1\" não é válido para a coluna \"%2\".")
                                  .arg(value.toString(), coluna(index.column()).titulo);
        // The message waits for the event loop, so it appears after the editor has closed rather
        // than from inside setData.
        QTimer::singleShot(0, this, [texto] { Mensagem(texto, QMessageBox::Warning); });
        // Returning false makes the view keep showing the old value.
        return false;
    }
    // The whole row is reported changed, not just the cell, so any column of the row that the
    // write touched is repainted.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

void GridModel::recarrega() {
    // An empty reset makes views drop everything and ask again; it is the only way these models
    // learn of changes to their source.
    beginResetModel();
    endResetModel();
}

// ---------------------------------------------------------------- DataSetModel

DataSetModel::DataSetModel(const ClientDataSet& ds, std::vector<std::pair<QString, QString>> colunas,
                           QObject* parent)
    : QAbstractTableModel(parent), m_ds(&ds), m_pedidas(std::move(colunas)) {
    montaColunas();
}

void DataSetModel::montaColunas() {
    // The requested columns are kept apart from the built ones, so with none requested each
    // recarrega takes the data set's current fields again.
    m_colunas = m_pedidas;
    if (m_colunas.empty())
        for (const FieldDef& f : m_ds->fields()) m_colunas.emplace_back(f.name, f.name);
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_ds->rowCount();
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_colunas.size());
}

QString DataSetModel::campo(int coluna) const {
    return coluna >= 0 && coluna < static_cast<int>(m_colunas.size())
               ? m_colunas[static_cast<std::size_t>(coluna)].first
               : QString();
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_ds->rowCount()) return {};
    if (role == Qt::DisplayRole) {
        const QString c = campo(index.column());
        // A requested field missing from the data set shows as an empty cell rather than failing.
        const int f = m_ds->fieldIndex(c);
        return f < 0 ? QString()
                     : fieldvalue::cellText(m_ds->field(f), m_ds->value(index.row(), f)).trimmed();
    }
    if (m_fundo && role == Qt::BackgroundRole)
        if (QColor cor = m_fundo(index.row(), index.column()); cor.isValid()) return cor;
    // This model has no text-colour function; text turns black whenever a background function is
    // set.
    if (m_fundo && role == Qt::ForegroundRole) return QColor(Qt::black);
    return {};
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= static_cast<int>(m_colunas.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_colunas[static_cast<std::size_t>(section)].second;
}

void DataSetModel::recarrega() {
    beginResetModel();
    montaColunas();
    endResetModel();
}

// ---------------------------------------------------------------- GridDelegate

GridDelegate::GridDelegate(QTableView* grade, QColor selecionada)
    : QStyledItemDelegate(grade), m_grade(grade), m_cor(selecionada) {}

void GridDelegate::defineMascara(int coluna, const QString& mascara) {
    m_mascaras.emplace_back(coluna, mascara);
}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // The current cell counts as selected even when the selection is elsewhere or empty, so the
    // focused cell is highlighted too.
    const bool selecionada =
        (option->state & QStyle::State_Selected) || (m_grade && m_grade->currentIndex() == index);
    if (!selecionada) return;
    QColor cor = m_cor;
    if (m_selecionada)
        if (QColor c = m_selecionada(index.row(), index.column()); c.isValid()) cor = c;
    // With neither a per-cell colour nor a valid default, the style's own highlight stays.
    if (!cor.isValid()) return;
    // The editor's own colour instead of the style's highlight.
    option->state &= ~QStyle::State_Selected;
    option->state &= ~QStyle::State_HasFocus;
    option->backgroundBrush = cor;
    // Bold black text marks the cell on the custom colour, whatever the palette gives for
    // highlighted text.
    option->font.setBold(true);
    option->palette.setColor(QPalette::Text, Qt::black);
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
    // Every mask registered for the column is applied in order, so with duplicates the last one
    // added wins; editors that are not line edits get none.
    for (const auto& [coluna, mascara] : m_mascaras)
        if (coluna == index.column())
            if (auto* e = qobject_cast<QLineEdit*>(w)) e->setInputMask(mascara);
    return w;
}

// ---------------------------------------------------------------- grids

bool searchKeys(QObject* objeto, QEvent* evento, std::initializer_list<const QObject*> campos,
                QTableView* grade, const std::function<void()>& pesquisa,
                const std::function<void()>& aceita) {
    // Non-key events answer false, so the caller's filter passes them on.
    if (evento->type() != QEvent::KeyPress) return false;
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    // campos holds the search fields; keys from any object other than these and the grid are left
    // alone.
    if (std::find(campos.begin(), campos.end(), objeto) != campos.end()) {
        if (enter) {
            pesquisa();
            return true;
        }
        if (tecla == Qt::Key_Down) {
            // Down from a search field only moves focus into the grid; its current row is
            // unchanged.
            grade->setFocus();
            return true;
        }
    } else if (objeto == grade && enter) {
        aceita();
        return true;
    }
    return false;
}

namespace {
// What every grid of the program has: one selection at a time, no row headers, rows 20 pixels high,
// clickable titles.
QTableView* newGrid(QWidget* parent, QAbstractItemModel* modelo, const QString& nome) {
    auto* g = new QTableView(parent);
    g->setObjectName(nome);
    g->setModel(modelo);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(20);
    g->horizontalHeader()->setSectionsClickable(true);
    return g;
}
}  // namespace

QTableView* createGrid(QWidget* parent, QAbstractItemModel* modelo, QColor selecionada, const QString& nome) {
    QTableView* g = newGrid(parent, modelo, nome);
    // Single cells are selected, so the delegate's colour marks one cell; section highlighting is
    // off, so the titles do not follow the current column.
    g->setSelectionBehavior(QAbstractItemView::SelectItems);
    g->horizontalHeader()->setHighlightSections(false);
    g->setItemDelegate(new GridDelegate(g, selecionada));
    return g;
}

QTableView* createRegistryGrid(QWidget* parent, GridModel* modelo, const QString& nome) {
    QTableView* grade = newGrid(parent, modelo, nome);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Widths are set before the last section stretches, so the last column takes whatever width is
    // left.
    setColumnWidths(grade, *modelo);
    grade->horizontalHeader()->setStretchLastSection(true);
    bindSorting(grade, modelo);
    return grade;
}

void setColumnWidths(QTableView* grade, const GridModel& modelo) {
    for (int c = 0; c < modelo.columnCount(); ++c)
        if (modelo.coluna(c).largura > 0) grade->setColumnWidth(c, modelo.coluna(c).largura);
}

namespace {
void primeiraLinha(QTableView* grade) {
    QAbstractItemModel* m = grade->model();
    // The current column is kept when moving to row 0; with no current index, column() is -1 and
    // std::max turns it into 0.
    if (m->rowCount() > 0) grade->setCurrentIndex(m->index(0, std::max(0, grade->currentIndex().column())));
}
}  // namespace

void bindSorting(QTableView* grade, GridModel* modelo) {
    QObject::connect(grade->horizontalHeader(), &QHeaderView::sectionClicked, grade,
                     [grade, modelo](int secao) {
                         // The list sorts itself by the clicked column's field, and the reset
                         // makes the view re-read every row; the grid then returns to row 0, since
                         // its old current row now holds a different record.
                         modelo->lista().ordena(modelo->coluna(secao).campo);
                         modelo->recarrega();
                         primeiraLinha(grade);
                     });
}

void bindSorting(QTableView* grade, DataSetModel* modelo, std::function<void(const QString&)> ordena) {
    QObject::connect(grade->horizontalHeader(), &QHeaderView::sectionClicked, grade,
                     [grade, modelo, ordena](int secao) {
                         // The data set is held const here, so the caller's ordena receives the
                         // clicked column's field name and sorts it.
                         ordena(modelo->campo(secao));
                         modelo->recarrega();
                         primeiraLinha(grade);
                     });
}

}  // namespace tcepb::gui
