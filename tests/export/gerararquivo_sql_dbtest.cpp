// What the export's statements do on a small database, as the program builds them: the run's
// checks and look-ups, its January reset and write-backs, the record unlock, the journal's
// numbering statements, and which rows each file's query takes for the period, the run's
// entities, a consolidated run and the main entity.
#include <functional>
#include <type_traits>

#include "budget_fixture.h"
#include "common/print_qstring.h"
#include "export/gerararquivo_sql.h"
#include "export/layouts/cadastros.h"
#include "export/layouts/diariofinanceiro.h"
#include "export/layouts/dotacao.h"
#include "export/layouts/empenhos.h"
#include "export/layouts/estrutura.h"
#include "export/layouts/receitaorcamentaria.h"
#include "registries/destravar.h"

using namespace tcepb;

namespace {

// Entities 1 (town hall, main) and 3 (fund) under court unit 201001, entity 2 (chamber) under
// 101001. March 2019 is the run's month unless a case says otherwise.
class ExportSql : public test::BudgetTest {
  protected:
    // Builds the shared data: base setup first, then the registries, the commitments and
    // liquidations, the revenue and the journal. Each case below reads or changes these rows
    // inside its own transaction and rolls back, so every case starts from this same data.
    void SetUp() override {
        // The base setup runs before any insert here, so it is in place before the rows below are
        // added.
        BudgetTest::SetUp();
        // CADCLI gets no FORMATO_EMP here, so the first case expects "P". PARAMORC's LEI '498' is
        // the law the decrees file is expected to give decree 12, which has none of its own.
        sql({
            "INSERT INTO CADCLI (MEXER) VALUES ('2019')",
            "INSERT INTO PARAMORC (REGISTRO, LEI) VALUES (1, '498')",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 201001, 1)",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CAMARA', 101001, 2)",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (3, 'FUNDO', 201001, 3)",
            // Budget units: of legal nature 2, 3 and 1 registered in March, one in February.
            "INSERT INTO TABUNIDADE (CODLO, NOME, CODAUDESP, CODTCE, DT_INSERIR) "
            "VALUES ('02001', 'ADMINISTRACAO', '201001', '2 Prefeitura', '10.03.2019')",
            "INSERT INTO TABUNIDADE (CODLO, NOME, CODAUDESP, CODTCE, DT_INSERIR) "
            "VALUES ('02002', 'OBRAS', NULL, '3 Autarquia', '15.03.2019')",
            "INSERT INTO TABUNIDADE (CODLO, NOME, CODAUDESP, CODTCE, DT_INSERIR) "
            "VALUES ('05001', 'SAUDE', '201001', '1 Fundo', '12.03.2019')",
            "INSERT INTO TABUNIDADE (CODLO, NOME, CODAUDESP, CODTCE, DT_INSERIR) "
            "VALUES ('01001', 'CAMARA', '101001', '1 Camara', '20.02.2019')",
            "INSERT INTO DESORC (CODLO, EMPRESA) VALUES ('02001', 1)",
            "INSERT INTO DESORC (CODLO, EMPRESA) VALUES ('02002', 1)",
            "INSERT INTO DESORC (CODLO, EMPRESA) VALUES ('05001', 3)",
            "INSERT INTO DESORC (CODLO, EMPRESA) VALUES ('01001', 2)",
            // Programmes and actions registered in March, February and April.
            "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES ('0001', 'GESTAO', '05.03.2019')",
            "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES ('0002', 'SAUDE', '10.02.2019')",
            "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES ('0003', 'OBRAS', '31.03.2019')",
            "INSERT INTO PPATABPROGRAMAS (PROGRAMA, OBJETIVOS) VALUES ('0001', 'REDUZIR CUSTOS')",
            "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, DT_INSERIR) VALUES ('2001', 'MANUTENCAO', '1', "
            "'01.03.2019')",
            "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, DT_INSERIR) VALUES ('2002', 'ENCARGOS', '4', "
            "'31.03.2019')",
            "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, DT_INSERIR) VALUES ('1001', 'CONSTRUCAO', '2', "
            "'01.04.2019')",
            // Expense entries: 10 with an appropriation, 11 opened in January, 12 and 21 in March,
            // 30 and 31 of the fund on a unit without court unit, 40 extra-budget.
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VINGRUPO, "
            "VINCODIGO, DOTAC, EXTRA, DT_INSERIR) VALUES (10, 1, '02001', '3', '3', '90', '39', '001', "
            "'001', "
            "1000, 'N', '01.03.2019')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DOTAC, "
            "EXTRA) "
            "VALUES (11, 1, '02001', '3', '3', '90', '30', 0, 'N')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DOTAC, "
            "EXTRA) "
            "VALUES (12, 1, '02001', '4', '4', '90', '52', 0, 'N')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DOTAC, "
            "EXTRA) "
            "VALUES (20, 2, '01001', '3', '1', '90', '11', 500, 'N')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DOTAC, "
            "EXTRA) "
            "VALUES (21, 2, '01001', '3', '1', '90', '13', 0, 'N')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DOTAC, "
            "EXTRA) "
            "VALUES (30, 3, '02002', '3', '3', '90', '30', 700, 'N')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DOTAC, "
            "EXTRA) "
            "VALUES (31, 3, '02002', '3', '3', '90', '36', 0, 'N')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DOTAC, "
            "EXTRA) "
            "VALUES (40, 1, '02002', '3', '3', '90', '39', 100, 'S')",
            // Decrees (12 without a law of its own) and the budget changes.
            "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (10, '512', '15.01.2019')",
            "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (11, NULL, '20.02.2019')",
            "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (12, NULL, '10.03.2019')",
            "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (13, '517', '25.03.2019')",
            "INSERT INTO DESALD (NLANC, FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (1, 11, 10, 2, 400, "
            "'15.01.2019')",
            "INSERT INTO DESALD (NLANC, FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (2, 12, 12, 2, 800, "
            "'20.03.2019')",
            "INSERT INTO DESALD (NLANC, FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (3, 21, 12, 2, 300, "
            "'20.03.2019')",
            "INSERT INTO DESALD (NLANC, FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (4, 31, 12, 2, 100, "
            "'20.03.2019')",
            "INSERT INTO DESALD (NLANC, FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (5, 10, 12, 1, -50, "
            "'20.03.2019')",
            // A change under a decree that is not registered.
            "INSERT INTO DESALD (NLANC, FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (6, 10, 99, 1, 25, "
            "'22.03.2019')",
            // Suppliers, links, category.
            "INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (1, '01.234.567/0001-89', 'CONSTRUTORA')",
            "INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (2, '123.456.789-01', 'JOAO')",
            "INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (3, '987.654.321-00', 'MARIA')",
            "INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (4, '111.222.333-44', 'PEDRO')",
            "INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (5, '555.666.777-88', 'ANA')",
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE) VALUES ('001', '001', '1001')",
            "INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('3.3.90.39.01', '3.3.90.39.01')",
            // Biddings: one homologated in March with supplier 2 taking part, one in February.
            "INSERT INTO TCEPI_LICIT (EMPRESA, NUMERO, MODALIDADE, DATAHOMO) VALUES (1, '1/2019', 'PP', "
            "'12.03.2019')",
            "INSERT INTO TCEPI_PARTICIPANTES (EMPRESA, NUMERO, MODALIDADE, DOCUMENTO) VALUES (1, '1/2019', "
            "'PP', '123.456.789-01')",
            "INSERT INTO TCEPI_LICIT (EMPRESA, NUMERO, MODALIDADE, DATAHOMO) VALUES (1, '2/2019', 'PP', "
            "'12.02.2019')",
            "INSERT INTO TCEPI_PARTICIPANTES (EMPRESA, NUMERO, MODALIDADE, DOCUMENTO) VALUES (1, '2/2019', "
            "'PP', '111.222.333-44')",
            // Authorisers: a term from the 1st of March, one from January, one of the chamber, one
            // that ends within March.
            "INSERT INTO TCEPB_ORDENADOR (CODIGO, NOME, UNIDADE, DTPRESTACAO, DTPRESTACAO_FIM) VALUES "
            "('11111111111', 'ANA', '1', '01.03.2019', '31.12.2019')",
            "INSERT INTO TCEPB_ORDENADOR (CODIGO, NOME, UNIDADE, DTPRESTACAO, DTPRESTACAO_FIM) VALUES "
            "('22222222222', 'BETO', '1', '01.01.2019', '31.12.2019')",
            "INSERT INTO TCEPB_ORDENADOR (CODIGO, NOME, UNIDADE, DTPRESTACAO, DTPRESTACAO_FIM) VALUES "
            "('33333333333', 'CAIO', '2', '01.03.2019', '31.12.2019')",
            "INSERT INTO TCEPB_ORDENADOR (CODIGO, NOME, UNIDADE, DTPRESTACAO, DTPRESTACAO_FIM) VALUES "
            "('44444444444', 'DORA', '1', '05.03.2019', '20.03.2019')",
            // Payroll codes: registered in March and used, in February and used, in March unused,
            // in March and used by the chamber.
            "INSERT INTO TCEPB_TIPOFOLHA (CODIGO, DESCRICAO, DATACAD) VALUES ('F01', 'NORMAL', '05.03.2019')",
            "INSERT INTO TCEPB_TIPOFOLHA (CODIGO, DESCRICAO, DATACAD) VALUES ('F02', 'EXTRA', '10.02.2019')",
            "INSERT INTO TCEPB_TIPOFOLHA (CODIGO, DESCRICAO, DATACAD) VALUES ('F03', '13o', '10.03.2019')",
            "INSERT INTO TCEPB_TIPOFOLHA (CODIGO, DESCRICAO, DATACAD) VALUES ('F04', 'CAMARA', '20.03.2019')",
        });
        // Commitments, all marked as sent: 101 and 108 on the 15th, 103 in February, 104 a
        // cancellation, 105 extra-budget, 106 on a link the court does not know, 109 in April.
        const struct {
            // pkemp is also written as NEMPG in text, the column the commitment cases compare.
            // ficha picks the entity through DESDIS, so 102 belongs to entity 2 and 108 to entity
            // 3.
            int pkemp, ficha, codif;
            const char* data;
            const char* valor;
            // One code fills both VINGRUPO and VINCODIGO. Only '001'/'001' is in VINCODIGO, so
            // '009' puts 106 on a link the court does not know.
            const char* vinculo;
        } empenhos[] = {
            {101, 10, 1, "15.03.2019", "100", "001"}, {102, 20, 2, "31.03.2019", "200", "001"},
            {103, 10, 3, "28.02.2019", "300", "001"}, {104, 10, 1, "31.03.2019", "-50", "001"},
            {105, 40, 1, "31.03.2019", "60", "001"},  {106, 10, 1, "31.03.2019", "70", "009"},
            {107, 10, 1, "31.03.2019", "80", "001"},  {108, 30, 1, "15.03.2019", "90", "001"},
            {109, 10, 5, "01.04.2019", "10", "001"},
        };
        // Each row is bound, not spliced into the text. Dates are parsed as dd.MM.yyyy and values
        // go through Decimal::parse, which every literal above passes. Only 104 gets PKEMPA 101,
        // as the cancellation of 101.
        for (const auto& e : empenhos)
            sql(QStringLiteral(
                    "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CATEC, DATAE, VADEM, CODIF, "
                    "VINGRUPO, VINCODIGO, ENVIOU_TCE) VALUES (?, ?, ?, ?, '3.3.90.39.01', ?, ?, ?, "
                    "?, ?, 'S')"),
                {e.pkemp, e.pkemp == 104 ? db::Value(101) : db::Value(db::Null{}), QString::number(e.pkemp),
                 e.ficha, QDate::fromString(QString::fromLatin1(e.data), QStringLiteral("dd.MM.yyyy")),
                 *Decimal::parse(QString::fromLatin1(e.valor)), e.codif, QString::fromLatin1(e.vinculo),
                 QString::fromLatin1(e.vinculo)});
        // Every DESSUB row starts as sent ('S'), so the "not sent" readings of the write cases are
        // empty until a statement runs.
        sql({
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, ENVIOU_TCE) VALUES (101, 1, '15.03.2019', 50, "
            "'S')",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, ENVIOU_TCE) VALUES (101, 2, '31.03.2019', 50, "
            "'S')",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, ENVIOU_TCE, TCMCE_TIPOFOLHA) "
            "VALUES (102, 1, '31.03.2019', 200, 'S', 'F04')",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, ENVIOU_TCE, TCMCE_TIPOFOLHA) "
            "VALUES (107, 1, '10.03.2019', 80, 'S', 'F01')",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, ENVIOU_TCE, TCMCE_TIPOFOLHA) "
            "VALUES (103, 1, '20.02.2019', 300, 'S', 'F02')",
            // Payment orders: cleared on the 1st and on the 31st without a split, one split, one not
            // cleared, one in February, one in April.
            "INSERT INTO ORDPAG (ORDPG, COMP, DTPAG) VALUES (1, 'S', '01.03.2019')",
            "INSERT INTO ORDPAG (ORDPG, COMP, DTPAG) VALUES (2, 'S', '15.03.2019')",
            "INSERT INTO ORDPAG (ORDPG, COMP, DTPAG) VALUES (3, 'N', '15.03.2019')",
            "INSERT INTO ORDPAG (ORDPG, COMP, DTPAG) VALUES (4, 'S', '28.02.2019')",
            "INSERT INTO ORDPAG (ORDPG, COMP, DTPAG) VALUES (5, 'S', '31.03.2019')",
            "INSERT INTO ORDPAG (ORDPG, COMP, DTPAG) VALUES (6, 'S', '01.04.2019')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, VALOR, DTLAN) VALUES (1, 2, 101, 50, "
            "'15.03.2019')",
            // Bank accounts and the suite's chart, registered in different months.
            "INSERT INTO DESCON (CONTA, EMPRESA, DT_INSERIR) VALUES ('12345-6', 1, '05.03.2019')",
            "INSERT INTO DESCON (CONTA, EMPRESA) VALUES ('999-1', 2)",
            "INSERT INTO CONPLA_ZELT (BALCO, DT_INSERIR) VALUES ('1111', '10.02.2019')",
            "INSERT INTO CONPLA_ZELT (BALCO) VALUES ('2222')",
            // Revenue: two entries of entity 1 with their forecasts, the chamber's, a synthetic
            // code, and the deduction of entry 2.
            "INSERT INTO RECTAB (CODRE, TIPO, VALIDO) VALUES ('1112.01.00', 'A', 'S')",
            "INSERT INTO RECTAB (CODRE, TIPO, VALIDO) VALUES ('1718.01.00', 'A', 'S')",
            "INSERT INTO RECTAB (CODRE, TIPO, VALIDO) VALUES ('1110.00.00', 'S', 'S')",
            "INSERT INTO RECTAB (CODRE, TIPO, VALIDO) VALUES ('9517.18.01', 'A', 'S')",
            "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, VINGRUPO, VINCODIGO, EXTRA, PREVISAO) "
            "VALUES (1, 1, '1112.01.00', '11120100', '001', '001', 'N', 5000)",
            "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, VINGRUPO, VINCODIGO, EXTRA, PREVISAO) "
            "VALUES (2, 1, '1718.01.00', '17180100', '001', '001', 'N', 10000)",
            "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, VINGRUPO, VINCODIGO, EXTRA, PREVISAO) "
            "VALUES (3, 2, '1112.01.00', '11120100', '001', '001', 'N', 100)",
            "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, VINGRUPO, VINCODIGO, EXTRA, PREVISAO) "
            "VALUES (4, 1, '1110.00.00', '11100000', '001', '001', 'N', 800)",
            "INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE, COD_TCE, VALOR) "
            "VALUES (2, '9510.00.0.0.00', '9517.18.01', '95171801', 2000)",
            // Receipts of March and February, the chamber's, and a deduction posting of entry 2.
            "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, TIPOLANC) VALUES (1, 1, '10.03.2019', 300, 1)",
            "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, TIPOLANC) VALUES (2, 1, '20.02.2019', 50, 1)",
            "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, TIPOLANC) VALUES (3, 2, '15.03.2019', 700, 1)",
            "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, TIPOLANC) VALUES (4, 3, '15.03.2019', 90, 1)",
            "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, FICHADEDUZ, TIPOLANC) "
            "VALUES (5, 2, '15.03.2019', -140, 2, 1)",
        });
        // The journal: March entries of entity 1 (IE 2 and 10), one numbered without a ledger
        // account, the chamber's, a closing one (IE 40), a February one.
        const struct {
            // ug fills UG, which keeps the chamber's entry 4 out of entity 1's journal file. ie
            // drives the numbering order, as the numbering case shows.
            int sequencia, ug, ie;
            const char* data;
            const char* balco;  // null: none
            int numero;         // 0: not numbered
            // A null discri leaves DISCRI null, which keeps entry 8 out of the histories query
            // even though it is numbered.
            const char* discri;
        } diario[] = {
            {1, 1, 2, "05.03.2019", "1000", 0, "HIST A"},    {2, 1, 10, "05.03.2019", "1000", 0, nullptr},
            {3, 1, 10, "05.03.2019", nullptr, 77, "HIST D"}, {4, 2, 2, "10.03.2019", "2000", 5, "HIST C"},
            {5, 1, 40, "12.03.2019", "3000", 0, nullptr},    {6, 1, 2, "28.02.2019", "1000", 9, "HIST E"},
            {7, 1, 10, "20.03.2019", "1000", 11, nullptr},   {8, 1, 2, "25.03.2019", "1000", 12, nullptr},
        };
        // Zero numbers and null pointers become SQL NULL. So entries 1, 2 and 5 start unnumbered,
        // and entry 3 is numbered without a ledger account.
        for (const auto& d : diario)
            sql(QStringLiteral(
                    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, IE, DATAE, EVENTO, CHAVE, BALCO, SEQ_SAGRES, "
                    "DISCRI) VALUES (?, ?, ?, ?, 'E', 'K', ?, ?, ?)"),
                {d.sequencia, d.ug, d.ie,
                 QDate::fromString(QString::fromLatin1(d.data), QStringLiteral("dd.MM.yyyy")),
                 d.balco ? db::Value(QString::fromLatin1(d.balco)) : db::Value(db::Null{}),
                 d.numero ? db::Value(d.numero) : db::Value(db::Null{}),
                 d.discri ? db::Value(QString::fromLatin1(d.discri)) : db::Value(db::Null{})});
        // Entry 7's history is longer than the 150 characters the file takes.
        sql(QStringLiteral("UPDATE CONDIA_TCE SET DISCRI = ? WHERE SEQUENCIA = 7"),
            {QStringLiteral("HIST B") + QString(194, QLatin1Char('X'))});
    }

    // The rows a statement gives in `t`: `colunas` ('|'-separated; every column when empty) of
    // each row joined by '|', trimmed as the files take them, null as "<null>"; sorted unless the
    // statement's order is the point.
    static QStringList linhas(db::Transaction& t, const QString& statement, const db::Params& valores,
                              const QString& colunas = {}, bool emOrdem = false) {
        // Each row becomes one string, so a case compares a whole result with a single
        // QStringList.
        QStringList out;
        // The statement runs in the caller's transaction, so it sees what an earlier statement of
        // that transaction wrote before the rollback.
        db::Cursor c = t.query(statement, valores);
        while (c.next()) {
            QStringList campos;
            const auto campo = [&](int i) {
                // Trimming drops the padding of fixed-width text. NULL gets its own marker, so it
                // is told apart from an empty value, like the forecast's empty TIPO in
                // "11120100||5000.00".
                return c[i].isNull() ? QStringLiteral("<null>") : c[i].toString().trimmed();
            };
            // With no names given, columns are taken by position, in the statement's own column
            // order.
            if (colunas.isEmpty()) {
                for (int i = 0; i < c.columnCount(); ++i) campos << campo(i);
            } else {
                for (const QString& nome : colunas.split(QLatin1Char('|'))) {
                    // Columns are looked up by name, so the query's column order does not matter
                    // and only the named columns are compared.
                    const int i = c.columnIndex(nome);
                    // An unknown name throws instead of giving an empty field, so a renamed column
                    // fails the case loudly.
                    if (i < 0) throw std::runtime_error("no column " + nome.toStdString());
                    campos << campo(i);
                }
            }
            out << campos.join(QLatin1Char('|'));
        }
        // Sorting makes the comparison independent of the database's row order. emOrdem keeps the
        // order where the statement's ORDER BY is what is being tested.
        if (!emOrdem) out.sort();
        return out;
    }
};

