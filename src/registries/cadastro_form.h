#pragma once
// What the registry forms share: a EditList as a grid model (alternating rows, title-click
// sorting), the date field that may stay empty, and the keyboard of their fields (Enter and Down
// to the next field, Up to the previous one, Enter never reaching the default button).
#include <QAbstractTableModel>
#include <QColor>
#include <QDate>
#include <QObject>
#include <functional>
#include <optional>
#include <vector>

#include "session/editlist.h"

class QLineEdit;
class QTableView;
class QWidget;

namespace tcepb::gui {

struct ColunaCadastro {
    QString campo;
    QString titulo;
    int largura = 0;
};

class ModeloCadastro : public QAbstractTableModel {
    Q_OBJECT
  public:
    // `lista` is called on every use: the module may replace its list when it reads it again.
    ModeloCadastro(std::function<EditList&()> lista, std::vector<ColunaCadastro> colunas,
                   QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    const ColunaCadastro& coluna(int c) const { return m_colunas.at(static_cast<std::size_t>(c)); }
    void recarrega();
    // Title click: the list sorted by the column (ascending, again: descending).
    void ordena(int coluna);
    // The column of `campo` becomes editable; what is typed goes to `aoEditar` (the module).
    void defineEdicao(const QString& campo, std::function<void(int linha, const QString& texto)> aoEditar) {
        m_campoEditavel = campo;
        m_aoEditar = std::move(aoEditar);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // A cell's own background (invalid: the alternating colours).
    void defineFundo(std::function<QColor(int linha, int coluna)> f) { m_fundo = std::move(f); }

  private:
    std::function<EditList&()> m_lista;
    std::vector<ColunaCadastro> m_colunas;
    std::function<QColor(int, int)> m_fundo;
    QString m_campoEditavel;
    std::function<void(int, const QString&)> m_aoEditar;
};

// The registries' grid: one row selected, row headers hidden, titles sorting the list.
QTableView* CriaGradeCadastro(QWidget* parent, ModeloCadastro* modelo, const QString& nome);

// A date field "dd/mm/aaaa" that may be left empty.
QLineEdit* CriaCampoData(QWidget* parent, const QString& nome);
void MostraData(QLineEdit* campo, const QDate& data);
// The typed date: a null QDate for an empty field, nullopt for a text that is no date.
std::optional<QDate> LeData(const QLineEdit* campo);

// Enter and Down move to the next field, Up to the previous one; Enter is swallowed.
class NavegacaoCampos : public QObject {
    Q_OBJECT
  public:
    explicit NavegacaoCampos(QWidget* form);
    void vigia(QWidget* campo);

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

}  // namespace tcepb::gui
