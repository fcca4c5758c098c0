// The registry files' records against their stated lengths, their identities, and the person
// type of a supplier by the length of its document as typed.
#include "export/layouts/cadastros.h"

#include <gtest/gtest.h>

#include "record_check.h"

using namespace tcepb;

namespace {

TEST(CadastrosRecordTest, EachRecordIsAsLongAsItsLayout) {
    EXPECT_TRUE(test::hasStatedLength(FornecedoresLayout::record(), 107));
    EXPECT_TRUE(test::hasStatedLength(OrdenadorLayout::record(), 73));
    EXPECT_TRUE(test::hasStatedLength(CodigoAgrupamentoFolhaLayout::record(), 102));
    // Only the supplier's court unit code is written whole.
    EXPECT_TRUE(FornecedoresLayout::record().fields().front().whole);
    EXPECT_FALSE(OrdenadorLayout::record().fields().front().whole);
}

TEST(CadastrosRecordTest, StatusLabelsKeepTheirBlanksAndNoneHonoursValidOnly) {
    struct Case {
        const LayoutIdentity& identity;
        const char* file;
        const char* label;
        int box;
    };
    for (const Case& c : {
             Case{FornecedoresLayout::kIdentity, "Fornecedores.txt", "33. FORNECEDORES", 32},
             Case{OrdenadorLayout::kIdentity, "Ordenador.txt", "34. ORDENADORES ", 33},
             Case{CodigoAgrupamentoFolhaLayout::kIdentity, "CodigoAgrupamentoFolhaPagamento.txt",
                  "35. CÓDIGO AGRUPAMENTO FOLHA PAGAMENTO ", 34},
         }) {
        EXPECT_EQ(c.identity.fileName, QString::fromLatin1(c.file));
        EXPECT_EQ(c.identity.statusLabel, QString::fromUtf8(c.label));
        EXPECT_EQ(c.identity.checkBox, c.box);
        EXPECT_FALSE(c.identity.honoursValidOnly);
    }
    EXPECT_EQ(FornecedoresLayout::kIdentity.errorTag, QStringLiteral("FORNECEDORES"));
    EXPECT_EQ(FornecedoresLayout::kIdentity.errorSeq, 42);
}

TEST(CadastrosRecordTest, PersonTypeByTheLengthOfTheDocumentAsTyped) {
    struct Case {
        const char* insmf;
        const char* tipo;
    };
    for (const Case& c : {
             Case{"123.456.789-09", "1"},
             Case{"12.345.678/0001-95", "2"},
             Case{"12345678909", " "},     // a CPF without punctuation
             Case{"12345678000195", "1"},  // a bare CNPJ: 14 characters, taken for a CPF
             Case{"12.345.678/0001-9", " "},
             Case{"", " "},
         })
        EXPECT_EQ(tipoFornecedor(QString::fromLatin1(c.insmf)), QString::fromLatin1(c.tipo)) << c.insmf;
}

}  // namespace
