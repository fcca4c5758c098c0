/*
 * Shows the authoriser register kept by Tdm_AgPoliticoOrdenador. Its fields are tagged with column
 * names, its grid reads the module's EditList through GridModel, and its register buttons call the
 * module. The form is the module's VisaoOrdenador, so each module action ends with atualiza, which
 * reloads the grid, reselects the module's current row and refills the fields. The CPF, entity and
 * name fields are checked when focus leaves them, through eventFilter. "&Ok" and the copy to every
 * entity first read and check the fields in leCampos, then call the module inside grava.
 */
#include "registries/agpoliticoordenador_form.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "mapping/pesqunidadeorc_form.h"
#include "ui/fields.h"
#include "ui/gridmodel.h"
#include "ui/kit.h"
#include "ui/mensagem.h"
#include "ui/modoedicao.h"
#include "ui/mostramodal.h"

namespace tcepb::gui {
namespace {

// The column name is stored in the kPropriedadeCampo property of the new field.
QLineEdit* campo(QWidget* pai, const QString& nome, const QString& coluna) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setProperty(kPropriedadeCampo, coluna);
    return e;
}

}  // namespace

TFrmAgPoliticoOrdenador::TFrmAgPoliticoOrdenador(Tdm& dm, QWidget* parent)
    : EditorForm(dm, parent), m_modulo(std::make_unique<Tdm_AgPoliticoOrdenador>(dm, *this)) {
    setObjectName(QStringLiteral("FrmAgPoliticoOrdenador"));
    setWindowTitle(QStringLiteral("Cadastro de Ordenador de Despesa"));

    QLabel* titulo = criaPainelTitulo(QStringLiteral("  Cadastro de Ordenadores de Despesa"));

    // Only the digits 0-9 (and Backspace) in the CPF and the entity.
    const QRegularExpression digitos(QStringLiteral("[0-9]*"));
    auto* campos = new QGroupBox(this);
    auto* form = new QFormLayout(campos);
    m_cpf = campo(campos, QStringLiteral("edCpf"), QStringLiteral("CODIGO"));
    m_cpf->setValidator(new QRegularExpressionValidator(digitos, m_cpf));
    // Eleven is the longest CPF that can be typed, and VerificaCPF needs more than ten characters,
    // so only exactly eleven digits reach the check-digit test.
    m_cpf->setMaxLength(11);
    m_cpf->setMaximumWidth(120);
    m_unidade = campo(campos, QStringLiteral("edUnidade"), QStringLiteral("UNIDADE"));
    m_unidade->setValidator(new QRegularExpressionValidator(digitos, m_unidade));
    m_unidade->setMaxLength(10);
    m_unidade->setMaximumWidth(80);
    m_pesquisa = new QToolButton(campos);
    m_pesquisa->setObjectName(QStringLiteral("spPesquisa"));
    m_pesquisa->setText(QStringLiteral("..."));
    // Because the button takes no focus, a click on it does not make the entity field lose focus,
    // so the entity check does not run before the search.
    m_pesquisa->setFocusPolicy(Qt::NoFocus);
    m_descricao = new QLabel(campos);
    m_descricao->setObjectName(QStringLiteral("lblDescricao"));
    auto* linhaEntidade = new QHBoxLayout;
    linhaEntidade->addWidget(m_unidade);
    linhaEntidade->addWidget(m_pesquisa);
    linhaEntidade->addWidget(m_descricao, 1);
    m_nome = campo(campos, QStringLiteral("edNome"), QStringLiteral("NOME"));
    // The limit matches kTamanhoNome; saiNome still checks the characters and the trimmed length.
    m_nome->setMaxLength(100);
    m_inicio = createDateField(campos, QStringLiteral("edInicio"));
    m_inicio->setProperty(kPropriedadeCampo, QStringLiteral("DTPRESTACAO"));
    m_fim = createDateField(campos, QStringLiteral("edFim"));
    m_fim->setProperty(kPropriedadeCampo, QStringLiteral("DTPRESTACAO_FIM"));
    form->addRow(QStringLiteral("CPF do Ordenador:"), m_cpf);
    form->addRow(QStringLiteral("Selecione a Entidade:"), linhaEntidade);
    form->addRow(QStringLiteral("Nome do Ordenador:"), m_nome);
    form->addRow(QStringLiteral("Data de Início:"), m_inicio);
    form->addRow(QStringLiteral("Data do Fim: "), m_fim);
    auto* navegacao = new FieldNavigation(this);
    for (QLineEdit* e : {m_cpf, m_unidade, m_nome, m_inicio, m_fim}) navegacao->watch(e);
    // Only these three fields are checked on leaving. The dates are checked in leCampos.
    for (QLineEdit* e : {m_cpf, m_unidade, m_nome}) e->installEventFilter(this);
    connect(m_pesquisa, &QToolButton::clicked, this, &TFrmAgPoliticoOrdenador::pesquisaEntidade);

    auto* grupoLista = new QGroupBox(QStringLiteral("Lista de Ordenadores de Despesa"), this);
    // The model reads the module's own list, so after the module changes the list, recarrega shows
    // the change.
    m_modelo = new GridModel(m_modulo->cdsORDENADOR(),
                             {{QStringLiteral("CODIGO"), QStringLiteral("CPF"), false, 100},
                              {QStringLiteral("NOME"), QStringLiteral("Nome do Ordenador"), false, 260},
                              {QStringLiteral("UNIDADE"), QStringLiteral("Entidade"), false, 60},
                              {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), false, 240},
                              {QStringLiteral("DTPRESTACAO"), QStringLiteral("Início"), false, 85},
                              {QStringLiteral("DTPRESTACAO_FIM"), QStringLiteral("Fim"), false, 85}},
                             this);
    m_modelo->defineFundo(registryRowColors());
    m_grade = createRegistryGrid(grupoLista, m_modelo, QStringLiteral("DBGrid1"));
    (new QVBoxLayout(grupoLista))->addWidget(m_grade);
    defineGrade(
        m_grade, [this] { m_modelo->recarrega(); }, [] { return 0; });
    // While inserting or editing, a row change in the grid neither moves the module's row nor
    // overwrites the fields being typed.
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                if (m_modulo->estado() != Tdm_AgPoliticoOrdenador::Estado::Consulta) return;
                m_modulo->defineLinhaAtual(atual.row());
                mostraCampos();
            });

    m_botoes = criaBotoesCadastro({[this] { m_modulo->_Inserir(); }, [this] { m_modulo->_Alterar(); },
                                   [this] { grava([this] { m_modulo->_Excluir(); }, false); },
                                   [this] { ok(); }, [this] { m_modulo->_Cancelar(); }});
    m_excluirTodos = botao(this, QStringLiteral("&Excluir Todos"), QStringLiteral("btnExcluirTodos"));
    setTabOrder(m_botoes.excluir, m_excluirTodos);  // between "&Excluir" and "&Ok"
    m_replicar = botao(this, QStringLiteral("Cadastrar Ordenador para todas as Entidades Contábeis"),
                       QStringLiteral("btnReplicar"));
    connect(m_excluirTodos, &QPushButton::clicked, this, &TFrmAgPoliticoOrdenador::excluirTodos);
    connect(m_replicar, &QPushButton::clicked, this, &TFrmAgPoliticoOrdenador::replicar);
    // The entity search is off in browse mode; the copy to every entity is on in both modes.
    defineBotoesModo({m_botoes.inserir, m_botoes.alterar, m_botoes.excluir, m_excluirTodos, m_botoes.voltar},
                     {m_botoes.ok, m_botoes.cancelar, m_pesquisa}, {m_replicar});

    QVBoxLayout* corpo = criaPagina(titulo);
    corpo->addWidget(campos);
    auto* linhaReplicar = new QHBoxLayout;
    linhaReplicar->addStretch(1);
    linhaReplicar->addWidget(m_replicar);
    corpo->addLayout(linhaReplicar);
    corpo->addWidget(grupoLista, 1);
    adicionaBotoes(corpo, {m_botoes.inserir, m_botoes.alterar, m_botoes.excluir, m_excluirTodos, m_botoes.ok,
                           m_botoes.cancelar, m_botoes.voltar});
    resize(900, 600);

    // This runs last because _Show calls atualiza, which needs m_modelo, m_grade and the fields to
    // exist.
    m_modulo->_Show();
}

