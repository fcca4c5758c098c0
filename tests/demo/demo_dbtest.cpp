// The demo installation built for real: one fictional municipality's year, deterministic from
// its seed, that passes the export's start checks and holds the faults validation must find.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <memory>
#include <set>
#include <stdexcept>

#include "demo/gen_documents.h"
#include "demo/installation.h"
#include "export/arquivossagres.h"
#include "export/layout.h"
#include "pcasp/tpcasp.h"
#include "pcasp/tpcaspdatazelt.h"
#include "program_statements.h"
#include "session/clientdataset.h"
#include "session/db/connection.h"
#include "session/db/error.h"
#include "session/db/statement.h"
#include "support/testsupport.h"

using namespace tcepb;

namespace {

const std::uint32_t kSeed = 20190101;

db::ConnectOptions databaseOf(const QString& folder, const QString& relative, const QString& charset = {}) {
    db::ConnectOptions o;
    o.database = QDir(folder).filePath(relative);
    o.user = QStringLiteral("SYSDBA");
    o.charset = charset;
    return o;
}

db::ConnectOptions accounting(const QString& folder) {
    return databaseOf(folder, QStringLiteral("ARQ2019/ZELT2019.FDB"));
}

// Every row of a query, each as its columns' text.
std::vector<QStringList> rows(db::Connection& c, const QString& sql) {
    db::Transaction t = c.begin({.readOnly = true});
    db::Cursor q = t.query(sql);
    std::vector<QStringList> result;
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < q.columnCount(); ++i) row << q[i].toString().trimmed();
        result.push_back(row);
    }
    return result;
}

// A CPF or CNPJ as the suite keeps it ("123.456.789-09", "12.345.678/0001-95"), check digits
// included.
bool validDocument(const QString& formatted) {
    const QString digits = QString(formatted).remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (formatted.size() == 14)
        return demo::gen::cpfIsValid(digits) && demo::gen::formatCpf(digits) == formatted;
    if (formatted.size() == 18)
        return demo::gen::cnpjIsValid(digits) && demo::gen::formatCnpj(digits) == formatted;
    return false;
}

QString one(db::Connection& c, const QString& sql) {
    const auto r = rows(c, sql);
    return r.empty() ? QString() : r.front().value(0);
}

// Counts, amounts and text hashes of the tables the generator fills: equal for equal data.
QString checksum(const QString& folder) {
    db::Connection c = db::Connection::open(accounting(folder));
    static const char* const queries[] = {
        "SELECT COUNT(*), SUM(VADEM), SUM(MOD(HASH(PRODU), 1000003)), SUM(CODIF * PKEMP), "
        "SUM(MOD(HASH(NEMPG), 1000003)) FROM DESPES",
        "SELECT COUNT(*), SUM(VADEM), SUM(MOD(HASH(PRODU), 1000003)), SUM(MOD(HASH(TCMCE_TIPOFOLHA), "
        "1000003)) FROM DESSUB",
        "SELECT COUNT(*), SUM(VALOR), SUM(MOD(HASH(NFE_CHAVE_ACESSO), 1000003)) FROM NOTA",
        "SELECT COUNT(*), SUM(VALOR), SUM(MOD(HASH(CONTA || CHEQN), 1000003)), SUM(ORDPG * ID) FROM "
        "RATEIO_PAGAMENTO",
        "SELECT COUNT(*), SUM(MOD(HASH(PRODU), 1000003)) FROM ORDPAG",
        "SELECT COUNT(*), SUM(VAREC), SUM(FICHA * NLANC) FROM RECEIT",
        "SELECT COUNT(*), SUM(DEBIT), SUM(MOD(HASH(DISCRI), 1000003)), SUM(MOD(HASH(BALCO), 1000003)) FROM "
        "CONDIA_TCE",
        "SELECT COUNT(*), SUM(MOD(HASH(INSMF || NOME), 1000003)) FROM DESFOR",
        "SELECT COUNT(*), SUM(DOTAC), SUM(MOD(HASH(CODLO || CATEC), 1000003)) FROM DESDIS",
        "SELECT COUNT(*), SUM(VALOR), SUM(IE) FROM DESALD",
        "SELECT COUNT(*), SUM(PREVISAO) FROM RECDIS",
        "SELECT COUNT(*), SUM(SALDO_CONTABIL), SUM(SALDO_EXTRATO) FROM CONCILIACAO_SALDO",
        "SELECT COUNT(*), SUM(MOD(HASH(SAGRES_NOME || COALESCE(SAGRES_CPF, '')), 1000003)) FROM TABUNIDADE",
        "SELECT COUNT(*), SUM(MOD(HASH(CGC || PREN), 1000003)) FROM CADCLI",
        "SELECT COUNT(*), SUM(VALOR) FROM TRANSFENTIDADE",
    };
    QStringList parts;
    for (const char* q : queries) parts << rows(c, QString::fromLatin1(q)).front().join(QLatin1Char('|'));
    return parts.join(QLatin1Char('\n'));
}

