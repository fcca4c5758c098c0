#include "session/connections.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "session/credentials.h"
#include "session/db/client.h"
#include "session/db/error.h"
#include "session/paths.h"
#include "session/trataerrofirebird.h"
#include "session/zeltini.h"

namespace tcepb {
namespace {

const QString kCourtTablesFile = QStringLiteral("TCE_PCASP.FDB");

// Firebird's codes for the failures a user can do something about.
constexpr std::intptr_t kBadDbFormat = 335544323;     // isc_bad_db_format
constexpr std::intptr_t kLogin = 335544472;           // isc_login
constexpr std::intptr_t kIoReadErr = 335544736;       // isc_io_read_err
constexpr std::intptr_t kIoAccessErr = 335544739;     // isc_io_access_err
constexpr std::intptr_t kIoOpenErr = 335544734;       // isc_io_open_err
constexpr std::intptr_t kAlreadyOpened = 335545107;   // isc_already_opened
constexpr std::intptr_t kNetworkError = 335544721;    // isc_network_error
constexpr std::intptr_t kNetConnectErr = 335544722;   // isc_net_connect_err
constexpr std::intptr_t kShutdown = 335544528;        // isc_shutdown
constexpr std::intptr_t kShutInProgress = 335544506;  // isc_shutinprog
constexpr std::intptr_t kAttShutdown = 335544856;     // isc_att_shutdown

QString nativo(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// ZELT.INI must exist and name a year; otherwise the user is told which file and which key.
void checkZeltIni(const QString& zeltIni, const ZeltConfig& c) {
    if (!QFileInfo::exists(zeltIni))
        throw StartupError(kTituloErroBase, QStringLiteral("Arquivo de configuração não encontrado: %1\r"
                                                           "O Sistema será finalizado.")
                                                .arg(nativo(zeltIni)));
    static const QRegularExpression ano(QStringLiteral("^\\d{4}$"));
    if (!ano.match(c.ano.trimmed()).hasMatch())
        throw StartupError(
            kTituloErroBase,
            QStringLiteral("A chave \"Ano\" da seção [ZELT] de %1 está ausente ou não é um ano "
                           "(\"%2\").\rO Sistema será finalizado.")
                .arg(nativo(zeltIni), c.ano));
    if (c.caminhoBaseDados.trimmed().isEmpty())
        throw StartupError(kTituloErroBase,
                           QStringLiteral("A chave \"Caminho_Base_Dados\" da seção [ZELT] de %1 está vazia.\r"
                                          "O Sistema será finalizado.")
                               .arg(nativo(zeltIni)));
}

}  // namespace

QString motivoFalhaBase(const db::Error& e, const QString& database, const QString& missingText) {
    // A local path (no "server:" or "server/port:" before it) whose file is not there: the suite's
    // own message.
    const bool local = !database.contains(QRegularExpression(QStringLiteral("^[^/\\\\:]{2,}(/[^:]*)?:")));
    if (local && !QFileInfo::exists(database)) return missingText;
    if (e.hasCode(kLogin))
        return QStringLiteral(
                   "O usuário ou a senha da base de dados foram recusados (%1).\r"
                   "Confira as credenciais configuradas para o sistema.")
            .arg(nativo(database));
    if (e.hasCode(kAlreadyOpened))
        return QStringLiteral(
                   "A base de dados %1 está em uso por outro programa (outra exportação ou outro "
                   "módulo aberto sem servidor).\rFeche-o e tente novamente.")
            .arg(nativo(database));
    if (e.hasCode(kBadDbFormat) || (local && e.hasCode(kIoReadErr)))
        return QStringLiteral("O arquivo %1 não é uma base de dados Firebird válida.").arg(nativo(database));
    if (e.hasCode(kIoAccessErr) || e.hasCode(kIoOpenErr))
        return QStringLiteral("Sem permissão para abrir a base de dados %1.").arg(nativo(database));
    if (e.hasCode(kShutdown) || e.hasCode(kShutInProgress) || e.hasCode(kAttShutdown))
        return QStringLiteral(
                   "A base de dados %1 foi desligada (shutdown) pelo administrador e não aceita conexões.\r"
                   "Peça ao administrador que a coloque de novo em uso e tente novamente.")
            .arg(nativo(database));
    if (e.hasCode(kNetworkError) || e.hasCode(kNetConnectErr))
        return QStringLiteral("Não foi possível conectar ao servidor da base de dados %1.")
            .arg(nativo(database));
    // Any other refusal: what the engine said, in the words of the error translation where it
    // knows the code.
    QString motivo = e.message();
    if (const std::intptr_t codigo = CodigoFirebirdConhecido(e.codes()))
        if (const auto caixa = TrataErroFirebird(codigo, e.message())) motivo = caixa->texto;
    return QStringLiteral("Não foi possível abrir a base de dados %1.\rO banco de dados informou: %2")
        .arg(nativo(database), motivo);
}

db::ConnectOptions sessionConnectOptions(const QString& database, const QString& library) {
    const DbCredentials who = credentials();
    db::ConnectOptions o;
    o.database = database;
    o.user = who.user;
    o.password = who.password;
    o.role = who.role;
    o.dialect = 3;
    o.clientLibrary = library;
    return o;
}

db::ConnectOptions mainConnectionOptions(const QString& zeltIni) {
    const ZeltConfig c = readZeltConfig(zeltIni);
    auto o = sessionConnectOptions(CaminhoSistema(QStringLiteral("B"), zeltIni) + QStringLiteral("ZELT") +
                                       c.ano + QStringLiteral(".FDB"),
                                   c.clientLibrary(ClientLibraryUse::MainConnection));
    o.lockTimeoutSeconds = c.lockTimeoutSeconds();
    return o;
}

db::ConnectOptions courtTablesConnectionOptions(const QString& zeltIni) {
    const ZeltConfig c = readZeltConfig(zeltIni);
    auto o = sessionConnectOptions(CaminhoSistema(QStringLiteral("TB"), zeltIni) + kCourtTablesFile,
                                   c.clientLibrary(ClientLibraryUse::CourtTablesConnection));
    o.charset = QStringLiteral("WIN1252");
    o.lockTimeoutSeconds = c.lockTimeoutSeconds();
    return o;
}

bool TestaConexao(const QString& fileName, const QString& kind, const QString& zeltIni) {
    try {
        const ZeltConfig c = readZeltConfig(zeltIni);
        const auto o = sessionConnectOptions(CaminhoSistema(kindForConnection(kind), zeltIni) + fileName,
                                             c.clientLibrary(ClientLibraryUse::ConnectionTest));
        db::Connection test = db::Connection::open(o);
        test.close();
        return true;
    } catch (const std::exception&) {
        return false;  // the connection object detaches quietly on its way out
    }
}

namespace {

// Opens the connection, or ends the program with what stopped it.
db::Connection openOrExplain(const db::ConnectOptions& options, const QString& missingText) {
    try {
        return db::Connection::open(options);
    } catch (const db::Error& e) {
        QString text = motivoFalhaBase(e, options.database, missingText);
        if (text != missingText) text += QStringLiteral("\rO Sistema será finalizado.");
        throw StartupError(kTituloErroBase, text);
    }
}

}  // namespace

db::Connection openMainConnection(const QString& zeltIni) {
    const ZeltConfig c = readZeltConfig(zeltIni);
    checkZeltIni(zeltIni, c);
    const QString name = QStringLiteral("ZELT") + c.ano + QStringLiteral(".FDB");
    const QString missing =
        QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.");
    // The connection test first, as the suite does; when it fails, the real attempt tells why.
    if (!TestaConexao(name, QStringLiteral("D"), zeltIni))
        openOrExplain(mainConnectionOptions(zeltIni), missing);
    return openOrExplain(mainConnectionOptions(zeltIni), missing);
}

db::Connection openCourtTablesConnection(const QString& zeltIni) {
    const ZeltConfig c = readZeltConfig(zeltIni);
    // The client library this program's database access needs must be there.
    if (!db::client(c.clientLibrary(ClientLibraryUse::CourtTablesConnection)))
        throw StartupError(
            kTituloErroBase,
            QStringLiteral(
                "Um arquivo DLL necessário para o correto funcionamento do sistema não foi encontrado "
                "(dbxfb.dlll) !!! \r\rSOLUÇÃO:\rFaça atualização do sistema utilizando o atualizador "
                "automático e marque a opção \"Biblioteca para Conexão Nova\" .\r\rO Sistema será "
                "finalizado."));
    const QString missing = QStringLiteral("Base de Dados do sistema não encontrada ") + kCourtTablesFile +
                            QStringLiteral("!!! O Sistema será finalizado.");
    if (!TestaConexao(kCourtTablesFile, QStringLiteral("TD"), zeltIni))
        openOrExplain(courtTablesConnectionOptions(zeltIni), missing);
    return openOrExplain(courtTablesConnectionOptions(zeltIni), missing);
}

}  // namespace tcepb
