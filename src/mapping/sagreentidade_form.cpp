/*
 * Shows the entities from TDM_SagreEntidade in a grid where only the court unit code is editable.
 * "&OK" saves through _Trava_diario and closes only on success, and "&Voltar" closes without
 * saving. The list is read once, in the constructor, before the model binds to it.
 */
#include "mapping/sagreentidade_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "ui/gridmodel.h"
#include "ui/mensagem.h"

namespace tcepb::gui {

TFSagreEntidade::TFSagreEntidade(Tdm& dm, QWidget* parent)
    : EditorForm(dm, parent), m_modulo(std::make_unique<TDM_SagreEntidade>(dm)) {
    setObjectName(QStringLiteral("FSagreEntidade"));
    setWindowTitle(QStringLiteral("Relacionamento das Entidades Contábeis (ZELT - SAGRES)"));
    // The list has to be loaded before the model below binds to it.
    m_modulo->_Show();

    QLabel* titulo =
        criaTitulo(QStringLiteral("  Relacionamento do Código da Entidade com os Códigos SAGRES"));

    m_modelo = new GridModel(m_modulo->lista(),
                             {{QStringLiteral("EMPRESA"), QStringLiteral("Empresa"), false, 70},
                              {QStringLiteral("NOME"), QStringLiteral("Descrição da Unidade"), false, 380},
                              {QStringLiteral("CODAUDESP"), QStringLiteral("Código SAGRES"), true, 110}},
                             this);
    // Two alternating row colours, with no rule for invalid codes.
    m_modelo->defineFundo(alternatingColors(QColor(0xEF, 0xEF, 0xE6), QColor(0xF7, 0xF7, 0xEF)));
    m_grade = createGrid(this, m_modelo, QColor(0xF7, 0xDE, 0x9C), QStringLiteral("DBGrid1"));
    setColumnWidths(m_grade, *m_modelo);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    m_grade->setEditTriggers(QAbstractItemView::AllEditTriggers);
    bindSorting(m_grade, m_modelo);
    // The first row's CODAUDESP cell (column 2) starts as current, so typing goes straight into
    // the code.
    if (m_modelo->rowCount() > 0) m_grade->setCurrentIndex(m_modelo->index(0, 2));

    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_voltar = new QPushButton(QStringLiteral("&Voltar"), this);
    m_voltar->setObjectName(QStringLiteral("btnVoltar"));
    auto* ajuda = new QPushButton(QStringLiteral("Ajuda"), this);
    ajuda->setObjectName(QStringLiteral("btnAjuda"));
    // The dialog closes only when salvar reports success; after a refusal it stays open with the
    // edits.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (salvar()) accept();
    });
    connect(m_voltar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ajuda, &QPushButton::clicked, this, [] { AbreAjuda(QStringLiteral("::/IDH_Topic200.htm")); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(m_grade, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(ajuda);
    botoes->addStretch(1);
    botoes->addWidget(m_ok);
    botoes->addWidget(m_voltar);
    layout->addLayout(botoes);
    resize(640, 420);
}

TFSagreEntidade::~TFSagreEntidade() = default;

bool TFSagreEntidade::salvar() {
    // With no current cell, row 0 is passed to the module.
    const int linha = m_grade->currentIndex().isValid() ? m_grade->currentIndex().row() : 0;
    // An empty list has nothing to save, so true is returned and "&OK" simply closes.
    if (m_modulo->lista().isEmpty()) return true;
    // grava runs the write and shows a refusal; gravou is false in that case.
    const bool gravou = grava([&] { m_modulo->_Trava_diario(linha); }, false);
    // The model is reloaded in both cases, so the grid shows either the confirmed values or the
    // pending edits.
    m_modelo->recarrega();
    return gravou;
}

}  // namespace tcepb::gui
