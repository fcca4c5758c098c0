#pragma once
// The settings of the two connections, read from ZELT.INI at each call, and the connection test.
#include <QString>
#include <stdexcept>

#include "session/db/connection.h"
#include "session/db/error.h"

namespace tcepb {

// A start-up failure that ends the program: the window shows `message` under `title` with an
// error icon, the command line prints it; both end with a non-zero exit.
class StartupError : public std::runtime_error {
  public:
    StartupError(const QString& title, const QString& message)
        : std::runtime_error(message.toStdString()), m_title(title), m_message(message) {}
    const QString& title() const { return m_title; }
    const QString& message() const { return m_message; }

  private:
    QString m_title;
    QString m_message;
};

inline const QString kTituloErroBase = QStringLiteral("Erro na Base de Dados");

// Dialect 3 and the session's user, password and role (settings) for `database`.
db::ConnectOptions sessionConnectOptions(const QString& database, const QString& clientLibrary = {});

// The year's database, "ZELT" + Ano + ".FDB" in the database folder, no connection charset.
db::ConnectOptions mainConnectionOptions(const QString& zeltIni);
// The court-tables database "TCE_PCASP.FDB" in its folder, connection charset WIN1252.
db::ConnectOptions courtTablesConnectionOptions(const QString& zeltIni);

// True when a connection to `fileName` in the folder of `kind` ("D": the database folder,
// "TD": the court-tables database folder) opens. The temporary connection is always closed.
bool TestaConexao(const QString& fileName, const QString& kind, const QString& zeltIni);

// Why a database did not open, in the user's words and naming it: `missingText` when it is a local
// file that is not there, else refused login, in use by another program, not a Firebird database,
// no permission, server unreachable, or a plain "could not open". Never shows a password.
QString motivoFalhaBase(const db::Error& e, const QString& database, const QString& missingText);

// Tests and opens the main connection (ConexaoBeforeConnect); throws StartupError with
// "Base de Dados do sistema não encontrada !!! O Sistema será finalizado." when it cannot.
db::Connection openMainConnection(const QString& zeltIni);
// Tests and opens the court-tables connection (ConexaoPCASPBeforeConnect).
db::Connection openCourtTablesConnection(const QString& zeltIni);

}  // namespace tcepb