using Consulta = std::pair<QString, db::Params>;

// A file's query as its layout builds it for `p`, with the values it binds.
template <class L>
Consulta consultaDo(const RunParameters& p) {
    // Chooses at compile time between building the layout with a default LayoutServices and
    // default-constructing it, so one helper serves both kinds of layout.
    if constexpr (std::is_constructible_v<L, LayoutServices>) {
        const L layout{LayoutServices{}};
        // The text and the bound values both come from the same p. Whatever the case changed in p
        // beforehand (consolidated, mainEntity, dates) shows up in both.
        return {layout.query(p), layout.queryParameters(p)};
    } else {
        const L layout;
        return {layout.query(p), layout.queryParameters(p)};
    }
}

// Moves the run to January 2019 by its first and last day only. The year and every other field
// stay as the March run had them.
void janeiro(RunParameters& p) {
    p.firstDay = QDate(2019, 1, 1);
    p.lastDay = QDate(2019, 1, 31);
}

// Each reading statement on the fixture: the rows it takes (sorted, unless in order).
TEST_F(ExportSql, EachQueryTakesItsRows) {
    using namespace sqlexportacao;
    // Pairs a query builder with the rows it should give on the fixture.
    const struct Caso {
        const char* nome;
        std::function<Consulta(RunParameters&)> monta;  // from the March run of entity 1
        const char* colunas;                            // "" for every column
        QStringList esperado;
        // True when the expected list is in the statement's own order and must be compared without
        // sorting.
        bool emOrdem = false;
        const char* antes = nullptr;  // a statement run first, in the same transaction
    } casos[] = {
        // The run's checks and look-ups.
        {"numbering mode not set",
         [](RunParameters&) {
             // With FORMATO_EMP unset the case expects "P". The next case sets 'D' in the same
             // transaction and reads it back.
             return Consulta{formatoEmpenho(), {}};
         },
         "",
         {"P"}},
        {"numbering mode set",
         [](RunParameters&) {
             return Consulta{formatoEmpenho(), {}};
         },
         "",
         {"D"},
         false,
         "UPDATE CADCLI SET FORMATO_EMP = 'D'"},
        {"entity typed",
         [](RunParameters&) {
             // The entity is bound as the text "1" and still finds entity 1. Binding 9 in the next
             // case finds no row.
             return Consulta{entidade(), {QStringLiteral("1")}};
         },
         "",
         {"1|PREFEITURA|201001"}},
        {"entity typed that does not exist",
         [](RunParameters&) {
             // A code with no entity gives an empty list, not an error.
             return Consulta{entidade(), {9}};
         },
         "",
         {}},
        {"payment orders of the period cleared without a split",
         [](RunParameters& p) {
             // Of orders 1 to 6: order 3 is not cleared, 4 and 6 fall outside March, and 2 is
             // split by RATEIO_PAGAMENTO. That leaves 1 and 5, so both the first and the last day
             // of the month count.
             return Consulta{pagamentosSemRateio(p.firstDaySql(), p.lastDaySql()), {}};
         },
         "",
         {"1", "5"}},
        {"entries on budget units without court unit",
         [](RunParameters&) {
             // Of the units, only 02002 has a null CODAUDESP, and entries 30, 31 and 40 sit on it.
             // The case expects the single row "2".
             return Consulta{unidadesSemRelacionamento(), {}};
         },
         "",
         {"2"}},
        {"entities of court unit 201001",
         [](RunParameters&) {
             // Entities 1 and 3 share court unit 201001, so one bound code returns both.
             return Consulta{entidadesDaUnidade(), {201001}};
         },
         "",
         {"1", "3"}},
        {"entities of court unit 101001",
         [](RunParameters&) {
             return Consulta{entidadesDaUnidade(), {101001}};
         },
         "",
         {"2"}},
        {"type of entity 1",
         [](RunParameters&) {
             // TIPO is read from TABEMPRESA: 1 for the town hall here, 2 for the chamber in the
             // next case.
             return Consulta{tipoEntidade(), {1}};
         },
         "",
         {"1"}},
        {"type of entity 2",
         [](RunParameters&) {
             return Consulta{tipoEntidade(), {2}};
         },
         "",
         {"2"}},
        // Commitments: of the month, budgetary, positive, on a link and category the court knows.
        {"Empenhos.txt, entity 1",
         [](RunParameters& p) { return consultaDo<EmpenhosLayout>(p); },
         "NEMPG",
         {"101", "107"}},
        {"Empenhos.txt, consolidated",
         [](RunParameters& p) {
             // Consolidated adds 102 of entity 2 and 108 of entity 3 to entity 1's 101 and 107.
             // Entity 1's others stay out in both runs: 103 is February, 104 negative, 105
             // extra-budget, 106 on link 009 and 109 in April.
             p.consolidated = true;
             return consultaDo<EmpenhosLayout>(p);
         },
         "NEMPG",
         {"101", "102", "107", "108"}},
        // Registries of the month.
        {"UnidadeOrcamentaria.txt, main entity: legal nature 1 and 2 of the month",
         [](RunParameters& p) {
             // 02002 is legal nature 3 and 01001 was registered in February, so only 02001 and
             // 05001 remain, with TIPO 2 and 1 as the leading digits of their CODTCE.
             p.mainEntity = true;
             return consultaDo<UnidadeOrcamentariaLayout>(p);
         },
         "UNIDADE|TIPO",
         {"02001|2", "05001|1"}},
        {"Programas.txt",
         [](RunParameters& p) { return consultaDo<ProgramasLayout>(p); },
         "PROGRAMA|OBJETIVOS",
         {"0001|REDUZIR CUSTOS", "0003|<null>"}},
        {"Acao.txt",
         [](RunParameters& p) { return consultaDo<AcaoLayout>(p); },
         "PROJATIV|TIPO",
         {"2001|1", "2002|0"}},
        // Appropriations: January takes every one of the entities and the entries opened in
        // January; a later month the entries opened in it, for the main entity of types 1 and 2.
        {"Dotacao.txt, January, entity 1",
         [](RunParameters& p) {
             // January gives ficha 10, which carries the 1000 appropriation, and ficha 11, whose
             // IE 2 change is dated January. Ficha 12 changes only in March, and extra-budget
             // ficha 40 stays out.
             janeiro(p);
             return consultaDo<DotacaoLayout>(p);
         },
         "EMPRESA|ELEMENTO|DOTAC",
         {"1|30|0.00", "1|39|1000.00"}},
        {"Dotacao.txt, March, main entity",
         [](RunParameters& p) {
             // In March, as main entity, only entries with a March IE 2 change appear: 12 of
             // entity 1 and 21 of the chamber. Ficha 31 of entity 3, type 3, stays out.
             p.mainEntity = true;
             return consultaDo<DotacaoLayout>(p);
         },
         "EMPRESA|ELEMENTO|DOTAC",
         {"1|52|0.00", "2|13|0.00"}},
        {"ReceitaPrevista.txt, March: the forecast",
         [](RunParameters& p) { return consultaDo<ReceitaPrevistaLayout>(p); },
         "CODRE|TIPO|TOTOR",
         {"11120100||5000.00", "17180100||10000.00"}},
        {"ReceitaPrevista.txt, January: the forecast and its deductions",
         [](RunParameters& p) {
             // January adds entry 2's deduction from RECORC_DEDUCOES with TIPO 3 and its 2000
             // negated. The synthetic 1110.00.00 and the chamber's forecast stay out in both
             // months.
             janeiro(p);
             return consultaDo<ReceitaPrevistaLayout>(p);
         },
         "CODRE|TIPO|TOTOR",
         {"11120100||5000.00", "17180100||10000.00", "95171801|3|-2000.00"}},
        {"AtualizacaoOrcamentaria.txt, main entity: the month's changes under registered decrees",
         [](RunParameters& p) {
             // Changes 5, 2 and 3 appear. Change 4 is on entity 3's ficha 31, change 6 cites
             // unregistered decree 99, and change 1 is dated January.
             p.mainEntity = true;
             return consultaDo<AtualizacaoOrcamentariaLayout>(p);
         },
         "EMPRESA|ELEMENTO|DECRETO|VALOR",
         {"1|39|12|-50.00", "1|52|12|800.00", "2|13|12|300.00"}},
        {"DecretoseOficios.txt: the month's decrees, the budget law for one without law",
         [](RunParameters& p) { return consultaDo<DecretoseOficiosLayout>(p); },
         "DECRETO|LEI",
         {"12|498", "13|517"}},
        {"ReceitaOrcamentaria.txt: the month's receipts and deductions",
         [](RunParameters& p) { return consultaDo<ReceitaOrcamentariaLayout>(p); },
         "CODRE|TIPORECEITA|VAREC",
         {"11120100|1|300.00", "17180100|1|700.00", "95171801|3|-140.00"}},
        // The journal.
        {"journal entries to number, in numbering order",
         [](RunParameters& p) {
             // The expected order puts IE 2 before 10 before 40 and, within an IE, earlier dates
             // first. Entry 3 (no account) and entry 6 (February) are left out. Entries 4, 7 and
             // 8, though already numbered, are still listed, and 4 is the chamber's.
             return Consulta{sqldiario::lancamentosANumerar(p), {}};
         },
         "SEQUENCIA",
         {"1", "4", "8", "2", "7", "5"},
         true},
        {"journal histories of the numbered entries, cut at 150",
         [](RunParameters& p) {
             // Entry 7's stored history is 6 + 194 = 200 characters and comes back as its first
             // 150 (6 + 144). Entry 8 is numbered but has no history. Rows come in number order:
             // 5, 11, 77.
             return Consulta{sqldiario::historicos(p), {}};
         },
         "SEQ_SAGRES|DISCRI",
         {"5|HIST C", "11|HIST B" + QString(144, QLatin1Char('X')), "77|HIST D"},
         true},
        {"DiarioFinanceiro.txt, entity 1",
         [](RunParameters& p) { return consultaDo<DiarioFinanceiroLayout>(p); },
         "SEQ_SAGRES|UG",
         {"11|1", "12|1"}},
        // The sequence moves outside transactions: the only case that draws from it.
        {"journal: the last of three numbers drawn after five others",
         [](RunParameters&) {
             // The earlier statement advances the generator by 5 in this transaction. Drawing 3
             // more is then expected to end at 8, that is 5 + 3.
             return Consulta{sqldiario::reservaNumeros(), {3}};
         },
         "",
         {"8"},
         false,
         "SELECT GEN_ID(GEN_CONPLA_SAGRES_ID, 5) FROM RDB$DATABASE"},
        // Registry files.
        {"Fornecedores.txt: suppliers up to the month and bidders of the month",
         [](RunParameters& p) { return consultaDo<FornecedoresLayout>(p); },
         "EMPRESA|CODIF",
         {"1|1", "1|2", "1|3"}},
        {"Ordenador.txt",
         [](RunParameters& p) { return consultaDo<OrdenadorLayout>(p); },
         "CODAUDESP|CODIGO",
         {"201001|11111111111"}},
        {"CodigoAgrupamentoFolhaPagamento.txt: codes of the month used by a liquidation",
         [](RunParameters& p) { return consultaDo<CodigoAgrupamentoFolhaLayout>(p); },
         "CODAUDESP|CODIGO",
         {"101001|F04", "201001|F01"}},
    };
    // Each case gets its own copy of params and its own transaction, so a case's changes to p or
    // to rows do not reach the next one.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        RunParameters p = params;
        // monta may change p before building the query, as the consolidated, main-entity and
        // January cases do.
        const Consulta q = c.monta(p);
        db::Transaction t = conn.begin();
        if (c.antes) {
            const QString antes = QString::fromLatin1(c.antes);
            // A SELECT here, the generator draw, is run as a query through linhas and its rows are
            // dropped. Anything else goes through execute.
            if (antes.startsWith(QLatin1String("SELECT")))
                linhas(t, antes, {});
            else
                t.execute(antes);
        }
        // For example, the authoriser case expects only the March term starting on the 1st: the
        // term begun in January, the chamber's, and the one ending on the 20th stay out. The
        // payroll case keeps the chamber's F04 beside F01, while F02 (February) and unused F03
        // drop.
        EXPECT_EQ(linhas(t, q.first, q.second, QString::fromLatin1(c.colunas), c.emOrdem), c.esperado);
        // Rolling back undoes what the earlier statement wrote, such as the FORMATO_EMP update,
        // before the next case.
        t.rollback();
    }
}

