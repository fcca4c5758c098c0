// The layout reference taken from the record tables: every built layout in the files table
// describes its records with named fields whose widths make the length the court states, and the
// reference in docs/ is what the command prints today.
#include "export/layoutreference.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QSet>

#include "export/arquivossagres.h"
#include "export/layout.h"
#include "support/testsupport.h"

using namespace tcepb;

namespace {

// The record lengths the court's layouts state, alternative records after the usual one. A file
// added to the files table needs its line here.
const QHash<QString, QList<int>>& statedLengths() {
    // Keys are the file names as the files table gives them, and each list is indexed by the
    // position of the record table that the layout returns. So
    // RelacionamentoCCorrenteFontePagadora.txt expects exactly two tables, of 39 and then 37
    // positions.
    static const QHash<QString, QList<int>> lengths{
        {"UnidadeOrcamentaria.txt", {140}},
        {"Programas.txt", {238}},
        {"Acao.txt", {287}},
        {"Dotacao.txt", {66}},
        {"CadastroContaBancaria.txt", {96}},
        {"RelacionamentoCCorrenteFontePagadora.txt", {39, 37}},
        {"RelacionamentoReceitaExtra.txt", {29}},
        {"RelacionamentoDespesaExtra.txt", {29}},
        {"ReceitaPrevista.txt", {45}},
        {"AtualizacaoOrcamentaria.txt", {77}},
        {"DecretoseOficios.txt", {41}},
        {"Empenhos.txt", {639}},
        {"Estorno.txt", {180}},
        {"Liquidacao.txt", {166}},
        {"EstornoLiquidacao.txt", {186}},
        {"Pagamentos.txt", {125}},
        {"EstornoPagamento.txt", {180}},
        {"Retencao.txt", {52}},
        {"ReceitaOrcamentaria.txt", {48}},
        {"ReceitaExtra.txt", {44}},
        {"DespesaExtra.txt", {44}},
        {"TransfRecebida.txt", {36}},
        {"TransfConcedida.txt", {36}},
        {"CancelamentoRestos.txt", {180}},
        {"PagamentosRestos.txt", {125}},
        {"EstornoPagamentoRestos.txt", {180}},
        {"RetencaoRestos.txt", {52}},
        {"ConciliacaoBancaria.txt", {235}},
        {"SaldoInicial.txt", {51}},
        {"SaldoMensal.txt", {51}},
        {"DiarioFinanceiro.txt", {180}},
        {"LancamentoContabil.txt", {95}},
        {"Fornecedores.txt", {107}},
        {"Ordenador.txt", {73}},
        {"CodigoAgrupamentoFolhaPagamento.txt", {102}},
        {"RelacionamentoEmpenhoObra.txt", {38}},
        {"RelacionamentoEmpenhoLicitacao.txt", {41}},
        {"EstornoRetencao.txt", {59}},
        {"EstornoRetencaoRestos.txt", {59}},
        {"LiquidacaoRestos.txt", {156}},
        {"EstornoLiquidacaoRestos.txt", {179}},
    };
    // The static local is built once on the first call, and every later lookup shares it.
    return lengths;
}

// Files that are not available are skipped and never counted. The final check then requires the
// reference list to hold exactly as many layouts as were built, so a list that drops or adds one
// fails even when every table checks out.
TEST(LayoutReference, EveryBuiltLayoutNamesItsFieldsAndMakesItsStatedLength) {
    int built = 0;
    for (const ArquivoSagres& file : arquivosSagres()) {
        if (!file.available()) continue;
        ++built;
        SCOPED_TRACE(file.fileName.toStdString());
        const std::vector<RecordTable> tables = file.factory(LayoutServices{})->recordTables();
        ASSERT_FALSE(tables.empty()) << "the layout describes no record table";
        // ASSERT ends this file's checks when no length is stated, before stated is read below.
        ASSERT_TRUE(statedLengths().contains(file.fileName)) << "no stated length for this file";
        const QList<int> stated = statedLengths().value(file.fileName);
        // Matching the count of tables to the count of stated lengths is what keeps stated[t] in
        // range further down.
        ASSERT_EQ(static_cast<qsizetype>(tables.size()), stated.size());
        for (std::size_t t = 0; t < tables.size(); ++t) {
            const RecordTable& table = tables[t];
            int sum = 0;
            QSet<QString> names;
            for (std::size_t i = 0; i < table.fields.size(); ++i) {
                const FieldDescription& f = table.fields[i];
                SCOPED_TRACE("field " + std::to_string(i + 1));
                EXPECT_FALSE(f.label.trimmed().isEmpty()) << "field without a name";
                // Labels are compared exactly as stored, so names that differ only in case or in
                // surrounding spaces do not count as repeats.
                EXPECT_FALSE(names.contains(f.label)) << "name repeated: " << f.label.toStdString();
                names.insert(f.label);
                EXPECT_GT(f.width, 0);
                // Every date field takes eight positions, the width of a text such as 10032019.
                if (f.kind == FieldKind::Date) {
                    EXPECT_EQ(f.width, 8);
                }
                sum += f.width;
            }
            EXPECT_EQ(sum, stated[static_cast<qsizetype>(t)]) << "record table " << t + 1;
            // length() must agree with the summed widths, so a table cannot report a length its
            // fields do not add up to.
            EXPECT_EQ(table.length(), sum);
            EXPECT_FALSE(table.keys.empty()) << "a comparison needs key fields";
            for (int k : table.keys) {
                // Keys are 1-based field numbers: for a 27-field table only 1 to 27 pass, and 0
                // fails.
                EXPECT_TRUE(k >= 1 && k <= static_cast<int>(table.fields.size())) << k;
            }
        }
    }
    EXPECT_EQ(static_cast<std::size_t>(built), layoutReferences().size());
}

TEST(LayoutReference, AProducedFileIsKnownByTheCourtNameAfterItsUnitAndPeriod) {
    const struct {
        const char* path;
        const char* layout;  // empty: not recognised
    } cases[] = {
        {"/saida/201001032019Empenhos.txt", "Empenhos.txt"},
        {"/saida/20100118032019Empenhos.txt", "Empenhos.txt"},                  // a daily run
        {"/saida/201001032019EstornoLiquidacao.txt", "EstornoLiquidacao.txt"},  // not Liquidacao.txt
        {"/saida/201001032019Liquidacao.txt", "Liquidacao.txt"},
        {"/saida/201001032019PagamentosRestos.txt", "PagamentosRestos.txt"},
        {"Empenhos.txt", "Empenhos.txt"},
        {"/saida/201001032019empenhos.TXT", "Empenhos.txt"},
        {"/saida/copia de Empenhos.txt", ""},
        {"/saida/notas.txt", ""},
    };
    // The cases show a court name found after the digits that lead the produced name, whether the
    // period has six digits or a daily run adds two more. Case is ignored, and the longest name
    // wins, so EstornoLiquidacao is not read as Liquidacao. Other text before the name, as in
    // "copia de Empenhos.txt", leaves the file unrecognised.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::optional<LayoutReference> l = layoutOfFile(QString::fromUtf8(c.path));
        if (*c.layout == '\0') {
            EXPECT_FALSE(l.has_value());
        } else {
            ASSERT_TRUE(l.has_value());
            EXPECT_EQ(l->fileName(), QString::fromUtf8(c.layout));
        }
    }
    // layoutByName ignores case and accepts a name without .txt, but a partial name such as
    // Empenho finds nothing. The first call dereferences the result unchecked, so it must find a
    // layout.
    EXPECT_EQ(layoutByName(QStringLiteral("empenhos"))->fileName(), QStringLiteral("Empenhos.txt"));
    EXPECT_FALSE(layoutByName(QStringLiteral("Empenho")).has_value());
}

