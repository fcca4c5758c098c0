// Every query of the eight treasury files, as the code builds it for January and for March, with
// and without the entity filter (and the relationship pre-checks), prepares on the schema; so do
// those of the journal and balance files for January, March and December, for the entities, a
// typed entity and a consolidated run, with their side statements.
#include <gtest/gtest.h>

#include "export/arquivossagres.h"
#include "export/layout.h"
#include "export/layouts/diariofinanceiro.h"
#include "export/layouts/extraorcamentaria.h"
#include "export/layouts/saldos.h"
#include "export/runparameters.h"
#include "session/db/error.h"
#include "support/testdb.h"

using namespace tcepb;

namespace {

TEST(TreasuryQueriesTest, EveryVariantPreparesOnTheSchema) {
    test::TestDatabase database;
    db::Connection c = database.open();
    db::Transaction t = c.begin({.readOnly = true});
    int prepared = 0;
    for (int box : {4, 6, 7, 19, 20, 21, 22, 27}) {
        const ArquivoSagres& a = arquivoSagres(box);
        ASSERT_TRUE(a.available()) << a.caption.toStdString();
        const std::unique_ptr<Layout> layout = a.factory(LayoutServices{});
        for (int month : {1, 3})
            for (bool consolidated : {false, true}) {
                RunParameters p;
                p.unit = QStringLiteral("201001");
                p.firstDay = QDate(2019, month, 1);
                p.lastDay = QDate(2019, month, QDate(2019, month, 1).daysInMonth());
                p.entities = {1, 3};
                p.consolidated = consolidated;
                QStringList queries{layout->query(p)};
                if (auto* r = dynamic_cast<RelacionamentoExtraLayout*>(layout.get()))
                    queries << r->contasSemCodigoQuery(p);
                for (const QString& sql : queries) try {
                        db::Statement s = t.prepare(sql);
                        ++prepared;
                    } catch (const db::Error& e) {
                        ADD_FAILURE() << a.fileName.toStdString() << " month " << month << "\n"
                                      << sql.toStdString() << "\n"
                                      << e.what();
                    }
            }
    }
    EXPECT_EQ(prepared, (8 + 2) * 2 * 2);
}

TEST(TreasuryQueriesTest, JournalAndBalanceStatementsPrepareOnTheSchema) {
    test::TestDatabase database;
    db::Connection c = database.open();
    db::Transaction t = c.begin({.readOnly = true});
    struct Variant {
        const char* name;
        bool consolidated, mainEntity;
    };
    int prepared = 0;
    for (int month : {1, 3, 12})
        for (const Variant& v : {Variant{"entidades", false, false}, Variant{"tipo 1", false, true},
                                 Variant{"consolidado", true, true}}) {
            RunParameters p;
            p.unit = QStringLiteral("201001");
            p.entity = QStringLiteral("1");
            p.firstDay = QDate(2019, month, 1);
            p.lastDay = QDate(2019, month, QDate(2019, month, 1).daysInMonth());
            p.entities = {1, 3};
            p.consolidated = v.consolidated;
            p.mainEntity = v.mainEntity;
            QStringList queries{SaldoMensalLayout::caixaQuery(p),  sqldiario::limpaNumeracao(p),
                                sqldiario::lancamentosANumerar(p), sqldiario::reservaNumeros(),
                                sqldiario::gravaNumeros(128),      sqldiario::historicos(p),
                                sqldiario::numeroAtual()};
            for (int box : {5, 28, 29, 30}) {
                const ArquivoSagres& a = arquivoSagres(box);
                ASSERT_TRUE(a.available()) << a.caption.toStdString();
                queries << a.factory(LayoutServices{})->query(p);
            }
            for (const QString& sql : queries) try {
                    db::Statement s = t.prepare(sql);
                    ++prepared;
                } catch (const db::Error& e) {
                    ADD_FAILURE() << "month " << month << " " << v.name << "\n"
                                  << sql.toStdString() << "\n"
                                  << e.what();
                }
        }
    EXPECT_EQ(prepared, 3 * 3 * 11);
}

}  // namespace
