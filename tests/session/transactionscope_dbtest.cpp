// The scope of one save on a real database: committed only when told, rolled back on the way out
// otherwise, and a rollback that fails never hides the statement's own error.
#include <gtest/gtest.h>

#include "session/db/error.h"
#include "session/transactioncontrol.h"
#include "support/testdb.h"

using namespace tcepb;

namespace {

const QString kInsere =
    QStringLiteral("INSERT INTO TCEPB_ORDENADOR (CODIGO, NOME, UNIDADE) VALUES (?, ?, '1')");

class TransactionScopeTest : public ::testing::Test {
  protected:
    long long linhas() {
        db::Connection c = inst.openAccounting();
        db::Transaction t = c.begin({.readOnly = true});
        db::Cursor cur = t.query(QStringLiteral("SELECT COUNT(*) FROM TCEPB_ORDENADOR"));
        cur.next();
        const long long n = cur[0].toInt();
        t.commit();
        return n;
    }
    test::TestInstallation inst;
    db::Connection conexao = inst.openAccounting();
    TransactionControl transacoes{conexao};
};

TEST_F(TransactionScopeTest, CommitsOnlyWhenTold) {
    {
        TransactionScope escopo(transacoes);
        escopo.transaction().execute(kInsere, {QStringLiteral("11111111111"), QStringLiteral("ANA")});
        EXPECT_TRUE(transacoes.isActive());
        EXPECT_EQ(linhas(), 0) << "nothing is seen outside before the commit";
        // Left without commit: rolled back.
    }
    EXPECT_FALSE(transacoes.isActive());
    EXPECT_EQ(linhas(), 0);
    {
        TransactionScope escopo(transacoes);
        transacoes.execute(kInsere, {QStringLiteral("22222222222"), QStringLiteral("BIA")});
        escopo.commit();
        EXPECT_FALSE(transacoes.isActive());
    }
    EXPECT_EQ(linhas(), 1);
}

TEST_F(TransactionScopeTest, AnExceptionRollsBackEveryStatementAndGoesOn) {
    auto salva = [&] {
        TransactionScope escopo(transacoes);
        transacoes.execute(kInsere, {QStringLiteral("33333333333"), QStringLiteral("CAIO")});
        transacoes.execute(kInsere, {QStringLiteral("33333333333"), QStringLiteral("CAIO")});  // same key
        escopo.commit();
    };
    EXPECT_THROW(salva(), db::Error);
    EXPECT_FALSE(transacoes.isActive());
    EXPECT_EQ(linhas(), 0) << "the first insertion went with the second";
}

TEST_F(TransactionScopeTest, AFailingRollbackIsSwallowedAndTheStatementsErrorShown) {
    QString erro;
    try {
        TransactionScope escopo(transacoes);
        transacoes.execute(kInsere, {QStringLiteral("44444444444"), QStringLiteral("DUDA")});
        {
            // Another attachment of the same user ends this one: the next statement and the
            // rollback both fail.
            db::Connection outra = inst.openAccounting();
            db::Transaction t = outra.begin();
            t.execute(
                QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
            t.commit();
        }
        transacoes.execute(kInsere, {QStringLiteral("55555555555"), QStringLiteral("EDU")});
        escopo.commit();
        FAIL() << "the statement on a lost connection ran";
    } catch (const db::Error& e) {
        erro = e.message();
    }
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(transacoes.isActive()) << "a later save starts a fresh transaction";
    EXPECT_EQ(linhas(), 0);
}

}  // namespace
