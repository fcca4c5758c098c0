#include "export/errorlog_model_form.h"

#include "export/errorlog.h"

namespace tcepb::gui {

ErrorLogModel::ErrorLogModel(const ErrorLog& log, QObject* parent)
    : QAbstractTableModel(parent), m_log(log), m_rows(log.count()) {}

int ErrorLogModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int ErrorLogModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Colunas;
}

QVariant ErrorLogModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows || index.row() >= m_log.count()) return {};
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    const ErrorRecord r = m_log.record(index.row());
    switch (index.column()) {
        case Status:
            return r.status;
        case Seq:
            return r.seq;
        case Tipo:
            return r.tipo;
        case Id:
            return r.id;
        case Erro:
            return r.erro;
        case Corrigir:
            // The whole solution in the tip: the column shows only its first 250 characters.
            return role == Qt::ToolTipRole ? r.solucao : r.corrigir();
        default:
            return {};
    }
}

QVariant ErrorLogModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case Status:
            return QStringLiteral("...");
        case Seq:
            return QStringLiteral("SEQ");
        case Tipo:
            return QStringLiteral("TIPO");
        case Id:
            return QStringLiteral("CHAVE");
        case Erro:
            return QStringLiteral("ERRO");
        case Corrigir:
            return QStringLiteral("SOLUÇÃO");
        default:
            return {};
    }
}

void ErrorLogModel::refresh() {
    const int rows = m_log.count();
    if (rows == m_rows) return;
    if (rows > m_rows) {
        // Records are only appended during a run: the rows already shown keep their selection.
        beginInsertRows({}, m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    } else {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }
}

void ErrorLogModel::reload() {
    beginResetModel();
    m_rows = m_log.count();
    endResetModel();
}

}  // namespace tcepb::gui
