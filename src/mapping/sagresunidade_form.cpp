/*
 * Builds the window that edits a unit's court columns: a read-only grid over the module's
 * EditList, a group of five edit fields and three buttons. A double click copies the clicked row's
 * values from TDM_SagresUnidade::_Editar into the fields. "&Salvar" gathers the fields into a
 * CamposUnidade and passes it, with the remembered row, to _Salvar inside grava. "&Cancelar"
 * forgets the row and calls _Cancelar. m_linhaEditada links editar to salvar and is -1 when no row
 * is being edited, and habilitaCampos is the VisaoSagresUnidade hook that turns the fields on or
 * off.
 */
#include "mapping/sagresunidade_form.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "ui/gridmodel.h"
#include "ui/mensagem.h"

namespace tcepb::gui {
namespace {

QComboBox* combo(QWidget* pai, const QStringList& itens, const QString& nome) {
    auto* c = new QComboBox(pai);
    c->setObjectName(nome);
    // The leading empty item gives a unit with no stored kind or act a blank choice, and lets the
    // user clear the value back to an empty text.
    c->addItem(QString());
    c->addItems(itens);
    return c;
}

// The stored text, whole; one not among the items is kept as an item of its own.
void escolhe(QComboBox* c, const QString& texto) {
    int i = c->findText(texto);
    // findText matches the whole text exactly, so a stored value missing from the list is appended
    // rather than lost, and saving without touching the box writes it back unchanged. The appended
    // item stays in the box for rows edited later.
    if (i < 0) {
        c->addItem(texto);
        i = c->count() - 1;
    }
    c->setCurrentIndex(i);
}

}  // namespace

TFSagresUnidade::TFSagresUnidade(Tdm& dm, QWidget* parent)
    : EditorForm(dm, parent), m_modulo(std::make_unique<TDM_SagresUnidade>(dm, *this)) {
    setObjectName(QStringLiteral("FSagresUnidade"));
    setWindowTitle(QStringLiteral("Relacionamento das Unidades Orçamentárias (ZELT - SAGRES)"));

    QLabel* titulo =
        criaTitulo(QStringLiteral("  Relacionamento das Unidades Orçamentárias [Númeração Livre]"));
    auto* dica = new QLabel(QStringLiteral("   Dê um duplo clique para Editar"), this);
    dica->setObjectName(QStringLiteral("lblDica"));

    m_modelo = new GridModel(
        m_modulo->lista(),
        {{QStringLiteral("CODLO"), QStringLiteral("Unidade"), false, 60},
         {QStringLiteral("NOME"), QStringLiteral("Descrição da Unidade Orçamentária"), false, 300},
         {QStringLiteral("CODAUDESP"), QStringLiteral("SAGRES"), false, 60},
         {QStringLiteral("SAGRES_NOME"), QStringLiteral("Nome do Secretario"), false, 220},
         {QStringLiteral("SAGRES_CPF"), QStringLiteral("CPF"), false, 100},
         {QStringLiteral("SAGRES_ATO"), QStringLiteral("Inst. Norm."), false, 90},
         {QStringLiteral("CODTCE"), QStringLiteral("Tipo"), false, 200}},
        this);
    const CellColor alternadas = alternatingColors(QColor(0xDA, 0xDA, 0xC5), QColor(0xF9, 0xF9, 0xF7));
    GridModel* modelo = m_modelo;
    // A head column (name, CPF or act) whose text is blank after trimming gets a highlight colour
    // of its own, so units still missing data stand out. Every other cell keeps the alternating
    // row colours. For example, a row with SAGRES_CPF "  " is highlighted only in its CPF cell.
    m_modelo->defineFundo([alternadas, modelo](int linha, int coluna) -> QColor {
        const QString campo = modelo->coluna(coluna).campo;
        if ((campo == u"SAGRES_NOME" || campo == u"SAGRES_CPF" || campo == u"SAGRES_ATO") &&
            modelo->lista().texto(linha, campo).trimmed().isEmpty())
            return QColor(0xFF, 0x80, 0x80);
        return alternadas(linha, coluna);
    });
    m_grade = createGrid(this, m_modelo, QColor(0xFF, 0xB6, 0x6C), QStringLiteral("DBGrid1"));
    setColumnWidths(m_grade, *m_modelo);
    // Cells are never edited in place; every change goes through the fields below and _Salvar.
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    bindSorting(m_grade, m_modelo);
    connect(m_grade, &QTableView::doubleClicked, this, &TFSagresUnidade::editar);
    defineGrade(
        m_grade, [this] { m_modelo->recarrega(); }, [] { return 0; }, false);

    auto* campos = new QGroupBox(this);
    auto* form = new QFormLayout(campos);
    m_unidade = new QLineEdit(campos);
    m_unidade->setObjectName(QStringLiteral("edUnidade"));
    // setText cuts longer texts to these limits (10, 100 and 14 characters), so a longer stored
    // value would be saved shortened.
    m_unidade->setMaxLength(10);
    m_tipo = combo(campos, TDM_SagresUnidade::itensTipo(), QStringLiteral("cbTipo"));
    m_nome = new QLineEdit(campos);
    m_nome->setObjectName(QStringLiteral("edNome"));
    m_nome->setMaxLength(100);
    m_cpf = new QLineEdit(campos);
    m_cpf->setObjectName(QStringLiteral("edCpf"));
    m_cpf->setMaxLength(14);
    m_ato = combo(campos, TDM_SagresUnidade::itensAto(), QStringLiteral("cbAto"));
    form->addRow(QStringLiteral("Unid. Orçamentária:"), m_unidade);
    form->addRow(QStringLiteral("Tipo:"), m_tipo);
    form->addRow(QStringLiteral("Nome do Secretário:"), m_nome);
    form->addRow(QStringLiteral("CPF:"), m_cpf);
    form->addRow(QStringLiteral("Instrumento Normativo:"), m_ato);

    m_salvar = new QPushButton(QStringLiteral("&Salvar"), this);
    m_salvar->setObjectName(QStringLiteral("btnSalvar"));
    m_cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_cancelar->setObjectName(QStringLiteral("btnCancelar"));
    m_voltar = new QPushButton(QStringLiteral("&Voltar"), this);
    m_voltar->setObjectName(QStringLiteral("btnVoltar"));
    connect(m_salvar, &QPushButton::clicked, this, &TFSagresUnidade::salvar);
    connect(m_cancelar, &QPushButton::clicked, this, &TFSagresUnidade::cancelar);
    // Closes the dialog as rejected without calling _Cancelar.
    connect(m_voltar, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(dica);
    layout->addWidget(m_grade, 1);
    layout->addWidget(campos);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(m_salvar);
    botoes->addWidget(m_cancelar);
    botoes->addWidget(m_voltar);
    layout->addLayout(botoes);
    resize(1060, 560);
    // The fields start disabled, so nothing can be saved before a row has been chosen.
    habilitaCampos(false);
}

TFSagresUnidade::~TFSagresUnidade() = default;

void TFSagresUnidade::primeiraExibicao() {
    // The list is read on first display, not in the constructor.
    m_modulo->_Show();
}

void TFSagresUnidade::habilitaCampos(bool habilita) {
    // Salvar and Cancelar are switched along with the fields, so they can only be used while a row
    // is being edited.
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_unidade, m_tipo, m_nome, m_cpf, m_ato, m_salvar, m_cancelar})
        w->setEnabled(habilita);
    if (habilita) m_unidade->setFocus();
}

