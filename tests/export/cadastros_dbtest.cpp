// The registry files on a real database: the suppliers of the court unit with the court's four
// checks (one error per supplier, the records written all the same), the authorisers whose term
// matches the month, the payroll grouping codes registered in the month and used by a
// liquidation of any entity, the empty month, and every query as the code builds it prepared on
// the schema.
#include "budget_fixture.h"
#include "export/layouts/cadastros.h"
#include "session/db/error.h"

using namespace tcepb;

namespace {

// Builds a Fornecedores record: unit (6) + document (14) + name blank-filled to 80 + type (1) +
// "000000", 107 characters in all. leftJustified is called without truncation here, so a name
// longer than 80 would lengthen the record instead of being cut.
QString rec(const QString& ug, const QString& doc, const QString& nome, const QString& tipo) {
    return ug + doc + nome.leftJustified(80, QLatin1Char(' ')) + tipo + QStringLiteral("000000");
}

// The slips (DESDIS.FICHA) 10, 20 and 30 belong to entities 1, 2 and 3. A commitment's FICHA
// therefore chooses its entity, and through TABEMPRESA.CODAUDESP its court unit.
class CadastrosTest : public test::BudgetTest {
  protected:
    // The base SetUp must run first: it sets entities to {1}, which is replaced here by {1, 3}.
    void SetUp() override {
        BudgetTest::SetUp();
        // Court unit 201001: the town hall (1) and the health fund (3); the chamber (2) is 101001.
        params.entities = {1, 3};
        sql({
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 201001, 1)",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CAMARA', 101001, 2)",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (3, 'FUNDO', 201001, 3)",
            "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (10, 1, 'N')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (20, 2, 'N')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (30, 3, 'N')",
        });
    }
    // A null document is stored as SQL NULL, not as an empty text; supplier 3 relies on this to be
    // reported under its code.
    void fornecedor(int codif, const char* insmf, const char* nome) {
        sql(QStringLiteral("INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (?, ?, ?)"),
            {codif, insmf ? db::Value(QString::fromUtf8(insmf)) : db::Value(db::Null{}),
             QString::fromUtf8(nome)});
    }
    // Each commitment is worth 100 and uses its key as text for NEMPG; `ficha` picks the entity
    // and `codif` picks the supplier.
    void empenho(int pkemp, int ficha, int codif, const QDate& day) {
        sql(QStringLiteral(
                "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF) VALUES (?, ?, ?, ?, "
                "100, ?)"),
            {pkemp, QString::number(pkemp), ficha, day, codif});
    }
    // Records a bidding of modality PP01 with its ratification date. Its participants are tied to
    // it by entity, number and modality and are identified only by document.
    void bidding(int empresa, const char* numero, const QDate& ratified,
                 std::initializer_list<const char*> docs) {
        const QString n = QString::fromLatin1(numero);
        sql(QStringLiteral("INSERT INTO TCEPI_LICIT (EMPRESA, NUMERO, MODALIDADE, DATAHOMO) VALUES (?, ?, "
                           "'PP01', ?)"),
            {empresa, n, ratified});
        for (const char* d : docs)
            sql(QStringLiteral("INSERT INTO TCEPI_PARTICIPANTES (EMPRESA, NUMERO, MODALIDADE, DOCUMENTO) "
                               "VALUES (?, ?, 'PP01', ?)"),
                {empresa, n, QString::fromLatin1(d)});
    }
    // Collects every error the log holds since the fixture began, not only those of one layout, so
    // a test sees everything its runs added.
    std::vector<ErrorRecord> allErrors() const {
        std::vector<ErrorRecord> r;
        for (int i = 0; i < errors.count(); ++i) r.push_back(errors.record(i));
        return r;
    }
};

// ---------------------------------------------------------------- Fornecedores.txt

