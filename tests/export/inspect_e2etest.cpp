// "tcepb-cli inspect" and "tcepb-cli layouts" on files the export wrote from the demo
// installation: a produced file has no defect and reads back as the database rows it came from,
// and two deliveries of a month differ exactly by the commitment changed between them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include "common/funcoes.h"
#include "export/cli_inspect.h"
#include "session/db/connection.h"
#include "session/db/statement.h"
#include "session/db/transaction.h"
#include "support/clidemo.h"

using namespace tcepb;

namespace {

// The fixture inherits run(), outDir(), work, database() and stderrText from CliDemoTest, and adds
// an in-process call to the inspect and layouts commands with their output captured in strings.
class InspectCliTest : public test::CliDemoTest {
  protected:
    // The command run in process; "@OUT" stands for the output folder.
    int inspect(const QString& arguments) {
        // Both buffers are emptied first so that json() and the contains() checks only see this
        // call's output.
        inspectOut.clear();
        inspectErr.clear();
        QTextStream out(&inspectOut);
        QTextStream err(&inspectErr);
        // Arguments are split on spaces, so no path with a space can be passed; "@WORK" is
        // replaced by the work folder just as "@OUT" is.
        QStringList args = arguments.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        args.replaceInStrings(QStringLiteral("@OUT"), outDir());
        args.replaceInStrings(QStringLiteral("@WORK"), work.path());
        // A first word "layouts" sends the rest to runLayouts; anything else goes whole to
        // runInspect. The return value is the exit code: the tests expect 0 for a clean result, 1
        // for defects or differences, and 2 for bad arguments.
        return args.value(0) == QLatin1String("layouts") ? cli::runLayouts(args.mid(1), out, err)
                                                         : cli::runInspect(args, out, err);
    }
    // Output that is not JSON parses to an empty object, so later lookups read empty strings and
    // zero.
    QJsonObject json() const { return QJsonDocument::fromJson(inspectOut.toUtf8()).object(); }