void TFSagresUnidade::editar() {
    const QModelIndex atual = m_grade->currentIndex();
    // With no current cell a double click does nothing, and any earlier m_linhaEditada is kept.
    if (!atual.isValid()) return;
    m_linhaEditada = atual.row();
    const CamposUnidade c = m_modulo->_Editar(m_linhaEditada);
    // Only the unit code is trimmed before display, so saving writes it without surrounding
    // spaces; the other texts go in as stored.
    m_unidade->setText(c.codaudesp.trimmed());
    escolhe(m_tipo, c.codtce);
    m_nome->setText(c.nome);
    m_cpf->setText(c.cpf);
    escolhe(m_ato, c.ato);
}

bool TFSagresUnidade::salvar() {
    const CamposUnidade c{m_unidade->text(), m_tipo->currentText(), m_nome->text(), m_cpf->text(),
                          m_ato->currentText()};
    // When grava reports a failure, the row stays remembered and the fields keep their text, so
    // the user can correct them and press Salvar again on the same row.
    if (!grava([&] { m_modulo->_Salvar(m_linhaEditada, c); })) return false;
    m_linhaEditada = -1;
    return true;
}

void TFSagresUnidade::cancelar() {
    // The row is forgotten first, so a later Salvar without a new double click goes to row -1.
    m_linhaEditada = -1;
    m_modulo->_Cancelar();
}

}  // namespace tcepb::gui
