/*
 * A window that reads one court file with a layout and shows every record it holds, its fields and
 * its defects. abre takes the layout from the file's name, or else from the combo box, and le
 * reads the whole file through inspectDevice into m_registros. InspectorModel turns those records
 * into one grid row each, and the detail table lists the fields of whichever grid row is current.
 * The defect list jumps to a defect's record when one is picked. The model holds pointers into the
 * form's own vector and layout, so le empties it before replacing them. abreInspetor puts the
 * window in the nearest MDI area, or shows it on its own.
 */
#include "export/inspetorarquivo_form.h"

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

    // The model keeps no copy, only pointers. Whatever they point to must stay alive and unchanged
    // until the next reset, and passing nulls makes the table empty.
    void reset(const std::vector<InspectedRecord>* records, const LayoutReference* layout) {
        beginResetModel();
        m_records = records;
        m_layout = layout;
        endResetModel();
    }

    // A flat table: no item has children, and there are no rows until records are given.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || !m_records ? 0 : static_cast<int>(m_records->size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        // Columns follow the fields of the layout's main() table, so a record read with another
        // table can have more fields than there are columns, or fewer.
        return parent.isValid() || !m_layout ? 0 : static_cast<int>(m_layout->main().fields.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || !m_records) return {};
        const InspectedRecord& r = (*m_records)[static_cast<std::size_t>(index.row())];
        const std::size_t c = static_cast<std::size_t>(index.column());
        // When a record has fewer fields than this column's number, f is null and the cell shows
        // only what belongs to the whole record.
        const InspectedField* f = c < r.fields.size() ? &r.fields[c] : nullptr;
        switch (role) {
            case Qt::DisplayRole:
                return f ? f->value : QString();
            // The tooltip gives the raw bytes in brackets, then the record's own defects (field 0)
            // and this field's defects. A record with a length defect and an unreadable amount in
            // field 19 shows both in field 19's tooltip, but only the length defect elsewhere.
            case Qt::ToolTipRole: {
                QStringList lines;
                if (f) lines << QStringLiteral("[%1]").arg(f->raw);
                for (const Defect& d : r.defects)
                    if (d.field == 0 || (f && d.field == f->number)) lines << d.describe();
                return lines.join(QLatin1Char('\n'));
            }
            // A field the court would reject gets the strong colour; every other cell of a record
            // with any defect gets the lighter one.
            case Qt::BackgroundRole:
                if (f && f->defective) return QBrush(kDefeito);
                if (!r.defects.empty()) return QBrush(kRegistroRuim);
                return {};
            case Qt::TextAlignmentRole:
                // Both value kinds are right-aligned so their amounts line up.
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
            // Offsets count from 0 and the tooltip counts from 1: a field at offset 10 with width
            // 8 reads "posição 11, 8 posições".
            if (role == Qt::ToolTipRole)
                return QStringLiteral("Campo %1: posição %2, %3 posições, %4")
                    .arg(section + 1)
                    .arg(m_layout->main().offset(section) + 1)
                    .arg(f.width)
                    .arg(kindName(f.kind));
            return {};
        }
        // The row header shows the record's own number. le keeps every record in file order, so
        // row i is always record i+1.
        if (orientation == Qt::Vertical && m_records && role == Qt::DisplayRole)
            return QString::number((*m_records)[static_cast<std::size_t>(section)].number);
        // The row header takes the strong colour when the record has any defect at all.
        if (orientation == Qt::Vertical && m_records && role == Qt::BackgroundRole &&
            !(*m_records)[static_cast<std::size_t>(section)].defects.empty())
            return QBrush(kDefeito);
        return {};
    }

  private:
    const std::vector<InspectedRecord>* m_records = nullptr;
    const LayoutReference* m_layout = nullptr;
};

