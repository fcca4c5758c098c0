// The export dialog carrying out its data module's commands on the controls, and the module's
// other dialogs (entity lookup, wait box, verification window, error report).
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>

#include "common/regional.h"
#include "export/errorlog_model_form.h"
#include "export/gerararquivo_form.h"
#include "reports/render/errorreport_painter.h"
#include "ui/frmaguardevista.h"
#include "ui/frmpesquisaempresa.h"
#include "ui/frmverifica.h"
#include "ui/mensagem.h"
#include "ui/mostramodal.h"

namespace tcepb::gui {
namespace {

// How often a long file lets the window repaint and see "Cancelar" between two of its rows.
constexpr qint64 kIntervaloRepinteMs = 100;

// Check boxes, edits and buttons share these commands.
QVariant comandoComum(QWidget* w, Comando command, const QVariant& value) {
    if (!w) return {};
    if (command == Comando::ATIVAR) w->setEnabled(value.toBool());
    if (command == Comando::FOCO) w->setFocus();
    return {};
}

}  // namespace

QIcon TfrmGeraArquivoTXT::figura(int estado) {
    QStyle* s = QApplication::style();
    switch (estado) {
        case 0:
            return s->standardIcon(QStyle::SP_MessageBoxCritical);
        case 1:
            return s->standardIcon(QStyle::SP_DialogApplyButton);
        case 2:
            return s->standardIcon(QStyle::SP_BrowserReload);
        case 3:
            return s->standardIcon(QStyle::SP_MessageBoxInformation);
        default:
            return s->standardIcon(QStyle::SP_DialogDiscardButton);
    }
}

QVariant TfrmGeraArquivoTXT::label(Rotulo control, Comando command, const QVariant& value) {
    QLabel* l = rotulo(control);
    if (command == Comando::TEXTO) l->setText(value.toString());
    if (command == Comando::PEGA_TEXTO || command == Comando::PEGAR_TEXTO) return l->text();
    return {};
}

QVariant TfrmGeraArquivoTXT::button(Botao control, Comando command, const QVariant& value) {
    QAbstractButton* b = botao(control);
    switch (command) {
        case Comando::HABILITAR:
        case Comando::MOSTRAR:
            b->setVisible(value.toBool());
            return {};
        case Comando::CLICK:
            b->click();
            return {};
        default:
            return comandoComum(b, command, value);
    }
}

QVariant TfrmGeraArquivoTXT::checkBox(Caixa control, Comando command, const QVariant& value) {
    QCheckBox* c = caixa(control);
    if (!c) return command == Comando::PEGA_CHECK ? QVariant(false) : QVariant();
    switch (command) {
        case Comando::PEGA_CHECK:
            return c->isChecked();
        case Comando::ACAO: {
            // The module sets the boxes itself: that is not the user clicking "DIÁRIO".
            const QSignalBlocker bloqueio(c);
            c->setChecked(value.toBool());
            return {};
        }
        case Comando::MOSTRAR:
            c->setVisible(value.toBool());
            return {};
        default:
            return comandoComum(c, command, value);
    }
}

QVariant TfrmGeraArquivoTXT::edit(Edicao control, Comando command, const QVariant& value) {
    QLineEdit* e = edicao(control);
    if (command == Comando::TEXTO) e->setText(value.toString());
    if (command == Comando::PEGAR_TEXTO || command == Comando::PEGA_TEXTO) return e->text().trimmed();
    return comandoComum(e, command, value);
}

QVariant TfrmGeraArquivoTXT::monthList(Comando command, const QVariant& value) {
    switch (command) {
        case Comando::PEGA_TEXTO:
            return m_cboMes->currentIndex() < 0 ? QString() : m_cboMes->currentText();
        case Comando::PEGA_INDEX:
            return m_cboMes->currentIndex();
        case Comando::MUDA_ITEMINDEX:
        case Comando::LIMPAR: {
            // Choosing an item from the module is not the user's change of period.
            const QSignalBlocker bloqueio(m_cboMes);
            m_cboMes->setCurrentIndex(command == Comando::LIMPAR ? -1 : value.toInt());
            return {};
        }
        case Comando::HABILITAR:
        case Comando::ATIVAR:
            m_cboMes->setEnabled(value.toBool());
            return {};
        case Comando::FOCO:
            m_cboMes->setFocus();
            return {};
        default:
            return {};
    }
}

QVariant TfrmGeraArquivoTXT::dateEdit(Comando command, const QVariant& value) {
    switch (command) {
        case Comando::TEXTO: {
            QDate d = QDate::fromString(value.toString().trimmed(), regional::shortDateFormat());
            if (!d.isValid()) d = QDate::fromString(value.toString().trimmed(), QStringLiteral("dd/MM/yyyy"));
            if (d.isValid()) {
                const QSignalBlocker bloqueio(m_data);
                m_data->setDate(d);
            }
            return {};
        }
        case Comando::PEGA_TEXTO:
        case Comando::PEGAR_TEXTO:
            return regional::shortDate(m_data->date());
        case Comando::HABILITAR:
        case Comando::ATIVAR:
            m_data->setEnabled(value.toBool());
            return {};
        case Comando::FOCO:
            m_data->setFocus();
            return {};
        default:
            return {};
    }
}

void TfrmGeraArquivoTXT::preencheLinha(QTreeWidgetItem* item, int linha) {
    const auto& linhas = m_modulo->status().lines();
    if (!item || linha < 0 || linha >= static_cast<int>(linhas.size())) return;
    const StatusLine& l = linhas[static_cast<std::size_t>(linha)];
    item->setText(0, l.name);
    item->setText(1, l.lines);
    item->setText(2, l.date);
    item->setText(3, l.size);
    item->setText(4, QDir::toNativeSeparators(l.path));
    item->setIcon(0, figura(l.picture));
    item->setToolTip(0, statusLegend(l.picture));
}

QVariant TfrmGeraArquivoTXT::statusList(Comando command, const QVariant& value) {
    switch (command) {
        case Comando::LIMPAR:
            m_lstStatus->clear();
            return {};
        case Comando::ADD: {
            auto* item = new QTreeWidgetItem(m_lstStatus);
            preencheLinha(item, value.toInt());
            m_lstStatus->scrollToItem(item);
            m_modelo->refresh();
            return {};
        }
        case Comando::TEXTO:
            preencheLinha(m_lstStatus->topLevelItem(value.toInt()), value.toInt());
            m_modelo->refresh();
            return {};
        case Comando::FOCO:
            m_lstStatus->setFocus();
            return {};
        default:
            return {};
    }
}

QVariant TfrmGeraArquivoTXT::errorGrid(Comando command, const QVariant& value) {
    switch (command) {
        case Comando::PEGAR_NOME:
            return m_grade->objectName();
        case Comando::SALVAR: {
            QFile f(value.toString());
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                f.write(m_grade->horizontalHeader()->saveState());
            return {};
        }
        case Comando::LOGFROMFILE: {
            QFile f(value.toString());
            // A layout saved by another version is refused by the header and the grid keeps its own.
            if (f.open(QIODevice::ReadOnly)) m_grade->horizontalHeader()->restoreState(f.readAll());
            return {};
        }
        case Comando::LIMPAR:
            m_modelo->reload();
            return {};
        default:
            return {};
    }
}

QVariant TfrmGeraArquivoTXT::splitter(Comando command, const QVariant& value) {
    if (command == Comando::MOSTRAR) {
        m_parteErros = std::clamp(value.toInt(), 0, 100);
        m_modelo->refresh();
        // The sizes are proportions: the splitter spreads its own height over them.
        m_divisor->setSizes({100 - m_parteErros, m_parteErros});
        return {};
    }
    if (command == Comando::PEGA_PORCENTAGEM) {
        const QList<int> s = m_divisor->sizes();
        const int total = s.size() == 2 ? s[0] + s[1] : 0;
        // Before the window is laid out the share is the one last set.
        if (!m_divisor->isVisible() || total <= 0) return m_parteErros;
        return (s[1] * 100 + total / 2) / total;
    }
    return {};
}

QVariant TfrmGeraArquivoTXT::progress(Barra control, Comando command, const QVariant& value) {
    QProgressBar* b = barra(control);
    if (command == Comando::INICIAL) {
        const int total = value.toInt();
        // A count not known beforehand (a streamed query) shows the rows as they go.
        if (control == Barra::GParte) m_partesDesconhecidas = total > 0 ? -1 : 0;
        b->setRange(0, std::max(total, 1));
        b->setValue(0);
        b->setFormat(QStringLiteral("%p%"));
        return {};
    }
    if (command == Comando::INCREMENTA) {
        if (control == Barra::GParte && m_partesDesconhecidas >= 0) {
            ++m_partesDesconhecidas;
            b->setRange(0, 0);
            b->setFormat(QString::number(m_partesDesconhecidas));
        } else {
            b->setValue(std::min(b->value() + 1, b->maximum()));
        }
        // A large file keeps the window alive between its rows, a few times a second.
        if (!m_ultimoRepinte->isValid() || m_ultimoRepinte->elapsed() >= kIntervaloRepinteMs) processEvents();
    }
    return {};
}

QVariant TfrmGeraArquivoTXT::panel(Painel control, Comando command, const QVariant& value) {
    QWidget* p = control == Painel::Selecao ? m_selecao : m_divisor->widget(0);
    if (command == Comando::MOSTRAR || command == Comando::HABILITAR) p->setVisible(value.toBool());
    return {};
}

void TfrmGeraArquivoTXT::message(const QString& text) {
    Mensagem(text);
}

void TfrmGeraArquivoTXT::processEvents() {
    m_modelo->refresh();
    QCoreApplication::processEvents();
    m_ultimoRepinte->start();
}

std::optional<EntidadeEscolhida> TfrmGeraArquivoTXT::pesquisaEmpresa() {
    TFrmPesquisaEmpresa pesquisa(m_dm, this);
    if (MostraModal(&pesquisa) != QDialog::Accepted) return std::nullopt;
    const QVariant empresa = pesquisa.escolhida(QStringLiteral("EMPRESA"));
    if (!empresa.isValid() || empresa.isNull()) return std::nullopt;
    return EntidadeEscolhida{empresa.toString().trimmed(),
                             pesquisa.escolhida(QStringLiteral("NOME")).toString().trimmed(),
                             pesquisa.escolhida(QStringLiteral("CODAUDESP")).toString().trimmed()};
}

void TfrmGeraArquivoTXT::mostraAguarde(const QString& texto) {
    m_aguarde = std::make_unique<TfrmAguardeVista>(this);
    if (!texto.isEmpty())
        if (auto* rotulo = m_aguarde->findChild<QLabel*>()) rotulo->setText(TextoParaTela(texto));
    m_aguarde->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmGeraArquivoTXT::liberaAguarde() {
    m_aguarde.reset();
}

void TfrmGeraArquivoTXT::criaVerificacao() {
    m_verifica = std::make_unique<TFrmVerifica>(this);
}

void TfrmGeraArquivoTXT::mostraVerificacao(const QStringList& linhas) {
    if (!m_verifica) criaVerificacao();
    m_verifica->defineLinhas(linhas);
    MostraModal(m_verifica.get());
}

void TfrmGeraArquivoTXT::liberaVerificacao() {
    m_verifica.reset();
}

// "Imprimir Erros": the error report in a print preview, from which it prints or saves.
void TfrmGeraArquivoTXT::imprimeErros(const ErrorReport& report) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&report](QPrinter* device) { reports::paintErrorReport(report, *device); });
    preview.setWindowState(Qt::WindowMaximized);
    preview.exec();
}

}  // namespace tcepb::gui
