#include "common/funcoes_texto.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "common/cp1252.h"
#include "print_qstring.h"

namespace tcepb {
namespace {

const QString kSmile = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character beyond the basic plane

struct Case {
    QString input;
    int width;
    QString expected;
};

TEST(FuncoesTexto, StrZeroFillsButNeverCuts) {
    const Case cases[] = {
        {QStringLiteral("123456"), 4, QStringLiteral("123456")},
        {QStringLiteral("12"), 5, QStringLiteral("00012")},
        {QString(), 3, QStringLiteral("000")},
        {QStringLiteral("abc"), 0, QStringLiteral("abc")},
        {QStringLiteral("1"), -2, QStringLiteral("1")},
        {kSmile, 3, QStringLiteral("00") + kSmile},
    };
    for (const auto& c : cases) EXPECT_EQ(StrZero(c.input, c.width), c.expected) << c.input.toStdString();
}

TEST(FuncoesTexto, CompletaGivesExactlyTheWidth) {
    const Case cases[] = {
        {QStringLiteral("ABC"), 10, QStringLiteral("ABC       ")},
        {QStringLiteral("ABCD"), 2, QStringLiteral("AB")},
        {QString(), 3, QStringLiteral("   ")},
        {QStringLiteral("X"), 0, QString()},
        {QStringLiteral("X"), -1, QString()},
        {kSmile + kSmile + kSmile, 2, kSmile + kSmile},
        {QStringLiteral("a") + kSmile, 3, QStringLiteral("a") + kSmile + QLatin1Char(' ')},
    };
    for (const auto& c : cases) EXPECT_EQ(Completa(c.width, c.input), c.expected) << c.input.toStdString();
    // A code field keeps the first characters of a longer code, not the last.
    EXPECT_EQ(Completa(4, StrZero(QStringLiteral("123456"), 4)), QStringLiteral("1234"));
}

TEST(FuncoesTexto, FieldWidthIsTheWidthOnDisk) {
    const QChar loneHigh(char16_t(0xD83D));
    const QChar loneLow(char16_t(0xDE00));
    const QStringList texts = {QString(), QStringLiteral("Conceição"), kSmile + QStringLiteral("ab") + kSmile,
                               QString(loneHigh) + QStringLiteral("x") + QString(loneLow),
                               QStringLiteral("a") + loneHigh};
    for (const QString& t : texts)
        for (int width : {0, 1, 2, 3, 8})
            EXPECT_EQ(cp1252::encode(Completa(width, t)).size(), width) << t.toStdString() << " in " << width;
}

TEST(FuncoesTexto, TiraAcentosReplacesOnlyItsTable) {
    EXPECT_EQ(TiraAcentos(QStringLiteral("áâãàäåÁÂÃÀÄÅéêèëÉÊÈËíîìïÍÎÌÏóôõòöÓÔÕÒÖúûùüÚÛÙÜçÇñÑýÿÝªº°")),
              QStringLiteral("aaaaaaAAAAAAeeeeEEEEiiiiIIIIoooooOOOOOuuuuUUUUcCnNyyY   "));
    const QString outside = QStringLiteral("ŸæøßĀ€ő") + kSmile;
    EXPECT_EQ(TiraAcentos(outside), outside);
    EXPECT_EQ(TiraAcentos(QString()), QString());
}

TEST(FuncoesTexto, LimpaTexto) {
    const struct {
        QString input;
        QString expected;
    } cases[] = {
        {QStringLiteral("Conceição d'Água - nº 5/6"), QStringLiteral("CONCEICAO D AGUA  N  5 6")},
        {QStringLiteral("a\r\nb"), QStringLiteral("A \nB")},  // the LF stays inside
        {TiraQuebras(QStringLiteral("a\r\nb")), QStringLiteral("AB")},
        {QString(), QString()},
        {QStringLiteral("  \t\"x\"\\y \n"), QStringLiteral("X  Y")},
        {QStringLiteral("-"), QString()},
        {QStringLiteral("\x01ºrua\x1f\r"), QStringLiteral("RUA")},
        // Letters outside a-z keep their case, a no-break space is not trimmed.
        {QStringLiteral("ação ß æ ÿ"), QStringLiteral("ACAO ß æ Y")},
        {QStringLiteral("\u00A0x"), QStringLiteral("\u00A0X")},
        {kSmile + QStringLiteral("a"), kSmile + QStringLiteral("A")},
    };
    for (const auto& c : cases) EXPECT_EQ(LimpaTexto(c.input), c.expected) << c.input.toStdString();
}

TEST(FuncoesTexto, TiraQuebras) {
    EXPECT_EQ(TiraQuebras(QStringLiteral("\r\na\r\nb\rc\nd\n")), QStringLiteral("abcd"));
    EXPECT_EQ(TiraQuebras(QString()), QString());
}

TEST(FuncoesTexto, FormataCodigo) {
    const Case cases[] = {
        {QStringLiteral("1.2.3"), 5, QStringLiteral("00123")},
        {QStringLiteral("12-34/5"), 8, QStringLiteral("00012345")},
        {QString(), 4, QStringLiteral("0000")},
        {QStringLiteral("3.3.90.39"), 8, QStringLiteral("00339039")},
        {QStringLiteral(" ab c "), 6, QStringLiteral("000ABC")},
        {QStringLiteral("123456789"), 4, QStringLiteral("123456789")},
        // The sign is lost, the comma stays.
        {QStringLiteral("-0,50"), 16, QStringLiteral("0000000000000,50")},
        {QStringLiteral("12.345,67"), 10, QStringLiteral("0012345,67")},
        // A line break or tab inside a code would break the record: it goes like a blank.
        {QStringLiteral("1\r\n2\t3"), 4, QStringLiteral("0123")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormataCodigo(c.input, c.width), c.expected) << c.input.toStdString();
}

TEST(FuncoesTexto, FormataValorKeepsTheSignInFront) {
    const Case cases[] = {
        {QStringLiteral("-0,50"), 16, QStringLiteral("-000000000000,50")},
        {QStringLiteral("1234,56"), 16, QStringLiteral("0000000001234,56")},
        {QStringLiteral("-1234,56"), 16, QStringLiteral("-000000001234,56")},
        // Under a "." separator the separator goes with the dots.
        {QStringLiteral("1234.56"), 16, QStringLiteral("0000000000123456")},
        {QStringLiteral("-1234.56"), 16, QStringLiteral("-000000000123456")},
        {QString(), 3, QStringLiteral("000")},
        {QStringLiteral("-"), 3, QStringLiteral("-00")},
        {QStringLiteral("-"), 0, QStringLiteral("-")},
        {QStringLiteral("-123456"), 4, QStringLiteral("-123456")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormataValor(c.input, c.width), c.expected) << c.input.toStdString();
}

TEST(FuncoesTexto, SoNumerosESoLetras) {
    EXPECT_EQ(SoNumeros(QStringLiteral("NF-0012")), QStringLiteral("0012"));
    EXPECT_EQ(SoNumeros(QStringLiteral("a1b2") + kSmile + QStringLiteral("3\u0661\u0662")),
              QStringLiteral("123"));
    EXPECT_EQ(SoNumeros(QString()), QString());
    EXPECT_EQ(SoLetras(QStringLiteral("Conta 12-AÇ") + kSmile), QStringLiteral("ContaA"));
    EXPECT_EQ(SoLetras(QStringLiteral("123")), QString());
}

// Whatever arrives from the database, the helpers answer with a well-formed field.
TEST(FuncoesTexto, AcceptAnyText) {
    const QStringList texts = {QString(),
                               QStringLiteral(" \r\n\t "),
                               QString(200000, QLatin1Char('x')) + QStringLiteral("-"),
                               QString(QChar(char16_t(0xD800))),
                               QStringLiteral("\"'/\\-.ªº°"),
                               kSmile.repeated(3)};
    for (const QString& t : texts) {
        const QString clean = LimpaTexto(t);
        EXPECT_TRUE(clean.isEmpty() || (clean.front().unicode() > 32 && clean.back().unicode() > 32));
        for (const QString& code : {FormataCodigo(t, 6), FormataValor(t, 6)}) {
            EXPECT_GE(code.size(), 6);
            for (const QChar c : code) EXPECT_GT(c.unicode(), 32);
        }
        EXPECT_EQ(cp1252::encode(Completa(7, clean)).size(), 7);
    }
}

}  // namespace
}  // namespace tcepb