demo::DemoOptions build(const QString& folder, std::uint32_t seed, int scale = 1) {
    demo::DemoOptions o;
    o.folder = folder;
    o.seed = seed;
    o.scale = scale;
    return o;
}

// The demo is built once for the read-only checks of this file.
class Demo : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        s_dir = std::make_unique<test::TempDir>();
        s_folder = s_dir->file(QStringLiteral("demo"));
        demo::createDemo(build(s_folder, kSeed));
    }
    static void TearDownTestSuite() { s_dir.reset(); }

    db::Connection open() const { return db::Connection::open(accounting(s_folder)); }

    static std::unique_ptr<test::TempDir> s_dir;
    static QString s_folder;
};

std::unique_ptr<test::TempDir> Demo::s_dir;
QString Demo::s_folder;

TEST_F(Demo, HoldsOneClientOfParaibaWithAValidCnpj) {
    for (const char* f :
         {"ZELT.INI", "ARQ2019/ZELT2019.FDB", "TABDEF/TCE_PCASP.FDB", "TABDEF/TCEPB_SUBELEMDESP_2013.XML"})
        EXPECT_TRUE(QFileInfo::exists(QDir(s_folder).filePath(QString::fromLatin1(f)))) << f;
    db::Connection c = open();
    const auto client =
        rows(c, QStringLiteral("SELECT EST, MEXER, CGC, FORMATO_EMP, PCASP, EMPRESA FROM CADCLI"));
    ASSERT_EQ(client.size(), 1u);
    EXPECT_EQ(client[0][0], QStringLiteral("PB"));
    EXPECT_EQ(client[0][1], QStringLiteral("2019"));
    EXPECT_TRUE(validDocument(client[0][2])) << client[0][2].toStdString();
    EXPECT_EQ(client[0][3], QStringLiteral("P"));
    EXPECT_EQ(client[0][4], QStringLiteral("S"));
    EXPECT_EQ(one(c, QStringLiteral("SELECT TIPO FROM TABEMPRESA WHERE EMPRESA = ") + client[0][5]),
              QStringLiteral("1"));
}

