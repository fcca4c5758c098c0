// The conventions the files of the expenditure cycle share: invoice fields, the payroll grouping
// and the categories that must name their invoice.
#include "export/layouts/despesa.h"

#include <gtest/gtest.h>

using namespace tcepb;

namespace {

TEST(DespesaTest, InvoiceData) {
    struct Case {
        const char* nota;
        const char* serie;
        QDate data;
        const char* numero;
        const char* serieEscrita;
        const char* dataEscrita;
    };
    const Case cases[] = {
        {"NF-0012", "A", QDate(2019, 3, 8), "000000000000012", "A", "08032019"},
        {"NF-0012", "", QDate(), "000000000000012", "", "30121899"},  // number without date
        {"S/N", "A", QDate(2019, 3, 8), "", "", ""},                  // letters only: no invoice
        {"0", "A", QDate(2019, 3, 8), "", "", ""},                    // zero: no invoice
        {"000", "A", QDate(2019, 3, 8), "", "", ""},
        {"", "A", QDate(2019, 3, 8), "", "", ""},
        {"123456789012345678", "B ", QDate(2019, 3, 8), "123456789012345678", "B ",
         "08032019"},  // never cut here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nota);
        const NotaFiscal n =
            dadosNotaFiscal(QString::fromLatin1(c.nota), QString::fromLatin1(c.serie), c.data);
        EXPECT_EQ(n.numero, QString::fromLatin1(c.numero));
        EXPECT_EQ(n.serie, QString::fromLatin1(c.serieEscrita));
        EXPECT_EQ(n.data, QString::fromLatin1(c.dataEscrita));
    }
}

TEST(DespesaTest, CategoryPartsPayrollGroupingAndInvoiceCategories) {
    const Categoria c = Categoria::de(QStringLiteral("3.3.90.39.01"));
    EXPECT_EQ(c.categoria, QStringLiteral("3.3.90.39"));
    EXPECT_EQ(c.modalidade, QStringLiteral("90"));
    EXPECT_EQ(c.elemento, QStringLiteral("39"));
    EXPECT_EQ(c.subElemento, QStringLiteral("01"));

    struct Case {
        const char* catec;
        bool folha;
        bool nota;
    };
    const Case cases[] = {
        {"3.1.90.11.01", true, false},  {"3.1.90.01.00", true, false},  {"3.1.90.34.99", true, false},
        {"3.1.90.13.01", false, false},  // employer contributions: no grouping
        {"3.1.91.13.01", true, false},   // modality 91
        {"3.3.91.39.01", true, true},   {"3.3.90.39.01", false, true},  {"4.4.90.61.01", false, true},
        {"3.3.90.36.27", false, true},  {"3.3.90.36.38", false, true},  {"3.3.90.36.01", false, false},
        {"3.3.90.30.13", false, true},  {"3.3.90.30.01", false, false}, {"3.3.90.32.99", false, true},
        {"3.3.90.35.99", false, true},  {"3.3.90.35.01", false, false}, {"", false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.catec);
        const Categoria cat = Categoria::de(QString::fromLatin1(k.catec));
        EXPECT_EQ(exigeAgrupamentoFolha(cat), k.folha);
        EXPECT_EQ(exigeNotaFiscal(cat), k.nota);
        EXPECT_EQ(agrupamentoFolha(cat, QStringLiteral("7")),
                  k.folha ? QStringLiteral("7") : QStringLiteral("0"));
    }
}

}  // namespace
