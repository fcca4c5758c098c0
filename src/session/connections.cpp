#include "session/connections.h"

#include "session/credentials.h"
#include "session/db/client.h"
#include "session/paths.h"
#include "session/zeltini.h"

namespace tcepb {
namespace {

const QString kCourtTablesFile = QStringLiteral("TCE_PCASP.FDB");

}  // namespace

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
    return sessionConnectOptions(CaminhoSistema(QStringLiteral("B"), zeltIni) + QStringLiteral("ZELT") + c.ano +
                           QStringLiteral(".FDB"),
                       c.clientLibrary(ClientLibraryUse::MainConnection));
}

db::ConnectOptions courtTablesConnectionOptions(const QString& zeltIni) {
    const ZeltConfig c = readZeltConfig(zeltIni);
    auto o = sessionConnectOptions(CaminhoSistema(QStringLiteral("TB"), zeltIni) + kCourtTablesFile,
                         c.clientLibrary(ClientLibraryUse::CourtTablesConnection));
    o.charset = QStringLiteral("WIN1252");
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

db::Connection openMainConnection(const QString& zeltIni) {
    const ZeltConfig c = readZeltConfig(zeltIni);
    const QString name = QStringLiteral("ZELT") + c.ano + QStringLiteral(".FDB");
    if (!TestaConexao(name, QStringLiteral("D"), zeltIni))
        throw StartupError(kTituloErroBase,
                           QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
    return db::Connection::open(mainConnectionOptions(zeltIni));
}

db::Connection openCourtTablesConnection(const QString& zeltIni) {
    const ZeltConfig c = readZeltConfig(zeltIni);
    // The client library this program's database access needs must be there.
    if (!db::client(c.clientLibrary(ClientLibraryUse::CourtTablesConnection)))
        throw StartupError(
            kTituloErroBase,
            QStringLiteral("Um arquivo DLL necessário para o correto funcionamento do sistema não foi encontrado "
                           "(dbxfb.dlll) !!! \r\rSOLUÇÃO:\rFaça atualização do sistema utilizando o atualizador "
                           "automático e marque a opção \"Biblioteca para Conexão Nova\" .\r\rO Sistema será "
                           "finalizado."));
    if (!TestaConexao(kCourtTablesFile, QStringLiteral("TD"), zeltIni))
        throw StartupError(kTituloErroBase, QStringLiteral("Base de Dados do sistema não encontrada ") +
                                                kCourtTablesFile + QStringLiteral("!!! O Sistema será finalizado."));
    return db::Connection::open(courtTablesConnectionOptions(zeltIni));
}

}  // namespace tcepb
