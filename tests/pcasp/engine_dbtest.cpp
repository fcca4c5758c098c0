// The engine over real copies of the accounting and court-tables databases.
#include "pcasp/pcaspfixture.h"
#include "session/db/error.h"

using namespace tcepb;

namespace {

class Motor : public test::PcaspFixture {};

QString texto(const QVariant& v) {
    return v.toString();
}

// Each case empties ESPECIFIC-free state table ESTADOS_PCASP and then writes a row only when the
// flags are non-empty, so the last case (GO with "") builds its engine with no state row at all.
// The three flag letters are split one per argument, so "SNS" passes "S", "N", "S" for revenue,
// expense and chart; for PB in 2014 that yields SP, PB, SP.
TEST_F(Motor, ChoosesTheRuleStatesAtCreation) {
    struct Caso {
        const char* uf;
        const char* ano;
        const char* flags;  // receita, despesa, plano; "" = the state has no row
        const char* receita;
        const char* despesa;
        const char* plano;
    } casos[] = {
        {"RS", "2019", "SSS", "SP", "SP", "SP"},
        {"PB", "2013", "NNN", "SP", "SP", "SP"},  // before 2014 the flags are not read
        {"PB", "2014", "NNN", "PB", "PB", "PB"},
        {"PB", "2014", "SNS", "SP", "PB", "SP"},
        {"PE", "2013", "NNN", "PE", "PE", "SP"},  // only the chart is standard
        {"PE", "2013", "SNN", "SP", "PE", "SP"},
        {"PE", "2014", "NSN", "PE", "SP", "PE"},
        {"GO", "2019", "", "GO", "GO", "GO"},
    };
    for (const Caso& c : casos) {
        // Labels every failure inside the loop with the case's state, year and flags, since all
        // cases share the same EXPECT lines.
        SCOPED_TRACE(testing::Message() << c.uf << " " << c.ano << " " << c.flags);
        const QString uf = QString::fromLatin1(c.uf);
        const QString f = QString::fromLatin1(c.flags);
        // Clearing the table before each case keeps the previous case's row from deciding the next
        // one.
        referencia(QStringLiteral("DELETE FROM ESTADOS_PCASP"));
        if (!f.isEmpty()) estado(uf, f.mid(0, 1), f.mid(1, 1), f.mid(2, 1));
        const IPCASPRef m = motor(uf, QString::fromLatin1(c.ano));
        EXPECT_EQ(m->UFReceita(), QString::fromLatin1(c.receita));
        EXPECT_EQ(m->UFDespesa(), QString::fromLatin1(c.despesa));
        EXPECT_EQ(m->UFPlano(), QString::fromLatin1(c.plano));
        // Ties UtilizaPlanoPadrao to the chart state across all eight cases: it must be true
        // exactly when UFPlano is "SP".
        EXPECT_EQ(m->UtilizaPlanoPadrao(), m->UFPlano() == QLatin1String("SP"));
    }
}

// ContaCorrente writes into its QVariant argument only when the plan has an expression, so `sp` is
// preset to "antes" to tell an untouched value apart from an empty one. PB's type 0 gives an SQL
// string literal, quotes included.
TEST_F(Motor, CurrentAccountFollowsTheChartPlan) {
    estado(QStringLiteral("PB"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"));
    QVariant pb, sp = QStringLiteral("antes");
    motor(QStringLiteral("PB"), QStringLiteral("2019"))->ContaCorrente(0, QStringLiteral("G"), pb);
    EXPECT_EQ(texto(pb), QStringLiteral("'Sem conta corrente'"));
    motor(QStringLiteral("PB"), QStringLiteral("2013"))->ContaCorrente(0, QStringLiteral("G"), sp);
    EXPECT_EQ(texto(sp), QStringLiteral("antes"));  // the standard plan has no key expressions

    // Minas Gerais reads the source as the court's code from 2018.
    estado(QStringLiteral("MG"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"));
    // Type 11 in TCEG mode on the same state either side of the 2018 boundary: the 2017 expression
    // concatenates the source group and code, the 2018 one takes two characters of the link group
    // instead.
    QVariant ate2017, de2018;
    motor(QStringLiteral("MG"), QStringLiteral("2017"))->ContaCorrente(11, QStringLiteral("TCEG"), ate2017);
    motor(QStringLiteral("MG"), QStringLiteral("2018"))->ContaCorrente(11, QStringLiteral("TCEG"), de2018);
    EXPECT_TRUE(texto(ate2017).contains(QStringLiteral("CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo")));
    EXPECT_TRUE(texto(de2018).contains(QStringLiteral("SUBSTRING(CONDIA_TCE.vingrupo from 2 for 2)")));
}

// PB only: the new revenue structure starts in 2018 for either revenue flag, while the ninth level
// and its extra mask segment appear only in 2019 with the standard revenue flag "S".
TEST_F(Motor, RevenueLevelsAndMaskForParaiba) {
    struct Caso {
        const char* ano;
        const char* receitaPadrao;
        bool nova;
        int niveis;
        const char* mascara;
    } casos[] = {
        {"2017", "N", false, 7, R"(0000\.00\.00\.00;1;_)"},
        {"2017", "S", false, 7, R"(0000\.00\.00\.00;1;_)"},
        {"2018", "N", true, 8, R"(0000\.00\.0\.0\.00;1;_)"},
        {"2018", "S", true, 8, R"(0000\.00\.0\.0\.00;1;_)"},
        {"2019", "N", true, 8, R"(0000\.00\.0\.0\.00;1;_)"},
        {"2019", "S", true, 9, R"(0000\.00\.0\.0\.00\.00;1;_)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.ano << " " << c.receitaPadrao);
        estado(QStringLiteral("PB"), QString::fromLatin1(c.receitaPadrao), QStringLiteral("N"),
               QStringLiteral("N"));
        // The engine is built after estado has rewritten PB's row, so each case reads its own
        // flags.
        const IPCASPRef m = motor(QStringLiteral("PB"), QString::fromLatin1(c.ano));
        EXPECT_EQ(m->NovaEstruturaReceita(), c.nova);
        EXPECT_EQ(m->NiveisReceita(), c.niveis);
        EXPECT_EQ(m->MascaraReceita(), QString::fromLatin1(c.mascara));
    }
    // Tocantins keeps the old structure in 2018, with its 11 levels.
    const IPCASPRef to = motor(QStringLiteral("TO"), QStringLiteral("2018"));
    EXPECT_FALSE(to->NovaEstruturaReceita());
    EXPECT_EQ(to->MascaraReceita(), QStringLiteral(R"(0000\.00\.00\.00\.00\.00\.00\.00;1;_)"));
    // TamanhoSubdesdobro answers for the state passed in, not the engine's: TO gives 8, PB 2, and
    // an unknown state 0.
    EXPECT_EQ(to->TamanhoSubdesdobro(QStringLiteral("TO")), 8);
    EXPECT_EQ(to->TamanhoSubdesdobro(QStringLiteral("PB")), 2);
    EXPECT_EQ(to->TamanhoSubdesdobro(QStringLiteral("XX")), 0);
}

// PB's first year is set to 2015, so 2014 is off and 2015 on. After the row changes, the 2014
// engine still answers false because the value is computed once per engine; a new 2019 engine with
// a NULL first year answers false.
TEST_F(Motor, UsesPcaspFromTheStatesFirstYearComputedOnce) {
    estado(QStringLiteral("PB"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"),
           QStringLiteral("2015"));
    const IPCASPRef antes = motor(QStringLiteral("PB"), QStringLiteral("2014"));
    const IPCASPRef depois = motor(QStringLiteral("PB"), QStringLiteral("2015"));
    EXPECT_FALSE(antes->UtilizaPcasp());
    EXPECT_TRUE(depois->UtilizaPcasp());
    EXPECT_FALSE(depois->UtilizaPcaspEstado());  // Paraíba keeps no rules of its own
    // Moves the first year back to 2013 after `antes` has already answered, to show the change is
    // not seen.
    referencia(QStringLiteral("UPDATE ESTADOS_PCASP SET EXERC_INICIAL = '2013'"));
    EXPECT_FALSE(antes->UtilizaPcasp());  // the first answer stands
    referencia(QStringLiteral("UPDATE ESTADOS_PCASP SET EXERC_INICIAL = NULL"));
    EXPECT_FALSE(motor(QStringLiteral("PB"), QStringLiteral("2019"))->UtilizaPcasp());

    // Pará in 2014 follows the client's own flag.
    contabil(QStringLiteral("INSERT INTO CADCLI (MEXER, EST, PCASP) VALUES ('2014', 'PA', 'S')"));
    estado(QStringLiteral("PA"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"),
           QStringLiteral("2016"));
    const IPCASPRef pa = motor(QStringLiteral("PA"), QStringLiteral("2014"));
    EXPECT_TRUE(pa->UtilizaPcasp());
    EXPECT_TRUE(pa->UtilizaPcaspEstado());
}

TEST_F(Motor, ExpenseAndRevenueRulesOfTheRuleState) {
    // One parameterised insert shared by the PB row and the SP row; the SP row holds "SP" in every
    // field so any result of "SP" shows that row was read.
    const QString regra = QStringLiteral(
        "INSERT INTO TABCATEC (CATEC, UF, ANO, EMPENHO_DEBITO, EMPENHO_CREDITO, CONTA_VARIACAO, "
        "CONTA_COMPETEN) "
        "VALUES (?, ?, '2019', ?, ?, ?, ?)");
    referencia(regra,
               {"33903000", "PB", "/*CONTA*/ LIKE '5221%'", "/*CONTA*/ = '6221'", "331110100", "213110100"});
    referencia(regra, {"33903000", "SP", "SP", "SP", "SP", "SP"});
    referencia(
        QStringLiteral("INSERT INTO TABRECEITA (CODRE, UF, ANO, FILTRO_VARIACAO, FILTRO_COMPETEN, "
                       "CONTA_VARIACAO, CONTA_COMPETEN) VALUES ('11125001', 'PB', '2019', "
                       "'/*CONTA*/ = ''4'' OR /*CONTA*/ = ''5''', 'X', '411250100', '112110100')"));
    estado(QStringLiteral("PB"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"));
    const IPCASPRef m = motor(QStringLiteral("PB"), QStringLiteral("2019"));

    const auto d = m->RegraDespesa(QStringLiteral("3.3.90.30"));
    EXPECT_EQ(d->FiltroDebito(), QStringLiteral("BALCO LIKE '5221%'"));
    EXPECT_EQ(d->FiltroCredito(), QStringLiteral("BALCO = '6221'"));
    EXPECT_EQ(d->ContaDebito(), QStringLiteral("331110100"));
    EXPECT_EQ(d->ContaCredito(), QStringLiteral("213110100"));
    const auto r = m->RegraReceita(QStringLiteral("1.1.1.2.50.0.1.00"));
    // The revenue rule does the same replacement on both OR branches of the stored filter.
    EXPECT_EQ(r->FILTRO_BALCO_PATRIM_V(), QStringLiteral("BALCO = '4' OR BALCO = '5'"));
    EXPECT_EQ(r->CONTA_BALCO_PATRIM_V(), QStringLiteral("411250100"));
    EXPECT_EQ(r->CONTA_BALCO_PATRIM_C(), QStringLiteral("112110100"));

    // A missing rule, or a code that tries to widen the query, gives empty texts.
    for (const char* codigo : {"3.3.90.39", "3.3.90.30' OR '1'='1", "3.3.90.30.00' --"}) {
        const auto vazia = m->RegraDespesa(QString::fromLatin1(codigo));
        EXPECT_TRUE(vazia->ContaDebito().isEmpty() && vazia->FiltroDebito().isEmpty()) << codigo;
    }
    EXPECT_TRUE(m->RegraReceita(QStringLiteral("1112' OR ''='"))->CONTA_BALCO_PATRIM_V().isEmpty());

    // With the standard expense rules the state's own row is not used.
    estado(QStringLiteral("PB"), QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("N"));
    EXPECT_EQ(motor(QStringLiteral("PB"), QStringLiteral("2019"))
                  ->RegraDespesa(QStringLiteral("3.3.90.30"))
                  ->ContaDebito(),
              QStringLiteral("SP"));
}

// Sub-detail rules live in the accounting database's TABCATEC_SUB; both rows are valid, but only
// the one not yet imported ('N') is returned.
TEST_F(Motor, RioGrandeDoSulFallsBackOnItsOwnSubDetails) {
    const QString sub = QStringLiteral(
        "INSERT INTO TABCATEC_SUB (CATECSUB, VALIDO, IMPORTADO, EMPENHO_DEBITO, EMPENHO_CREDITO, "
        "CONTA_VARIACAO, "
        "CONTA_COMPETEN) VALUES (?, ?, ?, '/*CONTA*/ > 1', '', '3311', '2131')");
    contabil(sub, {"3.3.90.30.01.01", "S", "N"});
    contabil(sub, {"3.3.90.30.01.02", "S", "S"});  // already imported
    estado(QStringLiteral("RS"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"));
    // RS has no TABCATEC rows here, so the 01.01 answer can only come from the sub-detail table.
    const IPCASPRef rs = motor(QStringLiteral("RS"), QStringLiteral("2019"));
    const auto propria = rs->RegraDespesa(QStringLiteral("3.3.90.30.01.01"));
    EXPECT_EQ(propria->FiltroDebito(), QStringLiteral("BALCO > 1"));
    EXPECT_EQ(propria->ContaCredito(), QStringLiteral("2131"));
    // The imported 01.02 row gives an empty rule.
    EXPECT_TRUE(rs->RegraDespesa(QStringLiteral("3.3.90.30.01.02"))->ContaDebito().isEmpty());
    // Only Rio Grande do Sul reads them.
    estado(QStringLiteral("SC"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"));
    // The same valid, unimported sub-detail gives nothing for SC.
    EXPECT_TRUE(motor(QStringLiteral("SC"), QStringLiteral("2019"))
                    ->RegraDespesa(QStringLiteral("3.3.90.30.01.01"))
                    ->ContaDebito()
                    .isEmpty());
}

// The 2019 engine answers from the 2018 rows of event 8.13-22: a debit's counterpart is the
// account of the following group number, so 211110100 (group 1, D) gives 212110100 (group 2). The
// 113110100 row is not among those read, so 213110100 ends the list and gets nothing; the 2019 row
// and the other event are never reached.
TEST_F(Motor, CounterpartIsTheAccountAfterADebitInTheClosingGroups) {
    const QString grupo =
        QStringLiteral("INSERT INTO GRUPO (UF, ANO, EVENTO, GRUPO, CONTA, D_C) VALUES (?, ?, ?, ?, ?, ?)");
    referencia(grupo, {"PB", "2018", "8.13-22", 1, "211110100", "D"});
    referencia(grupo, {"PB", "2018", "8.13-22", 2, "212110100", "C"});
    referencia(grupo, {"PB", "2018", "8.13-22", 3, "213110100", "D"});
    referencia(grupo, {"PB", "2018", "8.13-22", 4, "113110100", "C"});  // not a liability: not in the list
    referencia(grupo, {"PB", "2019", "8.13-22", 1, "218810100", "D"});  // another year
    referencia(grupo, {"PB", "2018", "8.13-21", 1, "218810200", "C"});  // another event
    estado(QStringLiteral("PB"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"));
    const IPCASPRef m = motor(QStringLiteral("PB"), QStringLiteral("2019"));
    const std::pair<const char*, const char*> casos[] = {
        {"211110100", "212110100"}, {"212110100", ""},  // a credit
        {"213110100", ""},                              // the last debit has no next row
        {"218810100", ""},                              // outside the year's groups
        {"299999999", ""},          {"' OR ''='", ""},
    };
    // Every case, including the quoted one, must match exactly; the unmatched ones return an empty
    // string.
    for (const auto& [conta, contrapartida] : casos)
        EXPECT_EQ(m->ContaContrapartida(QString::fromLatin1(conta)), QString::fromLatin1(contrapartida))
            << conta;
}

TEST_F(Motor, StandardCategoriesAreSearchedFromTheMostSpecificPrefix) {
    const QString zz = QStringLiteral(
        "INSERT INTO TABCATEC (CATEC, UF, ANO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, TIPO) "
        "VALUES (?, 'ZZ', ?, ?, ?, ?, ?, ?, ?)");
    referencia(zz, {"3350390000", "2019", "3", "3", "50", "39", "00", "A"});
    referencia(zz, {"3371700000", "2019", "3", "3", "71", "70", "00", "S"});
    referencia(zz, {"4490510000", "2019", "4", "4", "90", "51", "00", "A"});
    referencia(zz, {"9999999900", "2018", "9", "9", "99", "99", "99", "A"});
    estado(QStringLiteral("PB"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"));
    const IPCASPRef m = motor(QStringLiteral("PB"), QStringLiteral("2019"));
    const std::pair<const char*, const char*> casos[] = {
        {"4.4.90.51.00", " TABCATEC.CATEC LIKE '449051%' "}, {"4.4.90.52", " TABCATEC.CATEC LIKE '4490%' "},
        {"4.6.90.71", " TABCATEC.CATEC LIKE '4%' "},         {"5.1.00.00", " TABCATEC.CATEC LIKE '-1%' "},
        {"7.1.00.00", " TABCATEC.CATEC LIKE '-1%' "},  // no reserve row this year
        {"3.3.90.39.00", " TABCATEC.CATEC LIKE '33%' "},
    };
    for (const auto& [codigo, filtro] : casos)
        EXPECT_EQ(m->FiltroCatec(QString::fromLatin1(codigo)), QString::fromLatin1(filtro)) << codigo;

    // The last search filtered on 3.3; the filter is off again for every other use of the cache.
    EXPECT_TRUE(m->CatecValida(QStringLiteral("4.4.90.51.00"), true));
    EXPECT_FALSE(m->CatecValida(QStringLiteral("3.3.71.70.00"), true));  // synthetic
    EXPECT_TRUE(m->CatecValida(QStringLiteral("3.3.71.70.00"), false));
    EXPECT_FALSE(m->CatecValida(QStringLiteral("3.3.71.70.01"), false));
    // Repeating the first search after the CatecValida calls gives the same filter, showing those
    // calls left no prefix filter on the cache.
    EXPECT_EQ(m->FiltroCatec(QStringLiteral("4.4.90.51.00")),
              QStringLiteral(" TABCATEC.CATEC LIKE '449051%' "));

    // The cache is read once.
    referencia(zz, {"5190000000", "2019", "5", "1", "90", "00", "00", "A"});
    EXPECT_EQ(m->FiltroCatec(QStringLiteral("5.1.90.00")), QStringLiteral(" TABCATEC.CATEC LIKE '-1%' "));
    EXPECT_FALSE(m->CatecValida(QStringLiteral("5.1.90.00.00"), false));

    const IPCASPRef de2018 = motor(QStringLiteral("PB"), QStringLiteral("2018"));
    EXPECT_EQ(de2018->FiltroCatec(QStringLiteral("7.1.00.00")),
              QStringLiteral(" TABCATEC.CATEC LIKE '99999999%' "));
    EXPECT_EQ(de2018->FiltroCatec(QStringLiteral("6.1.00.00")),
              QStringLiteral(" TABCATEC.CATEC LIKE '-1%' "));
    // With no ZZ rows for 2017 the filter is an empty string rather than '-1%', and nothing is
    // valid.
    const IPCASPRef semTabela = motor(QStringLiteral("PB"), QStringLiteral("2017"));
    EXPECT_EQ(semTabela->FiltroCatec(QStringLiteral("3.3.90.39.00")), QString());
    EXPECT_FALSE(semTabela->CatecValida(QStringLiteral("3.3.50.39.00"), false));
}

TEST_F(Motor, AuxiliaryFilesAndFreeResources) {
    // Stored under an upper-case name with CRLF line breaks and accented text, which must come
    // back unchanged.
    referencia(QStringLiteral("INSERT INTO ARQ_AUX (NOMEARQ, CODIGO, DADOS) VALUES (?, 1, ?)"),
               {"LEIAME.TXT", QStringLiteral("Orçamento\r\nexercício")});
    estado(QStringLiteral("PB"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"));
    const IPCASPRef m = motor(QStringLiteral("PB"), QStringLiteral("2019"));
    // The lower-case lookup finds the upper-case name; an unknown name and a quoted name both
    // return an invalid QVariant.
    EXPECT_EQ(m->ArquivoAuxiliar(QStringLiteral("leiame.txt")).toString(),
              QStringLiteral("Orçamento\r\nexercício"));
    EXPECT_FALSE(m->ArquivoAuxiliar(QStringLiteral("OUTRO.TXT")).isValid());
    EXPECT_FALSE(m->ArquivoAuxiliar(QStringLiteral("' OR ''='")).isValid());
    // The alias passed in prefixes the source column of the free-resource filter.
    EXPECT_EQ(m->FiltroRecursoLivre(QStringLiteral("D")),
              QStringLiteral(" ( CAST(D.FONCODIGO AS INTEGER) IN (00,001,111) ) "));
}

// A good query returns one row and a bad one throws db::Error; dropping the court-tables database
// afterwards then succeeds, which requires no connection left open by either query.
TEST_F(Motor, ReferenceConnectionIsClosedAfterEveryQueryAlsoOnError) {
    const auto dados = acesso();
    EXPECT_EQ(dados->ConsultaPCASP(QStringLiteral("SELECT COUNT(*) FROM ESTADOS_PCASP"), {}).rowCount(), 1);
    EXPECT_THROW(dados->ConsultaPCASP(QStringLiteral("SELECT * FROM NAO_EXISTE"), {}), db::Error);
    // A database is dropped only when nobody else is attached to it.
    fechaConexoes();
    EXPECT_NO_THROW(db::Connection::open(base.courtTablesOptions()).drop());
    // Without its reference database no engine is created.
    EXPECT_THROW(motor(QStringLiteral("PB"), QStringLiteral("2019")), db::Error);
}

}  // namespace
