// Data packets: the real packets other programs saved (shared corpus, when present), our own
// hand-written ones, save/load round trips and broken input.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <cctype>
#include <optional>

#include "common/boundedread.h"
#include "common/decimal.h"
#include "session/clientdataset.h"
#include "session/fieldvalue.h"
#include "support/testsupport.h"

namespace tcepb {
namespace {

using FT = FieldType;

using test::u8;

// A cell to check in a loaded packet. row is the zero-based index after the change log has been
// applied.
struct Cell {
    int row;
    const char* field;
    std::optional<const char*> text;  // ClientDataSet::text of the cell; nullopt: the cell is null
};

// One packet file, with the field types, row count and sample cells it must load to.
struct PacketCase {
    const char* file;
    bool shared;  // from the shared corpus, absent where it may not be redistributed
    std::vector<FT> types;
    int rows;  // after the change log
    std::vector<Cell> cells;
};

// GoogleTest uses this to print a failing parameter, so the file name is shown instead of the raw
// struct bytes.
void PrintTo(const PacketCase& c, std::ostream* os) {
    *os << c.file;
}

// Row counts after the change log, as the saving program showed them:
// - jvdbgrid: 19 ROWs. "19 1 8" makes ROW 19 (RowState 12) the new image of ROW 1 (RowState 5,
//   the first insert), so 18 countries; the edited Argentina keeps the first place.
// - cp1252 memo: 34 ROWs. Inserts 1, 2, 3, 6, 8, 18, 24, 25; "1 0 2", "6 0 2" delete two inserts
//   (RowState 6) and "4 0 2", "7 0 2" the last images of the edited Ids 2 and 3 (RowState 14).
//   What is left are the last images of Ids 5, 6 and 8 (RowState 12, ROWs 31, 34, 30) and the
//   untouched insert of Id 7 (ROW 24), in the places of their first inserts: Ids 5, 6, 7, 8.
// - date-boolean: ROW 1 (5) -> ROW 2 (13) -> ROW 3 (12) is one row edited twice, then two inserts.
// - the others log inserts only (RowState 4) or have no log.
const std::vector<PacketCase> kCases = {
    {"jvdbgrid-memo-changelog-utf8.xml",
     true,
     {FT::String, FT::String, FT::String, FT::Float, FT::Float, FT::Memo},
     18,
     {{0, "Name", "Argentina"},
      {0, "Text",
       "This is memo line 1\r\nThis is memo line 2\r\nThis is memo line 3\r\nThis is memo line 4\r\n"},
      {0, "Area", "2777815"},
      {1, "Text", "This is memo 2"},
      {17, "Name", "Venezuela"}}},
    {"japanese-fieldnames-utf8-changelog.xml",
     true,
     {FT::Int32, FT::String, FT::String, FT::String, FT::String, FT::String, FT::String, FT::String,
      FT::String, FT::String},
     3,
     {{0, "Ｎｏ", "1"}, {0, "Field1", "テスト１"}, {2, "Ｎｏ", "3"}, {2, "Field9", "フィールド９"}}},
    {"portuguese-accents-utf8-changelog.xml",
     true,
     std::vector<FT>(13, FT::String),
     1,
     {{0, "Logradouro", "Avenida João de Souza Celestino"},
      {0, "Cidade", "Muriaé"},
      {0, "Complemento", std::nullopt}}},
    {"cp1252-nodecl-memo-autoinc-changelog.xml",
     true,
     {FT::AutoInc, FT::String, FT::Memo},
     4,
     {{0, "Id", "5"},
      {0, "Descricao", "Ex IF"},
      {0, "Programa",
       " int main () {\r\n \tfor (i==0; i<2;i++){\r\n\t\tscanf (\"%f\", &aluno[i].CR);\r\n\t \tif "
       "(melhor->CR<aluno[i].CR){\r\n                                     melhor = &aluno[i];\r\n            "
       "   "
       "                 }\r\n \t}\r\n \tsystem (\"PAUSE\");\r\n \treturn (0);\r\n }"},
      {1, "Id", "6"},
      {1, "Descricao", "EX Else"},
      {2, "Id", "7"},
      {2, "Programa",
       "int main(){\r\n\tx = 8;\r\n\twhile(x<=10){\r\n\t\tprintf(x);\r\n\t\tx++;\r\n\t\tif(x==10){\r\n\t\t\t"
       "printf(“última execução”);\r\n\t\t}\r\n\t}\t\r\n}"},
      {3, "Id", "8"},
      {3, "Descricao", "prova"}}},
    {"cp1252-nodecl-cities-large.xml",
     true,
     {FT::String},
     4343,
     {{0, "City", "Kabul"},
      {23, "City", "´s-Hertogenbosch"},
      {86, "City", "Saint John's"},
      {956, "City", "Fanling–Sheung Shui"},
      {3663, "City", "Århus"}}},
    {"fixed-bcd-null-changelog.xml",
     true,
     {FT::Int32, FT::String, FT::Fixed},
     2,
     {{0, "id", std::nullopt}, {0, "valor", "646.00"}, {1, "nome", "xzvxzbvzx"}, {1, "valor", "54165.00"}}},
    {"date-boolean-modified-rows.xml",
     true,
     {FT::Int32, FT::String, FT::String, FT::Date, FT::Boolean},
     3,
     {{0, "first_name", "Daniele"},
      {0, "last_name", "Teti"},
      {0, "born_date", "1979-11-04"},
      {0, "is_male", "True"},
      {2, "first_name", "Sue"},
      {2, "is_male", "False"}}},
    {"r8-trailing-dot-empty-strings.xml",
     true,
     {FT::Float, FT::String, FT::String, FT::Int32},
     3,
     {{0, "ValorPgto", "8"},
      {0, "Documento", "095758"},
      {1, "ValorPgto", "0"},
      {1, "Documento", ""},
      {2, "NSU", ""}}},
    {"datetime-money-required-provflags-lcid.xml",
     true,
     {FT::Float,  FT::Float,  FT::DateTime, FT::DateTime, FT::Int32,  FT::String, FT::String,
      FT::String, FT::String, FT::String,   FT::String,   FT::String, FT::String, FT::String,
      FT::String, FT::String, FT::String,   FT::Money,    FT::Float,  FT::Money,  FT::Money},
     205,
     {{0, "OrderNo", "1003"},
      {0, "SaleDate", "1988-04-12 00:00:00"},
      {0, "ShipDate", "1988-05-03 12:00:00"},
      {0, "ShipToContact", std::nullopt},
      {8, "ItemsTotal", "2679.849999999999"},
      {11, "AmountPaid", "134.8499999999999"}}},
    {"i2-pretty-printed-no-params.xml",
     true,
     {FT::Int16, FT::String, FT::Int16},
     9,
     {{0, "Name", "Rio de Janeiro"}, {8, "Name", "Texas"}, {8, "Country_Id", "3"}}},
    {"empty-rowdata-no-prolog.xml", true, {FT::String}, 0, {}},

    // Ours. The change log: ROW 1 (Id 1) is edited twice (ROWs 4, 5), ROW 2 inserted and deleted,
    // Id 4 inserted, edited, deleted (ROWs 6, 7): Ids 1, 3, 5 remain, Id 1 in its first place.
    {"changelog-cp1252-nodecl.xml",
     false,
     {FT::AutoInc, FT::String, FT::Memo},
     3,
     {{0, "Id", "1"},
      {0, "Nome", "Ação final"},
      {0, "Nota", "printf(“última execução”);"},
      {1, "Nome", "Três"},
      {1, "Nota", "linha 1\r\nlinha 2\tfim \\ \"x\" <a> & b"},
      {2, "Id", "5"}}},
    {"types-utf8.xml",
     false,
     {FT::Int32, FT::String, FT::WideString, FT::Memo, FT::Int8, FT::Int16, FT::Int64, FT::Float, FT::Money,
      FT::Fixed, FT::FixedFmt, FT::Date, FT::DateTime, FT::SqlDateTime, FT::Time, FT::Boolean},
     3,
     {{0, "Ｎｏ", "1"},
      {0, "Nome", "João de Muriaé"},
      {0, "Uni", "日本語 テスト"},
      {0, "Obs", "linha\r\n☺☃😀"},
      {0, "Pequeno", "-128"},
      {0, "Medio", "32767"},
      {0, "Grande", "9007199254740993"},
      {0, "Valor", "8"},
      {0, "Preco", "2679.849999999999"},
      {0, "Saldo", "646.00"},
      {0, "SaldoF", "-0.5000"},
      {0, "Dia", "1979-11-04"},
      {0, "Momento", "1988-05-03 12:00:00"},
      {0, "MomentoSql", "2024-02-29 23:59:59"},
      {0, "Hora", "08:30:15"},
      {0, "Ativo", "True"},
      {1, "Nome", ""},
      {1, "Obs", std::nullopt},
      {1, "Saldo", std::nullopt},
      {1, "Momento", "1988-04-12 00:00:00"},
      {1, "Ativo", "False"},
      {2, "Nome", "Diz \"olá\" 'já'"},
      {2, "Preco", "1000"}}},
    {"pretty-crlf-noprolog.xml",
     false,
     {FT::Int16, FT::String, FT::String},
     3,
     {{0, "Nome", "Paraíba"}, {1, "Sigla", "PE"}, {2, "Id", "3"}, {2, "Nome", "Rio Grande do Norte"}}},
    {"empty-rowdata.xml", false, {FT::String, FT::String}, 0, {}},
};

// For a shared case this returns an empty string when the corpus root or its datapackets folder is
// missing, and the caller turns that into a skip. Files of our own come from the source tree.
QString packetPath(const PacketCase& c) {
    if (c.shared) {
        const QString folder = test::sharedTestData() + QStringLiteral("/datapackets/");
        return test::sharedTestData().isEmpty() || !QDir(folder).exists() ? QString()
                                                                          : folder + QLatin1String(c.file);
    }
    return test::sourceDir() + QStringLiteral("/tests/data/datapackets/") + QLatin1String(c.file);
}

void expectCells(const ClientDataSet& ds, const PacketCase& c) {
    // This is an ASSERT so that indexing c.types by field number below stays within range.
    ASSERT_EQ(ds.fieldCount(), static_cast<int>(c.types.size()));
    for (int f = 0; f < ds.fieldCount(); ++f)
        EXPECT_EQ(ds.field(f).type, c.types[static_cast<std::size_t>(f)]) << f;
    ASSERT_EQ(ds.rowCount(), c.rows);
    for (const Cell& cell : c.cells) {
        SCOPED_TRACE(testing::Message() << "row " << cell.row << " field " << cell.field);
        const int field = ds.fieldByName(u8(cell.field));
        // A nullopt text means the cell must be null. An empty text means a non-null empty value,
        // as in the r8 case's Documento.
        if (!cell.text) {
            EXPECT_TRUE(ds.isNull(cell.row, field));
        } else {
            EXPECT_FALSE(ds.isNull(cell.row, field));
            EXPECT_EQ(ds.text(cell.row, field), u8(*cell.text));
        }
    }
}

class PacketFileTest : public testing::TestWithParam<PacketCase> {};

TEST_P(PacketFileTest, LoadsTheRowsTheSavingProgramShowed) {
    const PacketCase& c = GetParam();
    const QString path = packetPath(c);
    // Only shared cases can reach this skip, because packetPath never returns empty for files of
    // our own.
    if (path.isEmpty()) GTEST_SKIP() << "The shared corpus of data packets is absent; this case needs it.";
    ClientDataSet ds;
    ds.loadFromFile(path);
    expectCells(ds, c);

    // Saved clean and loaded again, nothing changes, whatever the change log or encoding was.
    const QByteArray saved = ds.saveToBytes();
    // A clean save writes only the current rows, so no row states or change log remain to replay.
    EXPECT_FALSE(saved.contains("RowState"));
    EXPECT_FALSE(saved.contains("CHANGE_LOG"));
    ClientDataSet again;
    // The second argument is the name the data set uses for this byte source.
    again.loadFromBytes(saved, QStringLiteral("salvo"));
    // Field definitions must survive the round trip as well as the cell texts.
    EXPECT_EQ(again.fields(), ds.fields());
    expectCells(again, c);
}

// Test names may hold only letters, digits and underscores, so every other byte becomes '_', for
// example "types-utf8.xml" to "types_utf8_xml". The cast to unsigned char keeps isalnum defined
// for UTF-8 bytes above 127.
INSTANTIATE_TEST_SUITE_P(Packets, PacketFileTest, testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.file;
    for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST(DataPacket, FieldAttributesAndParamsOfARealPacket) {
    ClientDataSet ds;
    ds.loadFromFile(test::sourceDir() +
                    QStringLiteral("/tests/data/datapackets/changelog-cp1252-nodecl.xml"));
    // Id is the AutoInc field, and the packet marks it read-only.
    EXPECT_TRUE(ds.field(0).readOnly);
    EXPECT_EQ(ds.field(1).size, 30);
    EXPECT_EQ(ds.nextAutoIncValue(), 6);

    ds.loadFromFile(test::sourceDir() + QStringLiteral("/tests/data/datapackets/types-utf8.xml"));
    const FieldDef& saldo = ds.field(ds.fieldByName(QStringLiteral("Saldo")));
    EXPECT_EQ(saldo.size, 32);
    EXPECT_EQ(saldo.decimals, 2);
    EXPECT_TRUE(ds.field(ds.fieldByName(QStringLiteral("Preco"))).required);
    // 64600 with 2 places is 646.00, the same value shown as Saldo's text in kCases.
    EXPECT_EQ(ds.value(0, QStringLiteral("Saldo")).value<Decimal>(), Decimal(64600, 2));
    // 9007199254740993 is 2^53 + 1, which no double can hold. Getting it back exactly shows the
    // Int64 value never passed through a double.
    EXPECT_EQ(ds.value(0, QStringLiteral("Grande")).toLongLong(), 9007199254740993LL);
    // The value keeps 250 ms even though the cell text in kCases shows only whole seconds.
    EXPECT_EQ(ds.value(0, QStringLiteral("Hora")).toTime(), QTime(8, 30, 15, 250));
    EXPECT_EQ(ds.value(0, QStringLiteral("MomentoSql")).toDateTime().time(), QTime(23, 59, 59, 999));
}

// Every kind of field, with nulls, empty texts and the characters the markup must escape.
TEST(DataPacket, RoundTripKeepsDefinitionsAndEveryCell) {
    ClientDataSet ds;
    // ID and NOME set the last two FieldDef flags in opposite ways. ID's setting is written out as
    // readonly="true" on its FIELD, as checked below.
    ds.addField({QStringLiteral("ID"), FT::AutoInc, 0, 0, false, true});
    ds.addField({QStringLiteral("NOME"), FT::String, 60, 0, true, false});
    ds.addField({QStringLiteral("UNI"), FT::WideString, 40});
    ds.addField({QStringLiteral("OBS"), FT::Memo});
    ds.addField(QStringLiteral("I1"), FT::Int8);
    ds.addField(QStringLiteral("I2"), FT::Int16);
    ds.addField(QStringLiteral("I4"), FT::Int32);
    ds.addField(QStringLiteral("I8"), FT::Int64);
    ds.addField(QStringLiteral("R8"), FT::Float);
    ds.addField(QStringLiteral("MOEDA"), FT::Money);
    ds.addField(QStringLiteral("BCD"), FT::Fixed, 18, 2);
    ds.addField(QStringLiteral("FMT"), FT::FixedFmt, 20, 4);
    ds.addField(QStringLiteral("DIA"), FT::Date);
    ds.addField(QStringLiteral("MOMENTO"), FT::DateTime);
    ds.addField(QStringLiteral("SQLMOMENTO"), FT::SqlDateTime);
    ds.addField(QStringLiteral("HORA"), FT::Time);
    ds.addField(QStringLiteral("ATIVO"), FT::Boolean);
    ds.addField(u8("Ｎｏ"), FT::String, 10);

    // The text holds quotes, markup characters, a backslash, CR LF, a tab, characters beyond
    // Latin-1, one beyond the BMP and the control character 0x01. All of these must come back
    // unchanged.
    const QString tricky = u8("Ação \"aspas\" 'simples' <tag> & \\barra\r\nnova\tlinha € ☃ 😀 \x01");
    // ID is left null on every row. With three rows, the data set's counter ends at 4, which is
    // checked after loading.
    ds.appendRow({{},
                  tricky,
                  u8("日本語"),
                  tricky,
                  -128,
                  32767,
                  -2147483647 - 1,
                  QVariant::fromValue<qint64>(-9007199254740993LL),
                  0.1 + 0.2,
                  1e-300,
                  QVariant::fromValue(Decimal(-123456789012345, 2)),
                  QVariant::fromValue(Decimal(5, 4)),
                  QDate(1, 1, 1),
                  QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999)),
                  QDateTime(QDate(1999, 12, 31), QTime(0, 0)),
                  QTime(0, 0, 0, 1),
                  true,
                  u8("ｘ")});
    // The first three texts are empty but not null, while {} cells are null. ATIVO is false rather
    // than null.
    ds.appendRow({{},
                  QLatin1String(""),
                  QLatin1String(""),
                  QLatin1String(""),
                  {},
                  {},
                  {},
                  {},
                  {},
                  {},
                  {},
                  {},
                  {},
                  {},
                  {},
                  {},
                  false,
                  {}});
    // This row holds boundary values: zeros, a negative half in MOEDA, the last representable
    // date, and one millisecond past the 1970 epoch.
    ds.appendRow({{},
                  QStringLiteral(" espaços  "),
                  {},
                  {},
                  0,
                  0,
                  0,
                  0,
                  0.0,
                  -0.5,
                  QVariant::fromValue(Decimal(0, 0)),
                  {},
                  QDate(9999, 12, 31),
                  QDateTime(QDate(1970, 1, 1), QTime(0, 0, 0, 1)),
                  {},
                  QTime(23, 59, 59, 999),
                  {},
                  {}});

    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("LOG_ERROS.XML"));
    ds.saveToFile(path);
    ClientDataSet back;
    back.loadFromFile(path);

