#include "registries/tipofolha_form.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "session/db/error.h"
#include "shell/kit.h"
#include "shell/mensagem.h"
#include "shell/modoedicao.h"
#include "ui/fields.h"
#include "ui/gridmodel.h"

namespace tcepb::gui {
namespace {

QLabel* painelTitulo(QWidget* pai, const QString& texto) {
    auto* titulo = new QLabel(texto, pai);
    titulo->setObjectName(QStringLiteral("pnlTitulo"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    titulo->setFont(f);
    titulo->setStyleSheet(QStringLiteral("QLabel { background: #1f3c73; color: white; padding: 8px; }"));
    return titulo;
}

}  // namespace

TFrmTipoFolha::TFrmTipoFolha(Tdm& dm, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_modulo(std::make_unique<TDM_TipoFolha>(dm, *this)) {
    setObjectName(QStringLiteral("FrmTipoFolha"));
    setWindowTitle(QStringLiteral("Cadastro do Código do Agrupamento da Folha"));

    auto* campos = new QGroupBox(this);
    auto* form = new QFormLayout(campos);
    m_codigo = new QLineEdit(campos);
    m_codigo->setObjectName(QStringLiteral("edCodigo"));
    m_codigo->setProperty(kPropriedadeCampo, QStringLiteral("CODIGO"));
    m_descricao = new QLineEdit(campos);
    m_descricao->setObjectName(QStringLiteral("edDescricao"));
    m_descricao->setProperty(kPropriedadeCampo, QStringLiteral("DESCRICAO"));
    m_data = createDateField(campos, QStringLiteral("edDataCad"));
    m_data->setProperty(kPropriedadeCampo, QStringLiteral("DATACAD"));
    form->addRow(QStringLiteral("Código do Agrupamento:"), m_codigo);
    form->addRow(QStringLiteral("Descrição do Agrupamento da Folha:"), m_descricao);
    form->addRow(QStringLiteral("Data de Cadastro:"), m_data);
    auto* navegacao = new FieldNavigation(this);
    for (QWidget* w :
         {static_cast<QWidget*>(m_codigo), static_cast<QWidget*>(m_descricao), static_cast<QWidget*>(m_data)})
        navegacao->watch(w);

    auto* grupoLista = new QGroupBox(QStringLiteral("Lista de Agrupamentos"), this);
    m_modelo = new GridModel(m_modulo->cdsCodAgrupFolha(),
                             {{QStringLiteral("CODIGO"), QStringLiteral("Código"), false, 90},
                              {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), false, 380},
                              {QStringLiteral("DATACAD"), QStringLiteral("Data de Cadastro"), false, 110}},
                             this);
    m_modelo->defineFundo(registryRowColors());
    m_grade = createRegistryGrid(grupoLista, m_modelo, QStringLiteral("DBGrid1"));
    (new QVBoxLayout(grupoLista))->addWidget(m_grade);
    connect(m_grade, &QTableView::doubleClicked, this, &TFrmTipoFolha::carrega);

    m_inserir = botao(this, QStringLiteral("&Inserir"), QStringLiteral("btnInserir"));
    m_alterar = botao(this, QStringLiteral("&Alterar"), QStringLiteral("btnAlterar"));
    m_excluir = botao(this, QStringLiteral("&Excluir"), QStringLiteral("btnExcluir"));
    m_ok = botao(this, QStringLiteral("&Ok"), QStringLiteral("btnOK"));
    m_cancelar = botao(this, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    m_voltar = botao(this, QStringLiteral("&Voltar"), QStringLiteral("btnVoltar"));
    connect(m_inserir, &QPushButton::clicked, this, &TFrmTipoFolha::inserir);
    connect(m_alterar, &QPushButton::clicked, this, &TFrmTipoFolha::alterar);
    connect(m_excluir, &QPushButton::clicked, this, &TFrmTipoFolha::excluir);
    connect(m_ok, &QPushButton::clicked, this, &TFrmTipoFolha::ok);
    connect(m_cancelar, &QPushButton::clicked, this, &TFrmTipoFolha::cancelar);
    connect(m_voltar, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(painelTitulo(this, QStringLiteral("  Agrupamento da Folha de Pagamento")));
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(10, 6, 10, 0);
    corpo->addWidget(campos);
    corpo->addWidget(grupoLista, 1);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {m_inserir, m_alterar, m_excluir, m_ok, m_cancelar, m_voltar}) botoes->addWidget(b);
    corpo->addLayout(botoes);
    layout->addLayout(corpo, 1);
    resize(640, 520);

    m_modulo->_Show();
}

TFrmTipoFolha::~TFrmTipoFolha() = default;

void TFrmTipoFolha::mensagem(const QString& texto) {
    Mensagem(texto);
}

void TFrmTipoFolha::focoCodigo() {
    m_codigo->setFocus();
}

void TFrmTipoFolha::focoDescricao() {
    m_descricao->setFocus();
}

void TFrmTipoFolha::modoEdicao(bool edicao) {
    if (edicao) {
        ModoEdicao(this);
        return;
    }
    ModoConsulta(this);
    for (QPushButton* b : {m_inserir, m_alterar, m_excluir, m_voltar}) b->setEnabled(true);
    m_ok->setEnabled(false);
    m_cancelar->setEnabled(false);
}

void TFrmTipoFolha::atualiza() {
    m_modelo->recarrega();
    const CamposTipoFolha c = m_modulo->campos();
    m_codigo->setText(c.codigo);
    m_descricao->setText(c.descricao);
    showDate(m_data, c.datacad);
}

void TFrmTipoFolha::carrega() {
    const QModelIndex atual = m_grade->currentIndex();
    if (!atual.isValid()) return;
    m_modulo->_Carrega(m_modulo->cdsCodAgrupFolha().valor(atual.row(), QStringLiteral("CODIGO")).toString());
}

void TFrmTipoFolha::inserir() {
    m_modulo->_Inserir();
}

void TFrmTipoFolha::alterar() {
    m_modulo->_Alterar();
}

void TFrmTipoFolha::excluir() {
    try {
        m_modulo->_Excluir();
    } catch (const db::Error& e) {
        TrataErros(e.message(), m_dm.zeltIni());
    }
}

bool TFrmTipoFolha::ok() {
    const std::optional<QDate> data = readDate(m_data);
    if (!data) {
        Mensagem(QStringLiteral("Data Inválida!"));
        m_data->setFocus();
        return false;
    }
    try {
        return m_modulo->_Ok({m_codigo->text(), m_descricao->text(), *data});
    } catch (const db::Error& e) {
        TrataErros(e.message(), m_dm.zeltIni());
        return false;
    }
}

void TFrmTipoFolha::cancelar() {
    m_modulo->_Cancelar();
}

}  // namespace tcepb::gui
