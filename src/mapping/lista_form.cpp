/*
 * Builds the code lookup windows over a TDM_Lista. TFLista hands LookupForm the module's table,
 * its two columns, the sort callback and the messages, and LookupForm reads and searches through
 * leTabela and pesquisaTabela, which pass the typed code and description on to the module. The
 * chosen row comes from linhaEscolhida and is read by column name from the module's table.
 * TFListaOrc and TFListaRetencao use the protected constructor with a module already built;
 * TFListaOrc adds the caller's code, a teal background for synthetic rows and a refusal of them on
 * OK.
 */
#include "mapping/lista_form.h"

#include <QLineEdit>
#include <QTableView>

#include "ui/gridmodel.h"
#include "ui/mensagem.h"

namespace tcepb::gui {

TFLista::TFLista(const QString& pastaTabelas, const QString& tipo, const QString& titulo,
                 const QString& status, QWidget* parent)
    : LookupForm(parent), m_modulo(pastaTabelas, tipo) {
    monta(titulo, status);
}

// Takes a module already set up by Orcamentaria or Retencao. m_modulo is initialised before monta
// runs, because the setup points into it.
TFLista::TFLista(TDM_Lista modulo, const QString& titulo, const QString& status, QWidget* parent)
    : LookupForm(parent), m_modulo(std::move(modulo)) {
    monta(titulo, status);
}

void TFLista::monta(const QString& titulo, const QString& status) {
    LookupSetup setup;
    setup.objectName = QStringLiteral("FLista");
    setup.titulo = titulo;
    setup.status = status;
    // The setup keeps the address of the module's table, so it follows each reload, which assigns
    // into the same member.
    setup.tabela = &m_modulo.tabela();
    setup.colunas = {{QStringLiteral("CODIGO"), QStringLiteral(" Código")},
                     {QStringLiteral("DESCRICAO"), QStringLiteral(" Descrição")}};
    // Only the code column gets a fixed width here (90).
    setup.larguras = {90};
    setup.ordena = [this](const QString& campo) { m_modulo.ordena(campo); };
    setup.msgAjuda = TDM_Lista::kMsgAjuda;
    setup.msgAusente = TDM_Lista::kMsgArquivoAusente;
    LookupForm::monta(std::move(setup));
}

TFLista::~TFLista() = default;

bool TFLista::leTabela() {
    // Reading also applies the code and description already typed, so a code filled in by the
    // caller narrows the first listing.
    return m_modulo._Show(m_codigo->text(), m_descricao->text());
}

void TFLista::pesquisaTabela(const QString& codigo, const QString& descricao) {
    m_modulo._Pesquisa(codigo, descricao);
}

std::optional<CodigoEscolhido> TFLista::escolhido() const {
    const int linha = linhaEscolhida();
    // A negative row means the list is empty.
    if (linha < 0) return std::nullopt;
    const ClientDataSet& t = m_modulo.tabela();
    return CodigoEscolhido{t.text(linha, QStringLiteral("CODIGO")),
                           t.text(linha, QStringLiteral("DESCRICAO"))};
}

// ---------------------------------------------------------------- TFListaOrc

TFListaOrc::TFListaOrc(const QString& pastaTabelas, const QString& titulo, const QString& codigo,
                       bool travado, const QString& status, QWidget* parent)
    : TFLista(TDM_Lista::Orcamentaria(pastaTabelas), titulo, status, parent) {
    setObjectName(QStringLiteral("FListaOrc"));
    // This is set after monta, so it replaces the kMsgArquivoAusente given in the setup.
    m_msgAusente = TDM_Lista::kMsgOrcAusente;
    m_codigo->setText(codigo);
    // When travado is set, the caller's code cannot be changed; the description field stays
    // editable.
    m_codigo->setEnabled(!travado);
    // The colour callback captures the module, not the window. The module is a member, so it lives
    // exactly as long as the window.
    const TDM_Lista* modulo = &m_modulo;
    m_modelo->defineFundo([modulo](int linha, int) -> QColor {
        return modulo->sintetica(linha) ? QColor(Qt::darkCyan) : QColor();
    });
}

void TFListaOrc::showEvent(QShowEvent* event) {
    TFLista::showEvent(event);
    // A code of exactly "9" sends focus to the description; any other code, empty included, sends
    // it to the code field.
    if (m_codigo->text() == u"9")
        m_descricao->setFocus();
    else
        m_codigo->setFocus();
}

void TFListaOrc::accept() {
    const QModelIndex atual = m_grade->currentIndex();
    // Only a valid current index is checked. With no current row, the base accept runs unchanged.
    if (atual.isValid() && m_modulo.sintetica(atual.row())) {
        Mensagem(TDM_Lista::kMsgSintetica);
        // The window stays open after the message, so the user can pick another nature.
        return;
    }
    LookupForm::accept();
}

// ---------------------------------------------------------------- TFListaRetencao

TFListaRetencao::TFListaRetencao(const QString& titulo, const QString& status, QWidget* parent)
    : TFLista(TDM_Lista::Retencao(), titulo, status, parent) {
    setObjectName(QStringLiteral("FListaRetencao"));
}

}  // namespace tcepb::gui
