#pragma once
// The session: the two connections, the client's record and the queries the other modules
// share. One instance lives from start to end of the program; it is passed to whoever needs it.
#include <QString>
#include <functional>
#include <optional>

#include "pcasp/ipcasp.h"
#include "session/clientdataset.h"
#include "session/db/connection.h"
#include "session/transactioncontrol.h"

namespace tcepb {

class Tdm;

// Creates the accounting engine of a session (its client's state and year); throws as the
// engine's creation does.
using FabricaPCASP = std::function<IPCASPRef(Tdm& dm)>;

class Tdm {
  public:
    // The engine every session of the process creates when it opens, given by the program's entry
    // point (pcasp/makepcasp.h) before the first session. Without one a session has no engine.
    static void defineFabricaPCASP(FabricaPCASP fabrica);

    // DataModuleCreate: opens the main connection and the client's record. `zeltIni` is the
    // configuration file to read (empty: the one the program locates). Throws StartupError.
    explicit Tdm(const QString& zeltIni = {});
    ~Tdm();
    Tdm(const Tdm&) = delete;
    Tdm& operator=(const Tdm&) = delete;

    const QString& zeltIni() const { return m_zeltIni; }
    db::Connection& Conexao() { return m_conexao; }
    // Opened on first use.
    db::Connection& ConexaoPCASP();
    // Closes the court-tables connection; the next use opens it again.
    void DesconectaPCASP() noexcept;
    bool conexaoPCASPAberta() const { return m_conexaoPcasp.has_value(); }

    const ClientDataSet& CdsCliente() const { return m_cliente; }
    QString exercicio() const;    // mexer
    QString uf() const;           // est
    QString clienteNome() const;  // clnt1

    ClientDataSet cdsempresa();
    // qrAux: runs any statement text on the main connection.
    std::int64_t qrAux(const QString& sql, const db::Params& params = {});
    // cdsAux / CdsAux2: free queries on the main connection.
    ClientDataSet cdsAux(const QString& sql, const db::Params& params = {});
    ClientDataSet CdsAux2(const QString& sql, const db::Params& params = {}) { return cdsAux(sql, params); }
    // cdsPCASP / QrPcasp: the same on the court-tables connection.
    ClientDataSet cdsPCASP(const QString& sql, const db::Params& params = {});
    std::int64_t QrPcasp(const QString& sql, const db::Params& params = {});
    // One expense authoriser of a budget unit.
    ClientDataSet cdsORDENADOR(const QString& cpf, const QString& unidade);

    // The accounting engine of the client's state and year, created when the session opens. It is
    // null when it could not be created (the session stands without it); erroPCASP() then says why.
    IPCASPRef PCASP() const { return m_pcasp; }
    const QString& erroPCASP() const { return m_erroPcasp; }
    // The state whose chart the engine applies, asked once at creation; empty without an engine.
    const QString& UFPlano() const { return m_ufPlano; }
    // A new engine of this session's state and year from the process's factory (the export module
    // keeps one of its own); throws as the factory does, and std::runtime_error when none was given.
    IPCASPRef novoPCASP();

    void ControleTransacao(const QString& comando) { m_control.ControleTransacao(comando); }
    TransactionControl& transacoes() { return m_control; }

    static const QString kSqlCliente;
    static const QString kSqlEmpresa;
    static const QString kSqlOrdenador;

  private:
    void criaPCASP();

    QString m_zeltIni;
    db::Connection m_conexao;
    std::optional<db::Connection> m_conexaoPcasp;
    TransactionControl m_control;
    ClientDataSet m_cliente;
    QString m_ufPlano;
    QString m_erroPcasp;
    IPCASPRef m_pcasp;  // declared last: its data access uses this session
};

}  // namespace tcepb
