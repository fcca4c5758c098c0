/*
 * Shows the economic categories of TDM_RelacionarCATEC in an editable grid and hands each user
 * action to that module: F2 or a double click reach the lookup, a typed code reaches
 * _AlteraCodigo, the pop-up reaches _Limpar, and the buttons reach _Classificar and _Salvar. The
 * module owns the list, and the grid model reads it by reference. The form is also the module's
 * view, so the module calls back into abreLista for the lookup, which tests can answer through
 * defineRespostaLista. The list is read on first display, not when the form is built.
 */
#include "mapping/relacionarcatec_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "mapping/listacatec_form.h"
#include "session/paths.h"
#include "ui/gridmodel.h"
#include "ui/kit.h"
#include "ui/mensagem.h"

namespace tcepb::gui {
namespace {
// Position of "COD_TCE" in the six grid columns (CATEC 0, ELEMENTO 1, DESDOBRO 2, NOME 3, COD_TCE
// 4). The mask, both colour rules and defineGrade all use it, so it must follow any change to the
// column order.
constexpr int kColunaCodigoCatec = 4;
}  // namespace

TFrmRelacionarCATEC::TFrmRelacionarCATEC(Tdm& dm, QWidget* parent, QString pastaTabelas)
    : EditorForm(dm, parent), m_pasta(std::move(pastaTabelas)) {
    // An empty folder is resolved here to the tables folder from ZELT.INI, so the module and the
    // lookup dialog in abreLista both work from the same folder.
    if (m_pasta.isEmpty()) m_pasta = CaminhoSistema(QStringLiteral("TD"), dm.zeltIni());
    // The module receives *this as its view. It has to exist before the model, which binds to the
    // module's list by reference.
    m_modulo = std::make_unique<TDM_RelacionarCATEC>(dm, *this, m_pasta);
    setObjectName(QStringLiteral("FrmRelacionarCATEC"));
    setWindowTitle(QStringLiteral("Relacionamento das Categorias Econômicas - SAGRES"));

    m_titulo = criaTitulo(QStringLiteral("   Relação de Categorias Econômicas Utilizadas"));

    // The fourth field is true only for COD_TCE, the one column the user types into.
    m_modelo = new GridModel(m_modulo->lista(),
                             {{QStringLiteral("CATEC"), QStringLiteral("Categoria"), false, 90},
                              {QStringLiteral("ELEMENTO"), QStringLiteral("Elemento"), false, 60},
                              {QStringLiteral("DESDOBRO"), QStringLiteral("Desdobro"), false, 60},
                              {QStringLiteral("NOME"), QStringLiteral("Descrição"), false, 300},
                              {QStringLiteral("COD_TCE"), QStringLiteral("Código TCE"), true, 100},
                              {QStringLiteral("NDESDO_TCE"), QStringLiteral("Descrição TCE"), false, 300}},
                             this);
    const CellColor alternadas = alternatingColors(QColor(0xDA, 0xDA, 0xC5), QColor(0xF9, 0xF9, 0xF7), 4);
    TDM_RelacionarCATEC* modulo = m_modulo.get();
    // A court code cell that codigoValido rejects gets kInvalido, and every other cell keeps the
    // alternating colours. The lambda holds the module's raw pointer, which m_modulo owns for the
    // life of the form.
    m_modelo->defineFundo([alternadas, modulo](int linha, int coluna) -> QColor {
        if (coluna == kColunaCodigoCatec && !modulo->codigoValido(linha)) return kInvalido;
        return alternadas(linha, coluna);
    });
    // A committed edit is not stored directly. _AlteraCodigo checks it against the court table
    // first, keeps a code it does not find and shows the message.
    m_modelo->aoEditar([modulo](int linha, const QString&, const QVariant& valor) {
        modulo->_AlteraCodigo(linha, valor.toString());
    });
    m_grade = createGrid(this, m_modelo, QColor(0xFF, 0xB6, 0x6C), QStringLiteral("DBGrid1"));
    auto* delegado = static_cast<GridDelegate*>(m_grade->itemDelegate());
    // Eight digits grouped 1.1.2.2.2, with "_" as the blank; SemCodigo treats the untouched mask
    // as no code.
    delegado->defineMascara(kColunaCodigoCatec, QStringLiteral("0.0.00.00.00;_"));
    // A rejected code stays red even while its cell is selected, so the selection colour does not
    // hide it.
    delegado->defineSelecionada([modulo](int linha, int coluna) -> QColor {
        return coluna == kColunaCodigoCatec && !modulo->codigoValido(linha) ? QColor(Qt::red) : QColor();
    });
    setColumnWidths(m_grade, *m_modelo);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    // Editing starts from a key or from a click on a cell that is already selected, never from a
    // double click. The double click is kept for the lookup through editar.
    m_grade->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                             QAbstractItemView::SelectedClicked);
    bindSorting(m_grade, m_modelo);
    // The filter lets eventFilter take F2 before the grid handles the key.
    m_grade->installEventFilter(this);
    connect(m_grade, &QTableView::doubleClicked, this, &TFrmRelacionarCATEC::editar);
    // Gives the grid a callback that reloads the model and a callback that names the court code
    // column.
    defineGrade(
        m_grade, [this] { m_modelo->recarrega(); }, [] { return kColunaCodigoCatec; });

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    // The menu works on the current row from linhaAtual, not on the row under the mouse.
    m_popup->addAction(QStringLiteral("Limpara Categoria TCE"), this, &TFrmRelacionarCATEC::limpar);
    m_grade->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grade, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_popup->exec(m_grade->viewport()->mapToGlobal(p)); });

    m_classificar = new QPushButton(QStringLiteral("Classificação Automática"), this);
    m_classificar->setObjectName(QStringLiteral("btnClassificar"));
    m_salvar = new QPushButton(QStringLiteral("&Salvar"), this);
    m_salvar->setObjectName(QStringLiteral("btnSalvar"));
    m_cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    m_cancelar->setObjectName(QStringLiteral("btnCancelar"));
    // With autoDefault off, Enter in the grid does not press a button such as "&Salvar".
    for (QPushButton* b : {m_classificar, m_salvar, m_cancelar}) b->setAutoDefault(false);
    connect(m_classificar, &QPushButton::clicked, this, &TFrmRelacionarCATEC::classificar);
    connect(m_salvar, &QPushButton::clicked, this, &TFrmRelacionarCATEC::salvar);
    // "Cancelar" closes the dialog without calling _Salvar.
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* rodape = new QHBoxLayout;
    auto* navegacao = new QLabel(QStringLiteral("Setas de Direção = Navegação"), this);
    auto* localizar = new QLabel(QStringLiteral("F2 (Duplo Clique)- para Localizar TCE"), this);
    rodape->addWidget(navegacao);
    rodape->addSpacing(24);
    rodape->addWidget(localizar);
    rodape->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_titulo);
    layout->addWidget(m_grade, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(m_classificar);
    botoes->addStretch(1);
    botoes->addWidget(m_salvar);
    botoes->addWidget(m_cancelar);
    layout->addLayout(botoes);
    layout->addLayout(rodape);
    resize(1000, 560);
}

