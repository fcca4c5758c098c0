#pragma once
// The engine's data access over the suite's databases: the session's two connections in the
// program, or two sets of connection settings (tests and tools).
#include <optional>

#include "pcasp/ipcasp.h"
#include "pcasp/pcaspdataaccess.h"
#include "session/db/connection.h"

namespace tcepb {

class Tdm;

class TPCASPDataZELT final : public IPCASPDataAccess {
  public:
    // On the session: the accounting queries run on its main connection (inside its active
    // transaction, when there is one); the reference connection is the session's court-tables
    // connection, disconnected after every query. The session must outlive this object.
    explicit TPCASPDataZELT(Tdm& dm);
    // On connection settings: the accounting connection opens on first use and stays open; the
    // reference connection opens for each query.
    TPCASPDataZELT(db::ConnectOptions contabil, db::ConnectOptions pcasp);

    ClientDataSet ConsultaPCASP(const QString& sql, const db::Params& params) override;
    ClientDataSet ConsultaContabil(const QString& sql, const db::Params& params) override;

  private:
    Tdm* m_dm = nullptr;
    db::ConnectOptions m_opcoesContabil;
    db::ConnectOptions m_opcoesPcasp;
    std::optional<db::Connection> m_conexao;
};

}  // namespace tcepb