TfrmInspetorArquivo::TfrmInspetorArquivo(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmInspetorArquivo"));
    setWindowTitle(QStringLiteral("Inspecionar Arquivo"));
    auto* layout = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout;
    m_titulo = new QLabel(this);
    m_titulo->setObjectName(QStringLiteral("lblArquivo"));
    m_titulo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont fonte = m_titulo->font();
    fonte.setBold(true);
    m_titulo->setFont(fonte);
    m_leiaute = new QComboBox(this);
    m_leiaute->setObjectName(QStringLiteral("cboLeiaute"));
    m_leiaute->setToolTip(QStringLiteral("Leiaute com que o arquivo é lido"));
    // The combo lists each layout by file name and starts with none chosen. abre therefore
    // consults it only when the file's name does not give a layout.
    for (const LayoutReference& l : layoutReferences()) m_leiaute->addItem(l.fileName());
    m_leiaute->setPlaceholderText(QStringLiteral("<Escolha o Leiaute>"));
    m_leiaute->setCurrentIndex(-1);
    m_abrir = new QPushButton(QStringLiteral("Abrir Arquivo..."), this);
    m_abrir->setObjectName(QStringLiteral("btnAbrir"));
    topo->addWidget(m_titulo, 1);
    topo->addWidget(new QLabel(QStringLiteral("Leiaute:"), this));
    topo->addWidget(m_leiaute);
    topo->addWidget(m_abrir);
    layout->addLayout(topo);

    auto* divisor = new QSplitter(Qt::Vertical, this);
    auto* cima = new QSplitter(Qt::Horizontal, divisor);
    m_modelo = new InspectorModel(this);
    m_grade = new QTableView(cima);
    m_grade->setObjectName(QStringLiteral("gradeRegistros"));
    m_grade->setModel(m_modelo);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setWordWrap(false);
    m_grade->verticalHeader()->setDefaultSectionSize(m_grade->fontMetrics().height() + 6);

    // Six columns, one for each cell that mostraRegistro builds per field.
    m_detalhe = new QTableWidget(0, 6, cima);
    m_detalhe->setObjectName(QStringLiteral("gradeCampos"));
    m_detalhe->setHorizontalHeaderLabels({QStringLiteral("Nº"), QStringLiteral("Campo"),
                                          QStringLiteral("Posição"), QStringLiteral("Tamanho"),
                                          QStringLiteral("Valor"), QStringLiteral("Conteúdo (bytes)")});
    m_detalhe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_detalhe->verticalHeader()->hide();
    m_detalhe->horizontalHeader()->setStretchLastSection(true);
    m_detalhe->setWordWrap(false);
    cima->addWidget(m_grade);
    cima->addWidget(m_detalhe);
    cima->setStretchFactor(0, 3);
    cima->setStretchFactor(1, 2);

    auto* baixo = new QWidget(divisor);
    auto* lb = new QVBoxLayout(baixo);
    lb->setContentsMargins(0, 0, 0, 0);
    m_resumo = new QLabel(baixo);
    m_resumo->setObjectName(QStringLiteral("lblResumo"));
    m_defeitos = new QListWidget(baixo);
    m_defeitos->setObjectName(QStringLiteral("lstDefeitos"));
    lb->addWidget(m_resumo);
    lb->addWidget(m_defeitos, 1);
    divisor->addWidget(cima);
    divisor->addWidget(baixo);
    divisor->setStretchFactor(0, 4);
    divisor->setStretchFactor(1, 1);
    divisor->setSizes({600, 130});
    layout->addWidget(divisor, 1);

    connect(m_abrir, &QPushButton::clicked, this, &TfrmInspetorArquivo::abreDoDisco);
    // activated fires only on the user's choice, not when le calls setCurrentText, so re-reading
    // does not loop. It needs an open file and re-reads that file with the layout picked.
    connect(m_leiaute, &QComboBox::activated, this, [this](int i) {
        if (!m_arquivo.isEmpty() && i >= 0) abreComLeiaute(m_arquivo, m_leiaute->itemText(i));
    });
    // Moving the grid's current row refills the detail table; clicking the defect list moves it
    // too.
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) { mostraRegistro(atual.row()); });
    // Each defect item carries its record number. Record n sits in row n-1 because le keeps every
    // record in order, and a number of 0 selects nothing.
    connect(m_defeitos, &QListWidget::currentRowChanged, this, [this](int i) {
        if (i < 0) return;
        const qint64 registro = m_defeitos->item(i)->data(Qt::UserRole).toLongLong();
        if (registro > 0) m_grade->selectRow(static_cast<int>(registro - 1));
    });
    avisa(QStringLiteral("Nenhum arquivo aberto."));
}

TfrmInspetorArquivo::~TfrmInspetorArquivo() = default;

// The summary label carries both the errors and the result of a read.
void TfrmInspetorArquivo::avisa(const QString& texto) {
    m_resumo->setText(texto);
}

// The layout is found from the file's name first, and the combo's choice is only the fallback. On
// failure the message asks the user to choose, and the file shown before stays on screen.
bool TfrmInspetorArquivo::abre(const QString& path) {
    std::optional<LayoutReference> layout = layoutOfFile(path);
    if (!layout && m_leiaute->currentIndex() >= 0) layout = layoutByName(m_leiaute->currentText());
    if (!layout) {
        avisa(QStringLiteral("O leiaute do arquivo %1 não se reconhece pelo nome; escolha-o na lista.")
                  .arg(QFileInfo(path).fileName()));
        return false;
    }
    return le(path, *layout);
}

// An unknown layout name returns false and leaves the summary as it was.
bool TfrmInspetorArquivo::abreComLeiaute(const QString& path, const QString& nome) {
    const std::optional<LayoutReference> layout = layoutByName(nome);
    return layout && le(path, *layout);
}

