// The text helpers of the windows: blank test, right alignment, search condition, CPF check.
#include "common/funcoes_janela.h"

#include <gtest/gtest.h>

#include "common/print_qstring.h"
#include "common/programa.h"

using namespace tcepb;

TEST(FiltroPesquisa, FirstTermBeginsTheColumnAndTheOthersAppearAnywhere) {
    struct Caso {
        QString coluna, busca, esperado;
    };
    const Caso casos[] = {
        {"NOME", "jos;silva", " (Upper(NOME) like 'JOS%') AND  (Upper(NOME) like '%SILVA%')"},
        {"NOME", "  maria  ", " (Upper(NOME) like 'MARIA%')"},
        {"E.NOME", "a; b ;c",
         " (Upper(E.NOME) like 'A%') AND  (Upper(E.NOME) like '%B%') AND  (Upper(E.NOME) like '%C%')"},
        {"NOME", "", " (Upper(NOME) like '%')"},
        // An apostrophe typed by the user stays inside its literal.
        {"NOME", "d'avila;x') OR (1=1",
         " (Upper(NOME) like 'D''AVILA%') AND  (Upper(NOME) like '%X'') OR (1=1%')"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FiltroPesquisa(c.coluna, c.busca), c.esperado) << c.busca.toStdString();
}

TEST(ValidaCPF, ChecksBothDigits) {
    struct Caso {
        QString cpf;
        bool valido;
    };
    const Caso casos[] = {
        {"52998224725", true},     {"52998224715", false},  // first check digit wrong
        {"52998224724", false},                             // second check digit wrong
        {"11111111111", true},  // all digits equal, yet the digits follow the rule
        {"00000000000", true},     {"22222222222", true},  {"12345678909", true},
        {"12345678900", false},    {"5299822472", false},  // ten digits
        {"529982247250", false},                           // twelve
        {"529.982.247-25", false}, {"5299822472a", false}, {"", false},
    };
    for (const Caso& c : casos) EXPECT_EQ(ValidaCPF(c.cpf), c.valido) << c.cpf.toStdString();
}

TEST(AlinhaDireita, FillsOnTheLeftAndNeverCuts) {
    EXPECT_EQ(AlinhaDireita("12", 5), "   12");
    EXPECT_EQ(AlinhaDireita("", 3), "   ");
    EXPECT_EQ(AlinhaDireita("abcde", 5), "abcde");
    EXPECT_EQ(AlinhaDireita("abcdef", 3), "abcdef");
    EXPECT_EQ(AlinhaDireita(" a", 4), "   a");
}

TEST(EmBranco, OnlyBlanksCount) {
    EXPECT_TRUE(EmBranco(""));
    EXPECT_TRUE(EmBranco("    "));
    EXPECT_TRUE(EmBranco(" \t\r\n"));
    EXPECT_FALSE(EmBranco("  x "));
    EXPECT_FALSE(EmBranco("0"));
}

TEST(VersaoPrograma, HasFourNumbers) {
    const QStringList partes = VersaoPrograma().split(u'.');
    ASSERT_EQ(partes.size(), 4);
    for (const QString& p : partes) {
        bool ok = false;
        p.toInt(&ok);
        EXPECT_TRUE(ok) << p.toStdString();
    }
    EXPECT_TRUE(VersaoPrograma().startsWith(QStringLiteral(TCEPB_VERSION)));
}
