/*
 * Shows text lines in a read-only dialog under a coloured title panel, closed by Fecha&r. The
 * lines live only as the editor's plain text: adicionaLinha appends one, defineLinhas replaces
 * them all, and linhas splits the text back at newlines.
 */
#include "ui/frmverifica.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tcepb::gui {

TFrmVerifica::TFrmVerifica(QWidget* parent) : QDialog(parent), m_lista(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("FrmVerifica"));
    setWindowTitle(QStringLiteral("Verificações"));
    auto* layout = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("VERIFICAÇÕES INICIAIS"), this);
    titulo->setObjectName(QStringLiteral("painelTitulo"));
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setStyleSheet(
        QStringLiteral("QLabel { font-weight: bold; padding: 6px; background: #2f5fb3; color: white; }"));
    layout->addWidget(titulo);
    m_lista->setReadOnly(true);
    // With no wrapping, each stored line stays one visual line.
    m_lista->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(m_lista, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    auto* fechar = new QPushButton(QStringLiteral("Fecha&r"), this);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    botoes->addWidget(fechar);
    layout->addLayout(botoes);
    resize(640, 420);
}

void TFrmVerifica::adicionaLinha(const QString& linha) {
    m_lista->appendPlainText(linha);
}

void TFrmVerifica::defineLinhas(const QStringList& linhas) {
    m_lista->setPlainText(linhas.join(u'\n'));
}

QStringList TFrmVerifica::linhas() const {
    const QString t = m_lista->toPlainText();
    // An empty editor gives an empty list rather than one empty string, which split would return;
    // a line that itself holds a newline comes back as two lines.
    return t.isEmpty() ? QStringList() : t.split(u'\n');
}

}  // namespace tcepb::gui