    ASSERT_EQ(back.fields(), ds.fields());
    ASSERT_EQ(back.rowCount(), ds.rowCount());
    // Rows 1 to 3 used the AutoInc values, so the counter saved in PARAMS is 4.
    EXPECT_EQ(back.nextAutoIncValue(), 4);
    for (int r = 0; r < ds.rowCount(); ++r) {
        for (int f = 0; f < ds.fieldCount(); ++f) {
            SCOPED_TRACE(testing::Message() << "row " << r << " field " << ds.field(f).name.toStdString());
            const QVariant& a = ds.value(r, f);
            const QVariant& b = back.value(r, f);
            EXPECT_EQ(a.isValid(), b.isValid());
            // The stored type of each value must survive too, not only its text.
            EXPECT_EQ(a.metaType(), b.metaType());
            EXPECT_EQ(fieldvalue::compare(ds.field(f).type, a, b, false), 0)
                << ds.text(r, f).toStdString() << " / " << back.text(r, f).toStdString();
        }
    }
    EXPECT_EQ(back.value(0, QStringLiteral("OBS")).toString(), tricky);
    EXPECT_EQ(back.value(0, QStringLiteral("R8")).toDouble(), 0.1 + 0.2);  // exactly, not nearly
    EXPECT_EQ(back.text(0, QStringLiteral("BCD")), QStringLiteral("-1234567890123.45"));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The writer always emits this prolog and declares UTF-8, whatever encoding the loaded file
    // had.
    EXPECT_TRUE(
        bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>  <DATAPACKET "
                         "Version=\"2.0\"><METADATA>"));
    EXPECT_TRUE(bytes.endsWith("</ROWDATA></DATAPACKET>"));
    EXPECT_FALSE(bytes.contains('\n'));  // one line: line breaks in texts are written as references
    EXPECT_TRUE(bytes.contains("<FIELD attrname=\"BCD\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"18\"/>"));
    EXPECT_TRUE(
        bytes.contains("<FIELD attrname=\"ID\" fieldtype=\"i4\" readonly=\"true\" SUBTYPE=\"Autoinc\"/>"));
    EXPECT_TRUE(bytes.contains("<PARAMS AUTOINCVALUE=\"4\"/>"));
    // MOMENTO keeps its milliseconds as written here. SQLMOMENTO at midnight comes out as the date
    // alone.
    EXPECT_TRUE(bytes.contains("MOMENTO=\"20240229T23:59:59999\" SQLMOMENTO=\"19991231\""));
}

