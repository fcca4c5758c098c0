// The revenue, deduction and extra-budget mapping on a real database with court tables of the
// test's own: the opening fixes of the budget revenue list, "Filtrar", the four lists with their
// exclusions and fixed ledger accounts, validity, marking, classification, saves and refusals.
#include <gtest/gtest.h>

#include "mapping/um9.h"
#include "mapping_fixture.h"
#include "session/db/error.h"

using namespace tcepb;

namespace {

// Records what the module shows instead of drawing it: messages, the last correction label, and
// each lookup request tagged by kind (ORC for budget, RET for retention), then returns resposta as
// the user's choice.
class TelaUM9 : public VisaoUM9 {
  public:
    void mensagem(const QString& texto) override { mensagens << texto; }
    void atualizaGrade() override {}
    void mostraCorrecao(const QString& texto) override { rotulo = texto; }
    std::optional<CodigoEscolhido> abreLista(const QString& tipo, const QString& titulo,
                                             const QString& status) override {
        pedidos << tipo + QLatin1Char('|') + titulo + QLatin1Char('|') + status;
        return resposta;
    }
    std::optional<CodigoEscolhido> abreListaOrc(const QString& titulo, const QString& codigo, bool travado,
                                                const QString& status) override {
        pedidos << QStringLiteral("ORC|") + titulo + QLatin1Char('|') + codigo + QLatin1Char('|') +
                       (travado ? QStringLiteral("travado|") : QStringLiteral("livre|")) + status;
        return resposta;
    }
    std::optional<CodigoEscolhido> abreListaRetencao(const QString& titulo, const QString& status) override {
        pedidos << QStringLiteral("RET|") + titulo + QLatin1Char('|') + status;
        return resposta;
    }
    QStringList mensagens;
    QStringList pedidos;
    QString rotulo;
    std::optional<CodigoEscolhido> resposta;
};

QStringList dados() {
    QStringList sql;
    // Entity 100 checks that filtering by "100" does not match entity 10.
    for (const char* e : {"1, 'PREFEITURA'", "2, 'CÂMARA'", "100, 'FUNDO CEM'"})
        sql << QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (%1)").arg(QString::fromUtf8(e));
    // In a Rec, a nullptr code or ledger account and a fichaExtra of 0 are all written as NULL.
    struct Rec {
        int ficha;
        int empresa;
        const char* codre;
        const char* codTce;  // nullptr: NULL
        const char* extra;
        const char* balco;
        const char* balcoTce;
        int fichaExtra;
    };
    const Rec recs[] = {
        {1, 1, "41112020", nullptr, "N", "", "", 0},                      // NULL: takes CODRE
        {2, 1, "4.1.1.1.2.08.01", nullptr, "N", "", "", 0},               // NULL and dotted: 8 digits
        {3, 2, "4.1.7.2.1.01.02", "4.1.7.2.1.01.02", "N", "", "111", 0},  // dotted: 8 digits
        {4, 2, "41722010", "41722011", "N", "", "", 0},                   // set, not valid: untouched
        {5, 1, "95101111", nullptr, "N", "", "", 0},                      // a deduction account: not listed
        {6, 100, "4.2.1.1.0.01", "", "N", "", "222", 0},                  // blank: classified
        {10, 1, "10001", "10000014", "S", "21881", nullptr, 7},           // extra: ledger from EXTRA
        {11, 1, "10002", nullptr, "S", "21882", "218820101", 7},          // its own ledger account
        {12, 2, "10003", "1", "S", "32370001", nullptr, 8},               // 3237: only after Filtrar
    };
    // Only 4.1.1.1.9.99 is not valid, so deduction 95103, which refers to it, is left out of the
    // deduction list.
    for (const char* r :
         {"'41112020', 'S', 'IPTU'", "'4.1.1.1.2.08.01', 'S', 'ITBI'", "'4.1.7.2.1.01.02', 'S', 'FPM'",
          "'41722010', 'S', 'ICMS'", "'95101111', 'S', 'DEDUÇÃO'",
          "'4.2.1.1.0.01', 'S', 'OPERAÇÃO DE CRÉDITO'", "'10001', 'S', 'INSS RETIDO'",
          "'10002', 'S', 'ISS RETIDO'", "'10003', 'S', 'TRANSFERÊNCIA'", "'4.1.1.1.9.99', 'N', 'INVÁLIDA'"})
        sql << QStringLiteral("INSERT INTO RECTAB (CODRE, VALIDO, NOMRE) VALUES (%1)")
                   .arg(QString::fromUtf8(r));
    // Every RECDIS row starts with EXP_TCE 'N' and TIPO_RET_PB '1', the values the marking test
    // compares against.
    for (const Rec& r : recs)
        sql << QStringLiteral(
                   "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA, BALCO, BALCO_TCE, "
                   "FICHA_EXTRA, EXP_TCE, "
                   "TIPO_RET_PB) VALUES (%1, %2, '%3', %4, '%5', '%6', %7, %8, 'N', '1')")
                   .arg(r.ficha)
                   .arg(r.empresa)
                   .arg(QString::fromLatin1(r.codre),
                        r.codTce ? QStringLiteral("'%1'").arg(QString::fromLatin1(r.codTce))
                                 : QStringLiteral("NULL"),
                        QString::fromLatin1(r.extra), QString::fromLatin1(r.balco),
                        r.balcoTce ? QStringLiteral("'%1'").arg(QString::fromLatin1(r.balcoTce))
                                   : QStringLiteral("NULL"),
                        r.fichaExtra ? QString::number(r.fichaExtra) : QStringLiteral("NULL"));
    // EXTRA 7 gives ficha 10 its ledger account, EXTRA 9 gives expenditure 20 its account, and
    // ficha 12's EXTRA 8 is overridden by its fixed account.
    sql << QStringLiteral("INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO_TCE) VALUES (7, 1, '218810101')")
        << QStringLiteral("INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO_TCE) VALUES (8, 2, '218810102')")
        << QStringLiteral("INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO_TCE) VALUES (9, 1, '631100000')");
    // Deductions of account 1: two references; one whose revenue is not valid.
    sql << QStringLiteral(
               "INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE, COD_TCE) VALUES (1, '95101', "
               "'41112020', NULL)")
        << QStringLiteral(
               "INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE, COD_TCE) VALUES (1, '95102', "
               "'4.1.1.1.2.08.01', '91112080')")
        << QStringLiteral(
               "INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE, COD_TCE) VALUES (1, '95103', "
               "'4.1.1.1.9.99', NULL)");
    // Extra expenditure: an ordinary one, 3211 of both kinds, 3237.
    sql << QStringLiteral("INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('20101', 'GABINETE')");
    // An extra expenditure with its ledger account, RPROC and optional EXTRA reference; 21 and 22
    // differ only in RPROC, and 24, with "X", appears in none of the lists checked.
    struct Des {
        int ficha;
        int empresa;
        const char* balco;
        const char* rproc;
        int fichaExtra;
    };
    const Des des[] = {{20, 1, "21881", "N", 9},
                       {21, 1, "32110001", "S", 0},
                       {22, 1, "32110002", "N", 0},
                       {23, 2, "32370001", "N", 0},
                       {24, 2, "32110003", "X", 0}};
    for (const Des& d : des)
        sql << QStringLiteral(
                   "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, RPROC, FICHA_EXTRA, EXP_TCE) "
                   "VALUES "
                   "(%1, %2, '20101', 'S', '%3', '%4', %5, 'S')")
                   .arg(d.ficha)
                   .arg(d.empresa)
                   .arg(QString::fromLatin1(d.balco), QString::fromLatin1(d.rproc),
                        d.fichaExtra ? QString::number(d.fichaExtra) : QStringLiteral("NULL"));
    return sql;
}

// Writes the court revenue-nature table into the tables directory; ESCRITURADA "S" marks an
// analytic nature and "N" a synthetic one, which matters to classification and to the prefix
// check.
void naturezas(const test::EditorSession& s) {
    ClientDataSet t;
    for (const char* c : {"CODIGO", "DESCRICAO", "SUPERIOR", "ESCRITURADA"})
        t.addField(QString::fromLatin1(c), FieldType::String, 256);
    const char* linhas[][2] = {{"41110000", "N"}, {"41112020", "S"}, {"41112080", "S"}, {"41720000", "N"},
                               {"41721010", "S"}, {"41722010", "S"}, {"42110000", "N"}, {"42110011", "S"},
                               {"42110012", "S"}, {"91112080", "S"}};
    for (const auto& l : linhas)
        t.appendRow({QString::fromLatin1(l[0]), QStringLiteral("NATUREZA ") + QString::fromLatin1(l[0]),
                     QString(), QString::fromLatin1(l[1])});
    t.saveToFile(s.tabelas() + courttables::kReceitaOrc);
}

class UM9 : public ::testing::Test {
  protected:
    UM9() : s(dados()) {}
    // coluna is pasted into the SELECT as it stands, so it may also be an expression such as a
    // concatenation of columns.
    QString rec(int ficha, const char* coluna = "COD_TCE") {
        return s.valor(
            QStringLiteral("SELECT %1 FROM RECDIS WHERE FICHA = %2").arg(QLatin1String(coluna)).arg(ficha));
    }
    // Trimmed, because the list's text values may carry padding.
    static QStringList coluna(const TDM_UM9& m, const QString& nome) {
        QStringList v;
        for (int r = 0; r < m.lista().rowCount(); ++r) v << m.lista().texto(r, nome).trimmed();
        return v;
    }
    static int linha(const TDM_UM9& m, int ficha) {
        return m.lista().localiza(QStringLiteral("FICHA"), ficha);
    }
    test::EditorSession s;
    TelaUM9 tela;
};

TEST_F(UM9, BudgetRevenueOpeningFixesAreStoredBeforeAnyClick) {
    TDM_UM9 m(*s.dm, tela, AbaUM9::ReceitaOrcamentaria, s.tabelas());
    m._Show();
    struct Caso {
        int ficha;
        const char* esperado;
    };
    // NULL takes CODRE: 41112020 as it is, while "4.1.1.1.2.08.01" loses its dots to become
    // 411120801 and keeps eight digits, 41112080; ficha 4 keeps its invalid code and ficha 6 stays
    // blank.
    const Caso casos[] = {{1, "41112020"}, {2, "41112080"}, {3, "41721010"}, {4, "41722011"}, {6, ""}};
    for (const Caso& c : casos) EXPECT_EQ(rec(c.ficha), QString::fromLatin1(c.esperado)) << c.ficha;
    EXPECT_EQ(tela.rotulo, TDM_UM9::kMsgCorrecao);
    EXPECT_TRUE(tela.mensagens.isEmpty()) << "silently";
    // Sorted by CODRE as text, so the dotted codes, with '.' sorting before the digits, come
    // before 41112020 and 41722010.
    EXPECT_EQ(coluna(m, QStringLiteral("FICHA")), QStringList({"2", "3", "6", "1", "4"}))
        << "by CODRE, 9510 left out";
    EXPECT_EQ(m.lista().linhasAlteradas(), 0) << "read again";
    // BALCOEMP is the ledger account followed by "00": BALCO_TCE "111" shows as "11100", and an
    // empty account shows as empty.
    EXPECT_EQ(m.lista().texto(linha(m, 3), QStringLiteral("BALCOEMP")), QStringLiteral("11100"));
    EXPECT_EQ(m.lista().texto(linha(m, 1), QStringLiteral("BALCOEMP")), QString());

    // After "Filtrar" only the NULL fix, in the ledger account's order.
    s.executa(QStringLiteral("UPDATE RECDIS SET COD_TCE = NULL WHERE FICHA = 2"));
    s.executa(QStringLiteral("UPDATE RECDIS SET COD_TCE = '4.1.7.2.2.01' WHERE FICHA = 4"));
    tela.rotulo.clear();
    m._Aplicar(QStringLiteral("00 - CONSOLIDADO"));
    // After Filtrar the NULL fix copies the dotted CODRE as it stands, and ficha 4's dotted code
    // is left unchanged.
    EXPECT_EQ(rec(2), QStringLiteral("4.1.1.1.2.08.01"));
    EXPECT_EQ(rec(4), QStringLiteral("4.1.7.2.2.01"));
    EXPECT_EQ(coluna(m, QStringLiteral("FICHA")), QStringList({"2", "1", "4", "3", "6"}));
}

TEST_F(UM9, FiltrarTakesTheWholeEntityNumber) {
    TDM_UM9 m(*s.dm, tela, AbaUM9::ReceitaOrcamentaria, s.tabelas());
    // The list starts with a consolidated item; entities are padded to two digits, so 100 keeps
    // all three.
    EXPECT_EQ(m.entidades(),
              QStringList({"00 - CONSOLIDADO", "01 - PREFEITURA", "02 - CÂMARA", "100 - FUNDO CEM"}));
    m._Show();
    struct Caso {
        const char* item;
        QStringList fichas;
    };
    const Caso casos[] = {
        {"00 - CONSOLIDADO", {"1", "2", "3", "4", "6"}},
        {"02 - CÂMARA", {"3", "4"}},
        {"100 - FUNDO CEM", {"6"}},  // not entity 10
    };
    for (const Caso& c : casos) {
        m._Aplicar(QString::fromUtf8(c.item));
        QStringList f = coluna(m, QStringLiteral("FICHA"));
        f.sort();
        EXPECT_EQ(f, c.fichas) << c.item;
    }
    // An empty selection filters nothing and asks for an entity to be chosen.
    m._Aplicar(QString());
    EXPECT_EQ(tela.mensagens, QStringList{TDM_UM9::kMsgSelecione});
}

TEST_F(UM9, ClassificationFillsBlankCodesOnlyAndSavesNothing) {
    naturezas(s);
    TDM_UM9 m(*s.dm, tela, AbaUM9::ReceitaOrcamentaria, s.tabelas());
    m._Show();
    m._Classificar();
    EXPECT_EQ(m.lista().texto(linha(m, 6), QStringLiteral("COD_TCE")), QStringLiteral("42110011"))
        << "the first analytic nature beginning with 42110";
    EXPECT_EQ(m.lista().texto(linha(m, 4), QStringLiteral("COD_TCE")), QStringLiteral("41722011"))
        << "a set code, even not valid, is left";
    // Only ficha 6 changed; ficha 4 already had a code, even if an invalid one.
    EXPECT_EQ(m.lista().linhasAlteradas(), 1);
    EXPECT_EQ(tela.mensagens, QStringList{TDM_UM9::kMsgClassificado});
    EXPECT_EQ(rec(6), QString()) << "nothing saved before Salvar";
}

TEST_F(UM9, ValidityOfEachTabWithAndWithoutItsCourtTable) {
    struct Caso {
        AbaUM9 aba;
        int ficha;
        bool semTabela;
        bool comTabela;
    };
    // semTabela and comTabela give the expected validity before and after the court files are
    // written; extra receipt 10 is valid in both passes.
    const Caso casos[] = {
        {AbaUM9::ReceitaOrcamentaria, 1, false, true},   // analytic nature
        {AbaUM9::ReceitaOrcamentaria, 4, false, false},  // not in the table
        {AbaUM9::ReceitaOrcamentaria, 6, false, false},  // blank
        {AbaUM9::ReceitaExtra, 10, true, true},          // in the built-in extra table
        {AbaUM9::ReceitaExtra, 11, false, false},        // blank
        {AbaUM9::DespesaExtra, 20, false, false},
    };
    for (bool comTabela : {false, true}) {
        if (comTabela) {
            naturezas(s);
            // The second pass also writes the built-in extra receipt and expenditure tables to
            // files, next to the natures.
            for (const QString& f : {courttables::kReceitaExt, courttables::kDespesaExt})
                courttables::builtinTable(f).saveToFile(s.tabelas() + f);
        }
        for (const Caso& c : casos) {
            TDM_UM9 m(*s.dm, tela, c.aba, s.tabelas());
            m._Show();
            EXPECT_EQ(m.codigoValido(linha(m, c.ficha)), comTabela ? c.comTabela : c.semTabela)
                << c.ficha << (comTabela ? " with" : " without");
        }
    }
    // Prefix search: a synthetic prefix of an analytic nature counts as valid.
    TDM_UM9 m(*s.dm, tela, AbaUM9::ReceitaOrcamentaria, s.tabelas());
    m._Show();
    // A prefix counts if some analytic nature starts with it: "4172" matches 41721010 and "4111"
    // matches 41112020, but "4211000" only matches 42110000, which has ESCRITURADA "N".
    m._AlteraCodigo(linha(m, 4), QStringLiteral("4172"));
    EXPECT_TRUE(m.codigoValido(linha(m, 4)));
    m._AlteraCodigo(linha(m, 4), QStringLiteral("4111"));
    EXPECT_TRUE(m.codigoValido(linha(m, 4)));
    m._AlteraCodigo(linha(m, 4), QStringLiteral("4211000"));
    EXPECT_FALSE(m.codigoValido(linha(m, 4))) << "42110000 itself is synthetic";
}

TEST_F(UM9, ExtraListsExclusionsAndFixedLedgerAccounts) {
    TDM_UM9 r(*s.dm, tela, AbaUM9::ReceitaExtra, s.tabelas());
    r._Show();
    // Before Filtrar, ficha 12, with its 3237 account, is left out; BALCOEMP is each ficha's own
    // account, or the one from its EXTRA, followed by "00".
    EXPECT_EQ(coluna(r, QStringLiteral("FICHA")), QStringList({"10", "11"}));
    EXPECT_EQ(coluna(r, QStringLiteral("BALCOEMP")), QStringList({"21881010100", "21882010100"}));
    r._Aplicar(QStringLiteral("00 - CONSOLIDADO"));
    EXPECT_EQ(coluna(r, QStringLiteral("FICHA")), QStringList({"10", "11", "12"}));
    // After Filtrar, ficha 12 shows the fixed account 451120200 rather than EXTRA 8's 218810102.
    EXPECT_EQ(r.lista().texto(linha(r, 12), QStringLiteral("BALCO_TCE")), QStringLiteral("451120200"));

    TDM_UM9 d(*s.dm, tela, AbaUM9::DespesaExtra, s.tabelas());
    d._Show();
    auto contas = [&] {
        QStringList v;
        for (int i = 0; i < d.lista().rowCount(); ++i)
            v << d.lista().texto(i, QStringLiteral("FICHA")) + QLatin1Char('=') +
                     d.lista().texto(i, QStringLiteral("BALCO_TCE"));
        v.sort();
        return v;
    };
    // Consolidated, 20 takes EXTRA 9's account and the 3211 rows show "2XXXXXXXX"; filtered by
    // entity, RPROC "S" gives 532200000 and "N" gives 531200000.
    EXPECT_EQ(contas(), QStringList({"20=631100000", "21=2XXXXXXXX", "22=2XXXXXXXX"}));
    d._Aplicar(QStringLiteral("01 - PREFEITURA"));
    EXPECT_EQ(contas(), QStringList({"20=631100000", "21=532200000", "22=531200000"}));
    d._Aplicar(QStringLiteral("02 - CÂMARA"));
    // For entity 2 only 23 is listed; 24, with RPROC "X", is not.
    EXPECT_EQ(contas(), QStringList({"23=351120100"}));

    TDM_UM9 x(*s.dm, tela, AbaUM9::Deducao, s.tabelas());
    x._Show();
    EXPECT_EQ(coluna(x, QStringLiteral("CODRE_REF")), QStringList({"95102", "95101"}))
        << "valid revenues only";
    // The shown code is "9" followed by eleven characters of CODRE from its second:
    // "4.1.1.1.2.08.01" gives "9.1.1.1.2.08" and "41112020" gives "91112020".
    EXPECT_EQ(coluna(x, QStringLiteral("CODRE")), QStringList({"9.1.1.1.2.08", "91112020"}))
        << "the suite code from its second character, eleven of them, after a 9";
}

TEST_F(UM9, MarkingTogglingAndSavingOnlyChangedColumns) {
    TDM_UM9 m(*s.dm, tela, AbaUM9::ReceitaExtra, s.tabelas());
    m._Show();
    // Marcar sets export on every row and Desmarcar clears it; each AlternaExportacao then flips
    // one row.
    m._Marcar();
    EXPECT_TRUE(m.exporta(0) && m.exporta(1));
    m._Desmarcar();
    m.AlternaExportacao(linha(m, 10));
    m.AlternaExportacao(linha(m, 11));
    m.AlternaExportacao(linha(m, 11));  // two clicks restore it
    EXPECT_TRUE(m.exporta(linha(m, 10)));
    EXPECT_FALSE(m.exporta(linha(m, 11)));
    tela.resposta = CodigoEscolhido{QStringLiteral("10000015"), QStringLiteral("Débitos de Tesouraria")};
    // Without the retention flag F2 opens the kind "09" lookup; with it, the retention lookup;
    // both status lines show CODRE and name.
    m._GridKeyDown(linha(m, 11), false);
    tela.resposta = CodigoEscolhido{QStringLiteral("3"), QStringLiteral("INSS")};
    m._GridKeyDown(linha(m, 11), true);
    EXPECT_EQ(tela.pedidos, QStringList({"09|Código da Receita Extra|10002 - ISS RETIDO",
                                         "RET|Código do Tipo de Retenção|10002 - ISS RETIDO"}));
    // Changed behind the editor's back: a column the editor did not change stays.
    s.executa(QStringLiteral("UPDATE RECDIS SET TIPO_RET_PB = '5', COD_TCE = 'X' WHERE FICHA = 10"));
    EXPECT_EQ(m._Gravar(), 2);
    EXPECT_EQ(tela.mensagens, QStringList{TDM_UM9::kMsgSalvo});
    EXPECT_EQ(rec(10, "EXP_TCE || TIPO_RET_PB || COD_TCE"), QStringLiteral("S5X"));
    // Ficha 11 keeps its own ledger account; only the columns edited here are written.
    EXPECT_EQ(rec(11, "EXP_TCE || TIPO_RET_PB || COD_TCE"), QStringLiteral("N310000015"));
    EXPECT_EQ(rec(11, "BALCO_TCE"), QStringLiteral("218820101"));
}

TEST_F(UM9, DeductionsSaveByFichaAndReferenceAndARefusalRollsBack) {
    s.executa(
        QStringLiteral("ALTER TABLE RECORC_DEDUCOES ADD CONSTRAINT CHK_TESTE CHECK (COD_TCE <> '99999999')"));
    TDM_UM9 m(*s.dm, tela, AbaUM9::Deducao, s.tabelas());
    m._Show();
    tela.resposta = CodigoEscolhido{QStringLiteral("91112020"), QString()};
    const int r = m.lista().localiza(QStringLiteral("CODRE_REF"), QStringLiteral("95101"));
    m._GridKeyDown(r, false);
    // The deduction lookup is a budget one locked to "9", with the shown code and the revenue's
    // name in its status.
    EXPECT_EQ(tela.pedidos.value(0),
              QStringLiteral("ORC|Códigos das Receitas de Dedução|9|travado|91112020 - IPTU"));
    // With the retention flag set, a deduction opens no lookup, so the request count stays at 1.
    m._GridKeyDown(r, true);  // no retention type on deductions
    EXPECT_EQ(tela.pedidos.size(), 1);
    m._AlteraCodigo(m.lista().localiza(QStringLiteral("CODRE_REF"), QStringLiteral("95102")),
                    QStringLiteral("99999999"));
    // 95102 is refused, and 95101, which was edited first, is still NULL in the database, so the
    // save was rolled back.
    EXPECT_THROW(m._Gravar(), db::Error);
    EXPECT_TRUE(tela.mensagens.isEmpty());
    EXPECT_EQ(s.valor(QStringLiteral("SELECT COD_TCE FROM RECORC_DEDUCOES WHERE CODRE_REF = '95101'")),
              QStringLiteral("<null>"));
    EXPECT_EQ(m.lista().linhasAlteradas(), 2) << "the edits stay";
    m._AlteraCodigo(m.lista().localiza(QStringLiteral("CODRE_REF"), QStringLiteral("95102")),
                    QStringLiteral("91112080"));
    // 95102 is set back to the 91112080 it already held, so only 95101 is counted as written.
    EXPECT_EQ(m._Gravar(false), 1);
    EXPECT_EQ(
        s.valor(QStringLiteral("SELECT LIST(CODRE_REF || '=' || COALESCE(COD_TCE, '-')) FROM (SELECT * FROM "
                               "RECORC_DEDUCOES ORDER BY CODRE_REF)")),
        QStringLiteral("95101=91112020,95102=91112080,95103=-"));
}

TEST(UM9Instrucoes, EveryStatementPreparesAgainstTheSchema) {
    test::EditorSession s;
    db::Connection c = s.inst.openAccounting();
    db::Transaction t = c.begin({.readOnly = true});
    // Each statement is only prepared, inside a read-only transaction, so nothing runs; a column
    // or table missing from the schema makes the prepare throw.
    for (const QString& sql : TDM_UM9::instrucoes()) EXPECT_NO_THROW(t.prepare(sql)) << sql.toStdString();
    t.commit();
}

}  // namespace
