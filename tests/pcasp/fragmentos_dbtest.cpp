// What the current-account definitions give on a few journal entries: Paraíba's key expressions
// inside the accounting-entry query and its select lists, the lists and keys of a plan without
// rows of its own, of Rondônia and of Minas Gerais; every other plan's lists and the
// balance-matrix fragments at least prepare.
#include <QMap>
#include <QSet>

#include "pcasp/contacorrente.h"
#include "pcasp/informacaomsc.h"
#include "pcasp/pcaspfixture.h"
#include "session/db/statement.h"
#include "session/queryloader.h"

using namespace tcepb;

namespace {

// SetUp seeds entity 1, the link 001/002 with court code 15, and accounts 1001 to 1010 whose
// ESPECIFIC begins "(n)", so account 10nn carries type n (arg pads 3 to "1003"); account 1000 has
// no ESPECIFIC and stands for type 0. Each account then gets journal entries shaped for its type.
class Fragmentos : public test::PcaspFixture {
  protected:
    void SetUp() override {
        contabil(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA', 1)"));
        contabil(QStringLiteral(
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE) VALUES ('001', '002', '15')"));
        contabil(QStringLiteral(
            "INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES ('1000', NULL, 'P')"));
        for (int tipo = 1; tipo <= 10; ++tipo)
            contabil(
                QStringLiteral(
                    "INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES (?, ?, 'P')"),
                {QStringLiteral("10%1").arg(tipo, 2, 10, QLatin1Char('0')),
                 QStringLiteral("(%1) CONTA").arg(tipo)});
        // A revenue with its court code, and a deduction whose court code is the entry's code.
        contabil(
            QStringLiteral("INSERT INTO RECTAB (CODRE, CODRENUMERO) VALUES ('1.1.1.2.50.0.1', '11125001')"));
        contabil(
            QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE) VALUES (1, 1, "
                           "'1.1.1.2.50.0.1', '11125099')"));
        contabil(
            QStringLiteral("INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE, COD_TCE) "
                           "VALUES (1, 'R1', '1.7.2.1.01.02', '9517210102')"));
        contabil(QStringLiteral(
            "INSERT INTO DESCON (CONTA, AGENCIA, BANCO, EMPRESA) VALUES ('12345-6', '1234-5', '001', 1)"));
        contabil(QStringLiteral(
            "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_TCE) VALUES ('12345-6', 1, '111115001')"));

        // Only the first entry of an account is read by selecionado; the second entries of 1001,
        // 1002, 1003, 1004 and 1007 exist for detalhes, which reads them all.
        lancamento("1000", "", "");
        lancamento("1001", "", "");
        lancamento("1001", "ISF", "'F'");
        lancamento("1002", "CODLO, NDOC", "'02001', '123'");
        lancamento("1002", "NDOC", "'45'");
        lancamento("1003", "", "");
        // The only entry on link group 009, which has no VINCODIGO row, so the two type 3 entries
        // produce different keys.
        lancamento("1003", "", "", "009");
        lancamento("1004", "CODRE", "'11125001'");
        lancamento("1004", "CODRE", "'9517210102'");
        lancamento("1004", "CODRE", "'1.3.2.5.01'");
        lancamento("1005", "CONTA, ISF", "'12345-6', 'F'");
        lancamento("1006", "CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC",
                   "'02001', '4', '122', '1001', '2001', '3.3.90.30.01'");
        lancamento("1007", "FORN_IDENT, ISF", "'12345678901', 'F'");
        lancamento("1007", "", "");
        lancamento("1008", "ANO_DOC, CODLO, NDOC, NUMLIQ, ISF", "'2019', '02001', '123', '7', 'F'");
        lancamento("1009", "CODLO, NDOC, ANO_DOC", "'2001', '123', '2019'");
        lancamento("1010", "EXERC_COMPET, CDPROGRAMA, CDPROJATIV", "'2019', '1001', '2001'");
    }

    // A numbered March entry of entity 1 on the resource `vingrupo`/002, with extra columns.
    void lancamento(const char* balco, const char* colunas, const char* valores,
                    const char* vingrupo = "001") {
        // The counter is both SEQUENCIA and SEQ_SAGRES, so every entry is distinct and passes the
        // non-null SEQ_SAGRES test in detalhes.
        ++m_sequencia;
        // Only the first entry of an account is recorded; later ones leave the map alone.
        if (!m_primeiro.contains(QString::fromLatin1(balco)))
            m_primeiro.insert(QString::fromLatin1(balco), m_sequencia);
        // An empty column list drops the values too, so callers pass "" for both.
        const QString extras = *colunas ? QStringLiteral(", ") + QString::fromLatin1(colunas) : QString();
        const QString valoresExtras =
            *colunas ? QStringLiteral(", ") + QString::fromLatin1(valores) : QString();
        // Every entry is a credit of 100 on 15 March 2019, UG 1 and IE 10, which meets each
        // condition of the filter built in detalhes and leaves a non-zero sum for its HAVING
        // clause.
        contabil(QStringLiteral(
                     "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, IE, DATAE, SEQ_SAGRES, BALCO, CREDI, DEBIT, "
                     "VINGRUPO, VINCODIGO") +
                     extras + QStringLiteral(") VALUES (?, 1, 10, '15.03.2019', ?, ?, 100, 0, ?, '002'") +
                     valoresExtras + QStringLiteral(")"),
                 {m_sequencia, m_sequencia, QString::fromLatin1(balco), QString::fromLatin1(vingrupo)});
    }
    int m_sequencia = 0;
    // Read by selecionado to find which entry to query.
    QMap<QString, int> m_primeiro;  // account -> its first entry

    // The journal joined as the engine's lists read it.
    static QString juncoes() {
        // Only CONPLA_TCE is an inner join; the link and bank tables are left joins, so an entry
        // with no link or bank account still yields its row.
        return QStringLiteral(
            " FROM CONDIA_TCE INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO "
            "LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = CONDIA_TCE.VINGRUPO AND VINCODIGO.VINCODIGO = "
            "CONDIA_TCE.VINCODIGO "
            "LEFT JOIN DESCON ON DESCON.CONTA = CONDIA_TCE.CONTA "
            "LEFT JOIN DESCON_DETALHE ON DESCON_DETALHE.CONTA = DESCON.CONTA");
    }
    // What a select or group list gives on the first entry of `balco`: "NAME=value" for each
    // column (the value alone when `nomes` is false).
    QStringList selecionado(const QVariant& lista, const QString& balco, bool nomes = true) {
        // A missing account makes value() give 0, which matches no entry, so the list comes back
        // empty and the failure shows in the comparison too.
        EXPECT_TRUE(m_primeiro.contains(balco)) << balco.toStdString();
        db::Connection c = base.open();
        db::Transaction t = c.begin({.readOnly = true});
        QStringList valores;
        db::Cursor q = t.query(QStringLiteral("SELECT ") + lista.toString() + juncoes() +
                                   QStringLiteral(" WHERE CONDIA_TCE.SEQUENCIA = ?"),
                               {m_primeiro.value(balco)});
        while (q.next())
            for (int i = 0; i < q.columnCount(); ++i) {
                // Nulls print as "<null>" so they cannot be mistaken for empty strings.
                const QString v = q[i].isNull() ? QStringLiteral("<null>") : q[i].toString();
                valores << (nomes ? q.columnName(i) + QLatin1Char('=') + v : v);
            }
        return valores;
    }
    // Fails the test with plan, year, type and mode when no definition exists, and then returns an
    // invalid QVariant.
    QVariant definicao(const QString& plano, int ano, int tipo, const QString& modo,
                       const QString& fonte = {}) {
        QVariant v;
        EXPECT_TRUE(DefinicaoContaCorrente(plano, ano, tipo, modo, fonte, v))
            << plano.toStdString() << " " << ano << " " << tipo << " " << modo.toStdString();
        return v;
    }

    // The accounting-entry query of one current-account type, with its key expression.
    QStringList detalhes(int tipo, int ano) {
        // Builds one query around the G-mode key of type `tipo`. Type 0 sums directly over
        // accounts without ESPECIFIC; every other type groups an inner query restricted to
        // accounts whose ESPECIFIC starts with "(tipo)" and sums again outside. The keys come back
        // sorted so the comparison ignores row order.
        QVariant g;
        EXPECT_TRUE(DefinicaoContaCorrente(QStringLiteral("PB"), ano, tipo, QStringLiteral("G"), {}, g));
        const QString comuns = QStringLiteral(
            "  CASE    WHEN TRIM(CONPLA_TCE.ESPECIFIC) = '' THEN '(0)'    ELSE "
            "TRIM(SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 1 FOR 4))"
            "   END AS TIPO,   COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF, "
            "  RIGHT('0000'||CONDIA_TCE.ANO_DOC,4) AS ANO_DOC,   LEFT(CONDIA_TCE.CODLO||'00000',5) AS CODLO, "
            "  RIGHT('0000000'||CONDIA_TCE.NDOC,7) AS NDOC, ");
        // March 2019 only, with entity 1 and IE below 32; every seeded entry falls inside.
        const QString filtro = QStringLiteral(
            "    (CONDIA_TCE.DATAE >= '01.03.2019' AND CONDIA_TCE.DATAE <= '31.03.2019') AND (NOT "
            "CONDIA_TCE.SEQ_SAGRES IS NULL) "
            " AND (CONDIA_TCE.IE < 32)  AND (CONDIA_TCE.UG IN(1)) ");
        const QString vinculo = QStringLiteral(
            "LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = CONDIA_TCE.VINGRUPO AND VINCODIGO.VINCODIGO = "
            "CONDIA_TCE.VINCODIGO ");
        const QString cc = QStringLiteral("(") + g.toString() + QStringLiteral(") AS CONTACORRENTE, ");
        QString sql;
        if (tipo == 0) {
            sql =
                QStringLiteral(
                    "SELECT CONDIA_TCE.UG, CONDIA_TCE.SEQ_SAGRES, CONDIA_TCE.BALCO, CONDIA_TCE.NDOC_TIPO, ") +
                cc + comuns +
                QStringLiteral("  SUM(CONDIA_TCE.CREDI-CONDIA_TCE.DEBIT) AS VALOR FROM CONDIA_TCE ") +
                QStringLiteral(
                    "INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO "
                    "INNER JOIN TABEMPRESA E ON E.EMPRESA = CONDIA_TCE.UG ") +
                vinculo + QStringLiteral("WHERE ") + filtro +
                QStringLiteral(
                    "AND (substring(CONPLA_TCE.ESPECIFIC from 1 for 1) = '' or CONPLA_TCE.ESPECIFIC is null) "
                    "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 "
                    "HAVING CAST(SUM(CONDIA_TCE.CREDI-CONDIA_TCE.DEBIT) AS NUMERIC(14,2)) <> 0 ");
        } else {
            // Only type 5 inner-joins the bank tables, so its entries must have a bank account
            // that exists.
            const QString contas =
                tipo == 5 ? QStringLiteral(
                                "INNER JOIN DESCON ON DESCON.CONTA = CONDIA_TCE.CONTA "
                                "INNER JOIN DESCON_DETALHE ON DESCON_DETALHE.CONTA = DESCON.CONTA ")
                          : QString();
            sql =
                QStringLiteral(
                    "SELECT UG, SEQ_SAGRES, BALCO, NDOC_TIPO, CONTACORRENTE, TIPO, ISF, ANO_DOC, CODLO,NDOC, "
                    "SUM(CREDI - DEBIT) AS VALOR FROM ( "
                    "SELECT CONDIA_TCE.SEQUENCIA, CONDIA_TCE.UG, CONDIA_TCE.SEQ_SAGRES, CONDIA_TCE.BALCO, "
                    "CONDIA_TCE.NDOC_TIPO, ") +
                cc + comuns + QStringLiteral("CONDIA_TCE.CREDI, CONDIA_TCE.DEBIT FROM CONDIA_TCE ") +
                QStringLiteral(
                    "INNER JOIN TABEMPRESA E ON E.EMPRESA = CONDIA_TCE.UG "
                    "INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO ") +
                contas + vinculo + QStringLiteral("WHERE ") + filtro +
                QStringLiteral("AND (TRIM(SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 1 FOR 4)) = '(%1)') ")
                    .arg(tipo) +
                (tipo == 4 ? QString()
                           : QStringLiteral("GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 ")) +
                QStringLiteral(
                    ") GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 HAVING CAST(SUM(CREDI-DEBIT) AS NUMERIC(14,2)) "
                    "<> 0 ");
        }
        db::Connection c = base.open();
        db::Transaction t = c.begin({.readOnly = true});
        // Runs the query read-only and collects the CONTACORRENTE column of each row.
        const ClientDataSet ds = loadQuery(t, sql);
        QStringList valores;
        for (int i = 0; i < ds.rowCount(); ++i) valores << ds.text(i, QStringLiteral("CONTACORRENTE"));
        valores.sort();
        return valores;
    }
};

// Each type's key expression over its entries, in the years before and after 2017, when the
// revenue, bank account and appropriation details took the resource's court code.
TEST_F(Fragmentos, ParaibaKeyExpressionsGiveTheDetailOfEachEntry) {
    // Year sets for the types whose keys change at 2017 and for those that do not.
    const std::vector<int> todos{2014, 2016, 2017, 2020}, ate2016{2014, 2016}, de2017{2017, 2020};
    struct Caso {
        int tipo;
        std::vector<int> anos;
        QStringList esperados;  // sorted
    } casos[] = {
        {0, todos, {"Sem conta corrente"}},
        {1, todos, {"F", "P"}},
        {2, todos, {"020010000123", "XXXXX0000045"}},
        {3, todos, {"00", "15"}},
        {4, ate2016, {"11125001", "132501", "9517210102"}},
        {4, de2017, {"111250991515", "13251515", "172101021515"}},
        {5, ate2016, {"00000012345-6F"}},
        {5, de2017, {"00101234500000001234563F"}},
        {6, ate2016, {"02001041221001200133903001"}},
        {6, de2017, {"02001041221001200133903015"}},
        {7, todos, {"00000000000000P", "00012345678901F"}},
        {8, todos, {"20190200100001230000007F"}},
        {9, todos, {"020011232019"}},
        {10, todos, {"201910012001"}},
    };
    // Type 2's key is CODLO in five characters then NDOC in seven: '02001' and '123' give
    // "020010000123", while the entry without CODLO gets "XXXXX" in front.
    for (const Caso& c : casos)
        for (int ano : c.anos)
            EXPECT_EQ(detalhes(c.tipo, ano), c.esperados) << "tipo " << c.tipo << " ano " << ano;
}

// Each type's select list on the first entry of its account: the entity, the account and the
// type's details, named as the engine reads them, the same in every year.
TEST_F(Fragmentos, ParaibaSelectListsGiveTheColumnsOfEachType) {
    // Column name and value of each type's select list, checked against the first entry of account
    // 10nn.
    const struct Caso {
        int tipo;
        QStringList colunas;
    } casos[] = {
        {0, {"UG=1", "BALCO=1000"}},
        {1, {"UG=1", "BALCO=1001", "ISF=P"}},
        {2, {"UG=1", "BALCO=1002", "CODLO=02001", "NDOC=123"}},
        {3, {"UG=1", "BALCO=1003", "VINGRUPO=001", "VINCODIGO=002"}},
        {4, {"UG=1", "BALCO=1004", "CODRE=11125001", "VINCODIGO_TCE=15"}},
        {5, {"UG=1", "BALCO=1005", "CONTA=12345-6", "ISF=F"}},
        {6,
         {"UG=1", "BALCO=1006", "CODLO=02001", "CDFUNCAO=4", "CDSUBFUNCAO=122", "CDPROGRAMA=1001",
          "CDPROJATIV=2001", "CDCATEC=3.3.90.30.01", "VINCODIGO_TCE=15"}},
        {7, {"UG=1", "BALCO=1007", "FORN_IDENT=12345678901", "ISF=F"}},
        {8, {"UG=1", "BALCO=1008", "CODLO=02001", "ANO_DOC=2019", "NDOC=123", "NUMLIQ=7", "ISF=F"}},
        {9, {"UG=1", "BALCO=1009", "CODLO=2001", "NDOC=123", "ANO_DOC=2019"}},
        {10, {"UG=1", "BALCO=1010", "CDPROGRAMA=1001", "CDPROJATIV=2001", "EXERC_COMPET=2019"}},
    };
    for (const Caso& c : casos)
        for (int ano : {2014, 2016, 2017, 2020}) {
            // Turns the type into its account number, 3 giving "1003".
            const QString conta = QStringLiteral("10%1").arg(c.tipo, 2, 10, QLatin1Char('0'));
            EXPECT_EQ(selecionado(definicao(QStringLiteral("PB"), ano, c.tipo, QStringLiteral("S")), conta),
                      c.colunas)
                << "tipo " << c.tipo << " ano " << ano;
        }
}

// The other plans on one entry with a source and its link: a plan without rows of its own
// lists and keys the entity, the account and the indicator whatever the type; Rondônia's type 1
// carries the source and link from 2017; Minas Gerais gives the source as the suite keeps it in
// "S" and as the court's code expression in its own modes.
TEST_F(Fragmentos, OtherPlansListsAndKeysOnAnEntry) {
    // Account 1011 has no ESPECIFIC, and its entry carries source group, code and FONRO.
    contabil(QStringLiteral(
        "INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES ('1011', NULL, 'P')"));
    lancamento("1011", "FONGRUPO, FONCODIGO, FONRO, ISF", "'1', '500', '0001', 'F'");
    const QString conta = QStringLiteral("1011");
    // Three plans with no rows of their own, the empty plan included, each over types that PB uses
    // and ones it does not: all must list UG, BALCO and ISF.
    for (const QString& plano : {QStringLiteral("RS"), QStringLiteral("GO"), QString()})
        for (int tipo : {0, 5, 11, 48}) {
            SCOPED_TRACE(testing::Message() << plano.toStdString() << " tipo " << tipo);
            EXPECT_EQ(selecionado(definicao(plano, 2019, tipo, QStringLiteral("S")), conta),
                      (QStringList{"UG=1", "BALCO=1011", "ISF=F"}));
            // The G mode key, read without column names, is the same three values joined: 1, 1011
            // and F give "11011F".
            EXPECT_EQ(selecionado(definicao(plano, 2019, tipo, QStringLiteral("G")), conta, false),
                      QStringList{"11011F"});
        }
    // RO's type 1 adds the source and link columns only from 2017.
    EXPECT_EQ(selecionado(definicao(QStringLiteral("RO"), 2016, 1, QStringLiteral("S")), conta),
              (QStringList{"UG=1", "BALCO=1011", "ISF=F"}));
    EXPECT_EQ(selecionado(definicao(QStringLiteral("RO"), 2017, 1, QStringLiteral("S")), conta),
              (QStringList{"UG=1", "BALCO=1011", "FONGRUPO=1", "FONCODIGO=500", "FONRO=0001", "VINGRUPO=001",
                           "VINCODIGO=002", "ISF=F"}));
    // The court's source: the second digit of the source and the last two of the link group.
    const QString fonteMG = QStringLiteral(
        " SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1) ||  SUBSTRING(CONDIA_TCE.vingrupo from 2 for 2) ");
    // In S mode FONTE joins FONGRUPO 1 and FONCODIGO 500 into "1500"; TCES applies the passed
    // expression, taking the second character of '500' and two of '001' for "001"; TCEG type 28
    // gives the same source among its bare values.
    EXPECT_EQ(selecionado(definicao(QStringLiteral("MG"), 2016, 11, QStringLiteral("S"), fonteMG), conta),
              (QStringList{"UG=1", "BALCO=1011", "FONTE=1500", "ISF=F"}));
    EXPECT_EQ(selecionado(definicao(QStringLiteral("MG"), 2016, 11, QStringLiteral("TCES"), fonteMG), conta),
              (QStringList{"UG=1", "BALCO=1011", "FONTE=001", "ISF=F"}));
    EXPECT_EQ(
        selecionado(definicao(QStringLiteral("MG"), 2016, 28, QStringLiteral("TCEG"), fonteMG), conta, false),
        (QStringList{"1", "1011", "001", "F"}));
}

TEST_F(Fragmentos, EveryPlansListsPrepareOnTheSchema) {
    // Every definition is completed with the same joins as selecionado so only its select list
    // varies.
    const QString de = juncoes();
    const QString fonteMG = QStringLiteral(
        " SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1) ||  SUBSTRING(CONDIA_TCE.vingrupo from 2 for 2) ");
    QSet<QString> consultas;
    // RS is added to the plan list from PlanosContaCorrente.
    QStringList planos = PlanosContaCorrente();
    planos << QStringLiteral("RS");
    // Ten years, a hundred types and four modes per plan; only combinations with a definition are
    // kept, and the set merges identical queries.
    for (const QString& plano : planos)
        for (int ano = 2012; ano <= 2021; ++ano)
            for (int tipo = 0; tipo <= 99; ++tipo)
                for (const char* modo : {"S", "G", "TCES", "TCEG"}) {
                    QVariant v;
                    if (DefinicaoContaCorrente(plano, ano, tipo, QString::fromLatin1(modo), fonteMG, v))
                        consultas.insert(QStringLiteral("SELECT ") + v.toString() + de);
                }
    // Stops before preparing if the loop defined too few queries.
    ASSERT_GT(consultas.size(), 50);
    db::Connection c = base.open();
    db::Transaction t = c.begin({.readOnly = true});
    // Preparing checks every column and expression against the schema without running the query.
    for (const QString& sql : consultas) EXPECT_NO_THROW(t.prepare(sql)) << sql.toStdString();
}

// The S fragment must end ready for the SUM that follows it, L follows the join and G the GROUP
// BY. Every year, level count and type in range is defined except type 9 in 2018, and each defined
// query is run.
TEST_F(Fragmentos, BalanceMatrixFragmentsPrepareAndGroup) {
    db::Connection c = base.open();
    db::Transaction t = c.begin({.readOnly = true});
    for (int ano : {2017, 2018, 2019})
        for (int niveis = 7; niveis <= 11; ++niveis)
            for (int tipo = 0; tipo <= 9; ++tipo) {
                QVariant s, l, g;
                const bool definido = DefinicaoMSC(ano, niveis, tipo, QStringLiteral("S"), s);
                EXPECT_EQ(definido, !(ano == 2018 && tipo == 9));
                if (!definido) continue;
                ASSERT_TRUE(DefinicaoMSC(ano, niveis, tipo, QStringLiteral("L"), l));
                ASSERT_TRUE(DefinicaoMSC(ano, niveis, tipo, QStringLiteral("G"), g));
                const QString sql =
                    QStringLiteral("SELECT ") + s.toString() +
                    QStringLiteral(
                        "SUM(A.CREDI) FROM CONDIA_TCE A INNER JOIN CONPLA_TCE B ON B.BALCO = A.BALCO") +
                    l.toString() + QStringLiteral(" GROUP BY A.BALCO") + g.toString();
                EXPECT_NO_THROW(loadQuery(t, sql)) << sql.toStdString();
            }
    // An undefined type (10) or mode ("A") returns false and leaves the output value as it was.
    QVariant intocado = QStringLiteral("x");
    EXPECT_FALSE(DefinicaoMSC(2019, 8, 10, QStringLiteral("S"), intocado));
    EXPECT_FALSE(DefinicaoMSC(2019, 8, 1, QStringLiteral("A"), intocado));
    EXPECT_EQ(intocado, QVariant(QStringLiteral("x")));
    // The expense-side type names the budget stage outside 2018 only.
    QVariant s2018, s2019;
    // The return values are not checked; only the 2018 and 2019 texts for type 7 are compared.
    DefinicaoMSC(2018, 8, 7, QStringLiteral("S"), s2018);
    DefinicaoMSC(2019, 8, 7, QStringLiteral("S"), s2019);
    EXPECT_FALSE(s2018.toString().contains(QStringLiteral(" AS ES, ")));
    EXPECT_TRUE(s2019.toString().contains(QStringLiteral(" AS ES, ")));
}

}  // namespace