TEST_F(CadastrosTest, FornecedoresOfTheUnitWithTheCourtsChecks) {
    const QDate mar(2019, 3, 12);
    fornecedor(1, "01.234.567/0001-89", "Construtora Alfa Ltda");  // formatted CNPJ: type 2
    fornecedor(2, "123.456.789-09", "João D'Ávila");               // formatted CPF: type 1
    fornecedor(3, nullptr, "Bar sem Documento");                   // under its code
    fornecedor(4, "12345678909", "Maria sem Pontos");              // bare CPF: fails, type blank
    fornecedor(5, "12.345.678/0001-9", "Firma Incompleta");        // a digit short: type
    fornecedor(6, "98.765.432/0001-10", "  ");                     // no name
    fornecedor(7, "ISENTO", "Sem Digito");                         // no digit: document (not type)
    fornecedor(8, "11.222.333/0001-81", "Licitante de Marco");     // bidder only
    fornecedor(9, "22.333.444/0001-92", "Licitante de Abril");     // bidder of April: out
    fornecedor(10, "33.444.555/0001-03", "Fornecedor de Abril");   // committed in April: out
    fornecedor(11, "44.555.666/0001-14", "Fornecedor da Camara");  // another court unit: out
    fornecedor(12, "55.666.777/0001-25", "Fornecedor Antigo");     // committed in January: in
    // Suppliers 1 to 7 are each committed once in March by the town hall, on slip 10.
    for (int codif = 1; codif <= 7; ++codif) empenho(codif, 10, codif, mar);
    empenho(20, 30, 4, mar);  // the bare CPF again, by the health fund: one error all the same
    empenho(21, 10, 10, QDate(2019, 4, 1));
    empenho(22, 20, 11, mar);
    empenho(23, 30, 12, QDate(2019, 1, 10));
    // Supplier 8 enters only as a participant of this bidding, ratified in March by the town hall.
    // Supplier 1 is also a participant, yet it is still expected only once.
    bidding(1, "3/2019", QDate(2019, 3, 29), {"11.222.333/0001-81", "01.234.567/0001-89"});
    bidding(3, "4/2019", QDate(2019, 4, 2), {"22.333.444/0001-92"});
    // The chamber's bidding belongs to court unit 101001, so its participant, supplier 11, stays
    // out of this run.
    bidding(2, "1/2019", QDate(2019, 3, 5), {"44.555.666/0001-14"});

    const QString ug = QStringLiteral("201001");
    // Names are uppercased, accents are dropped and the apostrophe becomes a blank ("João D'Ávila"
    // gives "JOAO D AVILA"). Documents keep their non-punctuation characters, zero-filled on the
    // left to 14: 123.456.789-09 gives 00012345678909 and ISENTO gives 00000000ISENTO. With no
    // document, the code is used instead (3 gives 00000000000003). Maria appears twice, once for
    // each entity that committed her.
    QStringList expected{
        rec(ug, QStringLiteral("01234567000189"), QStringLiteral("CONSTRUTORA ALFA LTDA"),
            QStringLiteral("2")),
        rec(ug, QStringLiteral("00012345678909"), QStringLiteral("JOAO D AVILA"), QStringLiteral("1")),
        rec(ug, QStringLiteral("00000000000003"), QStringLiteral("BAR SEM DOCUMENTO"), QStringLiteral(" ")),
        rec(ug, QStringLiteral("00012345678909"), QStringLiteral("MARIA SEM PONTOS"), QStringLiteral(" ")),
        rec(ug, QStringLiteral("00012345678909"), QStringLiteral("MARIA SEM PONTOS"), QStringLiteral(" ")),
        // A digit short: it loses its dots, slash and hyphen, 13 characters and one zero in front.
        rec(ug, QStringLiteral("01234567800019"), QStringLiteral("FIRMA INCOMPLETA"), QStringLiteral(" ")),
        rec(ug, QStringLiteral("98765432000110"), QString(), QStringLiteral("2")),
        rec(ug, QStringLiteral("00000000ISENTO"), QStringLiteral("SEM DIGITO"), QStringLiteral(" ")),
        rec(ug, QStringLiteral("11222333000181"), QStringLiteral("LICITANTE DE MARCO"), QStringLiteral("2")),
        rec(ug, QStringLiteral("55666777000125"), QStringLiteral("FORNECEDOR ANTIGO"), QStringLiteral("2")),
    };
    expected.sort();
    // 6 + 14 + 80 + 1 + 6 = 107, which confirms that rec() lays the fields out at the layout's
    // widths.
    ASSERT_EQ(expected.front().size(), 107);
    EXPECT_EQ(records(*FornecedoresLayout::create(services())), expected);

    // One error per supplier, the first of the court's order, under its code.
    std::map<QString, QString> byId;
    // Every error carries seq 42, type FORNECEDORES and the same solution. emplace fails on a
    // second error for the same id, so supplier 4, committed by two entities, must still raise
    // only one.
    for (const ErrorRecord& e : allErrors()) {
        EXPECT_EQ(e.seq, 42);
        EXPECT_EQ(e.tipo, QStringLiteral("FORNECEDORES"));
        EXPECT_EQ(e.solucao,
                  QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"));
        EXPECT_TRUE(byId.emplace(e.id, e.erro).second) << e.id.toStdString();
    }
    // Suppliers 1, 2, 8 and 12 raise nothing. Supplier 6 is reported only for its name, even
    // though its record is still written with type 2.
    EXPECT_EQ(byId, (std::map<QString, QString>{
                        {QStringLiteral("3"), QStringLiteral("CPF/CNPJ DO FORNECEDOR INVALIDO")},
                        {QStringLiteral("4"), QStringLiteral("CPF/CNPJ DO FORNECEDOR INVALIDO")},
                        {QStringLiteral("5"), QStringLiteral("TIPO DO FORNECEDOR INVALIDO")},
                        {QStringLiteral("6"), QStringLiteral("NOME DO FORNECEDOR INVALIDO")},
                        {QStringLiteral("7"), QStringLiteral("CPF/CNPJ DO FORNECEDOR INVALIDO")},
                    }));
}

// With validOnly set, this layout's identity says it does not honour that flag, so both records,
// including the failing one, are written ("2" lines). The file is still removed afterwards and its
// picture is 0. The status name is unit + month + year + file name.
TEST_F(CadastrosTest, AFailingFornecedorIsWrittenEvenForValidRecordsOnlyAndTheFileIsRemoved) {
    fornecedor(1, "01.234.567/0001-89", "Construtora Alfa Ltda");
    fornecedor(4, "12345678909", "Maria sem Pontos");
    empenho(1, 10, 1, QDate(2019, 3, 12));
    empenho(2, 10, 4, QDate(2019, 3, 12));
    params.validOnly = true;
    auto layout = FornecedoresLayout::create(services());
    EXPECT_FALSE(layout->identity().honoursValidOnly);
    int picture = -1;
    EXPECT_TRUE(generate(*layout, &picture).isEmpty());
    EXPECT_EQ(picture, 0);
    EXPECT_FALSE(fileExists(*layout));
    EXPECT_EQ(status.lines().back().lines, QStringLiteral("2"));  // both records were written
    EXPECT_EQ(status.lines().back().name, QStringLiteral("201001032019Fornecedores.txt"));

    // The chamber's run: its clean supplier alone, a file of one record.
    fornecedor(11, "44.555.666/0001-14", "Fornecedor da Camara");
    // Slip 20 belongs to the chamber, so supplier 11 is committed by entity 2.
    empenho(3, 20, 11, QDate(2019, 3, 5));
    // The same layout object now runs a second time, for the chamber's entity and unit.
    params.entities = {2};
    params.unit = QStringLiteral("101001");
    // A single record of 107 characters followed by CRLF. Picture 1 marks a file that was written
    // and kept.
    EXPECT_EQ(generate(*layout, &picture), QByteArray("101001"
                                                      "44555666000114") +
                                               QByteArray("FORNECEDOR DA CAMARA").leftJustified(80, ' ') +
                                               QByteArray("2000000\r\n"));
    EXPECT_EQ(picture, 1);
}

// A consolidated run ignores the entity list. Supplier 1, committed by the chamber (slip 20) and
// by the town hall (slip 10), gives one record per court unit, each under its own code.
TEST_F(CadastrosTest, AConsolidatedRunTakesEveryEntity) {
    fornecedor(1, "01.234.567/0001-89", "Alfa");
    empenho(1, 20, 1, QDate(2019, 3, 12));
    empenho(2, 10, 1, QDate(2019, 3, 12));
    params.consolidated = true;
    EXPECT_EQ(records(*FornecedoresLayout::create(services())),
              (QStringList{rec(QStringLiteral("101001"), QStringLiteral("01234567000189"),
                               QStringLiteral("ALFA"), QStringLiteral("2")),
                           rec(QStringLiteral("201001"), QStringLiteral("01234567000189"),
                               QStringLiteral("ALFA"), QStringLiteral("2"))}));
    EXPECT_TRUE(allErrors().empty());
}

// The chamber's code 2010011 has 7 digits. formAll still forms both rows, but only the town hall's
// is written. The single error is reported under supplier 1 and names 7 positions against the
// layout's 6.
TEST_F(CadastrosTest, ACourtCodeTooLongForItsFieldIsABrokenRuleNotALongerRecord) {
    fornecedor(1, "01.234.567/0001-89", "Alfa");
    empenho(1, 20, 1, QDate(2019, 3, 12));
    empenho(2, 10, 1, QDate(2019, 3, 12));
    sql("UPDATE TABEMPRESA SET CODAUDESP = 2010011 WHERE EMPRESA = 2");
    params.consolidated = true;
    const std::vector<test::Formed> formed = formAll(*FornecedoresLayout::create(services()));
    ASSERT_EQ(formed.size(), 2u);
    QStringList written;
    for (const test::Formed& f : formed)
        if (f.written) written << f.record;
    EXPECT_EQ(written, QStringList{rec(QStringLiteral("201001"), QStringLiteral("01234567000189"),
                                       QStringLiteral("ALFA"), QStringLiteral("2"))});
    ASSERT_EQ(allErrors().size(), 1u);
    EXPECT_EQ(allErrors()[0].id, QStringLiteral("1"));
    EXPECT_EQ(allErrors()[0].tipo, QStringLiteral("FORNECEDORES"));
    EXPECT_EQ(allErrors()[0].seq, 42);
    EXPECT_EQ(allErrors()[0].erro,
              QStringLiteral("CAMPO CODIGO DA UNIDADE GESTORA COM 7 POSIÇÕES, O LAYOUT ADMITE 6"));
}

// ---------------------------------------------------------------- Ordenador.txt

TEST_F(CadastrosTest, AuthorisersWhoseTermMatchesTheMonth) {
    // Inserts an authoriser with a term running from `de` to `ate`; UNIDADE is the entity as text.
    auto ordenador = [&](const char* cpf, const char* nome, const char* unidade, const QDate& de,
                         const QDate& ate) {
        sql(QStringLiteral(
                "INSERT INTO TCEPB_ORDENADOR (CODIGO, NOME, UNIDADE, DTPRESTACAO, DTPRESTACAO_FIM) "
                "VALUES (?, ?, ?, ?, ?)"),
            {QString::fromLatin1(cpf), QString::fromUtf8(nome), QString::fromLatin1(unidade), de, ate});
    };
    const QDate dez(2019, 12, 31);
    // Among these cases, a term that begins in March and still runs at 31 December is kept. A term
    // begun in January, one ending on 15 March and the chamber's term are dropped.
    ordenador("11111111111", "PREFEITA", "1", QDate(2019, 1, 1), dez);                 // began earlier: out
    ordenador("22222222222", "Secretária de Saúde", "3", QDate(2019, 3, 1), dez);      // in
    ordenador("33333333333", "INTERINO", "3", QDate(2019, 3, 1), QDate(2019, 3, 15));  // ends early: out
    // The dotted CPF is written as the digits 44455566677, and the name is cut at 50 characters.
    ordenador("444.555.666-77", "Nome de um ordenador bem mais comprido que cinquenta letras", "1",
              QDate(2019, 3, 10), dez);                                   // in, cut at 50
    ordenador("55555555555", "PRESIDENTE", "2", QDate(2019, 3, 1), dez);  // the chamber: out
    auto layout = OrdenadorLayout::create(services());
    const QStringList expected{
        QStringLiteral("201001"
                       "22222222222") +
            QStringLiteral("SECRETARIA DE SAUDE").leftJustified(50) + QStringLiteral("000000"),
        QStringLiteral("201001"
                       "44455566677") +
            QStringLiteral("NOME DE UM ORDENADOR BEM MAIS COMPRIDO QUE CINQUEN") + QStringLiteral("000000"),
    };
    // 6 + 11 + 50 + 6 = 73.
    ASSERT_EQ(expected.front().size(), 73);
    EXPECT_EQ(records(*layout), expected);
    EXPECT_TRUE(allErrors().empty());

    // The chamber's president in a consolidated run.
    params.consolidated = true;
    // The chamber's president joins the two March records, giving 3.
    EXPECT_EQ(records(*layout).size(), 3);

    // April: the terms that began in March are not sent again; an empty file, state "3".
    params.consolidated = false;
    // In April no term begins, so the file is written empty and kept with picture 3, unlike
    // Fornecedores, whose file was removed with picture 0.
    month(4);
    int picture = -1;
    EXPECT_TRUE(generate(*layout, &picture).isEmpty());
    EXPECT_EQ(picture, 3);
    EXPECT_TRUE(fileExists(*layout));
}

// ---------------------------------------------------------------- CodigoAgrupamentoFolhaPagamento.txt

TEST_F(CadastrosTest, PayrollCodesRegisteredInTheMonthAndUsedByALiquidationOfAnyEntity) {
    // Registers a payroll grouping code with its registration date (DATACAD).
    auto codigo = [&](const char* c, const char* descricao, const QDate& cadastro) {
        sql(QStringLiteral("INSERT INTO TCEPB_TIPOFOLHA (CODIGO, DESCRICAO, DATACAD) VALUES (?, ?, ?)"),
            {QString::fromLatin1(c), QString::fromUtf8(descricao), cadastro});
    };
    // The first sub-entry of a commitment creates that commitment for supplier 1. Every
    // liquidation is dated 2019-03-25 and worth 100.
    auto liquidacao = [&](int pkemp, int ficha, int numsub, const char* folha) {
        if (numsub == 1) empenho(pkemp, ficha, 1, QDate(2019, 3, 1));
        sql(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, TCMCE_TIPOFOLHA) VALUES (?, ?, "
                           "'2019-03-25', 100, ?)"),
            {pkemp, numsub, QString::fromLatin1(folha)});
    };
    fornecedor(1, "01.234.567/0001-89", "FOLHA");
    codigo("6", "FOLHA DOS AGENTES COMUNITÁRIOS DE SAÚDE - \"ACS\"", QDate(2019, 3, 11));
    // Code 7 is registered in March but no liquidation uses it, so it is left out.
    codigo("7", "REGISTRADO E NAO USADO", QDate(2019, 3, 11));
    codigo("1", "FOLHA DOS EFETIVOS", QDate(2019, 1, 2));  // registered earlier: out
    codigo("A-8", "FOLHA DA CAMARA", QDate(2019, 3, 31));
    liquidacao(1, 30, 1, "6");
    liquidacao(1, 30, 2, "6");  // the same code twice: one record
    liquidacao(2, 10, 1, "1");
    liquidacao(3, 20, 1, "A-8");  // the chamber: written, the entity list plays no part
    auto layout = CodigoAgrupamentoFolhaLayout::create(services());
    // The code loses its hyphen and is zero-filled to 10 ("A-8" gives 00000000A8). The unit comes
    // from the liquidation's entity, so the chamber's 101001 appears even though entities are {1,
    // 3}. 6 + 10 + 80 + 6 = 102.
    const QStringList expected{
        QStringLiteral("101001"
                       "00000000A8") +
            QStringLiteral("FOLHA DA CAMARA").leftJustified(80) + QStringLiteral("000000"),
        // The description as typed: accents, quotes and hyphen kept.
        QStringLiteral("201001"
                       "0000000006") +
            QStringLiteral("FOLHA DOS AGENTES COMUNITÁRIOS DE SAÚDE - \"ACS\"").leftJustified(80) +
            QStringLiteral("000000"),
    };
    ASSERT_EQ(expected.front().size(), 102);
    EXPECT_EQ(records(*layout), expected);

    int picture = -1;
    // Two records of 102 characters plus CRLF make 2 × 104 bytes. This also means each accented
    // letter takes a single byte in the file.
    const QByteArray bytes = generate(*layout, &picture);
    EXPECT_EQ(picture, 1);
    EXPECT_EQ(bytes.size(), 2 * 104);
    EXPECT_TRUE(
        bytes.contains("COMUNIT\xC1RIOS DE SA\xDA"
                       "DE"));  // Windows-1252

    // In April none of the codes was registered, so the file is empty with picture 3.
    month(4);
    EXPECT_TRUE(generate(*layout, &picture).isEmpty());
    EXPECT_EQ(picture, 3);
}

