/*
 * Builds the account-date dialog around a TDM_ContaCorrentePI that it owns and whose view it is.
 * The entity drop-down, the date field and the grid feed the module. Aplicar reads the list again,
 * while Alterar Todas and grid edits change dates in memory. Salvar goes through the base form's
 * grava, and closing runs _Voltar before the dialog rejects. The module's _Show runs last because
 * the module's refreshes reload m_modelo.
 */
#include "registries/contacorrentepi_form.h"

#include <QComboBox>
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

namespace tcepb::gui {

TfrmContaCorrentePI::TfrmContaCorrentePI(Tdm& dm, QWidget* parent)
    : EditorForm(dm, parent), m_modulo(std::make_unique<TDM_ContaCorrentePI>(dm, *this)) {
    setObjectName(QStringLiteral("frmContaCorrentePI"));
    setWindowTitle(QStringLiteral("Acerta Conta Corrente para Exportar para o  SAGRES"));

    QLabel* titulo = criaPainelTitulo(QStringLiteral("   Relação de Contas Corrente"));

    auto* grupoEntidade = new QGroupBox(QStringLiteral(" Selecione a Entidade "), this);
    m_entidade = new QComboBox(grupoEntidade);
    m_entidade->setObjectName(QStringLiteral("cbEntidade"));
    // The items are read from the session's entity set once, when the dialog is built.
    m_entidade->addItems(m_modulo->itensEntidade());
    m_entidade->setCurrentIndex(0);
    m_aplicar = new QPushButton(QStringLiteral("Aplicar"), grupoEntidade);
    m_aplicar->setObjectName(QStringLiteral("btnAplicar"));
    auto* linhaEntidade = new QHBoxLayout(grupoEntidade);
    linhaEntidade->addWidget(m_entidade, 1);
    linhaEntidade->addWidget(m_aplicar);

    auto* rotuloData =
        new QLabel(QStringLiteral("Selecione a Referência que Deseja Importar no SAGRES"), this);
    m_data = createDateField(this, QStringLiteral("edData"));
    m_alterarTodas = new QPushButton(QStringLiteral("Alterar Todas"), this);
    m_alterarTodas->setObjectName(QStringLiteral("btnAlterarTodas"));
    auto* dica = new QLabel(TextoParaTela(QStringLiteral(
                                "Altere a Coluna Data de Acordo com a Refêrencia que\rDeseja que Conta seja "
                                "Exportada para o SAGRES.")),
                            this);
    dica->setObjectName(QStringLiteral("lblDica"));
    auto* linhaData = new QHBoxLayout;
    linhaData->addWidget(rotuloData);
    linhaData->addWidget(m_data);
    linhaData->addWidget(m_alterarTodas);
    linhaData->addSpacing(16);
    linhaData->addWidget(dica, 1);

    // Each entry gives the field, the header, a flag and a width. The flag is set only for
    // DT_INSERIR, the column edited in the grid.
    m_modelo = new GridModel(m_modulo->cdsConta(),
                             {{QStringLiteral("BANCO"), QStringLiteral("Banco"), false, 60},
                              {QStringLiteral("AGENCIA"), QStringLiteral("Agência"), false, 70},
                              {QStringLiteral("CONTA"), QStringLiteral("Conta"), false, 110},
                              {QStringLiteral("BALCO"), QStringLiteral("Conta Contábil"), false, 120},
                              {QStringLiteral("RECUR"), QStringLiteral("Recurso"), false, 260},
                              {QStringLiteral("DT_INSERIR"), QStringLiteral("Data"), true, 90},
                              {QStringLiteral("EMPRESA"), QStringLiteral("Entidade"), false, 60},
                              {QStringLiteral("NOME"), QStringLiteral("Nome da Entidade"), false, 220}},
                             this);
    // A copy of the pointer is captured so the colouring lambda does not need this.
    GridModel* modelo = m_modelo;
    // An empty date stands out in red over the alternating rows.
    m_modelo->defineFundo([modelo, linhas = registryRowColors()](int linha, int coluna) -> QColor {
        // The displayed text is tested, so an empty date shows red and every other cell keeps the
        // alternating row colour.
        if (modelo->coluna(coluna).campo == u"DT_INSERIR" &&
            modelo->index(linha, coluna).data(Qt::DisplayRole).toString().isEmpty())
            return QColor(255, 128, 128);
        return linhas(linha, coluna);
    });
    // Grid edits arrive here as text: they are parsed and handed to _DefineData instead of being
    // written into the list directly.
    m_modelo->aoEditar([this](int linha, const QString&, const QVariant& valor) {
        const QString texto = valor.toString();
        // Slashes are removed only for the emptiness test, so a cell holding only slashes and
        // spaces counts as empty and clears the date.
        QString digitos = texto;
        digitos.remove(QLatin1Char('/'));
        if (digitos.trimmed().isEmpty()) {
            m_modulo->_DefineData(linha, QDate());
            return;
        }
        // A text not exactly in dd/MM/yyyy form, or with an impossible day, gets "Data Inválida!"
        // and leaves the list unchanged.
        const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid()) {
            Mensagem(TDM_ContaCorrentePI::kMsgData);
            return;
        }
        m_modulo->_DefineData(linha, d);
    });
    m_grade = createRegistryGrid(this, m_modelo, QStringLiteral("DBGrid1"));
    // Any key starts an edit, so a date can be typed over without a double click first.
    m_grade->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectItems);

    m_salvar = botao(this, QStringLiteral("&Salvar"), QStringLiteral("btnSalvar"));
    m_voltar = criaBotaoVoltar();
    QPushButton* ajuda = criaBotaoAjuda(TDM_ContaCorrentePI::kAjuda);
    // With autoDefault off, pressing Enter while one of these has focus does not trigger it as the
    // dialog's default button.
    for (QPushButton* b : {m_aplicar, m_alterarTodas}) b->setAutoDefault(false);
    connect(m_aplicar, &QPushButton::clicked, this, &TfrmContaCorrentePI::aplicar);
    connect(m_alterarTodas, &QPushButton::clicked, this, &TfrmContaCorrentePI::alterarTodas);
    connect(m_salvar, &QPushButton::clicked, this, &TfrmContaCorrentePI::salvar);

    QVBoxLayout* corpo = criaPagina(titulo);
    corpo->addWidget(grupoEntidade);
    corpo->addLayout(linhaData);
    corpo->addWidget(m_grade, 1);
    adicionaBotoes(corpo, {ajuda}, {m_salvar, m_voltar});
    resize(1100, 600);

    // Runs last: it loads the list and calls atualizaGrade, which needs m_modelo.
    m_modulo->_Show();
}

