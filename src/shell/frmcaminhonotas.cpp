#include "shell/frmcaminhonotas.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "session/caminhonotas.h"
#include "shell/dmimg.h"
#include "ui/mensagem.h"

namespace tcepb::gui {

TfrmCaminhoNotas::TfrmCaminhoNotas(const QString& arquivoParametros, QWidget* parent)
    : QDialog(parent), m_arquivo(arquivoParametros), m_caminho(new QLineEdit(this)) {
    setObjectName(QStringLiteral("frmCaminhoNotas"));
    setWindowTitle(QStringLiteral("Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos"));
    auto* explicacao =
        new QLabel(TextoParaTela(QStringLiteral(
                       "Selecione o Caminho do Aplicativo para Visualizar o Conteúdo do Arquivo Gerado,\r"
                       "para visualizar o arquivo basta dar um duplo clique no arquivo desejado\r\r"
                       "Ex: C:\\windows\\notepad.exe")),
                   this);
    explicacao->setObjectName(QStringLiteral("lblExplicacao"));
    auto* procurar = new QToolButton(this);
    procurar->setText(QStringLiteral("..."));
    procurar->setObjectName(QStringLiteral("btnProcurar"));
    connect(procurar, &QToolButton::clicked, this, &TfrmCaminhoNotas::procura);
    auto* salvar = new QPushButton(Icone(&TDMImg::salvar), QStringLiteral("&Salvar"), this);
    salvar->setObjectName(QStringLiteral("btnSalvar"));
    connect(salvar, &QPushButton::clicked, this, &TfrmCaminhoNotas::salva);

    m_caminho->setObjectName(QStringLiteral("edCaminho"));
    m_caminho->setText(LeCaminhoNotas(m_arquivo));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explicacao);
    auto* linha = new QHBoxLayout;
    linha->addWidget(m_caminho, 1);
    linha->addWidget(procurar);
    layout->addLayout(linha);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(salvar);
    layout->addLayout(botoes);
    resize(560, 170);
}

void TfrmCaminhoNotas::procura() {
#ifdef Q_OS_WIN
    const QString filtro = QStringLiteral("Aplicativos (*.exe)");
#else
    const QString filtro = QStringLiteral("Aplicativos (*)");  // programs carry no extension here
#endif
    const QString escolhido = QFileDialog::getOpenFileName(this, windowTitle(), m_caminho->text(), filtro);
    if (!escolhido.isEmpty()) m_caminho->setText(QDir::toNativeSeparators(escolhido));
}

void TfrmCaminhoNotas::salva() {
    if (SalvaCaminhoNotas(m_arquivo, m_caminho->text()))
        Mensagem(kMensagemParametroSalvo, QMessageBox::Information);
    else
        MostraCaixa({kTituloErro, QStringLiteral("Não foi possível gravar o parâmetro em ") + m_arquivo,
                     IconeMensagem::Erro});
}

}  // namespace tcepb::gui
