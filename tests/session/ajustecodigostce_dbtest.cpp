// The start-up move of old court codes (BALCO_TCE) into COD_TCE, on a real database.
#include <gtest/gtest.h>

#include "common/print_qstring.h"
#include "session/ajustecodigostce.h"
#include "session/db/statement.h"
#include "support/testdb.h"

using namespace tcepb;

namespace {

// FICHA -> (COD_TCE, BALCO_TCE), NULL as "<null>".
std::map<int, std::pair<QString, QString>> codigos(db::Connection& c, const QString& tabela) {
    std::map<int, std::pair<QString, QString>> r;
    db::Transaction t = c.begin({.readOnly = true});
    db::Cursor cur = t.query(QStringLiteral("SELECT FICHA, COD_TCE, BALCO_TCE FROM ") + tabela);
    auto texto = [](const db::Field& f) { return f.isNull() ? QStringLiteral("<null>") : f.toString(); };
    while (cur.next()) r[int(cur[0].toInt())] = {texto(cur[1]), texto(cur[2])};
    t.commit();
    return r;
}

class AjusteCodigosTest : public ::testing::Test {
  protected:
    test::TestDatabase base;
    db::Connection c = base.open();
};

}  // namespace

TEST_F(AjusteCodigosTest, FirstStartMovesTheCodesAndASecondChangesNothing) {
    c.execute(QStringLiteral("INSERT INTO DESDIS (FICHA, COD_TCE, BALCO_TCE) VALUES (1, NULL, '110101')"));
    c.execute(QStringLiteral("INSERT INTO DESDIS (FICHA, COD_TCE, BALCO_TCE) VALUES (2, '', '110102')"));
    c.execute(QStringLiteral("INSERT INTO DESDIS (FICHA, COD_TCE, BALCO_TCE) VALUES (3, NULL, NULL)"));
    c.execute(QStringLiteral("INSERT INTO RECDIS (FICHA, COD_TCE, BALCO_TCE) VALUES (10, NULL, '41120000')"));

    const AjusteCodigosTCE primeira = AjustaCodigosTCE(c);
    EXPECT_TRUE(primeira.desdis);
    EXPECT_TRUE(primeira.recdis);
    using P = std::pair<QString, QString>;
    const std::map<int, P> desdis{
        {1, P("110101", "<null>")}, {2, P("110102", "<null>")}, {3, P("<null>", "<null>")}};
    EXPECT_EQ(codigos(c, QStringLiteral("DESDIS")), desdis);
    EXPECT_EQ(codigos(c, QStringLiteral("RECDIS")), (std::map<int, P>{{10, P("41120000", "<null>")}}));

    // Later edits of BALCO_TCE stay where they are: the table now holds court codes.
    c.execute(QStringLiteral("UPDATE DESDIS SET BALCO_TCE = '999' WHERE FICHA = 3"));
    const AjusteCodigosTCE segunda = AjustaCodigosTCE(c);
    EXPECT_FALSE(segunda.desdis);
    EXPECT_FALSE(segunda.recdis);
    auto depois = desdis;
    depois[3] = P("<null>", "999");
    EXPECT_EQ(codigos(c, QStringLiteral("DESDIS")), depois);
}

TEST_F(AjusteCodigosTest, OneCourtCodeAnywhereKeepsTheTableAsItIs) {
    c.execute(QStringLiteral("INSERT INTO DESDIS (FICHA, COD_TCE, BALCO_TCE) VALUES (1, NULL, '110101')"));
    c.execute(QStringLiteral("INSERT INTO DESDIS (FICHA, COD_TCE, BALCO_TCE) VALUES (2, '3390', '110102')"));
    // RECDIS has no court code: only it moves.
    c.execute(QStringLiteral("INSERT INTO RECDIS (FICHA, COD_TCE, BALCO_TCE) VALUES (10, '  ', '4112')"));
    const AjusteCodigosTCE r = AjustaCodigosTCE(c);
    EXPECT_FALSE(r.desdis);
    EXPECT_TRUE(r.recdis);
    using P = std::pair<QString, QString>;
    EXPECT_EQ(codigos(c, QStringLiteral("DESDIS")),
              (std::map<int, P>{{1, P("<null>", "110101")}, {2, P("3390", "110102")}}));
    EXPECT_EQ(codigos(c, QStringLiteral("RECDIS")), (std::map<int, P>{{10, P("4112", "<null>")}}));
}