TfrmContaCorrentePI::~TfrmContaCorrentePI() = default;

void TfrmContaCorrentePI::atualizaGrade() {
    m_modelo->recarrega();
}

void TfrmContaCorrentePI::focoData() {
    m_data->setFocus();
}

void TfrmContaCorrentePI::aplicar() {
    m_modulo->_Aplicar(m_entidade->currentText());
}

void TfrmContaCorrentePI::alterarTodas() {
    const std::optional<QDate> d = readDate(m_data);
    // When readDate gives no value, a null date is passed instead, so _AlterarTodas shows its
    // invalid-date message and moves focus to the field.
    m_modulo->_AlterarTodas(d ? *d : QDate());
}

bool TfrmContaCorrentePI::salvar() {
    bool gravou = false;
    // gravou becomes true only when _Salvar returns, so a thrown refusal handled by grava leaves
    // it false.
    grava([&] { gravou = m_modulo->_Salvar(); }, false);
    return gravou;
}

void TfrmContaCorrentePI::voltar() {
    // Voltar goes through reject so the button and Escape drop pending edits the same way.
    reject();
}

void TfrmContaCorrentePI::reject() {
    // Pending edits are dropped and the transaction rolled back before the dialog closes.
    m_modulo->_Voltar();
    QDialog::reject();
}

}  // namespace tcepb::gui
