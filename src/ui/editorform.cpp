#include "ui/editorform.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

#include "session/db/error.h"
#include "session/tdm.h"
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

void EditorForm::defineBotoesConsulta(QList<QWidget*> consulta, QList<QPushButton*> edicao) {
    m_botoesConsulta = std::move(consulta);
    m_botoesEdicao = std::move(edicao);
}

void EditorForm::modoEdicao(bool edicao) {
    if (edicao) {
        ModoEdicao(this);
        return;
    }
    ModoConsulta(this);
    for (QWidget* b : m_botoesConsulta) b->setEnabled(true);
    for (QPushButton* b : m_botoesEdicao) b->setEnabled(false);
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
