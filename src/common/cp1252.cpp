#include "common/cp1252.h"

#include <array>

namespace tcepb::cp1252 {
namespace {

// 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

QString decode(const char* data, qsizetype size) {
    QString out(size, Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        dst[i] = (b >= 0x80 && b <= 0x9F) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return out;
}

QString decode(const QByteArray& bytes) {
    return decode(bytes.constData(), bytes.size());
}

char encodeChar(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == u) return static_cast<char>(0x80 + i);
    return '?';
}

QByteArray encode(const QString& text) {
    QByteArray out(text.size(), Qt::Uninitialized);
    char* dst = out.data();
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A character beyond the basic plane is one character, so one '?'.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
        dst[n++] = encodeChar(c);
    }
    out.truncate(n);
    return out;
}

bool isText(unsigned char b) {
    return b >= 0x20 && b != 0x7F && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D;
}

QByteArray encodeText(const QString& text) {
    QByteArray out = encode(text);
    for (qsizetype i = 0; i < out.size(); ++i) {
        const auto b = static_cast<unsigned char>(out[i]);
        if (!isText(b)) out[i] = (b < 0x20 || b == 0x7F) ? ' ' : '?';
    }
    for (qsizetype i = 0; i < out.size(); ++i) {
        const int n = utf8Sequence(out, i);
        for (int k = 0; k < n; ++k) out[i + k] = '?';
        if (n > 0) i += n - 1;
    }
    return out;
}

int utf8Sequence(const QByteArray& bytes, qsizetype i) {
    const auto at = [&](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
    const auto continuation = [&](qsizetype k) { return k < bytes.size() && at(k) >= 0x80 && at(k) <= 0xBF; };
    const unsigned char b = at(i);
    if (b >= 0xC2 && b <= 0xDF && continuation(i + 1)) return 2;
    if (b >= 0xE0 && b <= 0xEF && continuation(i + 1) && continuation(i + 2)) return 3;
    return 0;
}

}  // namespace tcepb::cp1252

namespace tcepb::cp1252 {

QStringList foreignCharacters(const QString& text) {
    QStringList found;
    for (const char32_t u : text.toUcs4()) {
        const bool control = u < 0x20 || (u >= 0x7F && u <= 0x9F);
        const bool lacking = u > 0xFFFF || (u != U'?' && encodeChar(QChar(static_cast<char16_t>(u))) == '?');
        if (!control && !lacking) continue;
        const QString c = QString::fromUcs4(&u, 1);
        if (!found.contains(c)) found << c;
    }
    return found;
}

}  // namespace tcepb::cp1252
