#include "export/fileinspector_form.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/boundedread.h"
#include "export/arquivossagres.h"

namespace tcepb::gui {

namespace {
const QColor kDefeito(255, 205, 205);       // a field the court would reject
const QColor kRegistroRuim(255, 235, 200);  // the other fields of a record with a defect
}  // namespace

// One row per record, one column per field of the layout's usual record.
class InspectorModel : public QAbstractTableModel {
  public:
    explicit InspectorModel(QObject* parent) : QAbstractTableModel(parent) {}

    void reset(const std::vector<InspectedRecord>* records, const LayoutReference* layout) {
        beginResetModel();
        m_records = records;
        m_layout = layout;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || !m_records ? 0 : static_cast<int>(m_records->size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || !m_layout ? 0 : static_cast<int>(m_layout->main().fields.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || !m_records) return {};
        const InspectedRecord& r = (*m_records)[static_cast<std::size_t>(index.row())];
        const std::size_t c = static_cast<std::size_t>(index.column());
        const InspectedField* f = c < r.fields.size() ? &r.fields[c] : nullptr;
        switch (role) {
            case Qt::DisplayRole:
                return f ? f->value : QString();
            case Qt::ToolTipRole: {
                QStringList lines;
                if (f) lines << QStringLiteral("[%1]").arg(f->raw);
                for (const Defect& d : r.defects)
                    if (d.field == 0 || (f && d.field == f->number)) lines << d.describe();
                return lines.join(QLatin1Char('\n'));
            }
            case Qt::BackgroundRole:
                if (f && f->defective) return QBrush(kDefeito);
                if (!r.defects.empty()) return QBrush(kRegistroRuim);
                return {};
            case Qt::TextAlignmentRole:
                if (f && (f->kind == FieldKind::Value || f->kind == FieldKind::UnsignedValue))
                    return QVariant(Qt::AlignRight | Qt::AlignVCenter);
                return {};
            default:
                return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && m_layout) {
            const auto& fields = m_layout->main().fields;
            if (section < 0 || section >= static_cast<int>(fields.size())) return {};
            const FieldDescription& f = fields[static_cast<std::size_t>(section)];
            if (role == Qt::DisplayRole) return f.label;
            if (role == Qt::ToolTipRole)
                return QStringLiteral("Campo %1: posição %2, %3 posições, %4")
                    .arg(section + 1)
                    .arg(m_layout->main().offset(section) + 1)
                    .arg(f.width)
                    .arg(kindName(f.kind));
            return {};
        }
        if (orientation == Qt::Vertical && m_records && role == Qt::DisplayRole)
            return QString::number((*m_records)[static_cast<std::size_t>(section)].number);
        if (orientation == Qt::Vertical && m_records && role == Qt::BackgroundRole &&
            !(*m_records)[static_cast<std::size_t>(section)].defects.empty())
            return QBrush(kDefeito);
        return {};
    }

  private:
    const std::vector<InspectedRecord>* m_records = nullptr;
    const LayoutReference* m_layout = nullptr;
};

FileInspectorWindow::FileInspectorWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("fileInspector"));
    setWindowTitle(QStringLiteral("Inspecionar Arquivo"));
    auto* layout = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout;
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("lblArquivo"));
    m_title->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont fonte = m_title->font();
    fonte.setBold(true);
    m_title->setFont(fonte);
    m_layoutBox = new QComboBox(this);
    m_layoutBox->setObjectName(QStringLiteral("cboLeiaute"));
    m_layoutBox->setToolTip(QStringLiteral("Leiaute com que o arquivo é lido"));
    for (const LayoutReference& l : layoutReferences()) m_layoutBox->addItem(l.fileName());
    m_layoutBox->setPlaceholderText(QStringLiteral("<Escolha o Leiaute>"));
    m_layoutBox->setCurrentIndex(-1);
    m_open = new QPushButton(QStringLiteral("Abrir Arquivo..."), this);
    m_open->setObjectName(QStringLiteral("btnAbrir"));
    topo->addWidget(m_title, 1);
    topo->addWidget(new QLabel(QStringLiteral("Leiaute:"), this));
    topo->addWidget(m_layoutBox);
    topo->addWidget(m_open);
    layout->addLayout(topo);

    auto* divisor = new QSplitter(Qt::Vertical, this);
    auto* cima = new QSplitter(Qt::Horizontal, divisor);
    m_model = new InspectorModel(this);
    m_grid = new QTableView(cima);
    m_grid->setObjectName(QStringLiteral("gradeRegistros"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);

    m_detail = new QTableWidget(0, 6, cima);
    m_detail->setObjectName(QStringLiteral("gradeCampos"));
    m_detail->setHorizontalHeaderLabels({QStringLiteral("Nº"), QStringLiteral("Campo"),
                                         QStringLiteral("Posição"), QStringLiteral("Tamanho"),
                                         QStringLiteral("Valor"), QStringLiteral("Conteúdo (bytes)")});
    m_detail->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_detail->verticalHeader()->hide();
    m_detail->horizontalHeader()->setStretchLastSection(true);
    m_detail->setWordWrap(false);
    cima->addWidget(m_grid);
    cima->addWidget(m_detail);
    cima->setStretchFactor(0, 3);
    cima->setStretchFactor(1, 2);

    auto* baixo = new QWidget(divisor);
    auto* lb = new QVBoxLayout(baixo);
    lb->setContentsMargins(0, 0, 0, 0);
    m_summary = new QLabel(baixo);
    m_summary->setObjectName(QStringLiteral("lblResumo"));
    m_defects = new QListWidget(baixo);
    m_defects->setObjectName(QStringLiteral("lstDefeitos"));
    lb->addWidget(m_summary);
    lb->addWidget(m_defects, 1);
    divisor->addWidget(cima);
    divisor->addWidget(baixo);
    divisor->setStretchFactor(0, 4);
    divisor->setStretchFactor(1, 1);
    divisor->setSizes({600, 130});
    layout->addWidget(divisor, 1);

    connect(m_open, &QPushButton::clicked, this, &FileInspectorWindow::openFromDisk);
    connect(m_layoutBox, &QComboBox::activated, this, [this](int i) {
        if (!m_path.isEmpty() && i >= 0) openWithLayout(m_path, m_layoutBox->itemText(i));
    });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) { showRecord(atual.row()); });
    connect(m_defects, &QListWidget::currentRowChanged, this, [this](int i) {
        if (i < 0) return;
        const qint64 registro = m_defects->item(i)->data(Qt::UserRole).toLongLong();
        if (registro > 0) m_grid->selectRow(static_cast<int>(registro - 1));
    });
    warn(QStringLiteral("Nenhum arquivo aberto."));
}

