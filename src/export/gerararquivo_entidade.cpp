// The accounting entity of the export dialog and its court unit code.
#include <optional>

#include "export/exportdialogs.h"
#include "export/exportview.h"
#include "export/gerararquivo.h"
#include "export/gerararquivo_sql.h"
#include "session/queryloader.h"

namespace tcepb {
namespace {

// An entity number as the user typed it, when it is one.
std::optional<qint64> numeroEntidade(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok || n < 0 || n > 2147483647) return std::nullopt;
    return n;
}

}  // namespace

void TDM_GeraArquivoTXT::mensagemUnidade(bool menuEmDegraus) {
    const QString inicio = QStringLiteral(
        "Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\"\rEstão "
        "Corretos e de Acordo Com os Códigos do S A G R E S!\r\rPara isso Utilize o Menu:\r");
    m_tela.message(inicio + (menuEmDegraus ? QStringLiteral("   >Relacionamento das Tabelas\r   >    "
                                                            ">Relacionamento das Entidades Contábeis (ZELT - "
                                                            "SAGRES)")
                                           : QStringLiteral("   > Relacionamento das Tabelas\r   >> "
                                                            "Relacionamento das Entidades Contábeis (ZELT - "
                                                            "SAGRES)")));
}

void TDM_GeraArquivoTXT::_EmpresaExit(const QString& empresa) {
    if (empresa.trimmed().isEmpty()) {
        m_tela.label(Rotulo::NomeEmpresa, Comando::TEXTO, QString());
        return;
    }
    // The typed number is bound, never written into the statement.
    const std::optional<qint64> numero = numeroEntidade(empresa);
    ClientDataSet found;
    if (numero) found = m_session.cdsAux(sqlexportacao::entidade(), {*numero});
    if (found.isEmpty()) {
        _Procurar_Entidade();
        return;
    }
    m_tela.label(Rotulo::NomeEmpresa, Comando::TEXTO, found.text(0, QStringLiteral("NOME")));
    const QString codaudesp = found.text(0, QStringLiteral("CODAUDESP")).trimmed();
    if (codaudesp.isEmpty())
        mensagemUnidade(false);
    else
        m_tela.edit(Edicao::Unidade, Comando::TEXTO, codaudesp);
}

void TDM_GeraArquivoTXT::_Procurar_Entidade() {
    const std::optional<EntidadeEscolhida> escolha = m_dialogos.pesquisaEmpresa();
    if (escolha) {
        m_tela.edit(Edicao::Empresa, Comando::TEXTO, escolha->empresa);
        m_tela.label(Rotulo::NomeEmpresa, Comando::TEXTO, escolha->nome);
        if (!escolha->codaudesp.trimmed().isEmpty())
            m_tela.edit(Edicao::Unidade, Comando::TEXTO, escolha->codaudesp.trimmed());
        else
            mensagemUnidade(true);
    }
    m_tela.edit(Edicao::Empresa, Comando::FOCO);
}

}  // namespace tcepb
