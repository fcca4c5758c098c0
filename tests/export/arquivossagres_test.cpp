// The files table of a run and the commitment number of the court.
#include "export/arquivossagres.h"

#include <gtest/gtest.h>

#include "export/codigoug.h"
#include "export/layout.h"
#include "export/layouts/empenhos.h"

using namespace tcepb;

namespace {

// The table is indexed by box: entry n has box n, and its caption starts with n + 1 on two digits,
// so box 30 is captioned "31. …". The sampled entries fix the caption, file name and generator
// name at points across the range, including the first box (0) and the last (40).
TEST(ArquivosSagresTest, FortyOneFilesInTheOrderOfTheirBoxes) {
    const auto& files = arquivosSagres();
    ASSERT_EQ(files.size(), 41u);
    struct Expected {
        int box;
        const char* caption;
        const char* file;
        const char* generator;
    };
    for (const Expected& e : {
             Expected{0, "01. Unid. Orçamentária", "UnidadeOrcamentaria.txt", "GeraUnidadeOrcamentaria"},
             Expected{5, "06. Relac. Fonte Pagadora", "RelacionamentoCCorrenteFontePagadora.txt",
                      "GeraRelacionamentoCCorrenteFontePagadora"},
             Expected{10, "11. Decretos", "DecretoseOficios.txt", "GeraDecretoseOficios"},
             Expected{11, "12. Empenhos", "Empenhos.txt", "GeraEmpenhos"},
             Expected{12, "13. Estorno Empenho", "Estorno.txt", "GeraEstorno"},
             Expected{30, "31. Diário Financeiro", "DiarioFinanceiro.txt", "GeraDiarioFinanceiro"},
             Expected{31, "32. Lançamento Contábil", "LancamentoContabil.txt", "GeraLancamentoContabil"},
             Expected{34, "35. Código Folha Pag.", "CodigoAgrupamentoFolhaPagamento.txt",
                      "GeraCodigoAgrupamentoFolhaPagamento"},
             Expected{40, "41. Estorno Liq. de Restos", "EstornoLiquidacaoRestos.txt",
                      "GeraEstornoLiquidacaoRestos"},
         }) {
        // Indexing by box is only valid here because the size was asserted as 41 just above and
        // every sampled box is below 41.
        const ArquivoSagres& a = files[static_cast<std::size_t>(e.box)];
        EXPECT_EQ(a.box, e.box);
        EXPECT_EQ(a.caption, QString::fromUtf8(e.caption));
        EXPECT_EQ(a.fileName, QString::fromLatin1(e.file));
        EXPECT_EQ(a.generator, QString::fromLatin1(e.generator));
    }
    // Every caption carries its file's number, so the list and the boxes cannot drift apart.
    for (const ArquivoSagres& a : files)
        EXPECT_TRUE(a.caption.startsWith(QStringLiteral("%1. ").arg(a.box + 1, 2, 10, QLatin1Char('0'))))
            << a.caption.toStdString();
}

// The daily files are eight boxes, 11 to 17 and 37. All 41 boxes report available(), so the
// available list runs from 0 to 40 with no gaps.
TEST(ArquivosSagresTest, TheEightDailyFilesAndTheOnesThatCanBeWritten) {
    std::vector<int> daily;
    std::vector<int> available;
    for (const ArquivoSagres& a : arquivosSagres()) {
        if (a.daily) daily.push_back(a.box);
        if (a.available()) available.push_back(a.box);
    }
    EXPECT_EQ(daily, (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 37}));
    EXPECT_EQ(available, (std::vector<int>{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                           14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                                           28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40}));
    // Each factory makes the file's own layout.
    for (const int box : available) {
        // A default LayoutServices is enough to construct every layout. The check is only that the
        // layout each factory makes names the same file and box as its own table entry.
        const std::unique_ptr<Layout> layout = arquivoSagres(box).factory(LayoutServices{});
        EXPECT_EQ(layout->identity().fileName, arquivoSagres(box).fileName);
        EXPECT_EQ(layout->identity().checkBox, box);
    }
}

// Mode D drops one character by its position. With 7 characters the 4th goes and a zero goes in
// front, so 0010019 becomes 001 + 019 and then 0001019. With 8 characters the 5th goes, and a
// 3-character number comes back unchanged. Mode M pads 6 characters to 7 with a leading zero and
// leaves 7 as they are. Mode P and the empty mode return the number untouched.
TEST(NumeroEmpenhoTest, ModesOfTheClientsNumbering) {
    struct Case {
        const char* numero;
        const char* modo;
        const char* expected;
    };
    for (const Case& c : {
             Case{"0010019", "D", "0001019"},   // 7 characters: the 4th goes, a zero in front
             Case{"00100019", "D", "0010019"},  // any other length: the 5th goes
             Case{"AB-CDEF", "D", "0AB-DEF"},   // positions, whatever characters stand there
             Case{"123", "D", "123"},
             Case{"123456", "M", "0123456"},
             Case{"1234567", "M", "1234567"},
             Case{"123456", "P", "123456"},
             Case{"0010019", "", "0010019"},
         }) {
        // The number and the mode go into the failure message, because a failing case in this loop
        // cannot otherwise be told from the others.
        EXPECT_EQ(NumeroEmpenho(QString::fromLatin1(c.numero), QString::fromLatin1(c.modo)),
                  QString::fromLatin1(c.expected))
            << c.numero << " " << c.modo;
    }
}

}  // namespace