// Broken packets: each one throws an error that names the file, never a crash or a hang.
TEST(DataPacket, MalformedPacketsThrowNamingTheFile) {
    // The header declares N as i4, D as date and B as boolean. withRow places one ROW between it
    // and the tail.
    const QByteArray head =
        "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"N\" fieldtype=\"i4\"/><FIELD attrname=\"D\" fieldtype=\"date\"/>"
        "<FIELD attrname=\"B\" fieldtype=\"boolean\"/></FIELDS><PARAMS/></METADATA><ROWDATA>";
    const QByteArray tail = "</ROWDATA></DATAPACKET>";
    const auto withRow = [&](const char* row) { return head + row + tail; };
    // The two change log cases point at rows 4 and 9 when only one ROW exists, or give 2 numbers
    // when the log is read in groups of three.
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"vazio", QByteArray()},
        {"lixo", QByteArray("\x00\x01\x02garbage\xff", 12)},
        {"texto", "isto não é xml"},
        {"raiz errada", "<html><body/></html>"},
        {"raiz parecida", "<DATAPAKET Version=\"2.0\"><METADATA/></DATAPAKET>"},
        {"utf-16", QByteArray("\xFF\xFE<\0D\0", 6)},
        {"codificação desconhecida", "<?xml version=\"1.0\" encoding=\"EBCDIC\"?><DATAPACKET/>"},
        {"sem metadata", "<DATAPACKET Version=\"2.0\"><ROWDATA/></DATAPACKET>"},
        {"doctype", "<!DOCTYPE x><DATAPACKET Version=\"2.0\"><METADATA/></DATAPACKET>"},
        {"entidade desconhecida", withRow("<ROW N=\"1&nbsp;\"/>")},
        {"& solto", withRow("<ROW N=\"1 & 2\"/>")},
        {"referência fora da faixa", withRow("<ROW N=\"&#x110000;\"/>")},
        {"número inválido", withRow("<ROW N=\"12a\"/>")},
        {"número fora da faixa", withRow("<ROW N=\"2147483648\"/>")},
        {"data inválida", withRow("<ROW D=\"19791340\"/>")},
        {"booleano inválido", withRow("<ROW B=\"YES\"/>")},
        {"marca trocada", withRow("<ROW N=\"1\"></ROWX>")},
        {"atributo repetido", withRow("<ROW N=\"1\" N=\"2\"/>")},
        {"atributo sem aspas", withRow("<ROW N=1/>")},
        {"< no valor", withRow("<ROW N=\"<1\"/>")},
        {"conteúdo após o fim", withRow("") + "<ROW/>"},
        {"texto solto", withRow("abc<ROW N=\"1\"/>")},
        {"tipo não suportado",
         "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"F\" fieldtype=\"bin.hex\" "
         "SUBTYPE=\"Graphics\"/></FIELDS>"
         "</METADATA><ROWDATA/></DATAPACKET>"},
        {"campo sem nome",
         "<DATAPACKET><METADATA><FIELDS><FIELD fieldtype=\"i4\"/></FIELDS></METADATA></DATAPACKET>"},
        {"campo repetido",
         "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"a\" fieldtype=\"i4\"/><FIELD attrname=\"A\" "
         "fieldtype=\"i4\"/>"
         "</FIELDS></METADATA></DATAPACKET>"},
        {"change log fora da faixa",
         "<DATAPACKET><METADATA><FIELDS/><PARAMS CHANGE_LOG=\"1 0 4 9 1 "
         "8\"/></METADATA><ROWDATA><ROW/></ROWDATA>"
         "</DATAPACKET>"},
        {"change log incompleto",
         "<DATAPACKET><METADATA><FIELDS/><PARAMS CHANGE_LOG=\"1 "
         "0\"/></METADATA><ROWDATA><ROW/></ROWDATA></DATAPACKET>"},
    };
    test::TempDir dir;
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Every case reuses one path, and Truncate drops the previous case's bytes.
        const QString path = dir.file(QStringLiteral("pacote.xml"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        ClientDataSet ds;
        // The data set starts with one known row, so the checks after the load can show that the
        // failed load kept it.
        ds.addField(QStringLiteral("ANTES"), FT::String);
        ds.appendRow({QStringLiteral("fica")});
        try {
            ds.loadFromFile(path);
            ADD_FAILURE() << "no error";
        } catch (const DataPacketError& e) {
            // The error carries the path both as a field and inside its message text.
            EXPECT_EQ(e.fileName(), path);
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(path)) << e.what();
        }
        // A failed load leaves the data set as it was.
        ASSERT_EQ(ds.rowCount(), 1);
        EXPECT_EQ(ds.text(0, 0), QStringLiteral("fica"));
    }
}