// Each writing statement on the fixture: what a reading shows after it (sorted), and that it
// showed something else before.
TEST_F(ExportSql, EachWriteChangesItsRows) {
    using namespace sqlexportacao;
    // Every DESPES row starts as sent, so this reading is empty before a write and afterwards
    // lists exactly the rows the write flipped.
    const QString naoEnviados = QStringLiteral("SELECT PKEMP FROM DESPES WHERE ENVIOU_TCE = 'N'");
    // Rows read as PKEMP/NUMSUB, for example "101/2" for the second liquidation of 101.
    const QString liquidacoesNaoEnviadas_ =
        QStringLiteral("SELECT PKEMP || '/' || NUMSUB FROM DESSUB WHERE ENVIOU_TCE = 'N'");
    // The unlock statements are built for 15 March, the day of commitments 101 and 108 and of
    // liquidation 101/1.
    const QStringList destravar = TDM_Destravar::comandos(QStringLiteral("15.03.2019"));
    // ASSERT stops the test when the count differs, before the cases index destravar[0] to [2].
    ASSERT_EQ(destravar.size(), 3);
    const struct Caso {
        const char* nome;
        // comando gets the unchanged March params; its valores are bound when it runs.
        std::function<QString(const RunParameters&)> comando;
        db::Params valores;
        QString leitura;
        QStringList esperado;
    } casos[] = {
        {"January reset of the expense entries",
         [](const RunParameters& p) { return reinicioJaneiro(QStringLiteral("DESDIS"), p.year); },
         {},
         QStringLiteral("SELECT DISTINCT DT_INSERIR FROM DESDIS"),
         {"2019-01-01"}},
        {"January reset of the bank accounts",
         [](const RunParameters& p) { return reinicioJaneiro(QStringLiteral("DESCON"), p.year); },
         {},
         QStringLiteral("SELECT DISTINCT DT_INSERIR FROM DESCON"),
         {"2019-01-01"}},
        {"January reset of the suite's chart",
         [](const RunParameters& p) { return reinicioJaneiro(QStringLiteral("CONPLA_ZELT"), p.year); },
         {},
         QStringLiteral("SELECT DISTINCT DT_INSERIR FROM CONPLA_ZELT"),
         {"2019-01-01"}},
        {"commitments of the last day as not sent: those the file sends",
         [](const RunParameters& p) { return empenhosNaoEnviados(p.lastDaySql()); },
         {},
         naoEnviados,
         {"102", "107"}},
        {"liquidations of the last day as not sent",
         [](const RunParameters& p) { return liquidacoesNaoEnviadas(p.lastDaySql()); },
         {},
         liquidacoesNaoEnviadas_,
         {"101/2", "102/1"}},
        {"entity 1 locked up to the last day",
         [](const RunParameters& p) { return travaEntidade(p.lastDaySql()); },
         {1},
         QStringLiteral("SELECT EMPRESA, TRAVA FROM TABEMPRESA"),
         {"1|2019-03-31", "2|<null>", "3|<null>"}},
        {"unlock: commitments of the day",
         [&](const RunParameters&) { return destravar[0]; },
         {},
         naoEnviados,
         {"101", "108"}},
        {"unlock: sub-commitments of the day",
         [&](const RunParameters&) { return destravar[1]; },
         {},
         liquidacoesNaoEnviadas_,
         {"101/1"}},
        {"unlock: liquidations of the day",
         [&](const RunParameters&) { return destravar[2]; },
         {},
         liquidacoesNaoEnviadas_,
         {"101/1"}},
        {"journal: numbers of the month's entries without a ledger account cleared",
         [](const RunParameters& p) { return sqldiario::limpaNumeracao(p); },
         {},
         QStringLiteral("SELECT SEQUENCIA FROM CONDIA_TCE WHERE SEQ_SAGRES IS NOT NULL"),
         {"4", "6", "7", "8"}},
        {"journal: two entries numbered at once",
         [](const RunParameters&) { return sqldiario::gravaNumeros(2); },
         {101, 1, 102, 2},
         QStringLiteral("SELECT SEQUENCIA, SEQ_SAGRES FROM CONDIA_TCE WHERE SEQUENCIA IN (1, 2, 3)"),
         {"1|101", "2|102", "3|77"}},
    };
    // Each case reads, writes and reads again in one transaction, then rolls back, so every write
    // starts from the fixture.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db::Transaction t = conn.begin();
        const QStringList antes = linhas(t, c.leitura, {});
        // gravaNumeros(2) takes its values in pairs, number then sequence: {101, 1, 102, 2} gives
        // entry 1 the number 101 and entry 2 the number 102, while entry 3 keeps 77.
        t.execute(c.comando(params), c.valores);
        // limpaNumeracao is expected to clear only entry 3's 77, the March entry without an
        // account. February's 6 and the account-bearing 4, 7 and 8 keep their numbers.
        const QStringList depois = linhas(t, c.leitura, {});
        // Of the 31 March commitments, only 102 and 107, the ones the commitment file sends, are
        // expected to flip, while 104, 105 and 106 stay sent. The lock case expects only entity
        // 1's TRAVA to become 2019-03-31.
        EXPECT_EQ(depois, c.esperado);
        // The reading must differ from the one before the statement, so a case cannot pass on rows
        // that already matched.
        EXPECT_NE(antes, depois);
        t.rollback();
    }
}

}  // namespace
