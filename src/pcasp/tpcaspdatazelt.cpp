/*
 * Runs the engine's queries either through the session's two connections or through connections of
 * its own. Outside the session, each query runs in a read-only transaction that is committed
 * before its data set is returned.
 */
#include "pcasp/tpcaspdatazelt.h"

#include "session/queryloader.h"
#include "session/tdm.h"

namespace tcepb {
namespace {

// Loads the whole result and commits before returning, so the read-only transaction ends before
// the caller reads the rows.
ClientDataSet leitura(db::Connection& conexao, const QString& sql, const db::Params& params) {
    db::Transaction t = conexao.begin({.readOnly = true});
    ClientDataSet ds = loadQuery(t, sql, params);
    t.commit();
    return ds;
}

}  // namespace

TPCASPDataZELT::TPCASPDataZELT(Tdm& dm) : m_dm(&dm) {}

TPCASPDataZELT::TPCASPDataZELT(db::ConnectOptions contabil, db::ConnectOptions pcasp)
    : m_opcoesContabil(std::move(contabil)), m_opcoesPcasp(std::move(pcasp)) {}

ClientDataSet TPCASPDataZELT::ConsultaPCASP(const QString& sql, const db::Params& params) {
    if (m_dm) {
        // The reference connection is dropped however the query ends.
        struct DisconnectGuard {
            Tdm& dm;
            ~DisconnectGuard() { dm.DesconectaPCASP(); }
        } desconecta{*m_dm};
        // The guard's destructor runs after cdsPCASP returns or throws, so the session's reference
        // connection is dropped on both paths.
        return m_dm->cdsPCASP(sql, params);
    }
    db::Connection conexao = db::Connection::open(m_opcoesPcasp);  // detached on the way out
    ClientDataSet ds = leitura(conexao, sql, params);
    conexao.close();
    return ds;
}

ClientDataSet TPCASPDataZELT::ConsultaContabil(const QString& sql, const db::Params& params) {
    if (m_dm) return m_dm->cdsAux(sql, params);
    // Opened on the first accounting query and reused after that; if open throws, the optional
    // stays empty and the next call tries again.
    if (!m_conexao) m_conexao.emplace(db::Connection::open(m_opcoesContabil));
    return leitura(*m_conexao, sql, params);
}

}  // namespace tcepb
