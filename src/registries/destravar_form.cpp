/*
 * Builds the unlock dialog: a title panel, three radio buttons labelled from TDM_Destravar::itens
 * in one button group, and the Destravar and Voltar buttons. Destravar passes the checked index
 * and the clock's today to the owned TDM_Destravar, and Voltar rejects the dialog.
 */
#include "registries/destravar_form.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/clock.h"
#include "ui/mensagem.h"

namespace tcepb::gui {

TDestravarRegistros::TDestravarRegistros(Tdm& dm, QWidget* parent)
    : QDialog(parent), m_dm(std::make_unique<TDM_Destravar>(dm)) {
    setObjectName(QStringLiteral("DestravarRegistros"));
    setWindowTitle(QStringLiteral("Retirar Trava dos Registros"));

    auto* titulo = new QLabel(QStringLiteral("  Retirar Trava dos Registros"), this);
    titulo->setObjectName(QStringLiteral("pnlTitulo"));
    QFont fonte = titulo->font();
    fonte.setBold(true);
    fonte.setPointSize(fonte.pointSize() + 2);
    titulo->setFont(fonte);
    titulo->setAutoFillBackground(true);
    titulo->setStyleSheet(QStringLiteral("QLabel { background: #1f3c73; color: white; padding: 8px; }"));

    auto* grupo = new QGroupBox(this);
    grupo->setObjectName(QStringLiteral("rgDias"));
    auto* itens = new QVBoxLayout(grupo);
    // The group makes the three choices exclusive. None is checked at first, so itemEscolhido
    // gives -1 until the user picks one.
    auto* botoes = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        // The loop index is the button id and the day offset: 0 is today, 2 is two days back.
        m_itens[i] = new QRadioButton(TDM_Destravar::itens().at(i), grupo);
        m_itens[i]->setObjectName(QStringLiteral("rbDia%1").arg(i));
        botoes->addButton(m_itens[i], i);
        itens->addWidget(m_itens[i]);
    }

    m_destravar = new QPushButton(QStringLiteral("&Destravar"), this);
    m_destravar->setObjectName(QStringLiteral("btnDestravar"));
    connect(m_destravar, &QPushButton::clicked, this, &TDestravarRegistros::destrava);
    m_voltar = new QPushButton(QStringLiteral("Voltar"), this);
    m_voltar->setObjectName(QStringLiteral("btnVoltar"));
    connect(m_voltar, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(titulo);
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(12, 8, 12, 0);
    corpo->addWidget(grupo);
    auto* linha = new QHBoxLayout;
    linha->addStretch(1);
    linha->addWidget(m_destravar);
    linha->addWidget(m_voltar);
    corpo->addLayout(linha);
    layout->addLayout(corpo);
    resize(340, 220);
}

TDestravarRegistros::~TDestravarRegistros() = default;

// Scans 0 to 2 and returns the first checked index.
int TDestravarRegistros::itemEscolhido() const {
    for (int i = 0; i < 3; ++i)
        if (m_itens[i]->isChecked()) return i;
    return -1;
}

void TDestravarRegistros::destrava() {
    // A press without a day would do nothing; it says why instead of nothing at all.
    if (itemEscolhido() < 0) {
        Mensagem(kMensagemSemDia, QMessageBox::Warning);
        return;
    }
    // The success message appears only when _Destravar returns true; a thrown database error
    // leaves before it.
    if (m_dm->_Destravar(itemEscolhido(), clock::today())) Mensagem(TDM_Destravar::kMensagemSucesso);
}

}  // namespace tcepb::gui