TEST(DataPacket, EveryTruncationOfAPacketIsAnError) {
    QFile file(test::sourceDir() + QStringLiteral("/tests/data/datapackets/types-utf8.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    ClientDataSet ds;
    ds.loadFromBytes(whole, QStringLiteral("inteiro.xml"));
    ASSERT_EQ(ds.rowCount(), 3);
    // Every proper prefix is tried, from zero bytes up to one short of the whole file. Each one
    // must throw and name the label instead of loading part of the packet.
    for (qsizetype cut = 0; cut < whole.size(); ++cut) {
        try {
            ds.loadFromBytes(whole.left(cut), QStringLiteral("cortado.xml"));
            ADD_FAILURE() << "cut at " << cut << " loaded";
        } catch (const DataPacketError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("cortado.xml"))) << e.what();
        }
    }
}

TEST(DataPacket, MissingOrUnwritableFileNamesIt) {
    test::TempDir dir;
    const QString missing = dir.file(QStringLiteral("TCEPB_ELEMDESP_2013.XML"));
    ClientDataSet ds;
    try {
        ds.loadFromFile(missing);
        ADD_FAILURE() << "no error";
    } catch (const DataPacketError& e) {
        // The message is matched in full, with the path in quotes.
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Arquivo não encontrado: \"%1\"").arg(missing));
    }
    // Saving into a folder that does not exist throws rather than failing silently.
    EXPECT_THROW(ds.saveToFile(dir.file(QStringLiteral("sem/pasta/LOG_ERROS.XML"))), DataPacketError);
}

