/*
 * Provides the Qt window over a RelacionamentoCodigo that a subclass creates. monta binds a
 * GridModel to the module's list, colours the code cells by codigoValido, routes cell edits to
 * _AlteraCodigo and lays out the widgets. primeiraExibicao loads the data through _Show. F2 in the
 * grid runs the subclass's pesquisa, and clicks and key releases refresh the description line.
 * Salvar saves inside EditorForm::grava, and Voltar drops the edits. abreLista shows TFLista
 * unless a test answer has been set.
 */
#include "mapping/relacionamento_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "mapping/lista_form.h"
#include "session/paths.h"
#include "ui/gridmodel.h"
#include "ui/kit.h"
#include "ui/mensagem.h"

namespace tcepb::gui {
namespace {
// The code is the grid's first column; the background colour, the edit mask and defineGrade all
// rely on this index.
constexpr int kColunaCodigo = 0;
}  // namespace

CodeMappingForm::CodeMappingForm(Tdm& dm, QWidget* parent, QString pastaTabelas)
    : EditorForm(dm, parent), m_pasta(std::move(pastaTabelas)) {
    // This uses the same fallback folder as the module, and TFLista reads its tables from it.
    if (m_pasta.isEmpty()) m_pasta = CaminhoSistema(QStringLiteral("TD"), dm.zeltIni());
}

CodeMappingForm::~CodeMappingForm() = default;

void CodeMappingForm::monta(RelacionamentoCodigo& modulo, const QString& nome, const QString& caption,
                            const QString& titulo, std::vector<GridColumn> colunas, const QString& mascara,
                            const QString& ajuda) {
    // monta must run before primeiraExibicao, mostraDescricao, salvar or voltar, since each of
    // them dereferences m_modulo.
    m_modulo = &modulo;
    setObjectName(nome);
    setWindowTitle(caption);

    m_titulo = criaTitulo(titulo);

    m_descricao = new QLabel(this);
    m_descricao->setObjectName(QStringLiteral("pnlDescricao"));
    m_descricao->setFrameShape(QFrame::StyledPanel);
    m_descricao->setMinimumHeight(24);

    m_modelo = new GridModel(modulo.lista(), std::move(colunas), this);
    const CellColor alternadas = alternatingColors(QColor(0xDA, 0xDA, 0xC5), QColor(0xF9, 0xF9, 0xF7));
    // The lambdas capture the module pointer rather than this, so the module has to live as long
    // as the model and the delegate that hold them.
    RelacionamentoCodigo* m = m_modulo;
    // A code cell whose row fails codigoValido gets kInvalido; every other cell keeps the
    // alternating colours.
    m_modelo->defineFundo([alternadas, m](int linha, int coluna) -> QColor {
        if (coluna == kColunaCodigo && !m->codigoValido(linha)) return kInvalido;
        return alternadas(linha, coluna);
    });
    // Each grid edit goes to the module as text. The field-name argument is ignored, because only
    // the code column is written.
    m_modelo->aoEditar(
        [m](int linha, const QString&, const QVariant& valor) { m->_AlteraCodigo(linha, valor.toString()); });
    m_grade = createGrid(this, m_modelo, QColor(0xFF, 0xB6, 0x6C), QStringLiteral("DBGrid1"));
    auto* delegado = static_cast<GridDelegate*>(m_grade->itemDelegate());
    if (!mascara.isEmpty()) delegado->defineMascara(kColunaCodigo, mascara);
    // A selected row with an invalid code is highlighted in red; a valid one gets a default
    // QColor.
    delegado->defineSelecionada(
        [m](int linha, int) -> QColor { return m->codigoValido(linha) ? QColor() : QColor(Qt::red); });
    setColumnWidths(m_grade, *m_modelo);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    // Any key pressed on a cell starts editing it, so a code can be typed straight into it.
    m_grade->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                             QAbstractItemView::DoubleClicked);
    m_grade->installEventFilter(this);
    connect(m_grade, &QTableView::clicked, this, &CodeMappingForm::mostraDescricao);
    defineGrade(
        m_grade, [this] { m_modelo->recarrega(); }, [] { return kColunaCodigo; });

    m_salvar = new QPushButton(QStringLiteral("&Salvar"), this);
    m_salvar->setObjectName(QStringLiteral("btnSalvar"));
    m_voltar = new QPushButton(QStringLiteral("&Voltar"), this);
    m_voltar->setObjectName(QStringLiteral("btnVoltar"));
    connect(m_salvar, &QPushButton::clicked, this, &CodeMappingForm::salvar);
    connect(m_voltar, &QPushButton::clicked, this, &CodeMappingForm::voltar);
    auto* botoes = new QHBoxLayout;
    if (!ajuda.isEmpty()) {
        m_ajuda = new QPushButton(QStringLiteral("?"), this);
        m_ajuda->setObjectName(QStringLiteral("btnAjuda"));
        m_ajuda->setFixedWidth(28);
        connect(m_ajuda, &QPushButton::clicked, this, [ajuda] { AbreAjuda(ajuda); });
        botoes->addWidget(m_ajuda);
    }
    botoes->addStretch(1);
    botoes->addWidget(m_salvar);
    botoes->addWidget(m_voltar);
    // With autoDefault off, Enter pressed in the grid never acts as a click on Salvar, Voltar or
    // the help button.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Setas de Direção = Navegação"), this));
    rodape->addSpacing(24);
    rodape->addWidget(new QLabel(QStringLiteral("F2 - para Localizar Vinculo"), this));
    rodape->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_titulo);
    layout->addWidget(m_descricao);
    layout->addWidget(m_grade, 1);
    layout->addLayout(botoes);
    layout->addLayout(rodape);
    resize(820, 540);
}

void CodeMappingForm::primeiraExibicao() {
    m_modulo->_Show();
    vaiParaPrimeiraLinha();
}

void CodeMappingForm::mostraDescricao() {
    m_descricao->setText(m_modulo->linhaDescricao(linhaAtual()));
}

std::optional<CodigoEscolhido> CodeMappingForm::abreLista(const QString& tipo, const QString& titulo,
                                                          const QString& status) {
    // A test answer, when set, replaces the dialog entirely.
    if (m_resposta) return m_resposta(tipo, titulo, status);
    TFLista lista(m_pasta, tipo, titulo, status, this);
    // "&Voltar" or closing TFLista returns nullopt, so the row keeps its code.
    if (lista.exec() != QDialog::Accepted) return std::nullopt;
    return lista.escolhido();
}

bool CodeMappingForm::salvar() {
    // grava reports the failure of _Salvar and returns false; the model reloads only after a
    // successful save, and on failure the edits stay in the grid.
    if (!grava([this] { m_modulo->_Salvar(); })) return false;
    m_modelo->recarrega();
    return true;
}

void CodeMappingForm::voltar() {
    // The edits are dropped before the window is rejected, so nothing unsaved remains in the
    // module's list.
    m_modulo->_Cancelar();
    reject();
}

bool CodeMappingForm::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == m_grade && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F2) {
        pesquisa(linhaAtual());
        mostraDescricao();
        return true;
    }
    // Key releases are not consumed; refreshing on release shows the description for the row that
    // arrow navigation has just reached.
    if (objeto == m_grade && evento->type() == QEvent::KeyRelease) mostraDescricao();
    return EditorForm::eventFilter(objeto, evento);
}

}  // namespace tcepb::gui
