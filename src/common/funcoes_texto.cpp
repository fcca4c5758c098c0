#include "common/funcoes_texto.h"

#include <array>
#include <string_view>

namespace tcepb {
namespace {

// Characters as the file counts them: a surrogate pair is one.
qsizetype charCount(const QString& text) {
    qsizetype n = text.size();
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text.at(i).isHighSurrogate() && text.at(i + 1).isLowSurrogate()) {
            --n;
            ++i;
        }
    return n;
}

// Index in UTF-16 units where the first `count` characters end.
qsizetype unitsOf(const QString& text, qsizetype count) {
    qsizetype i = 0;
    for (qsizetype c = 0; c < count && i < text.size(); ++c)
        i += (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
    return i;
}

// The accented letters the court's files replace, and what replaces each (a blank for the ordinal
// signs and the degree sign). All of them lie in Latin-1, so one 256-entry table answers.
constexpr std::u16string_view kAccented = u"áâãàäåÁÂÃÀÄÅéêèëÉÊÈËíîìïÍÎÌÏóôõòöÓÔÕÒÖúûùüÚÛÙÜçÇñÑýÿÝªº°";
constexpr std::u16string_view kPlain = u"aaaaaaAAAAAAeeeeEEEEiiiiIIIIoooooOOOOOuuuuUUUUcCnNyyY   ";
static_assert(kAccented.size() == kPlain.size());

constexpr std::array<char16_t, 256> kLatin1Plain = [] {
    std::array<char16_t, 256> t{};
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = static_cast<char16_t>(i);
    for (std::size_t i = 0; i < kAccented.size(); ++i) t[kAccented[i]] = kPlain[i];
    return t;
}();

char16_t plainLetter(char16_t c) {
    return c < kLatin1Plain.size() ? kLatin1Plain[c] : c;
}

bool isBlankOrControl(QChar c) {
    return c.unicode() <= 32;
}

QString trimmedControls(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(text.at(begin))) ++begin;
    while (end > begin && isBlankOrControl(text.at(end - 1))) --end;
    return text.mid(begin, end - begin);
}

// A code keeps no blank and no control character: an inner line break would split the record.
QString withoutBlanks(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (!isBlankOrControl(c)) out.append(c);
    return out;
}

QString withoutDots(const QString& text) {
    QString out = text;
    return out.remove(QLatin1Char('.'));
}

}  // namespace

QString StrZero(const QString& text, int width) {
    const qsizetype have = charCount(text);
    if (have >= width) return text;
    return QString(width - have, QLatin1Char('0')) + text;
}

QString Completa(int width, const QString& text) {
    if (width <= 0) return {};
    const qsizetype cut = unitsOf(text, width);
    const qsizetype have = charCount(text.left(cut));
    return text.left(cut) + QString(width - have, QLatin1Char(' '));
}

QString TiraAcentos(const QString& text) {
    QString out = text;
    for (QChar& c : out) c = QChar(plainLetter(c.unicode()));
    return out;
}

QString LimpaTexto(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'-') continue;
        if (u == u'\'' || u == u'"' || u == u'\\' || u == u'/' || u == u'\r') {
            out.append(QLatin1Char(' '));
            continue;
        }
        char16_t plain = plainLetter(u);
        if (plain >= u'a' && plain <= u'z') plain = char16_t(plain - u'a' + u'A');
        out.append(QChar(plain));
    }
    return trimmedControls(out);
}

QString TiraQuebras(const QString& text) {
    QString out = text;
    out.remove(QLatin1Char('\r'));
    out.remove(QLatin1Char('\n'));
    return out;
}

QString FormataCodigo(const QString& text, int width) {
    return StrZero(withoutBlanks(LimpaTexto(withoutDots(text))), width);
}

QString FormataValor(const QString& text, int width) {
    const QString undotted = withoutDots(text);
    if (!undotted.contains(QLatin1Char('-'))) return FormataCodigo(undotted, width);
    return QLatin1Char('-') + StrZero(withoutBlanks(LimpaTexto(undotted)), width - 1);
}

QString SoNumeros(const QString& text) {
    QString out;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out.append(c);
    return out;
}

QString SoLetras(const QString& text) {
    QString out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')) out.append(c);
    }
    return out;
}

}  // namespace tcepb