// If the file cannot be opened, the message replaces the summary and the previous records stay in
// the grid.
bool TfrmInspetorArquivo::le(const QString& path, const LayoutReference& layout) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        avisa(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, file.errorString()));
        return false;
    }
    // Records are gathered into a local vector first, so the form's state changes only once the
    // read is done.
    std::vector<InspectedRecord> registros;
    inspectDevice(file, layout, [&](const InspectedRecord& r) { registros.push_back(r); });
    // The model is emptied before m_registros and m_layout are replaced, because it holds pointers
    // to both and must not read them while they change.
    m_modelo->reset(nullptr, nullptr);
    m_registros = std::move(registros);
    m_layout = layout;
    m_arquivo = path;
    m_modelo->reset(&m_registros, &*m_layout);
    m_titulo->setText(QDir::toNativeSeparators(path));
    m_leiaute->setCurrentText(layout.fileName());
    setWindowTitle(QStringLiteral("Inspecionar Arquivo - ") + QFileInfo(path).fileName());
    // Columns fit their contents, capped at 320 pixels so one long text field cannot push the rest
    // out of sight.
    m_grade->resizeColumnsToContents();
    for (int c = 0; c < m_modelo->columnCount(); ++c)
        m_grade->setColumnWidth(c, std::min(m_grade->columnWidth(c), 320));

    // The list gets one item per defect, across all records and in record order. Its UserRole
    // holds the record number the jump uses.
    m_defeitos->clear();
    qsizetype total = 0;
    for (const InspectedRecord& r : m_registros) {
        for (const Defect& d : r.defects) {
            auto* item = new QListWidgetItem(d.describe(), m_defeitos);
            item->setData(Qt::UserRole, d.record);
            ++total;
        }
    }
    // For example: a layout's name, then "120 registro(s) de 250 posições; 3 defeito(s),
    // destacados na grade." The length shown is the main table's length.
    avisa(QStringLiteral("%1: %2 registro(s) de %3 posições; %4")
              .arg(layout.fileName())
              .arg(m_registros.size())
              .arg(layout.main().length())
              .arg(total == 0 ? QStringLiteral("nenhum defeito encontrado.")
                              : QStringLiteral("%1 defeito(s), destacados na grade.").arg(total)));
    // The detail table is cleared here. Selecting the first row fills it again through the grid's
    // current-row signal, and an empty file leaves it empty.
    m_detalhe->setRowCount(0);
    if (!m_registros.empty()) m_grade->selectRow(0);
    return true;
}

// The detail rows are the record's own fields, as read with its table. The range runs from
// offset+1 to offset+width, so offset 10 with width 8 shows "11-18".
void TfrmInspetorArquivo::mostraRegistro(int linha) {
    m_detalhe->setRowCount(0);
    if (linha < 0 || linha >= static_cast<int>(m_registros.size())) return;
    const InspectedRecord& r = m_registros[static_cast<std::size_t>(linha)];
    m_detalhe->setRowCount(static_cast<int>(r.fields.size()));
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
            m_detalhe->setItem(i, c, item);
        }
    }
    // Every column but the last, the raw bytes, is capped at 260 pixels.
    m_detalhe->resizeColumnsToContents();
    // A history of 255 positions must not push the other columns out of sight.
    for (int c = 0; c < m_detalhe->columnCount() - 1; ++c)
        m_detalhe->setColumnWidth(c, std::min(m_detalhe->columnWidth(c), 260));
}

void TfrmInspetorArquivo::abreDoDisco() {
    // The dialog opens in the current file's folder, or in its default folder when no file is open
    // yet.
    const QString pasta = m_arquivo.isEmpty() ? QString() : QFileInfo(m_arquivo).absolutePath();
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Abrir Arquivo do SAGRES"), pasta,
                                     QStringLiteral("Arquivos do SAGRES (*.txt);;Todos (*)"));
    if (!path.isEmpty()) abre(path);
}

// The function walks up from origem's parents to the first QMdiArea. The window deletes itself on
// close, and so does the sub-window that holds it. The file is read before the window is shown, so
// a failed read appears in its summary.
TfrmInspetorArquivo* abreInspetor(QWidget* origem, const QString& path) {
    QMdiArea* area = nullptr;
    for (QWidget* w = origem; w && !area; w = w->parentWidget()) area = qobject_cast<QMdiArea*>(w);
    auto* janela = new TfrmInspetorArquivo;
    janela->setAttribute(Qt::WA_DeleteOnClose);
    if (!path.isEmpty()) janela->abre(path);
    if (area) {
        QMdiSubWindow* s = area->addSubWindow(janela);
        s->setAttribute(Qt::WA_DeleteOnClose);
        s->showMaximized();
    } else {
        janela->showMaximized();
    }
    return janela;
}

}  // namespace tcepb::gui
