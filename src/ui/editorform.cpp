#include "ui/editorform.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "session/db/error.h"
#include "session/tdm.h"
#include "ui/kit.h"
#include "ui/mensagem.h"
#include "ui/modoedicao.h"

namespace tcepb::gui {

EditorForm::EditorForm(Tdm& dm, QWidget* parent) : QDialog(parent), m_dm(dm) {}

EditorForm::~EditorForm() = default;

void EditorForm::mensagem(const QString& texto) {
    Mensagem(texto);
}

void EditorForm::defineGrade(QTableView* grade, std::function<void()> recarrega, std::function<int()> coluna,
                             bool mantemColuna) {
    m_grade = grade;
    m_recarrega = std::move(recarrega);
    m_coluna = std::move(coluna);
    m_mantemColuna = mantemColuna;
}

int EditorForm::linhaAtual() const {
    const QModelIndex atual = m_grade->currentIndex();
    return atual.isValid() ? atual.row() : -1;
}

void EditorForm::recarregaGrade() {
    if (m_recarrega) m_recarrega();
}

void EditorForm::atualizaGrade() {
    if (!m_grade) return;
    const QModelIndex atual = m_grade->currentIndex();
    m_recarrega();
    const QAbstractItemModel* modelo = m_grade->model();
    if (modelo->rowCount() > 0)
        m_grade->setCurrentIndex(
            modelo->index(std::clamp(atual.row(), 0, modelo->rowCount() - 1),
                          atual.isValid() && m_mantemColuna ? atual.column() : m_coluna()));
}

void EditorForm::vaiParaPrimeiraLinha() {
    const QAbstractItemModel* modelo = m_grade->model();
    if (modelo->rowCount() > 0) m_grade->setCurrentIndex(modelo->index(0, m_coluna()));
}

EditorForm::BotoesCadastro EditorForm::criaBotoesCadastro(const AcoesCadastro& acoes) {
    const BotoesCadastro b{botao(this, QStringLiteral("&Inserir"), QStringLiteral("btnInserir")),
                           botao(this, QStringLiteral("&Alterar"), QStringLiteral("btnAlterar")),
                           botao(this, QStringLiteral("&Excluir"), QStringLiteral("btnExcluir")),
                           botao(this, QStringLiteral("&Ok"), QStringLiteral("btnOK")),
                           botao(this, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar")),
                           botao(this, QStringLiteral("&Voltar"), QStringLiteral("btnVoltar"))};
    connect(b.inserir, &QPushButton::clicked, this, acoes.inserir);
    connect(b.alterar, &QPushButton::clicked, this, acoes.alterar);
    connect(b.excluir, &QPushButton::clicked, this, acoes.excluir);
    connect(b.ok, &QPushButton::clicked, this, acoes.ok);
    connect(b.cancelar, &QPushButton::clicked, this, acoes.cancelar);
    connect(b.voltar, &QPushButton::clicked, this, &QDialog::reject);
    m_descarta = acoes.cancelar;
    return b;
}

QPushButton* EditorForm::criaBotaoVoltar() {
    QPushButton* b = botao(this, QStringLiteral("&Voltar"), QStringLiteral("btnVoltar"));
    connect(b, &QPushButton::clicked, this, &QDialog::reject);
    return b;
}

QPushButton* EditorForm::criaBotaoAjuda(const QString& topico) {
    QPushButton* b = botao(this, QStringLiteral("Ajuda"), QStringLiteral("btnAjuda"));
    connect(b, &QPushButton::clicked, this, [topico] { AbreAjuda(topico); });
    return b;
}

void EditorForm::defineBotoesModo(QList<QWidget*> consulta, QList<QWidget*> edicao, QList<QWidget*> sempre) {
    m_botoesConsulta = std::move(consulta);
    m_botoesEdicao = std::move(edicao);
    m_botoesSempre = std::move(sempre);
}

void EditorForm::reject() {
    if (m_editando) {
        if (!Pergunta(kPerguntaDescartar, QStringLiteral("Confirmação"))) return;
        if (m_descarta) m_descarta();
    }
    QDialog::reject();
}

void EditorForm::modoEdicao(bool edicao) {
    m_editando = edicao;
    if (edicao) {
        ModoEdicao(this);
    } else {
        ModoConsulta(this);
        for (QWidget* b : m_botoesConsulta) b->setEnabled(true);
        for (QWidget* b : m_botoesEdicao) b->setEnabled(false);
    }
    for (QWidget* b : m_botoesSempre) b->setEnabled(true);
}

bool EditorForm::grava(const std::function<void()>& acao, bool recarrega) {
    try {
        acao();
    } catch (const db::Error& e) {
        if (recarrega) recarregaGrade();
        TrataErros(e.message(), m_dm.zeltIni());
        return false;
    }
    return true;
}

void EditorForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_mostrado) return;
    m_mostrado = true;
    primeiraExibicao();
}

QLabel* EditorForm::criaPainelTitulo(const QString& texto) {
    auto* titulo = new QLabel(texto, this);
    titulo->setObjectName(QStringLiteral("pnlTitulo"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    titulo->setFont(f);
    titulo->setStyleSheet(QStringLiteral("QLabel { background: #1f3c73; color: white; padding: 8px; }"));
    return titulo;
}

QVBoxLayout* EditorForm::criaPagina(QLabel* titulo) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(titulo);
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(10, 6, 10, 0);
    layout->addLayout(corpo, 1);
    return corpo;
}

void EditorForm::adicionaBotoes(QVBoxLayout* corpo, const QList<QPushButton*>& esquerda,
                                const QList<QPushButton*>& direita) {
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : esquerda) botoes->addWidget(b);
    if (!direita.isEmpty()) {
        botoes->addStretch(1);
        for (QPushButton* b : direita) botoes->addWidget(b);
    }
    corpo->addLayout(botoes);
}

QLabel* EditorForm::criaTitulo(const QString& texto) {
    auto* titulo = new QLabel(texto, this);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    titulo->setFont(f);
    titulo->setMinimumHeight(36);
    return titulo;
}

}  // namespace tcepb::gui