TEST_F(Demo, EntitiesOfOneCourtUnitShareItsCode) {
    db::Connection c = open();
    const auto entidades =
        rows(c, QStringLiteral("SELECT EMPRESA, CODAUDESP, TIPO, TRAVA FROM TABEMPRESA ORDER BY EMPRESA"));
    ASSERT_EQ(entidades.size(), 3u);
    std::set<QString> kinds;
    for (const QStringList& e : entidades) {
        EXPECT_EQ(e[1].size(), 6) << "court unit code of entity " << e[0].toStdString();
        EXPECT_TRUE(e[3].isEmpty() || e[3] < QStringLiteral("2019-01-01")) << "entity locked inside the year";
        kinds.insert(e[2]);
    }
    EXPECT_EQ(kinds, (std::set<QString>{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // The town hall's unit list (the run's "SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = ...")
    // takes in the health fund; the chamber has a unit of its own.
    const QString ugPrefeitura = entidades[0][1];
    EXPECT_EQ(
        rows(c, QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = ") + ugPrefeitura).size(),
        2u);
    EXPECT_NE(entidades[1][1], ugPrefeitura);
}

TEST_F(Demo, EveryMonthHasEmpenhosLiquidacoesAndPagamentos) {
    db::Connection c = open();
    for (int month = 1; month <= 12; ++month) {
        const QString period = QStringLiteral("BETWEEN '%1.%2.2019' AND '%3.%2.2019'")
                                   .arg(1, 2, 10, QLatin1Char('0'))
                                   .arg(month, 2, 10, QLatin1Char('0'))
                                   .arg(QDate(2019, month, 1).daysInMonth());
        const int empenhos =
            one(c, QStringLiteral("SELECT COUNT(*) FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA "
                                  "WHERE A.VADEM > 0 AND B.EXTRA = 'N' AND A.DATAE ") +
                       period)
                .toInt();
        const int liquidacoes =
            one(c, QStringLiteral("SELECT COUNT(*) FROM VIEWLIQ WHERE VADEM > 0 AND DATAE ") + period)
                .toInt();
        const int pagamentos = one(c, QStringLiteral("SELECT COUNT(*) FROM RATEIO_PAGAMENTO WHERE VALOR > 0 "
                                                     "AND CHEQN <> 'DESCONTO' AND DTLAN ") +
                                          period)
                                   .toInt();
        const int arrecadacoes =
            one(c, QStringLiteral("SELECT COUNT(*) FROM RECEIT WHERE DTLAN ") + period).toInt();
        EXPECT_GE(empenhos, 20) << "month " << month;
        EXPECT_LE(empenhos, 80) << "month " << month;
        EXPECT_GT(liquidacoes, 0) << "month " << month;
        EXPECT_GT(pagamentos, 0) << "month " << month;
        EXPECT_GT(arrecadacoes, 0) << "month " << month;
    }
}

TEST_F(Demo, PassesTheStartChecksOfTheExportInEveryMonth) {
    db::Connection c = open();
    for (int month = 1; month <= 12; ++month) {
        const QString first = QStringLiteral("'01.%1.2019'").arg(month, 2, 10, QLatin1Char('0'));
        const QString last = QStringLiteral("'%1.%2.2019'")
                                 .arg(QDate(2019, month, 1).daysInMonth())
                                 .arg(month, 2, 10, QLatin1Char('0'));
        EXPECT_TRUE(
            rows(c, QStringLiteral(
                        "SELECT ORDPAG.ORDPG FROM ORDPAG LEFT JOIN RATEIO_PAGAMENTO RP ON "
                        "RP.ORDPG=ORDPAG.ORDPG WHERE ID IS NULL AND ORDPAG.COMP='S' AND  ORDPAG.DTPAG>=") +
                        first + QStringLiteral(" AND  ORDPAG.DTPAG<=") + last)
                .empty())
            << "payment orders without split in month " << month;
    }
    // Orders not yet settled have no split, and the check must not count them.
    EXPECT_GT(one(c, QStringLiteral("SELECT COUNT(*) FROM ORDPAG O WHERE O.COMP = 'N' AND NOT EXISTS "
                                    "(SELECT 1 FROM RATEIO_PAGAMENTO R WHERE R.ORDPG = O.ORDPG)"))
                  .toInt(),
              0);
    EXPECT_EQ(
        one(c,
            QStringLiteral(
                "SELECT DISTINCT    COUNT(*) AS TOT  FROM TABUNIDADE T    INNER JOIN DESDIS D ON "
                "D.CODLO   = T.CODLO    INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA WHERE "
                "(D.EXTRA = 'N') AND ((NOT T.CODLO IS NULL) AND (T.CODLO <> '')) AND T.CODAUDESP IS NULL")),
        QStringLiteral("0"));
    // Every budgetary entry's unit is a registered unit.
    EXPECT_EQ(one(c, QStringLiteral("SELECT COUNT(*) FROM DESDIS D WHERE D.EXTRA = 'N' AND NOT EXISTS "
                                    "(SELECT 1 FROM TABUNIDADE T WHERE T.CODLO = D.CODLO)")),
              QStringLiteral("0"));
}

// The joins of the commitment file: a commitment of March that reaches the file.
const char* const kMarchEmpenhos =
    " FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN DESFOR C ON C.CODIF = A.CODIF"
    " INNER JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO AND V.VINCODIGO = A.VINCODIGO"
    " INNER JOIN TABCATEC Y ON Y.CATEC = A.CATEC"
    " WHERE A.VADEM > 0 AND B.EXTRA = 'N' AND A.DATAE >= '01.03.2019' AND A.DATAE <= '31.03.2019'";

TEST_F(Demo, HoldsTheDeliberateFaults) {
    db::Connection c = open();
    const QString march = QString::fromLatin1(kMarchEmpenhos);
    // A supplier without CPF/CNPJ, used in March: the only one.
    EXPECT_EQ(one(c, QStringLiteral("SELECT COUNT(*) FROM DESFOR WHERE COALESCE(INSMF, '') = ''")),
              QStringLiteral("1"));
    EXPECT_GE(
        one(c, QStringLiteral("SELECT COUNT(*)") + march + QStringLiteral(" AND COALESCE(C.INSMF, '') = ''"))
            .toInt(),
        1);
    // A category without court code, used in March: the only category of commitments without one.
    EXPECT_EQ(one(c, QStringLiteral(
                         "SELECT COUNT(DISTINCT Y.CATEC) FROM DESPES A JOIN TABCATEC Y ON Y.CATEC = A.CATEC "
                         "WHERE COALESCE(Y.COD_TCE, '') = ''")),
              QStringLiteral("1"));
    EXPECT_GE(one(c, QStringLiteral("SELECT COUNT(*)") + march +
                         QStringLiteral(" AND COALESCE(Y.COD_TCE, '') = ''"))
                  .toInt(),
              1);
    // A budgeted unit without its head's CPF, registered in March so the March file sends it.
    const auto units = rows(c, QStringLiteral("SELECT T.CODLO, T.SAGRES_NOME, T.DT_INSERIR FROM TABUNIDADE T "
                                              "WHERE COALESCE(T.SAGRES_CPF, '') = ''"));
    ASSERT_EQ(units.size(), 1u);
    EXPECT_FALSE(units[0][1].isEmpty());
    EXPECT_EQ(units[0][2].left(7), QStringLiteral("2019-03"));
    EXPECT_EQ(one(c, QStringLiteral("SELECT COUNT(*) FROM DESORC WHERE CODLO = '") + units[0][0] +
                         QStringLiteral("'")),
              QStringLiteral("1"));
    // A programme registered in March without its Millennium goal, and a March decree whose law
    // was typed as nothing: an empty text, which the budget law does not replace.
    EXPECT_EQ(one(c, QStringLiteral("SELECT LIST(PROGRAMA) FROM TABPROGRAMA WHERE OBJ_MILENIO IS NULL AND "
                                    "DT_INSERIR BETWEEN '01.03.2019' AND '31.03.2019'")),
              QStringLiteral("0012"));
    EXPECT_EQ(one(c, QStringLiteral("SELECT COUNT(*) FROM TABPROGRAMA WHERE OBJ_MILENIO IS NULL")),
              QStringLiteral("1"));
    EXPECT_EQ(one(c, QStringLiteral("SELECT COUNT(*) FROM CADDECRETO WHERE LEI = '' AND DTLAN BETWEEN "
                                    "'01.03.2019' AND '31.03.2019'")),
              QStringLiteral("1"));
    EXPECT_EQ(one(c, QStringLiteral("SELECT COUNT(*) FROM CADDECRETO WHERE LEI = ''")), QStringLiteral("1"));
    // The treasury's: the chamber's extra-revenue account whose court code the court's table does
    // not hold, its guarantee deposits exported without any court ledger account, and two accounts
    // registered in March, one with bank "000" that is no cash account, one with a three-letter
    // title.
    EXPECT_EQ(
        one(c, QStringLiteral("SELECT LIST(EMPRESA || ':' || COD_TCE) FROM RECDIS WHERE EXTRA = 'S' AND "
                              "EXP_TCE = 'S' AND COD_TCE NOT IN ('10000014', '10000015', '10000016', "
                              "'10000017')")),
        QStringLiteral("2:10000041"));
    EXPECT_EQ(
        one(c, QStringLiteral("SELECT LIST(D.EMPRESA || ':' || D.FICHA) FROM DESDIS D JOIN EXTRA X ON "
                              "X.EXTRA = D.FICHA_EXTRA AND X.EMPRESA = D.EMPRESA WHERE D.EXTRA = 'S' AND "
                              "D.EXP_TCE = 'S' AND COALESCE(D.BALCO_TCE, X.BALCO_TCE, '') = ''")),
        QStringLiteral("2:970"));
    EXPECT_EQ(
        one(c, QStringLiteral("SELECT LIST(A) FROM (SELECT EMPRESA || ':' || CONTA || ':' || BANCO || ':' || "
                              "RECUR AS A FROM DESCON WHERE DT_INSERIR BETWEEN '01.03.2019' AND "
                              "'31.03.2019' AND (BANCO = '000' OR CHAR_LENGTH(RECUR) < 5) AND BALCO NOT "
                              "LIKE '3111%' ORDER BY CONTA)")),
        QStringLiteral("2:8151-0:000:CML - DUODÉCIMOS A RECOLHER,2:8152-8:001:CML"));
    // Nothing else is broken in March: every commitment has an authoriser for its date and every
    // works element its works number.
    EXPECT_EQ(
        one(c, QStringLiteral("SELECT COUNT(*)") + march +
                   QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM TCEPB_ORDENADOR G WHERE A.DATAE BETWEEN "
                                  "G.DTPRESTACAO AND G.DTPRESTACAO_FIM AND G.UNIDADE = B.EMPRESA)")),
        QStringLiteral("0"));
    EXPECT_EQ(one(c, QStringLiteral("SELECT COUNT(*)") + march +
                         QStringLiteral(
                             " AND (A.ELEMENTO = '51' OR (A.ELEMENTO = '39' AND A.DESDOBRO IN ('44', '47')))"
                             " AND NOT EXISTS (SELECT 1 FROM CADOBRA O WHERE O.SEQUENCIAL = A.CODOBRA)")),
              QStringLiteral("0"));
    EXPECT_GE(one(c, QStringLiteral("SELECT COUNT(*)") + march + QStringLiteral(" AND A.CODOBRA IS NOT NULL"))
                  .toInt(),
              1);
}

TEST_F(Demo, MarchHoldsEveryKindOfEvent) {
    db::Connection c = open();
    const QString inMarch = QStringLiteral(" BETWEEN '01.03.2019' AND '31.03.2019'");
    EXPECT_GE(one(c, QStringLiteral(
                         "SELECT COUNT(*) FROM DESPES WHERE VADEM < 0 AND PKEMPA IS NOT NULL AND DATAE") +
                         inMarch)
                  .toInt(),
              1);
    EXPECT_GE(one(c, QStringLiteral(
                         "SELECT COUNT(*) FROM VIEWLIQ WHERE VADEM < 0 AND NUMSUBA IS NOT NULL AND DATAE") +
                         inMarch)
                  .toInt(),
              1);
    EXPECT_GE(
        one(c, QStringLiteral("SELECT COUNT(*) FROM RATEIO_PAGAMENTO WHERE VALOR < 0 AND DTLAN") + inMarch)
            .toInt(),
        1);
    EXPECT_GE(
        one(c, QStringLiteral("SELECT COUNT(*) FROM RATEIO_PAGAMENTO WHERE CHEQN = 'DESCONTO' AND DTLAN") +
                   inMarch)
            .toInt(),
        1);
    EXPECT_GE(
        one(c, QStringLiteral("SELECT COUNT(*) FROM RECEIT WHERE PKEMP IS NOT NULL AND VAREC > 0 AND DTLAN") +
                   inMarch)
            .toInt(),
        1);
    EXPECT_GE(
        one(c, QStringLiteral("SELECT COUNT(*) FROM RECEIT WHERE PKEMP IS NOT NULL AND VAREC < 0 AND DTLAN") +
                   inMarch)
            .toInt(),
        1);
    EXPECT_GE(
        one(c, QStringLiteral("SELECT COUNT(*) FROM RECEIT WHERE FICHADEDUZ IS NOT NULL AND DTLAN") + inMarch)
            .toInt(),
        1);
    EXPECT_GE(one(c, QStringLiteral("SELECT COUNT(*) FROM DESALD WHERE DTLAN") + inMarch).toInt(), 1);
    // The town hall's budget changes of March: a reduction of an appropriation, a transfer of each
    // sign, and an entry opened by credit (no appropriation, first moved in March).
    const QString alteracoesPrefeitura =
        QStringLiteral(
            "SELECT COUNT(*) FROM DESALD A JOIN DESDIS D ON D.FICHA = A.FICHA WHERE D.EMPRESA = 1 AND "
            "A.DTLAN") +
        inMarch;
    EXPECT_GE(one(c, alteracoesPrefeitura + QStringLiteral(" AND A.IE = 1 AND A.VALOR < 0 AND D.DOTAC <> 0"))
                  .toInt(),
              1);
    EXPECT_GE(one(c, alteracoesPrefeitura + QStringLiteral(" AND A.IE IN (8, 9) AND A.VALOR > 0")).toInt(),
              1);
    EXPECT_GE(one(c, alteracoesPrefeitura + QStringLiteral(" AND A.IE IN (8, 9) AND A.VALOR < 0")).toInt(),
              1);
    EXPECT_GE(one(c, alteracoesPrefeitura +
                         QStringLiteral(" AND D.DOTAC = 0 AND NOT EXISTS (SELECT 1 FROM DESALD B "
                                        "WHERE B.FICHA = A.FICHA AND B.DTLAN < '01.03.2019')"))
                  .toInt(),
              1);
    EXPECT_GE(one(c, QStringLiteral("SELECT COUNT(*) FROM TRANSFENTIDADE WHERE DTLAN") + inMarch).toInt(), 1);
    EXPECT_GE(one(c, QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE DATAE") + inMarch).toInt(), 1);
    // Registries sent in March: a bank account, a programme, an action, an authoriser's term.
    EXPECT_GE(one(c, QStringLiteral("SELECT COUNT(*) FROM TABPROGRAMA WHERE DT_INSERIR") + inMarch).toInt(),
              1);
    EXPECT_GE(one(c, QStringLiteral("SELECT COUNT(*) FROM DESCON WHERE DT_INSERIR") + inMarch).toInt(), 1);
    EXPECT_GE(one(c, QStringLiteral("SELECT COUNT(*) FROM TABPROJATIV WHERE DT_INSERIR") + inMarch).toInt(),
              1);
    EXPECT_GE(
        one(c, QStringLiteral("SELECT COUNT(*) FROM TCEPB_ORDENADOR WHERE DTPRESTACAO") + inMarch).toInt(),
        1);
    // Prior-year commitments cancelled in March sit on a 3211 entry.
    EXPECT_GE(one(c, QStringLiteral(
                         "SELECT COUNT(*) FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA WHERE A.VADEM < 0 "
                         "AND B.BALCO LIKE '3211%' AND A.DATAE") +
                         inMarch)
                  .toInt(),
              1);
}

TEST_F(Demo, EveryCodeIsOneTheCourtTablesHold) {
    const QString tabdef = QDir(s_folder).filePath(QStringLiteral("TABDEF/"));
    auto load = [&](const char* name, const QStringList& key) {
        ClientDataSet ds;
        ds.loadFromFile(tabdef + QString::fromLatin1(name));
        std::set<QString> keys;
        for (int r = 0; r < ds.rowCount(); ++r) {
            QStringList parts;
            for (const QString& k : key) parts << ds.text(r, k);
            keys.insert(parts.join(QLatin1Char('.')));
        }
        return keys;
    };
    const auto subElements =
        load("TCEPB_SUBELEMDESP_2013.XML", {QStringLiteral("ELEMENTO"), QStringLiteral("SUB")});
    const auto sources = load("TCEPB_FONTE_RECURSO_2017.XML", {QStringLiteral("CODIGO")});
    const auto natures =
        load("TCEPB_RECEITAORC_2016.XML", {QStringLiteral("CODIGO"), QStringLiteral("ESCRITURADA")});
    const auto receitasExtras = load("TCEPB_RECEITAEXT_2014.XML", {QStringLiteral("CODIGO")});
    const auto extraExpense = load("TCEPB_DESPESAEXT_2014.XML", {QStringLiteral("CODIGO")});
    db::Connection c = open();
    for (const QStringList& r :
         rows(c, QStringLiteral(
                     "SELECT DISTINCT ELEMENTO || '.' || DESDOBRO FROM DESPES WHERE CATEC IS NOT NULL")))
        EXPECT_TRUE(subElements.count(r[0])) << "commitment sub-element " << r[0].toStdString();
    for (const QStringList& r :
         rows(c, QStringLiteral(
                     "SELECT SUBSTRING(COD_TCE FROM 8 FOR 2) || '.' || SUBSTRING(COD_TCE FROM 11 FOR 2) "
                     "FROM TABCATEC WHERE COD_TCE IS NOT NULL")))
        EXPECT_TRUE(subElements.count(r[0])) << "category court code " << r[0].toStdString();
    // A link not mapped yet (the deliberate fault 001/099) has no court code to check.
    for (const QStringList& r :
         rows(c,
              QStringLiteral("SELECT VINCODIGO_TCE FROM VINCODIGO WHERE COALESCE(VINCODIGO_TCE, '') <> ''")))
        EXPECT_TRUE(sources.count(r[0])) << "source of funds " << r[0].toStdString();
    for (const QStringList& r :
         rows(c, QStringLiteral("SELECT COD_TCE || '.S' FROM RECDIS WHERE EXTRA = 'N' UNION "
                                "SELECT COD_TCE || '.S' FROM RECORC_DEDUCOES")))
        EXPECT_TRUE(natures.count(r[0])) << "revenue nature " << r[0].toStdString();
    // The chamber's code typed with two digits swapped is a deliberate fault, and the only one.
    for (const QStringList& r :
         rows(c, QStringLiteral("SELECT COD_TCE FROM RECDIS WHERE EXTRA = 'S' AND COD_TCE <> '10000041'")))
        EXPECT_TRUE(receitasExtras.count(r[0])) << "extra-budget revenue " << r[0].toStdString();
    EXPECT_FALSE(receitasExtras.count(QStringLiteral("10000041")));
    for (const QStringList& r : rows(c, QStringLiteral("SELECT COD_TCE FROM DESDIS WHERE EXTRA = 'S'")))
        EXPECT_TRUE(extraExpense.count(r[0])) << "extra-budget expense " << r[0].toStdString();
}

TEST_F(Demo, TaxpayerNumbersCarryValidCheckDigits) {
    db::Connection c = open();
    int checked = 0;
    QStringList mistyped;
    for (const QStringList& r : rows(c, QStringLiteral("SELECT INSMF FROM DESFOR WHERE INSMF IS NOT NULL"))) {
        if (!validDocument(r[0])) mistyped << r[0];
        ++checked;
    }
    EXPECT_GT(checked, 50);
    // The deliberate faults of two losing bidders: a CPF typed without punctuation, a CNPJ a digit
    // short. The third one lacks its name only.
    mistyped.sort();
    EXPECT_EQ(mistyped, (QStringList{QStringLiteral("26.395.147/0001-1"), QStringLiteral("30571826407")}));
    EXPECT_EQ(one(c, QStringLiteral("SELECT COUNT(*) FROM DESFOR WHERE COALESCE(NOME, '') = ''")),
              QStringLiteral("1"));
    for (const QStringList& r :
         rows(c, QStringLiteral("SELECT CODIGO FROM TCEPB_ORDENADOR UNION ALL "
                                "SELECT SAGRES_CPF FROM TABUNIDADE WHERE SAGRES_CPF IS NOT NULL")))
        EXPECT_TRUE(demo::gen::cpfIsValid(r[0])) << r[0].toStdString();
}

TEST_F(Demo, BooksAndBankStatementsBalance) {
    db::Connection c = open();
    // Every journal document is a balanced double entry.
    EXPECT_TRUE(
        rows(c, QStringLiteral("SELECT UG, CHAVE, ESTORNO FROM CONDIA_TCE GROUP BY UG, CHAVE, ESTORNO "
                               "HAVING SUM(DEBIT) <> SUM(CREDI)"))
            .empty());
    // Every journal account is in the court chart, and the typed accounts carry their details.
    EXPECT_EQ(one(c, QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE A WHERE NOT EXISTS "
                                    "(SELECT 1 FROM CONPLA_TCE P WHERE P.BALCO = A.BALCO)")),
              QStringLiteral("0"));
    EXPECT_EQ(one(c, QStringLiteral(
                         "SELECT COUNT(*) FROM CONDIA_TCE A JOIN CONPLA_TCE P ON P.BALCO = A.BALCO WHERE "
                         "P.ESPECIFIC STARTING WITH '(5)' AND NOT EXISTS (SELECT 1 FROM DESCON D WHERE "
                         "D.CONTA = A.CONTA)")),
              QStringLiteral("0"));
    // Reconciliation, as the check before a daily export reads it: the book balance plus the
    // pending items of groups 1 (credit) and 3 (debit), minus those of groups 2 (debit) and 4
    // (credit), is the statement. It closes for every account at each month's end and on any
    // day, except on the faulty day of March for the one account the deliberate fault names.
    const auto unbalanced = [&](const char* day) {
        QStringList off;
        for (const QStringList& r :
             rows(c, QStringLiteral(
                         "SELECT CONTA, SUM(CASE GRUPO WHEN 0 THEN SALDO WHEN 1 THEN CREDI - DEBIT "
                         "WHEN 3 THEN DEBIT - CREDI WHEN 2 THEN CREDI - DEBIT WHEN 4 THEN DEBIT - CREDI "
                         "ELSE -SALDO END) FROM CONCILIA('%1') GROUP BY CONTA HAVING SUM(CASE GRUPO "
                         "WHEN 0 THEN SALDO WHEN 1 THEN CREDI - DEBIT WHEN 3 THEN DEBIT - CREDI WHEN 2 "
                         "THEN CREDI - DEBIT WHEN 4 THEN DEBIT - CREDI ELSE -SALDO END) <> 0")
                         .arg(QString::fromLatin1(day))))
            off << r[0] + QLatin1Char(' ') + r[1];
        return off;
    };
    for (const char* day :
         {"31.01.2019", "28.02.2019", "18.03.2019", "20.03.2019", "31.03.2019", "30.11.2019"})
        EXPECT_EQ(unbalanced(day), QStringList()) << day;
    EXPECT_EQ(unbalanced("19.03.2019"), QStringList{QStringLiteral("20931-4 -1234.56")});
    // No bank account is ever overdrawn in the books.
    EXPECT_EQ(one(c, QStringLiteral("SELECT COUNT(*) FROM CONCILIACAO_SALDO WHERE SALDO_CONTABIL < 0")),
              QStringLiteral("0"));
}

// Every statement the program builds runs on the demo's data, as its code builds it for March:
// those that take no value from the user (the writes inside a transaction that is rolled back, so
// the shared demo stays as it is) and those given sample values, then every file's query for
// entity 1 and for the consolidated run.
TEST_F(Demo, EveryStatementOfTheProgramRunsOnTheDemo) {
    db::Connection c = open();
    const std::vector<test::ProgramStatement> statements = test::programStatements(c);
    const QRegularExpression takesValues(QStringLiteral("\\?|[=(,]\\s*:[A-Za-z_]"));
    LayoutServices services;
    services.pcasp = TPCASP::Create(
        QStringLiteral("PB"), QStringLiteral("2019"),
        std::make_shared<TPCASPDataZELT>(
            accounting(s_folder),
            databaseOf(s_folder, QStringLiteral("TABDEF/TCE_PCASP.FDB"), QStringLiteral("WIN1252"))));
    db::Transaction t = c.begin();
    int ran = 0;
    const auto run = [&](const QString& what, const QString& sql, const db::Params& params) {
        try {
            db::Statement s = t.prepare(sql);
            if (s.columnNames().isEmpty()) {
                s.execute(params);
            } else {
                db::Cursor q = s.open(params);
                while (q.next()) {
                }
            }
            ++ran;
        } catch (const db::Error& e) {
            ADD_FAILURE() << what.toStdString() << "\n" << sql.left(300).toStdString() << "\n" << e.what();
        }
    };
    for (const test::ProgramStatement& s : statements)
        if (!s.params.empty() || !s.sql.contains(takesValues)) run(s.description, s.sql, s.params);
    RunParameters consolidated = test::marchRun();
    consolidated.consolidated = true;
    for (const RunParameters& p : {test::marchRun(), consolidated})
        for (const ArquivoSagres& a : arquivosSagres()) {
            if (!a.available()) continue;
            const std::unique_ptr<Layout> layout = a.factory(services);
            run(a.fileName, layout->query(p), layout->queryParameters(p));
        }
    t.rollback();
    EXPECT_GT(ran, 100);
}

TEST_F(Demo, DescriptionNamesTheThreeEntities) {
    const QString text = demo::describeDemo(demo::demoZeltIni(s_folder)).join(QLatin1Char('\n'));
    db::Connection c = open();
    for (const QStringList& e : rows(c, QStringLiteral("SELECT NOME FROM TABEMPRESA")))
        EXPECT_TRUE(text.contains(e[0])) << e[0].toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("201001")));
    EXPECT_TRUE(text.contains(QStringLiteral("101001")));
}

TEST_F(Demo, CourtTablesHoldTheRulesOfParaibaAndTheStandardRows) {
    db::Connection c = db::Connection::open(
        databaseOf(s_folder, QStringLiteral("TABDEF/TCE_PCASP.FDB"), QStringLiteral("WIN1252")));
    EXPECT_EQ(one(c, QStringLiteral("SELECT COUNT(*) FROM ESTADOS_PCASP")), QStringLiteral("27"));
    // Paraíba keeps its own chart: with 'S' the engine would take the standard plan, which
    // defines no key expressions.
    EXPECT_NE(one(c, QStringLiteral("SELECT UTILIZA_PLANO_PADRAO FROM ESTADOS_PCASP WHERE UF = 'PB'")),
              QStringLiteral("S"));
    // The expense rule of every category the commitments use, for Paraíba and as a standard row.
    db::Connection z = open();
    for (const QStringList& r : rows(
             z, QStringLiteral(
                    "SELECT DISTINCT REPLACE(CATEC, '.', '') || '00' FROM DESPES WHERE CATEC IS NOT NULL"))) {
        EXPECT_EQ(
            one(c, QStringLiteral(
                       "SELECT COUNT(*) FROM TABCATEC WHERE CATEC = '%1' AND UF = 'PB' AND ANO = '2019'")
                       .arg(r[0])),
            QStringLiteral("1"))
            << r[0].toStdString();
        EXPECT_EQ(
            one(c, QStringLiteral(
                       "SELECT COUNT(*) FROM TABCATEC WHERE CATEC = '%1' AND UF = 'ZZ' AND ANO = '2019'")
                       .arg(r[0])),
            QStringLiteral("1"))
            << r[0].toStdString();
    }
    for (const QStringList& r :
         rows(z, QStringLiteral("SELECT DISTINCT COD_TCE FROM RECDIS WHERE EXTRA = 'N'")))
        EXPECT_EQ(
            one(c, QStringLiteral(
                       "SELECT COUNT(*) FROM TABRECEITA WHERE CODRE = '%1' AND UF = 'PB' AND ANO = '2019'")
                       .arg(r[0])),
            QStringLiteral("1"))
            << r[0].toStdString();
    EXPECT_GT(
        one(c, QStringLiteral(
                   "SELECT COUNT(*) FROM GRUPO WHERE EVENTO = '8.13-22' AND ANO = '2018' AND UF = 'PB'"))
            .toInt(),
        0);
}

TEST(DemoBuild, IsDeterministicRefusesToOverwriteAndRebuildsOnRequest) {
    test::TempDir dir;
    const QString first = dir.file(QStringLiteral("a"));
    const QString second = dir.file(QStringLiteral("b"));
    demo::createDemo(build(first, kSeed));
    demo::createDemo(build(second, kSeed));
    const QString sum = checksum(first);
    EXPECT_EQ(checksum(second), sum);

    // A second build into an installation is refused and leaves it as it was.
    EXPECT_THROW(demo::createDemo(build(second, kSeed + 1)), std::runtime_error);
    EXPECT_EQ(checksum(second), sum);
    EXPECT_FALSE(QFileInfo::exists(second + QStringLiteral(".building")));

    // With rebuild it is replaced; another seed gives other data.
    demo::DemoOptions again = build(second, kSeed + 1);
    again.rebuild = true;
    demo::createDemo(again);
    EXPECT_NE(checksum(second), sum);
    EXPECT_FALSE(QFileInfo::exists(second + QStringLiteral(".old")));
}

TEST(DemoBuild, ScaleMultipliesTheMovementNotTheRegistries) {
    test::TempDir dir;
    const QString single = dir.file(QStringLiteral("x1"));
    const QString doubled = dir.file(QStringLiteral("x2"));
    demo::createDemo(build(single, kSeed, 1));
    demo::createDemo(build(doubled, kSeed, 2));
    db::Connection a = db::Connection::open(accounting(single));
    db::Connection b = db::Connection::open(accounting(doubled));
    for (const char* table : {"DESPES", "DESSUB", "RATEIO_PAGAMENTO", "RECEIT"}) {
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table);
        const double ratio = one(b, sql).toDouble() / one(a, sql).toDouble();
        EXPECT_GT(ratio, 1.7) << table;
        EXPECT_LT(ratio, 2.3) << table;
    }
    for (const char* table : {"DESFOR", "TABUNIDADE", "TABEMPRESA", "DESCON"}) {
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table);
        EXPECT_EQ(one(b, sql), one(a, sql)) << table;
    }
}

}  // namespace