TEST(LayoutReference, EachFormatGivesNumberNamePositionWidthAndKind) {
    const std::vector<LayoutReference> empenhos{*layoutByName(QStringLiteral("Empenhos.txt"))};
    const QString text = layoutReferenceText(empenhos, ReferenceFormat::Text);
    // The header carries the total width and the field count; 639 is the length stated for
    // Empenhos.txt in the table above.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Empenhos.txt: 639 posições, 27 campos\n")));
    // The text format pads the name to a fixed column and then right-aligns position and width:
    // field 19 starts at 70 and takes 16.
    EXPECT_TRUE(text.contains(QStringLiteral("  19  Valor do Empenho") + QString(24, QLatin1Char(' ')) +
                              QStringLiteral("   70   16  valor\n")));
    // That is one header line, one line per field and one further line, 29 newlines in all for 27
    // fields.
    EXPECT_EQ(text.count(QLatin1Char('\n')), 1 + 27 + 1);
    const QString csv = layoutReferenceText(empenhos, ReferenceFormat::Csv);
    EXPECT_TRUE(csv.startsWith(QStringLiteral("arquivo;registro;campo;nome;posicao;tamanho;tipo\n")));
    // Positions are 1-based: Data do Empenho takes 62 through 69, so Valor do Empenho at 70
    // follows it with no gap.
    EXPECT_TRUE(csv.contains(QStringLiteral("\nEmpenhos.txt;1;18;Data do Empenho;62;8;data\n")));
    // The last field starts at 634 and takes 6, ending exactly at 639, the stated length.
    EXPECT_TRUE(csv.endsWith(QStringLiteral("\nEmpenhos.txt;1;27;Final do Registro;634;6;literal\n")));
    const QString md = layoutReferenceText(empenhos, ReferenceFormat::Markdown);
    EXPECT_TRUE(md.contains(QStringLiteral("| 16 | Número do Empenho | 54 | 7 | código |\n")));
}

// docs/layouts.md is the command's output ("tcepb-cli layouts --format markdown"), which the
// README links to: a layout changed without writing it again fails here.
TEST(LayoutReference, TheReferenceInTheDocsIsCurrent) {
    // The file is compared whole with the generated document after UTF-8 decoding, so a change
    // only in spacing or in order also fails.
    QFile f(test::sourceDir() + QStringLiteral("/docs/layouts.md"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "docs/layouts.md is missing";
    EXPECT_EQ(QString::fromUtf8(f.readAll()), layoutReferenceDocument())
        << "write it again: tcepb-cli layouts --format markdown > docs/layouts.md";
}

}  // namespace