    QString inspectOut;
    QString inspectErr;
};

// The chamber's commitments of March, straight from the tables (not through the layout's query).
struct Empenho {
    // The thirteen text fields are listed in the SELECT's column order, and chamberEmpenhosOfMarch
    // fills them through an array in that same order.
    QString codlo, funcao, subfuncao, programa, projativ, categoria, grupo, modalidade, elemento, nempg,
        produ, insmf, vinculo;
    QDate datae;
    Decimal vadem;
};

// The rows are read straight from DESPES with entity 2, non-extra allotments, a positive amount
// and a date in March, ordered by NEMPG; the test pairs them with the file's records by position,
// so this order must match the order in which the export writes the records.
std::vector<Empenho> chamberEmpenhosOfMarch(db::Connection& c) {
    db::Transaction t = c.begin();
    db::Cursor q = t.query(QStringLiteral(
        "SELECT B.CODLO, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA, B.PROJATIV, A.CATEGORIA, A.GRUPO, A.MODALIDADE, "
        "A.ELEMENTO, A.NEMPG, A.PRODU, F.INSMF, V.VINCODIGO_TCE, A.DATAE, A.VADEM "
        "FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA JOIN DESFOR F ON F.CODIF = A.CODIF "
        "JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO AND V.VINCODIGO = A.VINCODIGO "
        "WHERE B.EMPRESA = 2 AND B.EXTRA = 'N' AND A.VADEM > 0 "
        "AND A.DATAE BETWEEN '01.03.2019' AND '31.03.2019' ORDER BY A.NEMPG"));
    std::vector<Empenho> rows;
    while (q.next()) {
        Empenho r;
        QString* text[] = {&r.codlo,     &r.funcao, &r.subfuncao,  &r.programa, &r.projativ,
                           &r.categoria, &r.grupo,  &r.modalidade, &r.elemento, &r.nempg,
                           &r.produ,     &r.insmf,  &r.vinculo};
        // Columns 0 to 12 are trimmed text, and 13 and 14 are the date and the amount, as the
        // SELECT lists them.
        for (int i = 0; i < 13; ++i) *text[i] = q[i].toString().trimmed();
        r.datae = q[13].toDate();
        r.vadem = q[14].toDecimal();
        rows.push_back(r);
    }
    // The cursor is released before the commit so no result set is still open when the transaction
    // ends.
    q = db::Cursor();
    t.commit();
    return rows;
}

TEST_F(InspectCliTest, AProducedFileHasNoDefectAndReadsBackAsItsDatabaseRows) {
    // Entity 2 is the chamber, whose court unit 101001 opens the file name, followed by month 03
    // and year 2019.
    ASSERT_EQ(run(QStringLiteral("--config @INI --month 03 --entity 2 --out @OUT --files 12")), 0)
        << stderrText.toStdString();
    ASSERT_EQ(inspect(QStringLiteral("@OUT/101001032019Empenhos.txt --format json")), 0)
        << inspectOut.toStdString() << inspectErr.toStdString();
    const QJsonObject doc = json();
    EXPECT_EQ(doc[QStringLiteral("leiaute")].toString(), QStringLiteral("Empenhos.txt"));
    EXPECT_TRUE(doc[QStringLiteral("defeitos")].toArray().isEmpty());
    const QJsonArray records = doc[QStringLiteral("registros")].toArray();

    db::Connection c = database();
    const std::vector<Empenho> rows = chamberEmpenhosOfMarch(c);
    ASSERT_FALSE(rows.empty());
    // One record is expected per commitment row.
    ASSERT_EQ(static_cast<std::size_t>(records.size()), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Empenho& r = rows[i];
        SCOPED_TRACE("commitment " + r.nempg.toStdString());
        const QJsonArray fields =
            records[static_cast<qsizetype>(i)].toObject()[QStringLiteral("campos")].toArray();
        ASSERT_EQ(fields.size(), 27);
        // value() takes the layout's 1-based field number; fields left out of the table below are
        // not checked.
        const auto value = [&](int n) {
            return fields[n - 1].toObject()[QStringLiteral("valor")].toString();
        };
        // The description is expected with line breaks removed and cleaned; when empty it is "NADA
        // INFORMADO", otherwise it is cut to 255 characters and trimmed.
        const QString produ = LimpaTexto(TiraQuebras(r.produ));
        const struct {
            int field;
            QString expected;
        } expected[] = {
            {1, QStringLiteral("101001")},  // the chamber's court unit
            {2, QString::number(r.datae.year())},
            {3, FormataCodigo(r.codlo, 5)},
            {4, FormataCodigo(r.funcao, 2)},
            {5, FormataCodigo(r.subfuncao, 3)},
            {6, FormataCodigo(r.programa, 4)},
            {7, FormataCodigo(r.projativ, 4)},
            {8, QStringLiteral("000000")},
            {9, r.categoria},
            {10, r.grupo},
            {11, FormataCodigo(r.modalidade, 2)},
            {12, FormataCodigo(r.elemento, 2)},
            {16, FormataCodigo(r.nempg, 7)},
            {18, r.datae.toString(QStringLiteral("dd/MM/yyyy"))},
            {19, DecimalMilhar(2, r.vadem)},
            {20, produ.isEmpty() ? QStringLiteral("NADA INFORMADO") : produ.left(255).trimmed()},
            {22, FormataCodigo(r.insmf, 14)},
            {25, r.vinculo},
            {27, QStringLiteral("000000")},
        };
        for (const auto& e : expected) EXPECT_EQ(value(e.field), e.expected) << "field " << e.field;
    }
}

TEST_F(InspectCliTest, TwoDeliveriesOfAMonthDifferByTheChangedEmpenhoOnly) {
    ASSERT_EQ(run(QStringLiteral("--config @INI --month 03 --entity 2 --out @OUT --files 12")), 0);
    const QString name = QStringLiteral("/101001032019Empenhos.txt");
    // The first delivery is copied to work/antes before the second run overwrites the file in the
    // output folder.
    ASSERT_TRUE(QDir(work.path()).mkpath(QStringLiteral("antes")));
    ASSERT_TRUE(QFile::copy(outDir() + name, work.file(QStringLiteral("antes")) + name));

    db::Connection c = database();
    const std::vector<Empenho> rows = chamberEmpenhosOfMarch(c);
    ASSERT_GE(rows.size(), 2u);
    // The second commitment is changed, so its record is record 2 in both files, which the check
    // on registro_antigo relies on.
    const Empenho& changed = rows[1];
    c.execute(QStringLiteral("UPDATE DESPES SET VADEM = VADEM + 100 WHERE NEMPG = '%1'").arg(changed.nempg));
    // The destructor takes the 100 back off when the test body returns, including the early return
    // of a failed ASSERT.
    const struct Restore {
        db::Connection& c;
        QString nempg;
        ~Restore() {
            c.execute(QStringLiteral("UPDATE DESPES SET VADEM = VADEM - 100 WHERE NEMPG = '%1'").arg(nempg));
        }
    } restore{c, changed.nempg};

    ASSERT_EQ(run(QStringLiteral("--config @INI --month 03 --entity 2 --out @OUT --files 12")), 0)
        << stderrText.toStdString();
    // A comparison that finds differences exits 1.
    EXPECT_EQ(inspect(QStringLiteral("--diff @WORK/antes") + name + QStringLiteral(" @OUT") + name +
                      QStringLiteral(" --format json")),
              1)
        << inspectErr.toStdString();
    const QJsonObject doc = json();
    // A changed amount keeps the key, so the record shows as altered and not as removed and added.
    EXPECT_TRUE(doc[QStringLiteral("somente_no_antigo")].toArray().isEmpty());
    EXPECT_TRUE(doc[QStringLiteral("somente_no_novo")].toArray().isEmpty());
    const QJsonArray alterados = doc[QStringLiteral("alterados")].toArray();
    ASSERT_EQ(alterados.size(), 1);
    const QJsonObject record = alterados[0].toObject();
    EXPECT_EQ(record[QStringLiteral("registro_antigo")].toInt(), 2);
    EXPECT_TRUE(record[QStringLiteral("chave")].toString().endsWith(QStringLiteral("Número do Empenho=") +
                                                                    FormataCodigo(changed.nempg, 7)));
    const QJsonArray fields = record[QStringLiteral("campos")].toArray();
    ASSERT_EQ(fields.size(), 1);
    const QJsonObject field = fields[0].toObject();
    EXPECT_EQ(field[QStringLiteral("campo")].toInt(), 19);
    EXPECT_EQ(field[QStringLiteral("nome")].toString(), QStringLiteral("Valor do Empenho"));
    EXPECT_EQ(field[QStringLiteral("antes")].toString(), DecimalMilhar(2, changed.vadem));
    // The new value is the old amount parsed back from its text plus 100; for example 1.234,56
    // becomes 1.334,56 in this thousands-dotted format.
    EXPECT_EQ(field[QStringLiteral("depois")].toString(),
              DecimalMilhar(2, *Decimal::parse(changed.vadem.toString()) + Decimal::fromInt(100)));

    // The same delivery twice: no difference, exit 0; the text form names the record and field.
    EXPECT_EQ(inspect(QStringLiteral("--diff @OUT") + name + QStringLiteral(" @OUT") + name), 0);
    // Without --format, the text form is printed; it names the record pair and the field.
    EXPECT_EQ(inspect(QStringLiteral("--diff @WORK/antes") + name + QStringLiteral(" @OUT") + name), 1);
    EXPECT_TRUE(inspectOut.contains(QStringLiteral("Alterados: 1 registro(s)\n  registro 2 -> 2: ")))
        << inspectOut.toStdString();
    EXPECT_TRUE(inspectOut.contains(QStringLiteral("    campo 19 (Valor do Empenho): ")));
}

TEST_F(InspectCliTest, ADamagedCopyExitsOneAndBadArgumentsTwo) {
    ASSERT_EQ(run(QStringLiteral("--config @INI --month 03 --entity 2 --out @OUT --files 12")), 0);
    QByteArray bytes = test::readBytes(outDir() + QStringLiteral("/101001032019Empenhos.txt"));
    // The offset treats 641 bytes as the first record with its CRLF, so 75 lands inside the second
    // record's field 19, as the defect message below confirms.
    bytes.replace(641 + 75, 1, "x");  // a letter in the second record's amount
    QFile damaged(work.file(QStringLiteral("101001032019Empenhos.txt")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(bytes);
    damaged.close();
    EXPECT_EQ(inspect(QStringLiteral("@WORK/101001032019Empenhos.txt")), 1);
    EXPECT_TRUE(inspectOut.contains(
        QStringLiteral("Defeitos:\n  registro 2, campo 19 (Valor do Empenho): valor ilegível: ")))
        << inspectOut.toStdString();
    // The demo's March file has six records, and the summary line counts them together with the
    // one defect.
    EXPECT_TRUE(inspectOut.endsWith(QStringLiteral("6 registro(s), 1 defeito(s).\n")));
    // One record alone, in CSV: the defect beside its field.
    EXPECT_EQ(inspect(QStringLiteral("@WORK/101001032019Empenhos.txt --record 2 --format csv")), 1);
    // The CSV form of one record is a header line plus one line for each of the 27 fields.
    EXPECT_EQ(inspectOut.count(QLatin1Char('\n')), 1 + 27);
    EXPECT_TRUE(inspectOut.contains(QStringLiteral("\n2;19;Valor do Empenho;70;16;")));

    // A file that cannot be read exits 2 with a message on the error stream.
    EXPECT_EQ(inspect(QStringLiteral("@WORK/nao-existe/201001032019Empenhos.txt")), 2);
    EXPECT_TRUE(inspectErr.startsWith(QStringLiteral("Não foi possível ler o arquivo")))
        << inspectErr.toStdString();
    // Record 7 lies past the file's six records, so the argument is refused.
    EXPECT_EQ(inspect(QStringLiteral("@WORK/101001032019Empenhos.txt --record 7")), 2);
    EXPECT_EQ(inspect(QStringLiteral("@WORK/101001032019Empenhos.txt --format xml")), 2);
    // The layout is picked from the file name; a name that matches none needs --layout.
    EXPECT_EQ(inspect(QStringLiteral("@OUT/LOG_ERROS.XML")), 2);  // no layout has that name
    EXPECT_TRUE(inspectErr.contains(QStringLiteral("informe --layout")));
    // --diff needs two files, and two files of different layouts are refused as well.
    EXPECT_EQ(inspect(QStringLiteral("--diff @WORK/101001032019Empenhos.txt")), 2);
    EXPECT_EQ(
        inspect(QStringLiteral("--diff @WORK/101001032019Empenhos.txt @WORK/101001032019Liquidacao.txt")), 2);
    EXPECT_TRUE(inspectErr.startsWith(QStringLiteral("Os arquivos são de leiautes diferentes")))
        << inspectErr.toStdString();
    // The layouts command wants the exact file name with ".txt"; "Empenho" matches nothing.
    EXPECT_EQ(inspect(QStringLiteral("layouts Empenho")), 2);
    EXPECT_EQ(inspect(QStringLiteral("layouts Empenhos.txt")), 0);
    // The listing is a header, one line per field and one closing line.
    EXPECT_EQ(inspectOut.count(QLatin1Char('\n')), 1 + 27 + 1);
}

// One layout of each family besides the commitments, on deliveries written here by hand: the
// budget (appropriations, keyed on the whole classification and source), the treasury (bank
// accounts, keyed on the account with its bank and branch), the journal (keyed on the entry's
// number) and the registries (suppliers, keyed on the CPF or CNPJ). Each file reads back field by
// field with no defect; two deliveries pair their records on the key whatever their order, a
// record whose key field changed is one removed and one added, and a changed field shows its
// values before and after.
TEST_F(InspectCliTest, EachFamilyReadsBackAndComparesOnItsOwnKey) {
    // The helper pads a value with spaces to its fixed width, to build the fixed-width records by
    // hand.
    const auto text = [](const char* value, int width) {
        return QString::fromUtf8(value).leftJustified(width, QLatin1Char(' '));
    };
    struct Family {
        QString file;
        QStringList before, after;  // the records of the two deliveries
        QStringList values;         // the first record of `before`, field by field
        QString diff;               // the comparison as printed, after its title line
    };
    // In each family, the first record before and the second record after share a key, so they
    // pair as altered. The other two records differ in a key field, such as source 1001 against
    // 1002 or branch 000567 against 000568, so each appears once as removed and once as added.
    const std::vector<Family> families{
        {QStringLiteral("201001032019Dotacao.txt"),
         {QStringLiteral("201001201920101041220001200100000031901110010000000125000,00000000"),
          QStringLiteral("201001201920101041220001200100000033903010010000000004500,50000000")},
         {QStringLiteral("201001201920101041220001200100000033903010020000000004500,50000000"),
          QStringLiteral("201001201920101041220001200100000031901110010000000130000,00000000")},
         {"201001", "2019", "20101", "04", "122", "0001", "2001", "000000", "3", "1", "90", "11", "1001",
          "125.000,00", "000000"},
         QStringLiteral(
             "Somente no arquivo antigo: 1 registro(s)\n"
             "  registro 2: Código da Unidade Gestora=201001, Unidade Orçamentária=20101, Função=04, "
             "Subfunção=122, Programa=0001, Projeto/Atividade=2001, Categoria Econômica=3, Grupo de Natureza "
             "da Despesa=3, Modalidade de Aplicação=90, Elemento de Despesa=30, Fonte de Recursos=1001\n"
             "Somente no arquivo novo: 1 registro(s)\n"
             "  registro 1: Código da Unidade Gestora=201001, Unidade Orçamentária=20101, Função=04, "
             "Subfunção=122, Programa=0001, Projeto/Atividade=2001, Categoria Econômica=3, Grupo de Natureza "
             "da Despesa=3, Modalidade de Aplicação=90, Elemento de Despesa=30, Fonte de Recursos=1002\n"
             "Alterados: 1 registro(s)\n"
             "  registro 1 -> 2: Código da Unidade Gestora=201001, Unidade Orçamentária=20101, Função=04, "
             "Subfunção=122, Programa=0001, Projeto/Atividade=2001, Categoria Econômica=3, Grupo de Natureza "
             "da Despesa=1, Modalidade de Aplicação=90, Elemento de Despesa=11, Fonte de Recursos=1001\n"
             "    campo 14 (Valor da Dotação): 125.000,00 -> 130.000,00\n")},
        // Two accounts of one number in two banks; in the new delivery the second moved branch.
        {QStringLiteral("201001032019CadastroContaBancaria.txt"),
         {QStringLiteral("2010010000000012345N001001234") + text("CONTA MOVIMENTO FPM", 60) +
              QStringLiteral("1000000"),
          QStringLiteral("2010010000000012345N104000567") + text("CONTA FUNDEB", 60) +
              QStringLiteral("2000000")},
         {QStringLiteral("2010010000000012345N104000568") + text("CONTA FUNDEB", 60) +
              QStringLiteral("2000000"),
          QStringLiteral("2010010000000012345S001001234") + text("CONTA MOVIMENTO FPM E ICMS", 60) +
              QStringLiteral("1000000")},
         {"201001", "0000000012345", "N", "001", "001234", "CONTA MOVIMENTO FPM", "1", "000000"},
         QStringLiteral(
             "Somente no arquivo antigo: 1 registro(s)\n"
             "  registro 2: Código da Unidade Gestora=201001, Número da Conta=0000000012345, "
             "Banco=104, Agência=000567\n"
             "Somente no arquivo novo: 1 registro(s)\n"
             "  registro 1: Código da Unidade Gestora=201001, Número da Conta=0000000012345, "
             "Banco=104, Agência=000568\n"
             "Alterados: 1 registro(s)\n"
             "  registro 1 -> 2: Código da Unidade Gestora=201001, Número da Conta=0000000012345, "
             "Banco=001, Agência=001234\n"
             "    campo 3 (Indicador de Encerramento): N -> S\n"
             "    campo 6 (Título da Conta): CONTA MOVIMENTO FPM -> CONTA MOVIMENTO FPM E ICMS\n")},
        {QStringLiteral("201001032019DiarioFinanceiro.txt"),
         {QStringLiteral("2010010000001515032019N1") + text("PAGAMENTO DA FOLHA DE MARCO", 150) +
              QStringLiteral("000000"),
          QStringLiteral("2010010000001618032019S2") + text("ESTORNO DA TARIFA BANCARIA", 150) +
              QStringLiteral("000000")},
         {QStringLiteral("2010010000001720032019N1") + text("RECEITA DO FPM", 150) + QStringLiteral("000000"),
          QStringLiteral("2010010000001516032019N1") + text("PAGAMENTO DA FOLHA DE MARCO DE 2019", 150) +
              QStringLiteral("000000")},
         {"201001", "00000015", "15/03/2019", "N", "1", "PAGAMENTO DA FOLHA DE MARCO", "000000"},
         QStringLiteral("Somente no arquivo antigo: 1 registro(s)\n"
                        "  registro 2: Código da Unidade Gestora=201001, Número do Lançamento=00000016\n"
                        "Somente no arquivo novo: 1 registro(s)\n"
                        "  registro 1: Código da Unidade Gestora=201001, Número do Lançamento=00000017\n"
                        "Alterados: 1 registro(s)\n"
                        "  registro 1 -> 2: Código da Unidade Gestora=201001, Número do Lançamento=00000015\n"
                        "    campo 3 (Data): 15/03/2019 -> 16/03/2019\n"
                        "    campo 6 (Histórico): PAGAMENTO DA FOLHA DE MARCO -> PAGAMENTO DA FOLHA DE MARCO "
                        "DE 2019\n")},
        // A CPF in the 14 places of the document: the blanks after it are no defect.
        {QStringLiteral("201001032019Fornecedores.txt"),
         {QStringLiteral("20100112345678000195") + text("PAPELARIA CENTRAL LTDA", 80) +
              QStringLiteral("J000000"),
          QStringLiteral("20100112345678909   ") + text("JOSE DA SILVA", 80) + QStringLiteral("F000000")},
         {QStringLiteral("20100198765432000110") + text("POSTO BOA VIAGEM LTDA", 80) +
              QStringLiteral("J000000"),
          QStringLiteral("20100112345678000195") + text("PAPELARIA CENTRAL EIRELI", 80) +
              QStringLiteral("J000000")},
         {"201001", "12345678000195", "PAPELARIA CENTRAL LTDA", "J", "000000"},
         QStringLiteral(
             "Somente no arquivo antigo: 1 registro(s)\n"
             "  registro 2: Código da Unidade Gestora=201001, CPF ou CNPJ do Fornecedor=12345678909\n"
             "Somente no arquivo novo: 1 registro(s)\n"
             "  registro 1: Código da Unidade Gestora=201001, CPF ou CNPJ do Fornecedor=98765432000110\n"
             "Alterados: 1 registro(s)\n"
             "  registro 1 -> 2: Código da Unidade Gestora=201001, CPF ou CNPJ do "
             "Fornecedor=12345678000195\n"
             "    campo 3 (Nome do Fornecedor): PAPELARIA CENTRAL LTDA -> PAPELARIA CENTRAL EIRELI\n")},
    };
    // Each record is written in Latin-1 followed by CRLF; the QFile closes when the lambda
    // returns, so the data is on disk before inspect reads it.
    const auto write = [&](const QString& folder, const QString& name, const QStringList& records) {
        ASSERT_TRUE(QDir(work.path()).mkpath(folder));
        QFile f(work.file(folder) + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QString& r : records) f.write(r.toLatin1() + "\r\n");
    };
    for (const Family& family : families) {
        SCOPED_TRACE(family.file.toStdString());
        write(QStringLiteral("antes"), family.file, family.before);
        write(QStringLiteral("depois"), family.file, family.after);
        const QString before = QStringLiteral("@WORK/antes/") + family.file;
        const QString after = QStringLiteral("@WORK/depois/") + family.file;

        ASSERT_EQ(inspect(before + QStringLiteral(" --format json")), 0)
            << inspectOut.toStdString() << inspectErr.toStdString();
        const QJsonObject doc = json();
        // Dropping the first 12 characters removes the unit, month and year prefix (6 + 2 + 4), so
        // "201001032019Dotacao.txt" gives "Dotacao.txt".
        EXPECT_EQ(doc[QStringLiteral("leiaute")].toString(), family.file.mid(12));
        EXPECT_EQ(doc[QStringLiteral("total_registros")].toInt(), 2);
        EXPECT_TRUE(doc[QStringLiteral("defeitos")].toArray().isEmpty());
        QStringList values;
        // Only the first record's field values are collected, to compare with the family's values
        // list.
        for (const QJsonValue f :
             doc[QStringLiteral("registros")].toArray()[0].toObject()[QStringLiteral("campos")].toArray())
            values << f.toObject()[QStringLiteral("valor")].toString();
        EXPECT_EQ(values, family.values);

        EXPECT_EQ(inspect(QStringLiteral("--diff ") + before + QLatin1Char(' ') + after), 1)
            << inspectErr.toStdString();
        // The first output line is the title; the rest must equal the family's diff text character
        // for character.
        const QString title = inspectOut.section(QLatin1Char('\n'), 0, 0);
        EXPECT_TRUE(
            title.startsWith(QStringLiteral("Comparação de ") + family.file.mid(12) + QStringLiteral(": ")))
            << title.toStdString();
        EXPECT_EQ(inspectOut.section(QLatin1Char('\n'), 1), family.diff);
    }
}

}  // namespace
