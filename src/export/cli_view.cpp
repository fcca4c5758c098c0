#include "export/cli_view.h"

#include "export/gerararquivo.h"

namespace tcepb::cli {

QString terminalText(const QString& message) {
    QString text = message;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

CliView::CliView(QTextStream& out, QTextStream& err, std::function<bool()> cancelado)
    : m_out(out), m_err(err), m_cancelado(std::move(cancelado)) {}

void CliView::setCheck(Caixa caixa, bool on) {
    const int i = slot(caixa);
    if (i >= 0 && i < kCaixas) m_checks[static_cast<std::size_t>(i)] = on;
}

bool CliView::checked(Caixa caixa) const {
    const int i = slot(caixa);
    return i >= 0 && i < kCaixas && m_checks[static_cast<std::size_t>(i)];
}

QVariant CliView::label(Rotulo control, Comando command, const QVariant& value) {
    // The current file's label is the run's progress, on the error stream.
    if (control == Rotulo::Status && command == Comando::TEXTO && !value.toString().trimmed().isEmpty())
        m_err << value.toString().trimmed() << "..." << Qt::endl;
    return {};
}

QVariant CliView::button(Botao, Comando, const QVariant&) {
    return {};
}

QVariant CliView::checkBox(Caixa control, Comando command, const QVariant& value) {
    if (command == Comando::PEGA_CHECK) return checked(control);
    if (command == Comando::ACAO) setCheck(control, value.toBool());
    return {};
}

QVariant CliView::edit(Edicao control, Comando command, const QVariant& value) {
    QString& text = m_edits[static_cast<std::size_t>(control)];
    if (command == Comando::PEGAR_TEXTO) return text.trimmed();
    if (command == Comando::TEXTO) text = value.toString();
    return {};
}

QVariant CliView::monthList(Comando command, const QVariant& value) {
    if (command == Comando::PEGA_INDEX) return m_monthIndex;
    if (command == Comando::PEGA_TEXTO)
        return m_monthIndex >= 0 ? TDM_GeraArquivoTXT::itensMes().value(m_monthIndex) : QString();
    if (command == Comando::MUDA_ITEMINDEX) m_monthIndex = value.toInt();
    return {};
}

QVariant CliView::dateEdit(Comando command, const QVariant& value) {
    if (command == Comando::PEGAR_TEXTO || command == Comando::PEGA_TEXTO) return m_date;
    if (command == Comando::TEXTO) m_date = value.toString();
    return {};
}

void CliView::message(const QString& text) {
    m_messages << text;
    m_out << terminalText(text) << Qt::endl;
}

void CliView::processEvents() {
    if (m_cancelado && m_module && m_cancelado()) m_module->_Cancelar();
}

std::optional<EntidadeEscolhida> CliView::pesquisaEmpresa() {
    m_err << "Entidade Contábil não encontrada." << Qt::endl;
    return std::nullopt;
}

void CliView::mostraVerificacao(const QStringList& linhas) {
    m_out << "Verificações:" << Qt::endl;
    for (const QString& l : linhas) m_out << terminalText(l) << Qt::endl;
}

}  // namespace tcepb::cli
