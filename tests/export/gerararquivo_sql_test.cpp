// The run's statements and the commitments query, letter for letter against the list of the
// program's statements that the schema is checked with (tests/data/schema_queries.sql).
#include "export/gerararquivo_sql.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>

#include "export/layouts/cadastros.h"
#include "export/layouts/diariofinanceiro.h"
#include "export/layouts/dotacao.h"
#include "export/layouts/empenhos.h"
#include "export/layouts/estrutura.h"
#include "export/layouts/receitaorcamentaria.h"
#include "export/runparameters.h"
#include "registries/destravar.h"
#include "support/testsupport.h"

using namespace tcepb;

namespace {

// Entry name (its comment line) -> statement, as the file lists them.
QMap<QString, QString> schemaQueries() {
    // The list is read from the tree under test::sourceDir(), so every test compares against the
    // same checked-in file wherever the build runs.
    QFile f(test::sourceDir() + QStringLiteral("/tests/data/schema_queries.sql"));
    // An unreadable list gives an empty map; only the first test asserts on that before comparing,
    // so the others fail on each EXPECT instead.
    if (!f.open(QIODevice::ReadOnly)) return {};
    QMap<QString, QString> entries;
    QString name;
    QStringList lines;
    // Each entry is a "-- name" line followed by its statement lines and closed by a line that is
    // exactly "--;"; text after the last "--;" is never stored.
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        QString l = line;
        // Dropping a trailing carriage return lets the list parse the same with LF or CRLF line
        // ends.
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
        if (l == QLatin1String("--;")) {
            // The statement's lines are joined with CRLF, so a statement only compares equal if
            // the code under test also breaks its lines with CRLF; a repeated name replaces the
            // earlier entry in the map.
            entries.insert(name, lines.join(QStringLiteral("\r\n")));
            name.clear();
            lines.clear();
        } else if (name.isEmpty() && l.startsWith(QLatin1String("-- "))) {
            // Only the first "-- " line after a terminator becomes the name, e.g. "--
            // Empenhos.txt" gives "Empenhos.txt"; later "-- " lines stay in the statement text.
            name = l.mid(3);
        } else {
            // Blank lines and anything else before the terminator belong to the statement.
            lines << l;
        }
    }
    return entries;
}

// The bound values put in as the list writes them.
QString with(QString sql, const QString& value) {
    // Every '?' gets the same text, with quotes only if the value carries them: entidade() is
    // given "'1'", while entidadesDaUnidade() gets the bare number 201001.
    return sql.replace(QLatin1Char('?'), value);
}

// The day bounds are passed already quoted in dd.MM.yyyy form, the way the list writes date
// literals.
TEST(ExportSqlTest, RunStatementsAsTheSuiteWritesThem) {
    const QMap<QString, QString> q = schemaQueries();
    ASSERT_FALSE(q.isEmpty());
    const QString first = QStringLiteral("'01.03.2019'");
    const QString last = QStringLiteral("'31.03.2019'");
    using namespace sqlexportacao;
    EXPECT_EQ(formatoEmpenho(), q.value(QStringLiteral("run: numbering mode")));
    EXPECT_EQ(with(entidade(), QStringLiteral("'1'")),
              q.value(QStringLiteral("run: entity typed in the dialog")));
    EXPECT_EQ(pagamentosSemRateio(first, last), q.value(QStringLiteral("run: payment orders without split")));
    EXPECT_EQ(unidadesSemRelacionamento(), q.value(QStringLiteral("run: budget units without court unit")));
    // One reset statement builder takes the table name and the year; three tables are checked
    // against three separate entries.
    EXPECT_EQ(reinicioJaneiro(QStringLiteral("DESDIS"), QStringLiteral("2019")),
              q.value(QStringLiteral("run: January reset of expense entries")));
    EXPECT_EQ(reinicioJaneiro(QStringLiteral("DESCON"), QStringLiteral("2019")),
              q.value(QStringLiteral("run: January reset of bank accounts")));
    EXPECT_EQ(reinicioJaneiro(QStringLiteral("CONPLA_ZELT"), QStringLiteral("2019")),
              q.value(QStringLiteral("run: January reset of the suite chart")));
    EXPECT_EQ(with(entidadesDaUnidade(), QStringLiteral("201001")),
              q.value(QStringLiteral("run: entity list of the court unit")));
    EXPECT_EQ(with(tipoEntidade(), QStringLiteral("'1'")), q.value(QStringLiteral("run: main-entity flag")));
    EXPECT_EQ(empenhosNaoEnviados(last),
              q.value(QStringLiteral("run: commitments of the last day marked as not sent")));
    EXPECT_EQ(liquidacoesNaoEnviadas(last),
              q.value(QStringLiteral("run: liquidations of the last day marked as not sent")));
    // travaEntidade takes the last day itself; its remaining '?' is filled with 1 here, as the
    // list writes it.
    EXPECT_EQ(with(travaEntidade(last), QStringLiteral("1")),
              q.value(QStringLiteral("run: entity lock up to the last day")));
}

// The same parameters, first plain and then with consolidated set, must give the two list entries
// for Empenhos.txt.
TEST(ExportSqlTest, CommitmentsQueryWithAndWithoutTheEntityFilter) {
    const QMap<QString, QString> q = schemaQueries();
    RunParameters p;
    p.firstDay = QDate(2019, 3, 1);
    p.lastDay = QDate(2019, 3, 31);
    p.entities = {1};
    // A default LayoutServices is enough, since only the query text is built and nothing is run.
    EmpenhosLayout layout{LayoutServices{}};
    EXPECT_EQ(layout.query(p), q.value(QStringLiteral("Empenhos.txt")));
    p.consolidated = true;
    EXPECT_EQ(layout.query(p), q.value(QStringLiteral("Empenhos.txt, consolidated")));
}

