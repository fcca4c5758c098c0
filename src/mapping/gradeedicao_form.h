#pragma once
// The grids of the relationship editors and lookups (desktop side of EditList):
//   ModeloGrade     a EditList as a table model, with read-only and editable columns and the
//                   editor's colours given as functions of row and column;
//   ModeloDataSet   a ClientDataSet (read-only) as a table model, for the lookups;
//   DelegadoGrade   paints the selected or focused cell in the editor's colour with bold black
//                   text, and may give an editable column an edit mask;
//   LigaOrdenacao   a click on a column title sorts the rows (ascending, a second click
//                   descending) and the grid goes to its first row.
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

struct ColunaGrade {
    QString campo;   // the list's column
    QString titulo;  // the grid's title
    bool editavel = false;
    int largura = 0;  // pixels; 0: the grid decides
};

// A colour of a cell (row and column of the grid); an invalid colour leaves the default.
using CorCelula = std::function<QColor(int linha, int coluna)>;

// Alternating rows from a given column on: `impar` on rows 1, 3, ..., `par` on rows 2, 4, ...
CorCelula CoresAlternadas(QColor impar, QColor par, int aPartirDaColuna = 0);

class ModeloGrade : public QAbstractTableModel {
    Q_OBJECT
  public:
    ModeloGrade(EditList& lista, std::vector<ColunaGrade> colunas, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // An edit goes to `aoEditar` when set (the module checks it), else straight into the list.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    const ColunaGrade& coluna(int c) const { return m_colunas.at(static_cast<std::size_t>(c)); }
    int indiceColuna(const QString& campo) const;
    EditList& lista() { return *m_lista; }
    // The list was read again or changed by the module.
    void recarrega();

    void defineFundo(CorCelula f) { m_fundo = std::move(f); }
    void defineTexto(CorCelula f) { m_texto = std::move(f); }
    void aoEditar(std::function<void(int linha, const QString& campo, const QVariant& valor)> f) {
        m_aoEditar = std::move(f);
    }

  private:
    EditList* m_lista;
    std::vector<ColunaGrade> m_colunas;
    CorCelula m_fundo;
    CorCelula m_texto;
    std::function<void(int, const QString&, const QVariant&)> m_aoEditar;
};

class ModeloDataSet : public QAbstractTableModel {
    Q_OBJECT
  public:
    // `colunas`: (field, title) pairs; empty: every field, titled with its name.
    ModeloDataSet(const ClientDataSet& ds, std::vector<std::pair<QString, QString>> colunas = {},
                  QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QString campo(int coluna) const;
    void defineFundo(CorCelula f) { m_fundo = std::move(f); }
    // The data set was replaced or changed (same object).
    void recarrega();

  private:
    void montaColunas();
    const ClientDataSet* m_ds;
    std::vector<std::pair<QString, QString>> m_pedidas;
    std::vector<std::pair<QString, QString>> m_colunas;
    CorCelula m_fundo;
};

class DelegadoGrade : public QStyledItemDelegate {
    Q_OBJECT
  public:
    DelegadoGrade(QTableView* grade, QColor selecionada);
    // The selected cell's colour where the editor paints it otherwise (invalid: `selecionada`).
    void defineSelecionada(CorCelula f) { m_selecionada = std::move(f); }
    // The edit mask of a column's editor ("0.0.00.00.00;_").
    void defineMascara(int coluna, const QString& mascara);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

  private:
    QTableView* m_grade;
    QColor m_cor;
    CorCelula m_selecionada;
    std::vector<std::pair<int, QString>> m_mascaras;
};

// A grid set up as the editors' grids are: one row selected at a time, the row headers hidden,
// the given colour on the selected cell.
QTableView* CriaGrade(QWidget* parent, QAbstractItemModel* modelo, QColor selecionada, const QString& nome);

// The lookups' keys: Enter in one of the search fields `campos` searches, Down in them goes to
// the grid, Enter on the grid accepts. Answers whether the key press was taken.
bool TeclaDaPesquisa(QObject* objeto, QEvent* evento, std::initializer_list<const QObject*> campos,
                     QTableView* grade, const std::function<void()>& pesquisa,
                     const std::function<void()>& aceita);

// Title clicks sort `modelo`'s list by the clicked column.
void LigaOrdenacao(QTableView* grade, ModeloGrade* modelo);
// The same for a data set, through `ordena(campo)`.
void LigaOrdenacao(QTableView* grade, ModeloDataSet* modelo, std::function<void(const QString&)> ordena);

}  // namespace tcepb::gui
