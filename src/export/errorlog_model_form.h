#pragma once
// The error grid of the export dialog (DBGridLog): the run's error log as a table model, columns
// STATUS "...", SEQ, TIPO, ID "CHAVE", ERRO, CORRIGIR "SOLUÇÃO". The log grows while the run
// writes its files; refresh() brings the grid up to date.
#include <QAbstractTableModel>

namespace tcepb {
class ErrorLog;
}

namespace tcepb::gui {

class ErrorLogModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Coluna { Status, Seq, Tipo, Id, Erro, Corrigir, Colunas };

    explicit ErrorLogModel(const ErrorLog& log, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Shows the records added (or the log emptied) since the last call.
    void refresh();
    // Shows the log afresh (a new run may have emptied and refilled it to the same size).
    void reload();

  private:
    const ErrorLog& m_log;
    int m_rows = 0;
};

}  // namespace tcepb::gui
