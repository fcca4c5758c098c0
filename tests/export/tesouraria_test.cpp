// The treasury files' records against their stated lengths, and the closing indicator of a bank
// account.
#include <gtest/gtest.h>

#include "export/layouts/contabancaria.h"
#include "export/layouts/extraorcamentaria.h"
#include "export/layouts/transferencias.h"

using namespace tcepb;

namespace {

TEST(TesourariaRecordTest, EachRecordIsAsLongAsItsLayout) {
    EXPECT_EQ(CadastroContaBancariaLayout::record().length(), 96);
    EXPECT_EQ(ConciliacaoBancariaLayout::record().length(), 235);
    EXPECT_EQ(RelacionamentoExtraLayout::record().length(), 29);
    EXPECT_EQ(MovimentoExtraLayout::record().length(), 44);
    EXPECT_EQ(TransferenciaLayout::record().length(), 36);
}

TEST(TesourariaRecordTest, ClosingIndicator) {
    const QDate first(2019, 3, 1);
    struct Case {
        QDate closed;
        const char* expected;
    };
    for (const Case& c : {Case{QDate(2019, 3, 10), "0"}, Case{QDate(2019, 4, 1), "0"},
                          Case{QDate(2019, 3, 1), "1"},  // closed at the first day's start
                          Case{QDate(2019, 2, 28), "1"}, Case{QDate(), "1"}})
        EXPECT_EQ(indicadorEncerramento(c.closed, first), QString::fromLatin1(c.expected))
            << c.closed.toString().toStdString();
}

}  // namespace
