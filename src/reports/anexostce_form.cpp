/*
 * Builds the annex dialog's widgets and passes their events to TdmAnexosTCE, which calls back
 * through this widget both as its dialog view and as its print view. The constructor wires the
 * month box, the entity box and the annex list. The entity box is filled once, on the first show,
 * with its signals blocked. A click reads the period fields, where the minimum date stands for
 * blank, keeps the annex and its dates for the PDF name, and hands them to the module. When the
 * module prints, imprime closes the wait box and opens a maximised preview at zoom factor 1.0,
 * with an extra action that saves the report as PDF.
 */
#include "reports/anexostce_form.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStandardPaths>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/atomicfile.h"
#include "common/cancellation.h"
#include "reports/cli_annex.h"
#include "reports/render/report_painter.h"
#include "session/tdm.h"
#include "ui/frmaguardevista.h"
#include "ui/mensagem.h"

namespace tcepb::gui {
namespace {

// A function-local static holds the observer. Every form instance shares it, and it stays empty
// until defineObservadorVisualizacao sets it.
std::function<void(QPrintPreviewDialog&)>& observador() {
    static std::function<void(QPrintPreviewDialog&)> o;
    return o;
}

// The minimum date of every period field. A field holding it counts as blank, and data() turns it
// into an invalid QDate.
const QDate kVazia(1900, 1, 1);

QDateEdit* campoData(QWidget* parent) {
    auto* e = new QDateEdit(parent);
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    e->setMinimumDate(kVazia);
    e->setSpecialValueText(QStringLiteral(" "));  // the minimum date shows blank: no date
    // Starting at the minimum makes a new field show blank, so no period is given until the user
    // picks both dates.
    e->setDate(kVazia);
    return e;
}

}  // namespace

void TfrmAnexosTCE::defineObservadorVisualizacao(std::function<void(QPrintPreviewDialog&)> o) {
    observador() = std::move(o);
}

TfrmAnexosTCE::TfrmAnexosTCE(Tdm& dm, QWidget* parent) : QWidget(parent), m_dm(dm) {
    setObjectName(QStringLiteral("frmAnexosTCE"));
    setWindowTitle(QStringLiteral("Impressão de Anexos"));
    // The module keeps references to the connection and to this widget as its view. As a member it
    // is destroyed with the form and never outlives it.
    m_modulo = std::make_unique<reports::TdmAnexosTCE>(dm.Conexao(), *this);

    auto* topo = new QHBoxLayout;
    auto* grupoMes = new QGroupBox(QStringLiteral(" Mês de Referência "), this);
    m_cbMes = new QComboBox(grupoMes);
    m_cbMes->setObjectName(QStringLiteral("CBMES"));
    m_cbMes->addItems(reports::TdmAnexosTCE::itensMes());
    // No month is selected at first, so the module's mes stays 0. The signal is connected only
    // further down, so this change does not reach CBMESChange.
    m_cbMes->setCurrentIndex(-1);
    (new QVBoxLayout(grupoMes))->addWidget(m_cbMes);
    topo->addWidget(grupoMes);

    auto* grupoPeriodo = new QGroupBox(QStringLiteral(" Por Período "), this);
    m_dataIni = campoData(grupoPeriodo);
    m_dataIni->setObjectName(QStringLiteral("evDataIni"));
    m_dataFim = campoData(grupoPeriodo);
    m_dataFim->setObjectName(QStringLiteral("evDataFim"));
    auto* lp = new QHBoxLayout(grupoPeriodo);
    lp->addWidget(m_dataIni);
    lp->addWidget(new QLabel(QStringLiteral("a"), grupoPeriodo));
    lp->addWidget(m_dataFim);
    topo->addWidget(grupoPeriodo);

    auto* grupoEnt = new QGroupBox(QStringLiteral(" Selecione a Entidade(Opcional) "), this);
    m_cboEnt = new QComboBox(grupoEnt);
    m_cboEnt->setObjectName(QStringLiteral("cboEnt"));
    m_cboEnt->setMinimumWidth(320);
    (new QVBoxLayout(grupoEnt))->addWidget(m_cboEnt);
    topo->addWidget(grupoEnt, 1);

    // The source-of-funds group exists but is never shown: its two fields stay empty.
    m_gvin = new QGroupBox(QStringLiteral(" Fonte de Recursos "), this);
    m_gvin->setObjectName(QStringLiteral("GVin"));
    m_vgrupo = new QLineEdit(m_gvin);
    m_vgrupo->setObjectName(QStringLiteral("VGRUPO"));
    m_vgrupo->setMaxLength(3);
    m_vcodigo = new QLineEdit(m_gvin);
    m_vcodigo->setObjectName(QStringLiteral("VCODIGO"));
    m_vcodigo->setMaxLength(3);
    auto* lv = new QHBoxLayout(m_gvin);
    lv->addWidget(m_vgrupo);
    lv->addWidget(m_vcodigo);
    m_gvin->hide();

    m_lista = new QTreeWidget(this);
    m_lista->setObjectName(QStringLiteral("lstMunicipais"));
    m_lista->setRootIsDecorated(false);
    m_lista->setColumnCount(2);
    m_lista->setHeaderLabels({QStringLiteral("ANEXOS"), QStringLiteral("DEMONSTRATIVOS")});
    for (const reports::ItemAnexo& a : reports::listaAnexos())
        m_lista->addTopLevelItem(new QTreeWidgetItem(QStringList{a.anexo, a.descricao}));
    m_lista->header()->resizeSection(0, 140);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(m_gvin);
    layout->addWidget(m_lista, 1);

    // A box with no current item gives an empty text; that text is not passed to the module.
    connect(m_cboEnt, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (!t.isEmpty()) m_modulo->cboEntChange(t);
    });
    connect(m_cbMes, &QComboBox::currentTextChanged, this,
            [this](const QString& t) { m_modulo->CBMESChange(t); });
    // itemClicked fires on every click, including one on the item already selected, so the same
    // annex can be printed again.
    connect(m_lista, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { lstMunicipaisClick(item); });
}

