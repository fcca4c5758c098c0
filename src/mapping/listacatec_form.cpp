/*
 * Builds the sub-element lookup window. It gives LookupForm the module's table, three columns,
 * widths and messages, and sends reading and searching on to TDM_ListaCATEC. Typing in the code
 * field searches again at once. The chosen row is read from the module's table by column name.
 */
#include "mapping/listacatec_form.h"

#include <QLineEdit>

namespace tcepb::gui {

TFListaCATEC::TFListaCATEC(const QString& pastaTabelas, const QString& elemento, const QString& desdobro,
                           const QString& status, QWidget* parent)
    : LookupForm(parent), m_modulo(pastaTabelas, elemento, desdobro) {
    LookupSetup setup;
    setup.objectName = QStringLiteral("FListaCATEC");
    setup.titulo = QStringLiteral(" Relação de Categorias Econômicas");
    setup.status = status;
    setup.tabela = &m_modulo.tabela();
    setup.colunas = {{QStringLiteral("ELEMENTO"), QStringLiteral("ELEMENTO")},
                     {QStringLiteral("SUB"), QStringLiteral("SUB")},
                     {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO")}};
    // Fixed widths go to ELEMENTO and SUB only; DESCRICAO takes none here.
    setup.larguras = {70, 50};
    setup.larguraCodigo = 70;
    setup.ordena = [this](const QString& campo) { m_modulo.ordena(campo); };
    setup.msgAjuda = TDM_ListaCATEC::kMsgAjuda;
    setup.msgAusente = TDM_ListaCATEC::kMsgArquivoAusente;
    setup.largura = 620;
    setup.altura = 440;
    // The window size is set to 620 by 440.
    monta(std::move(setup));
    // The sub-element list follows the code as it is typed.
    connect(m_codigo, &QLineEdit::textChanged, this, &TFListaCATEC::pesquisa);
}

TFListaCATEC::~TFListaCATEC() = default;

bool TFListaCATEC::leTabela() {
    // Only the code goes to _Show. A description typed before reading is not applied.
    return m_modulo._Show(m_codigo->text());
}

void TFListaCATEC::pesquisaTabela(const QString& codigo, const QString& descricao) {
    m_modulo._Pesquisa(codigo, descricao);
}

std::optional<SubElementoEscolhido> TFListaCATEC::escolhido() const {
    const int linha = linhaEscolhida();
    // nullopt when linhaEscolhida reports no row.
    if (linha < 0) return std::nullopt;
    const ClientDataSet& t = m_modulo.tabela();
    // Only SUB and DESCRICAO are answered. The element stays available as modulo().elemento().
    return SubElementoEscolhido{t.text(linha, QStringLiteral("SUB")),
                                t.text(linha, QStringLiteral("DESCRICAO"))};
}

}  // namespace tcepb::gui