// A code table path that names a device that never ends, or a file far larger than any table, is
// refused with a message naming it, before it is read whole into memory.
TEST(DataPacket, RefusesAFileLargerThanAnyTable) {
    test::TempDir dir;
    const QString sparse = dir.file(QStringLiteral("TCEPB_ELEMDESP_2013.XML"));
    {
        QFile f(sparse);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is one byte over the limit. Only its size is set, so no data is written.
        ASSERT_TRUE(f.resize(kMaxInputFileBytes + 1));  // sparse: no disk space taken
    }
    const QString normal = test::sourceDir() + QStringLiteral("/tests/data/datapackets/types-utf8.xml");
    struct Case {
        QString path;
        bool refused;
    };
    // /dev/zero never ends, the sparse file is over the limit, and the normal file must still
    // load.
    for (const Case& c : {Case{QStringLiteral("/dev/zero"), true}, Case{sparse, true}, Case{normal, false}}) {
        SCOPED_TRACE(qPrintable(c.path));
        ClientDataSet ds;
        ds.addField(QStringLiteral("ANTES"), FT::String, 10);
        try {
            ds.loadFromFile(c.path);
            EXPECT_FALSE(c.refused) << "read whole";
            // A load that was not refused must have produced rows.
            EXPECT_GT(ds.recordCount(), 0);
        } catch (const DataPacketError& e) {
            EXPECT_TRUE(c.refused);
            EXPECT_EQ(e.fileName(), c.path);
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("O arquivo \"%1\" tem mais de 64 MB e não é um pacote de dados válido.")
                          .arg(c.path));
            // ANTES is still field 0, so a refused load left the data set's fields as they were.
            EXPECT_EQ(ds.fieldIndex(QStringLiteral("ANTES")), 0) << "the data set was changed";
        }
    }
}

}  // namespace
}  // namespace tcepb
