/*
 * Builds the form that drives TDM_Acerto: three group boxes, indexed 0 to 2 like
 * TDM_Acerto::Grupo, each with a code field, a lookup button, a reference drop-down and an
 * "Executar" button, with the all-accounts button added to group 0. Each button calls back with
 * its group index, and pesquisa, executa and colocaTodas read that group's widgets and hand their
 * text to the lookup dialog or to TDM_Acerto. The form is also the module's VisaoAcerto, so the
 * module can move focus to a group's reference or code field.
 */
#include "registries/acerto_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "mapping/consulta_form.h"
#include "ui/mostramodal.h"

namespace tcepb::gui {

TfrmAcerto::TfrmAcerto(Tdm& dm, QWidget* parent)
    : EditorForm(dm, parent), m_modulo(std::make_unique<TDM_Acerto>(dm, *this)) {
    setObjectName(QStringLiteral("frmAcerto"));
    setWindowTitle(QStringLiteral("Acerta Informações Gerais para Importação"));

    QLabel* titulo = criaPainelTitulo(QStringLiteral("  Acerta Informações Gerais para Importação"));
    titulo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    QVBoxLayout* corpo = criaPagina(titulo);

    // The programme's drop-down gets the twelve references; the other two copy them in order.
    const QStringList referencias = m_modulo->Referencias();
    // g runs over 0, 1 and 2, the values of Programa, Acao and Unidade, which the cast on the next
    // line relies on.
    for (int g = 0; g < 3; ++g) {
        const TDM_Acerto::DefinicaoGrupo& d = TDM_Acerto::grupo(static_cast<TDM_Acerto::Grupo>(g));
        auto* grupo = new QGroupBox(d.titulo, this);
        grupo->setObjectName(QStringLiteral("gbGrupo%1").arg(g));
        auto* grade = new QGridLayout(grupo);
        m_codigo[g] = new QLineEdit(grupo);
        m_codigo[g]->setObjectName(QStringLiteral("edCodigo%1").arg(g));
        m_codigo[g]->setMaximumWidth(140);
        m_pesquisa[g] = new QToolButton(grupo);
        m_pesquisa[g]->setObjectName(QStringLiteral("spPesquisa%1").arg(g));
        m_pesquisa[g]->setText(QStringLiteral("..."));
        m_referencia[g] = new QComboBox(grupo);
        m_referencia[g]->setObjectName(QStringLiteral("cbReferencia%1").arg(g));
        m_referencia[g]->addItems(g == 0 ? referencias : QStringList());
        if (g > 0)
            for (int i = 0; i < m_referencia[0]->count(); ++i)
                m_referencia[g]->addItem(m_referencia[0]->itemText(i));
        // No reference is selected at start, so currentText() is "" until the user picks one;
        // executa and colocaTodas pass that "" on, and PrimeiroDia("") gives a null date.
        m_referencia[g]->setCurrentIndex(-1);
        m_executar[g] = new QPushButton(QStringLiteral("Executar"), grupo);
        m_executar[g]->setObjectName(QStringLiteral("btnExecutar%1").arg(g));
        // With auto-default off, these buttons do not become the button that Enter presses when
        // they take focus.
        m_executar[g]->setAutoDefault(false);
        grade->addWidget(new QLabel(d.rotuloCodigo, grupo), 0, 0);
        auto* linhaCodigo = new QHBoxLayout;
        linhaCodigo->addWidget(m_codigo[g]);
        linhaCodigo->addWidget(m_pesquisa[g]);
        linhaCodigo->addStretch(1);
        grade->addLayout(linhaCodigo, 1, 0);
        grade->addWidget(
            new QLabel(QStringLiteral("Selecione a Referência que Deseja Importar no SAGRES"), grupo), 0, 1);
        grade->addWidget(m_referencia[g], 1, 1);
        grade->addWidget(m_executar[g], 1, 2);
        if (g == 0) {
            m_todas = new QPushButton(QStringLiteral("Colocar todas as Contas na Referência"), grupo);
            m_todas->setObjectName(QStringLiteral("btnTodasContas"));
            m_todas->setAutoDefault(false);
            // The button spans row 2, columns 1 and 2, under the drop-down and "Executar".
            grade->addWidget(m_todas, 2, 1, 1, 2);
            // Only group 0 gets this button, and colocaTodas reads group 0's drop-down.
            connect(m_todas, &QPushButton::clicked, this, &TfrmAcerto::colocaTodas);
        }
        // g is captured by value, so each group's two buttons report their own index and not the
        // loop's final value.
        connect(m_pesquisa[g], &QToolButton::clicked, this, [this, g] { pesquisa(g); });
        connect(m_executar[g], &QPushButton::clicked, this, [this, g] { executa(g); });
        corpo->addWidget(grupo);
    }

    m_voltar = criaBotaoVoltar();
    QPushButton* ajuda = criaBotaoAjuda(TDM_Acerto::kAjuda);
    corpo->addStretch(1);
    adicionaBotoes(corpo, {ajuda}, {m_voltar});
    resize(640, 420);
}

TfrmAcerto::~TfrmAcerto() = default;

void TfrmAcerto::focoReferencia(int grupo) {
    m_referencia[grupo]->setFocus();
}

void TfrmAcerto::focoCodigo(int grupo) {
    m_codigo[grupo]->setFocus();
}

// The lookup is configured from the group's definition. When it is accepted, the value of its
// d.chave column fills the code field; when it is cancelled, the code stays as it was. Focus
// returns to the code field in both cases.
void TfrmAcerto::pesquisa(int grupo) {
    const TDM_Acerto::DefinicaoGrupo& d = TDM_Acerto::grupo(static_cast<TDM_Acerto::Grupo>(grupo));
    TfrmCosulta consulta(m_dm, this);
    consulta.setWindowTitle(d.tituloConsulta);
    consulta.ComandoBase = d.comandoBase;
    consulta.FiltroCodigo = d.filtroCodigo;
    consulta.FiltroDescricao = d.filtroDescricao;
    if (MostraModal(&consulta) == QDialog::Accepted) m_codigo[grupo]->setText(consulta.valor(d.chave));
    m_codigo[grupo]->setFocus();
}

// The boolean result of _Executar is not used here.
void TfrmAcerto::executa(int grupo) {
    m_modulo->_Executar(static_cast<TDM_Acerto::Grupo>(grupo), m_referencia[grupo]->currentText(),
                        m_codigo[grupo]->text());
}

// The references chosen in groups 1 and 2 play no part in this.
void TfrmAcerto::colocaTodas() {
    m_modulo->_ColocarTodas(m_referencia[0]->currentText());
}

}  // namespace tcepb::gui