FileInspectorWindow::~FileInspectorWindow() = default;

void FileInspectorWindow::warn(const QString& text) {
    m_summary->setText(text);
}

bool FileInspectorWindow::open(const QString& path) {
    std::optional<LayoutReference> layout = layoutOfFile(path);
    if (!layout && m_layoutBox->currentIndex() >= 0) layout = layoutByName(m_layoutBox->currentText());
    if (!layout) {
        warn(QStringLiteral("O leiaute do arquivo %1 não se reconhece pelo nome; escolha-o na lista.")
                 .arg(QFileInfo(path).fileName()));
        return false;
    }
    return read(path, *layout);
}

bool FileInspectorWindow::openWithLayout(const QString& path, const QString& name) {
    const std::optional<LayoutReference> layout = layoutByName(name);
    return layout && read(path, *layout);
}

bool FileInspectorWindow::read(const QString& path, const LayoutReference& layout) {
    QFile file(path);
    if (const QString refused = openRegularFile(file, kMaxInspectedFileBytes); !refused.isEmpty()) {
        warn(refused);
        return false;
    }
    std::vector<InspectedRecord> records;
    inspectDevice(file, layout, [&](const InspectedRecord& r) { records.push_back(r); });
    m_model->reset(nullptr, nullptr);
    m_records = std::move(records);
    m_layout = layout;
    m_path = path;
    m_model->reset(&m_records, &*m_layout);
    m_title->setText(QDir::toNativeSeparators(path));
    m_layoutBox->setCurrentText(layout.fileName());
    setWindowTitle(QStringLiteral("Inspecionar Arquivo - ") + QFileInfo(path).fileName());
    m_grid->resizeColumnsToContents();
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_grid->setColumnWidth(c, std::min(m_grid->columnWidth(c), 320));

    m_defects->clear();
    qsizetype total = 0;
    for (const InspectedRecord& r : m_records) {
        for (const Defect& d : r.defects) {
            auto* item = new QListWidgetItem(d.describe(), m_defects);
            item->setData(Qt::UserRole, d.record);
            ++total;
        }
    }
    warn(QStringLiteral("%1: %2 registro(s) de %3 posições; %4")
             .arg(layout.fileName())
             .arg(m_records.size())
             .arg(layout.main().length())
             .arg(total == 0 ? QStringLiteral("nenhum defeito encontrado.")
                             : QStringLiteral("%1 defeito(s), destacados na grade.").arg(total)));
    m_detail->setRowCount(0);
    if (!m_records.empty()) m_grid->selectRow(0);
    return true;
}

void FileInspectorWindow::showRecord(int row) {
    m_detail->setRowCount(0);
    if (row < 0 || row >= static_cast<int>(m_records.size())) return;
    const InspectedRecord& r = m_records[static_cast<std::size_t>(row)];
    m_detail->setRowCount(static_cast<int>(r.fields.size()));
    for (int i = 0; i < static_cast<int>(r.fields.size()); ++i) {
        const InspectedField& f = r.fields[static_cast<std::size_t>(i)];
        const QStringList cells{QString::number(f.number),
                                f.label,
                                QStringLiteral("%1-%2").arg(f.offset + 1).arg(f.offset + f.width),
                                QString::number(f.width),
                                f.value,
                                f.raw};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (f.defective) item->setBackground(kDefeito);
            m_detail->setItem(i, c, item);
        }
    }
    m_detail->resizeColumnsToContents();
    // A history of 255 positions must not push the other columns out of sight.
    for (int c = 0; c < m_detail->columnCount() - 1; ++c)
        m_detail->setColumnWidth(c, std::min(m_detail->columnWidth(c), 260));
}

void FileInspectorWindow::openFromDisk() {
    const QString pasta = m_path.isEmpty() ? QString() : QFileInfo(m_path).absolutePath();
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Abrir Arquivo do SAGRES"), pasta,
                                     QStringLiteral("Arquivos do SAGRES (*.txt);;Todos (*)"));
    if (!path.isEmpty()) open(path);
}

FileInspectorWindow* openFileInspector(QWidget* origin, const QString& path) {
    QMdiArea* area = nullptr;
    for (QWidget* w = origin; w && !area; w = w->parentWidget()) area = qobject_cast<QMdiArea*>(w);
    auto* inspector = new FileInspectorWindow;
    inspector->setAttribute(Qt::WA_DeleteOnClose);
    if (!path.isEmpty()) inspector->open(path);
    if (area) {
        QMdiSubWindow* s = area->addSubWindow(inspector);
        s->setAttribute(Qt::WA_DeleteOnClose);
        s->showMaximized();
    } else {
        inspector->showMaximized();
    }
    return inspector;
}

}  // namespace tcepb::gui