TfrmAnexosTCE::~TfrmAnexosTCE() = default;

void TfrmAnexosTCE::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The entities are queried only on the first show. Later show events keep the user's choice in
    // the entity box.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TfrmAnexosTCE::FormShow() {
    const QStringList itens = m_modulo->FormShow();
    // The blocker keeps clear, addItems and setCurrentIndex from emitting currentTextChanged, so
    // cboEntChange is not called while the box is rebuilt. The module's FormShow has already set
    // CodEmp for the first item.
    const QSignalBlocker bloqueio(m_cboEnt);
    m_cboEnt->clear();
    m_cboEnt->addItems(itens);
    m_cboEnt->setCurrentIndex(0);
}

QDate TfrmAnexosTCE::data(QDateEdit* edit) const {
    return edit->date() == kVazia ? QDate() : edit->date();
}

void TfrmAnexosTCE::lstMunicipaisClick(QTreeWidgetItem* item) {
    if (!item) return;
    // The list rows were added from listaAnexos() in order, so the row index is also the index the
    // module and nomePdf use.
    const int indice = m_lista->indexOfTopLevelItem(item);
    m_gvin->hide();
    m_modulo->VGRUPO = m_vgrupo->text();
    m_modulo->VCODIGO = m_vcodigo->text();
    m_indice = indice;
    m_ini = data(m_dataIni);
    m_fim = data(m_dataFim);
    m_modulo->lstMunicipaisClick(indice, m_ini, m_fim);
}

QString TfrmAnexosTCE::nomePdf() const {
    const auto& lista = reports::listaAnexos();
    // Before any click m_indice is -1 and the name is empty, so the save dialog proposes only the
    // documents folder.
    if (m_indice < 0 || m_indice >= static_cast<int>(lista.size())) return {};
    // The period counts only when both dates are set. Example: annex IV, entity "01", month 3 of
    // 2019 gives "ANEXO_IV_01_032019.pdf"; the consolidated "00" becomes entity 0.
    const bool periodo = m_ini.isValid() && m_fim.isValid();
    return cli::annexFileName(lista[static_cast<std::size_t>(m_indice)].romano, m_modulo->CodEmp.toInt(),
                              m_modulo->mes, m_modulo->ano(), periodo ? m_ini : QDate(),
                              periodo ? m_fim : QDate());
}

QString TfrmAnexosTCE::comExtensaoPdf(const QString& nome) {
    // An empty name means the dialog was cancelled and stays empty, so the caller stops.
    // "relatorio.PDF" is kept as it is, and "relatorio" becomes "relatorio.pdf".
    if (nome.isEmpty() || nome.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) return nome;
    return nome + QStringLiteral(".pdf");
}

void TfrmAnexosTCE::mensagem(const QString& texto, const QString& titulo) {
    MostraCaixa({titulo, texto, IconeMensagem::Aviso});
}

void TfrmAnexosTCE::focaMes() {
    m_cbMes->setFocus();
}

void TfrmAnexosTCE::mostraAguarde() {
    m_aguarde = std::make_unique<TfrmAguardeVista>(this);
    m_aguarde->show();
    // processEvents lets the wait box paint before the module's work keeps the event loop busy.
    QCoreApplication::processEvents();
}

void TfrmAnexosTCE::fechaAguarde() {
    m_aguarde.reset();
}

void TfrmAnexosTCE::aviso(const QString& texto) {
    // The wait box is closed before the message so the warning is not hidden behind it.
    fechaAguarde();
    Mensagem(texto, QMessageBox::Warning);
}

void TfrmAnexosTCE::imprime(const reports::Report& report) {
    fechaAguarde();
    // The printer and the preview are locals. exec blocks until the preview closes, so both, and
    // the report reference, outlive every paint request.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setDocName(report.title);
    reports::setUpPage(report, printer);
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(QStringLiteral("Visualização - ") + report.title);
    connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
            [&report](QPrinter* p) { reports::paintReport(report, *p); });
    // findChild looks up the preview's own child widgets. If none is found, the default zoom and
    // the plain toolbar stay.
    if (auto* widget = preview.findChild<QPrintPreviewWidget*>()) {
        widget->setZoomMode(QPrintPreviewWidget::CustomZoom);
        widget->setZoomFactor(1.0);
    }
    // Saving as PDF, beside printing.
    if (auto* barra = preview.findChild<QToolBar*>()) {
        barra->addSeparator();
        QAction* pdf = barra->addAction(QStringLiteral("Salvar como PDF"));
        pdf->setObjectName(QStringLiteral("acaoSalvarPDF"));
        const QString proposto =
            QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(nomePdf());
        connect(pdf, &QAction::triggered, &preview, [&preview, &report, proposto] {
            const QString arquivo = comExtensaoPdf(QFileDialog::getSaveFileName(
                &preview, QStringLiteral("Salvar como PDF"), proposto, QStringLiteral("PDF (*.pdf)")));
            if (arquivo.isEmpty()) return;
            // A file that could not be written is said with its path and reason; an older file of
            // that name stays as it was.
            try {
                reports::writeReportPdf(report, arquivo);
            } catch (const FileSystemError& e) {
                Mensagem(e.message(), QMessageBox::Warning);
            } catch (const cancellation::Cancelled&) {
                // The program is closing: the file is not written.
            }
        });
    }
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    // The observer runs before exec, so a test can arrange for the modal preview to close.
    if (observador()) observador()(preview);
    preview.exec();
}

}  // namespace tcepb::gui