TFrmAgPoliticoOrdenador::~TFrmAgPoliticoOrdenador() = default;

void TFrmAgPoliticoOrdenador::atualiza() {
    m_modelo->recarrega();
    const int linha = m_modulo->linhaAtual();
    if (linha >= 0 && linha < m_modelo->rowCount()) {
        // Signals are blocked so that the grid's currentRowChanged handler does not set the row
        // again and refill the fields twice.
        QSignalBlocker bloqueio(m_grade->selectionModel());
        m_grade->setCurrentIndex(m_modelo->index(linha, 0));
    }
    mostraCampos();
}

// The fields show the current row.
void TFrmAgPoliticoOrdenador::mostraCampos() {
    const CamposOrdenador c = m_modulo->campos();
    m_cpf->setText(c.cpf);
    m_unidade->setText(c.unidade);
    m_descricao->setText(c.descricao);
    m_nome->setText(c.nome);
    showDate(m_inicio, c.inicio);
    showDate(m_fim, c.fim);
}

void TFrmAgPoliticoOrdenador::focoCpf() {
    m_cpf->setFocus();
}

bool TFrmAgPoliticoOrdenador::eventFilter(QObject* objeto, QEvent* evento) {
    // m_verificando stops nested checks: the message box and the setFocus calls inside a check
    // cause further focus-out events, and those pass unchecked. destino is the widget that now
    // holds focus.
    if (evento->type() == QEvent::FocusOut && !m_verificando) {
        auto* e = qobject_cast<QLineEdit*>(objeto);
        const auto razao = static_cast<QFocusEvent*>(evento)->reason();
        QWidget* destino = QApplication::focusWidget();
        // Leaving towards "&Cancelar" or "&Voltar", or to another window, checks nothing.
        const bool verifica = e && !e->isReadOnly() && e->isEnabled() &&
                              razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason &&
                              destino != m_botoes.cancelar && destino != m_botoes.voltar;
        if (verifica) {
            m_verificando = true;
            if (e == m_cpf)
                saiCpf();
            else if (e == m_unidade)
                saiUnidade();
            else if (e == m_nome)
                saiNome();
            m_verificando = false;
        }
    }
    // The event is always passed on; the checks never consume it.
    return EditorForm::eventFilter(objeto, evento);
}