// The budget files' queries as the list writes them: March and January, the run's entity list
// and the main entity (a type-1 entity).
TEST(ExportSqlTest, BudgetQueriesOfTheMonthAndOfJanuary) {
    const QMap<QString, QString> q = schemaQueries();
    RunParameters march;
    march.firstDay = QDate(2019, 3, 1);
    march.lastDay = QDate(2019, 3, 31);
    march.entities = {1};
    // January copies March and changes only the dates, so its entity list stays {1}.
    RunParameters january = march;
    january.firstDay = QDate(2019, 1, 1);
    january.lastDay = QDate(2019, 1, 31);
    // The main-entity run differs from March only by mainEntity, which selects the "type-1 entity"
    // form of the queries.
    RunParameters main = march;
    main.mainEntity = true;
    const LayoutServices none;

    EXPECT_EQ(UnidadeOrcamentariaLayout(none).query(main),
              q.value(QStringLiteral("UnidadeOrcamentaria.txt, March, type-1 entity")));
    EXPECT_EQ(ProgramasLayout(none).query(march), q.value(QStringLiteral("Programas.txt, March")));
    EXPECT_EQ(AcaoLayout(none).query(march), q.value(QStringLiteral("Acao.txt, March")));
    EXPECT_EQ(DotacaoLayout(none).query(january),
              q.value(QStringLiteral("Dotacao.txt, January, entity list")));
    EXPECT_EQ(DotacaoLayout(none).query(main), q.value(QStringLiteral("Dotacao.txt, March, type-1 entity")));
    EXPECT_EQ(ReceitaPrevistaLayout(none).query(march),
              q.value(QStringLiteral("ReceitaPrevista.txt, March (forecast only)")));
    // The same layout gives different entries for March and January, so the month of firstDay
    // decides which query is built.
    EXPECT_EQ(ReceitaPrevistaLayout(none).query(january),
              q.value(QStringLiteral("ReceitaPrevista.txt, January (with deductions)")));
    EXPECT_EQ(AtualizacaoOrcamentariaLayout(none).query(main),
              q.value(QStringLiteral("AtualizacaoOrcamentaria.txt, type-1 entity")));
    EXPECT_EQ(DecretoseOficiosLayout(none).query(march), q.value(QStringLiteral("DecretoseOficios.txt")));
    EXPECT_EQ(ReceitaOrcamentariaLayout(none).query(march),
              q.value(QStringLiteral("ReceitaOrcamentaria.txt")));
}

// The journal's numbering and its file, as the list writes them: March, the run's entity list.
TEST(ExportSqlTest, JournalStatementsOfTheMonth) {
    const QMap<QString, QString> q = schemaQueries();
    RunParameters march;
    march.firstDay = QDate(2019, 3, 1);
    march.lastDay = QDate(2019, 3, 31);
    march.entities = {1};
    EXPECT_EQ(sqldiario::limpaNumeracao(march),
              q.value(QStringLiteral("DiarioFinanceiro.txt: clear the month's numbers")));
    EXPECT_EQ(sqldiario::lancamentosANumerar(march),
              q.value(QStringLiteral("DiarioFinanceiro.txt: entries to number")));
    EXPECT_EQ(sqldiario::reservaNumeros(),
              q.value(QStringLiteral("DiarioFinanceiro.txt: draw the month's numbers")));
    // gravaNumeros takes a count, and for 2 it must match the list's entry for writing two
    // numbers.
    EXPECT_EQ(sqldiario::gravaNumeros(2), q.value(QStringLiteral("DiarioFinanceiro.txt: write two numbers")));
    EXPECT_EQ(sqldiario::historicos(march), q.value(QStringLiteral("DiarioFinanceiro.txt: histories")));
    EXPECT_EQ(DiarioFinanceiroLayout(LayoutServices{}).query(march),
              q.value(QStringLiteral("DiarioFinanceiro.txt, March, entity list")));
}

// The registry files' queries for March of entity 1, and the record unlock's three statements.
TEST(ExportSqlTest, RegistryFilesAndUnlockStatements) {
    const QMap<QString, QString> q = schemaQueries();
    RunParameters p;
    p.firstDay = QDate(2019, 3, 1);
    p.lastDay = QDate(2019, 3, 31);
    p.entities = {1};
    EXPECT_EQ(FornecedoresLayout(LayoutServices{}).query(p), q.value(QStringLiteral("Fornecedores.txt")));
    EXPECT_EQ(OrdenadorLayout().query(p), q.value(QStringLiteral("Ordenador.txt")));
    EXPECT_EQ(CodigoAgrupamentoFolhaLayout().query(p),
              q.value(QStringLiteral("CodigoAgrupamentoFolhaPagamento.txt")));
    // The unlock takes the day as a dd.MM.yyyy string; the size is asserted before indexing so
    // that a shorter list stops the test instead of reading past its end.
    const QStringList unlock = TDM_Destravar::comandos(QStringLiteral("15.03.2019"));
    ASSERT_EQ(unlock.size(), 3);
    EXPECT_EQ(unlock[0], q.value(QStringLiteral("record unlock: commitments of the day")));
    EXPECT_EQ(unlock[1], q.value(QStringLiteral("record unlock: sub-commitments of the day")));
    EXPECT_EQ(unlock[2], q.value(QStringLiteral("record unlock: liquidations of the day")));
}

}  // namespace
