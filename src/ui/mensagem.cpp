/*
 * Shows every message box through a replaceable hook. `MostraCaixa`, `Mensagem` and `TrataErros`
 * hand each box to the function stored by `DefineApresentadorCaixas`. When that function is empty,
 * a modal `QMessageBox` is shown instead. `Pergunta` works the same way with the function stored
 * by `DefineRespostaPergunta`. Both hooks live in function-local statics. Texts shown by Qt have
 * their line breaks normalized and are displayed as plain text. `AbreAjuda` opens the help file,
 * and `FinalizaPrograma` ends the event loops.
 */
#include "ui/mensagem.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QUrl>

#include "common/programa.h"
#include "session/trataerros.h"

namespace tcepb::gui {
namespace {

// A function-local static is built on its first use, so a hook can be set before any other static
// is ready.
ApresentadorCaixas& apresentador() {
    static ApresentadorCaixas a;
    return a;
}

// `Informacao` falls through to the Information icon after the switch.
QMessageBox::Icon iconeQt(IconeMensagem i) {
    switch (i) {
        case IconeMensagem::Aviso:
            return QMessageBox::Warning;
        case IconeMensagem::Erro:
            return QMessageBox::Critical;
        case IconeMensagem::Informacao:
            break;
    }
    return QMessageBox::Information;
}

}  // namespace

QString TextoParaTela(const QString& texto) {
    QString t = texto;
    // The "\r\n" pairs are replaced first. For example, "a\r\nb" becomes "a\nb"; replacing "\r"
    // first would give "a\n\nb".
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    return t;
}

void DefineApresentadorCaixas(ApresentadorCaixas a) {
    apresentador() = std::move(a);
}

void MostraCaixa(const CaixaMensagem& caixa) {
    if (apresentador()) {
        apresentador()(caixa);
        return;
    }
    // The active window may be null, and the box then has no parent.
    QMessageBox box(iconeQt(caixa.icone), caixa.titulo, TextoParaTela(caixa.texto), QMessageBox::Ok,
                    QApplication::activeWindow());
    // Plain text keeps Qt from reading a text that looks like HTML as rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void Mensagem(const QString& texto, QMessageBox::Icon tipo) {
    // Each kind of box gets its own title. A Question still gets a single OK button and the
    // information icon.
    switch (tipo) {
        case QMessageBox::Warning:
            MostraCaixa({QStringLiteral("Aviso"), texto, IconeMensagem::Aviso});
            return;
        case QMessageBox::Critical:
            MostraCaixa({QStringLiteral("Erro"), texto, IconeMensagem::Erro});
            return;
        case QMessageBox::Question:
            MostraCaixa({QStringLiteral("Confirmação"), texto, IconeMensagem::Informacao});
            return;
        case QMessageBox::NoIcon:
            MostraCaixa({QApplication::applicationName(), texto, IconeMensagem::Informacao});
            return;
        case QMessageBox::Information:
            break;
    }
    MostraCaixa({QStringLiteral("Informação"), texto, IconeMensagem::Informacao});
}

namespace {
RespostaPergunta& resposta() {
    static RespostaPergunta r;
    return r;
}
}  // namespace

void DefineRespostaPergunta(RespostaPergunta r) {
    resposta() = std::move(r);
}

bool Pergunta(const QString& texto, const QString& titulo) {
    const CaixaMensagem caixa{titulo, texto, IconeMensagem::Informacao};
    // The hook's answer is returned as is. The box it receives carries the given title and text
    // with the information icon.
    if (resposta()) return resposta()(caixa);
    QMessageBox box(QMessageBox::Question, titulo, TextoParaTela(texto), QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
    // With No as the default, Enter answers No.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void AbreAjuda(const QString& topico) {
    const QString arquivo = ArquivoAjuda();
    // A missing help file produces a warning box and no viewer is started.
    if (!QFileInfo::exists(arquivo)) {
        MostraCaixa({kTituloAjuda, MensagemAjudaAusente(), IconeMensagem::Aviso});
        return;
    }
#ifdef Q_OS_WIN
    // The compiled-help viewer opens the topic by its name appended to the file's path.
    QProcess::startDetached(QStringLiteral("hh.exe"), {QDir::toNativeSeparators(arquivo) + topico});
#else
    // Elsewhere the desktop's viewer of .chm files opens the file at its start page: a file address
    // cannot name a topic inside it.
    Q_UNUSED(topico);
    QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
#endif
}

bool TrataErros(const QString& mensagem, const QString& zeltIni) {
    const ResultadoTrataErros r = tcepb::TrataErros(mensagem, zeltIni);
    // All the boxes are shown in order before the program may be ended.
    for (const CaixaMensagem& c : r.caixas) MostraCaixa(c);
    if (r.finalizar) FinalizaPrograma();
    return r.especifica;
}

// Ends the program through `QCoreApplication::exit(1)`.
void FinalizaPrograma() {
    // Every running event loop returns, and none started afterwards waits.
    QCoreApplication::exit(1);
}

}  // namespace tcepb::gui