// ---------------------------------------------------------------- the queries

TEST_F(CadastrosTest, EveryQueryAsBuiltPreparesOnTheSchema) {
    // Only the main query of each of the three boxes is prepared, for months 1, 3 and 12, each
    // alone and consolidated, inside one read-only transaction.
    db::Transaction t = conn.begin({.readOnly = true});
    int prepared = 0;
    for (int box : {kChFornecedores, kChOrdenador, kChOrdenador + 1}) {
        const ArquivoSagres& a = arquivoSagres(box);
        ASSERT_TRUE(a.available()) << a.caption.toStdString();
        const std::unique_ptr<Layout> layout = a.factory(services());
        for (int m : {1, 3, 12})
            for (bool consolidated : {false, true}) {
                month(m);
                params.consolidated = consolidated;
                // The query text is rebuilt for each month and mode, because it is built from the
                // current parameters.
                const QString sql = layout->query(params);
                try {
                    db::Statement s = t.prepare(sql);
                    ++prepared;
                } catch (const db::Error& e) {
                    ADD_FAILURE() << a.fileName.toStdString() << "\n"
                                  << sql.toStdString() << "\n"
                                  << e.what();
                }
            }
    }
    // Three boxes × three months × two modes, each combination prepared once.
    EXPECT_EQ(prepared, 3 * 3 * 2);
    t.commit();
}

}  // namespace