TFrmRelacionarCATEC::~TFrmRelacionarCATEC() = default;

// Reading the list here means the constructor runs no query. The cursor then goes to the first
// row.
void TFrmRelacionarCATEC::primeiraExibicao() {
    m_modulo->_Show();
    vaiParaPrimeiraLinha();
}

std::optional<SubElementoEscolhido> TFrmRelacionarCATEC::abreLista(const QString& elemento,
                                                                   const QString& desdobro,
                                                                   const QString& status) {
    // A test responder replaces the modal dialog; either way, nullopt means nothing was chosen.
    if (m_resposta) return m_resposta(elemento, desdobro, status);
    TFListaCATEC lista(m_pasta, elemento, desdobro, status, this);
    // Any result other than Accepted, including "&Voltar", counts as no choice.
    if (lista.exec() != QDialog::Accepted) return std::nullopt;
    return lista.escolhido();
}

bool TFrmRelacionarCATEC::salvar() {
    // grava runs _Salvar and shows a refusal. The bool from _Salvar, which is false for an empty
    // list, is not used; the slot answers grava's result.
    return grava([this] { m_modulo->_Salvar(); });
}

void TFrmRelacionarCATEC::classificar() {
    m_modulo->_Classificar();
}

void TFrmRelacionarCATEC::limpar() {
    m_modulo->_Limpar(linhaAtual());
}

void TFrmRelacionarCATEC::editar() {
    m_modulo->_Editar(linhaAtual());
}

bool TFrmRelacionarCATEC::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == m_grade && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F2) {
        // F2 on the grid opens the lookup for the current row. The event is consumed so the grid
        // does not handle it too, and other events go on to EditorForm.
        m_modulo->_Abrir_Pesqusia(linhaAtual());
        return true;
    }
    return EditorForm::eventFilter(objeto, evento);
}

}  // namespace tcepb::gui
