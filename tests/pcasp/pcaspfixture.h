#pragma once
// A private copy of both databases and engines built on it through connection settings.
#include <gtest/gtest.h>

#include <optional>

#include "common/print_qstring.h"
#include "pcasp/tpcasp.h"
#include "pcasp/tpcaspdatazelt.h"
#include "support/testdb.h"

namespace tcepb::test {

class PcaspFixture : public ::testing::Test {
  protected:
    // Each statement is committed at once; the fixture's connections stay open between them.
    void contabil(const QString& sql, const db::Params& params = {}) {
        if (!m_contabil) m_contabil.emplace(base.open());
        m_contabil->execute(sql, params);
    }
    void referencia(const QString& sql, const db::Params& params = {}) {
        if (!m_referencia) m_referencia.emplace(db::Connection::open(base.courtTablesOptions()));
        m_referencia->execute(sql, params);
    }
    void fechaConexoes() {
        m_contabil.reset();
        m_referencia.reset();
    }
    // The state's row of ESTADOS_PCASP, replacing an earlier one.
    void estado(const QString& uf, const QString& receita, const QString& despesa, const QString& plano,
                const QString& inicial = QStringLiteral("2014")) {
        referencia(QStringLiteral("DELETE FROM ESTADOS_PCASP WHERE UF = ?"), {uf});
        referencia(
            QStringLiteral("INSERT INTO ESTADOS_PCASP (UF, UTILIZA_RECEITA_PADRAO, UTILIZA_DESPESA_PADRAO, "
                           "UTILIZA_PLANO_PADRAO, EXERC_INICIAL) VALUES (?, ?, ?, ?, ?)"),
            {uf, receita, despesa, plano, inicial});
    }
    std::shared_ptr<TPCASPDataZELT> acesso() const {
        return std::make_shared<TPCASPDataZELT>(base.options(), base.courtTablesOptions());
    }
    IPCASPRef motor(const QString& uf, const QString& ano) const { return TPCASP::Create(uf, ano, acesso()); }

    TestDatabase base;

  private:
    std::optional<db::Connection> m_contabil;
    std::optional<db::Connection> m_referencia;
};

}  // namespace tcepb::test
