#pragma once
// The grids of the editors, registries and lookups (desktop side of EditList):
//   GridModel      an EditList as a table model, with read-only and editable columns and the
//                  form's colours given as functions of row and column;
//   DataSetModel   a ClientDataSet (read-only) as a table model, for the lookups;
//   GridDelegate   paints the selected or focused cell in the editor's colour with bold black
//                  text, and may give an editable column an edit mask;
//   bindSorting    a click on a column title sorts the rows (ascending, a second click
//                  descending) and the grid goes to its first row.
// Rows are numbered from 1 for the colours: "odd rows" are the 1st, 3rd, ...
#include <QAbstractTableModel>
#include <QColor>
#include <QStyledItemDelegate>
#include <functional>
#include <initializer_list>
#include <vector>

#include "session/editlist.h"

class QEvent;
class QTableView;

namespace tcepb {
class ClientDataSet;
}

namespace tcepb::gui {

struct GridColumn {
    QString campo;   // the list's column
    QString titulo;  // the grid's title
    bool editavel = false;
    int largura = 0;  // pixels; 0: the grid decides
};

// A colour of a cell (row and column of the grid); an invalid colour leaves the default.
using CellColor = std::function<QColor(int linha, int coluna)>;

// Alternating rows from a given column on: `impar` on rows 1, 3, ..., `par` on rows 2, 4, ...
CellColor alternatingColors(QColor impar, QColor par, int aPartirDaColuna = 0);
// The registries' rows: light beige and lighter beige, alternating from the first row.
CellColor registryRowColors();

class GridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    GridModel(EditList& lista, std::vector<GridColumn> colunas, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // An edit goes to `aoEditar` when set (the module checks it), else straight into the list.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    const GridColumn& coluna(int c) const { return m_colunas.at(static_cast<std::size_t>(c)); }
    int indiceColuna(const QString& campo) const;
    EditList& lista() { return *m_lista; }
    // The list was read again (replaced in place) or changed by the module.
    void recarrega();

    void defineFundo(CellColor f) { m_fundo = std::move(f); }
    void defineTexto(CellColor f) { m_texto = std::move(f); }
    void aoEditar(std::function<void(int linha, const QString& campo, const QVariant& valor)> f) {
        m_aoEditar = std::move(f);
    }

  private:
    EditList* m_lista;
    std::vector<GridColumn> m_colunas;
    CellColor m_fundo;
    CellColor m_texto;
    std::function<void(int, const QString&, const QVariant&)> m_aoEditar;
};

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // `colunas`: (field, title) pairs; empty: every field, titled with its name.
    DataSetModel(const ClientDataSet& ds, std::vector<std::pair<QString, QString>> colunas = {},
                 QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QString campo(int coluna) const;
    void defineFundo(CellColor f) { m_fundo = std::move(f); }
    // The data set was replaced or changed (same object).
    void recarrega();

  private:
    void montaColunas();
    const ClientDataSet* m_ds;
    std::vector<std::pair<QString, QString>> m_pedidas;
    std::vector<std::pair<QString, QString>> m_colunas;
    CellColor m_fundo;
};

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    GridDelegate(QTableView* grade, QColor selecionada);
    // The selected cell's colour where the editor paints it otherwise (invalid: `selecionada`).
    void defineSelecionada(CellColor f) { m_selecionada = std::move(f); }
    // The edit mask of a column's editor ("0.0.00.00.00;_").
    void defineMascara(int coluna, const QString& mascara);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

  private:
    QTableView* m_grade;
    QColor m_cor;
    CellColor m_selecionada;
    std::vector<std::pair<int, QString>> m_mascaras;
};

// A grid set up as the editors' grids are: one row selected at a time, the row headers hidden,
// the given colour on the selected cell.
QTableView* createGrid(QWidget* parent, QAbstractItemModel* modelo, QColor selecionada, const QString& nome);

// The registries' grid: whole rows selected, one at a time, no editing unless the form allows it,
// row headers hidden, the columns' widths, titles sorting the list (bindSorting).
QTableView* createRegistryGrid(QWidget* parent, GridModel* modelo, const QString& nome);
// Each column as wide as its GridColumn says (a width of 0 leaves it to the grid).
void setColumnWidths(QTableView* grade, const GridModel& modelo);

// The lookups' keys: Enter in one of the search fields `campos` searches, Down in them goes to
// the grid, Enter on the grid accepts. Answers whether the key press was taken.
bool searchKeys(QObject* objeto, QEvent* evento, std::initializer_list<const QObject*> campos,
                QTableView* grade, const std::function<void()>& pesquisa,
                const std::function<void()>& aceita);

// Title clicks sort `modelo`'s list by the clicked column.
void bindSorting(QTableView* grade, GridModel* modelo);
// The same for a data set, through `ordena(campo)`.
void bindSorting(QTableView* grade, DataSetModel* modelo, std::function<void(const QString&)> ordena);

}  // namespace tcepb::gui
