/*
 * Builds the grouping-code form around an owned TDM_TipoFolha whose view it is. The fields show
 * the module's campos(), and the grid shows the full list. The Inserir, Alterar, Excluir, Ok and
 * Cancelar buttons call the module; Excluir and Ok run inside the base form's grava. The module
 * calls atualiza after each change to reload the grid and refill the fields.
 */
#include "registries/tipofolha_form.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "ui/fields.h"
#include "ui/gridmodel.h"
#include "ui/kit.h"
#include "ui/mensagem.h"
#include "ui/modoedicao.h"

namespace tcepb::gui {

TFrmTipoFolha::TFrmTipoFolha(Tdm& dm, QWidget* parent)
    : EditorForm(dm, parent), m_modulo(std::make_unique<TDM_TipoFolha>(dm, *this)) {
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
    // A double click loads the current row's code into the editing set.
    connect(m_grade, &QTableView::doubleClicked, this, &TFrmTipoFolha::carrega);

    // Excluir and Ok run through grava so a database refusal reaches its handling. Inserir,
    // Alterar and Cancelar call the module directly.
    m_botoes = criaBotoesCadastro({[this] { m_modulo->_Inserir(); }, [this] { m_modulo->_Alterar(); },
                                   [this] { grava([this] { m_modulo->_Excluir(); }, false); },
                                   [this] { ok(); }, [this] { m_modulo->_Cancelar(); }});
    defineBotoesModo({m_botoes.inserir, m_botoes.alterar, m_botoes.excluir, m_botoes.voltar},
                     {m_botoes.ok, m_botoes.cancelar});

    QVBoxLayout* corpo = criaPagina(criaPainelTitulo(QStringLiteral("  Agrupamento da Folha de Pagamento")));
    corpo->addWidget(campos);
    corpo->addWidget(grupoLista, 1);
    adicionaBotoes(corpo, {m_botoes.inserir, m_botoes.alterar, m_botoes.excluir, m_botoes.ok,
                           m_botoes.cancelar, m_botoes.voltar});
    resize(640, 520);

    // Runs last, so m_modelo and the fields exist when the module calls atualiza.
    m_modulo->_Show();
}

TFrmTipoFolha::~TFrmTipoFolha() = default;

void TFrmTipoFolha::focoCodigo() {
    m_codigo->setFocus();
}

void TFrmTipoFolha::focoDescricao() {
    m_descricao->setFocus();
}

void TFrmTipoFolha::atualiza() {
    m_modelo->recarrega();
    const CamposTipoFolha c = m_modulo->campos();
    m_codigo->setText(c.codigo);
    m_descricao->setText(c.descricao);
    // A null date from campos() is handed to showDate the same way as a set one.
    showDate(m_data, c.datacad);
}

void TFrmTipoFolha::carrega() {
    // The grid's current index is used; with no current cell, nothing loads.
    const QModelIndex atual = m_grade->currentIndex();
    if (!atual.isValid()) return;
    // The code is read from the list row whose index matches the grid row.
    m_modulo->_Carrega(m_modulo->cdsCodAgrupFolha().valor(atual.row(), QStringLiteral("CODIGO")).toString());
}

bool TFrmTipoFolha::ok() {
    // The date is checked before the module is called. An unreadable date stops here with "Data
    // Inválida!" and focus on the field, and the module's state is not touched.
    const std::optional<QDate> data = readDate(m_data);
    if (!data) {
        Mensagem(QStringLiteral("Data Inválida!"));
        m_data->setFocus();
        return false;
    }
    bool gravou = false;
    // The raw texts are passed; the module trims them only for its checks.
    grava([&] { gravou = m_modulo->_Ok({m_codigo->text(), m_descricao->text(), *data}); }, false);
    return gravou;
}

}  // namespace tcepb::gui
