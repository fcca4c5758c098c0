#include "session/tdm.h"

#include <stdexcept>

#include "session/configfolder.h"
#include "session/connections.h"
#include "session/db/error.h"
#include "session/queryloader.h"

namespace tcepb {

const QString Tdm::kSqlCliente = QStringLiteral(
    "select CADCLI.*,\r\n  TABEMPRESA.EMPRESA,\r\n  TABEMPRESA.NOME ENTIDADENOME,\r\n  "
    "TABEMPRESA.ENDERECO,\r\n"
    "  TABEMPRESA.BAIRRO,\r\n  CADCLI.ENDERE||'     -     CNPJ:'||CADCLI.CGC AS End_CGC,'Orçamento Programa  "
    "   -     "
    "Exercício de  '||CADCLI.Mexer as Ano\r\nfrom CADCLI \r\nLEFT JOIN TABEMPRESA ON "
    "TABEMPRESA.EMPRESA=CADCLI.EMPRESA");
const QString Tdm::kSqlEmpresa = QStringLiteral("select * from tabempresa \r\norder by empresa ascending");
const QString Tdm::kSqlOrdenador = QStringLiteral(
    "SELECT O.CODIGO, O.NOME, O.UNIDADE, E.NOME AS DESCRICAO, O.DTPRESTACAO, O.DTPRESTACAO_FIM FROM "
    "TCEPB_ORDENADOR "
    "O LEFT JOIN TABEMPRESA E ON E.EMPRESA = O.UNIDADE WHERE O.CODIGO =:CPF AND O.UNIDADE =:UNIDADE");

// ---------------------------------------------------------------- Tdm

Tdm::Tdm(const QString& zeltIni)
    : m_zeltIni(zeltIniPath(zeltIni)), m_conexao(openMainConnection(m_zeltIni)), m_control(m_conexao) {
    m_cliente = m_control.query(kSqlCliente);
    criaPCASP();
}

namespace {
FabricaPCASP& fabricaPCASP() {
    static FabricaPCASP fabrica;
    return fabrica;
}
}  // namespace

void Tdm::defineFabricaPCASP(FabricaPCASP fabrica) {
    fabricaPCASP() = std::move(fabrica);
}

// A missing court-tables database ends the program at start, with its message (StartupError
// goes on to the caller). Any other failure of the engine leaves it null, and is kept to be
// shown where the engine is needed.
IPCASPRef Tdm::novoPCASP() {
    if (!fabricaPCASP()) throw std::runtime_error("O motor PCASP não foi configurado.");
    return fabricaPCASP()(*this);
}

void Tdm::criaPCASP() {
    try {
        m_pcasp = novoPCASP();
        if (m_pcasp) m_ufPlano = m_pcasp->UFPlano();
    } catch (const StartupError&) {
        throw;
    } catch (const db::Error& e) {
        m_erroPcasp = e.message();
    } catch (const std::exception& e) {
        m_erroPcasp = QString::fromStdString(e.what());
    }
}

Tdm::~Tdm() = default;  // the connections detach on their way out (DataModuleDestroy)

db::Connection& Tdm::ConexaoPCASP() {
    if (!m_conexaoPcasp) m_conexaoPcasp.emplace(openCourtTablesConnection(m_zeltIni));
    return *m_conexaoPcasp;
}

void Tdm::DesconectaPCASP() noexcept {
    m_conexaoPcasp.reset();
}

QString Tdm::exercicio() const {
    return m_cliente.isEmpty() ? QString() : m_cliente.text(0, QStringLiteral("MEXER")).trimmed();
}
QString Tdm::uf() const {
    return m_cliente.isEmpty() ? QString() : m_cliente.text(0, QStringLiteral("EST")).trimmed();
}
QString Tdm::clienteNome() const {
    return m_cliente.isEmpty() ? QString() : m_cliente.text(0, QStringLiteral("CLNT1")).trimmed();
}

ClientDataSet Tdm::cdsempresa() {
    return m_control.query(kSqlEmpresa);
}

std::int64_t Tdm::qrAux(const QString& sql, const db::Params& params) {
    return m_control.execute(sql, params);
}

ClientDataSet Tdm::cdsAux(const QString& sql, const db::Params& params) {
    return m_control.query(sql, params);
}

ClientDataSet Tdm::cdsPCASP(const QString& sql, const db::Params& params) {
    db::Transaction t = ConexaoPCASP().begin({.readOnly = true});
    ClientDataSet ds = loadQuery(t, sql, params);
    t.commit();
    return ds;
}

std::int64_t Tdm::QrPcasp(const QString& sql, const db::Params& params) {
    return ConexaoPCASP().execute(sql, params);
}

ClientDataSet Tdm::cdsORDENADOR(const QString& cpf, const QString& unidade) {
    return m_control.query(positional(kSqlOrdenador, {QStringLiteral("CPF"), QStringLiteral("UNIDADE")}),
                           {cpf, unidade});
}

}  // namespace tcepb