// A valid CPF moves focus to the name. Incorreto, such as "123", keeps the text for correction,
// while Invalido clears it; both keep focus on the CPF.
bool TFrmAgPoliticoOrdenador::saiCpf() {
    const auto r = Tdm_AgPoliticoOrdenador::VerificaCPF(m_cpf->text());
    if (r == Tdm_AgPoliticoOrdenador::ResultadoCPF::Valido) {
        m_nome->setFocus();
        return true;
    }
    Mensagem(Tdm_AgPoliticoOrdenador::MensagemCPF(r));
    if (r == Tdm_AgPoliticoOrdenador::ResultadoCPF::Invalido) m_cpf->clear();
    m_cpf->setFocus();
    return false;
}

void TFrmAgPoliticoOrdenador::saiUnidade() {
    // An empty entity field is left as it is, with no lookup and no message.
    if (m_unidade->text().trimmed().isEmpty()) return;
    const std::optional<EntidadeEncontrada> e = m_modulo->LocalizaEntidade(m_unidade->text());
    // When an entity is found, the field is rewritten with the database's code ("007" becomes
    // "7"). When none is found, both the code and the name are cleared, after the module has shown
    // its message.
    m_unidade->setText(e ? e->empresa : QString());
    m_descricao->setText(e ? e->nome : QString());
}

bool TFrmAgPoliticoOrdenador::saiNome() {
    const QString recusa = Tdm_AgPoliticoOrdenador::MensagemNome(m_nome->text());
    if (recusa.isEmpty()) return true;
    Mensagem(recusa);
    m_nome->setFocus();
    return false;
}

void TFrmAgPoliticoOrdenador::pesquisaEntidade() {
    TFrmPesqUnidadeOrc pesquisa(m_dm, this);
    // A cancelled search, or one that returns no code, clears the entity and its name. Focus then
    // goes to the CPF.
    if (MostraModal(&pesquisa) == QDialog::Accepted && !pesquisa.empresa().isEmpty()) {
        m_unidade->setText(pesquisa.empresa());
        m_descricao->setText(pesquisa.nome());
    } else {
        m_unidade->clear();
        m_descricao->clear();
    }
    m_cpf->setFocus();
}

void TFrmAgPoliticoOrdenador::excluirTodos() {
    // Nothing is deleted unless the user answers Yes.
    if (!Pergunta(Tdm_AgPoliticoOrdenador::kPerguntaExcluirTodos, Tdm_AgPoliticoOrdenador::kTituloPergunta))
        return;
    grava([this] { m_modulo->_ExcluirTodos(); }, false);
}

std::optional<CamposOrdenador> TFrmAgPoliticoOrdenador::leCampos() {
    // readDate answers nullopt for text that is not a date. Focus then goes to the first bad
    // field: the start date if it fails, otherwise the end date.
    const std::optional<QDate> inicio = readDate(m_inicio);
    const std::optional<QDate> fim = readDate(m_fim);
    if (!inicio || !fim) {
        Mensagem(QStringLiteral("Data Inválida!"));
        (inicio ? m_fim : m_inicio)->setFocus();
        return std::nullopt;
    }
    // The name as the database would keep it, or the reason why it cannot be kept.
    if (!saiNome()) return std::nullopt;
    return CamposOrdenador{m_cpf->text(),  m_unidade->text(), m_descricao->text(),
                           m_nome->text(), *inicio,           *fim};
}

bool TFrmAgPoliticoOrdenador::ok() {
    const std::optional<CamposOrdenador> c = leCampos();
    if (!c) return false;
    // The result is grava's when the fields could be read, and false when they could not.
    return grava([&] { m_modulo->_Ok(*c); });
}

void TFrmAgPoliticoOrdenador::replicar() {
    // The order is: confirm, then read and check the fields, then write.
    if (!Pergunta(Tdm_AgPoliticoOrdenador::kPerguntaReplicar, Tdm_AgPoliticoOrdenador::kTituloPergunta))
        return;
    const std::optional<CamposOrdenador> c = leCampos();
    if (!c) return;
    QString recusa;
    // When grava answers false, nothing further is shown here.
    if (!grava([&] { recusa = m_modulo->_Replicar(*c); }, false)) return;
    if (!recusa.isEmpty()) {
        Mensagem(recusa);
        (recusa == Tdm_AgPoliticoOrdenador::kMsgNome ? m_nome : m_cpf)->setFocus();
    }
}

}  // namespace tcepb::gui
