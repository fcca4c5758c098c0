#include "demo/gen_documents.h"

#include <QStringList>

namespace tcepb::demo::gen {
namespace {

int digit(const QString& s, int i) {
    return s.at(i).digitValue();
}

QChar randomDigit(Random& random) {
    return QChar(static_cast<char16_t>(u'0' + random.between(0, 9)));
}

// Check digit of the modulus-11 schemes: weights applied from the left.
int mod11(const QString& digits, const int* weights, int count) {
    int sum = 0;
    for (int i = 0; i < count; ++i) sum += digit(digits, i) * weights[i];
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

QString cpfCheck(const QString& nine) {
    static const int w1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int w2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    QString s = nine;
    s += QString::number(mod11(s, w1, 9));
    s += QString::number(mod11(s, w2, 10));
    return s;
}

QString cnpjCheck(const QString& twelve) {
    static const int w1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int w2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    QString s = twelve;
    s += QString::number(mod11(s, w1, 12));
    s += QString::number(mod11(s, w2, 13));
    return s;
}

bool allDigits(const QString& s, int length) {
    if (s.size() != length) return false;
    for (QChar c : s)
        if (!c.isDigit()) return false;
    return true;
}

}  // namespace

QString newCpf(Random& random) {
    for (;;) {
        QString nine;
        for (int i = 0; i < 9; ++i) nine += randomDigit(random);
        if (nine.count(nine.at(0)) != 9) return cpfCheck(nine);
    }
}

QString newCnpj(Random& random, const QString& root) {
    QString base = root.left(8);
    while (base.size() < 8) base += randomDigit(random);
    return cnpjCheck(base + QStringLiteral("0001"));
}

bool cpfIsValid(const QString& digits) {
    return allDigits(digits, 11) && digits.count(digits.at(0)) != 11 && cpfCheck(digits.left(9)) == digits;
}

bool cnpjIsValid(const QString& digits) {
    return allDigits(digits, 14) && digits.count(digits.at(0)) != 14 && cnpjCheck(digits.left(12)) == digits;
}

QString formatCpf(const QString& d) {
    return d.mid(0, 3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
}

QString formatCnpj(const QString& d) {
    return d.mid(0, 2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
}

QString nfeKey(const QString& issuerCnpj, int year, int month, int series, int number, Random& random) {
    QString key = QStringLiteral("25");
    key +=
        QStringLiteral("%1%2").arg(year % 100, 2, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
    key += issuerCnpj;
    key += QStringLiteral("55");
    key += QStringLiteral("%1").arg(series, 3, 10, QLatin1Char('0'));
    key += QStringLiteral("%1").arg(number, 9, 10, QLatin1Char('0'));
    key += QStringLiteral("1");
    key += QStringLiteral("%1").arg(random.between(0, 99999999), 8, 10, QLatin1Char('0'));
    // Check digit: weights 2..9 from the right, cycling.
    int sum = 0;
    int weight = 2;
    for (qsizetype i = key.size() - 1; i >= 0; --i) {
        sum += key.at(i).digitValue() * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int r = sum % 11;
    key += QString::number(r < 2 ? 0 : 11 - r);
    return key;
}

QString personName(Random& random) {
    static const QStringList first = {
        QStringLiteral("JOSÉ"),      QStringLiteral("MARIA"),    QStringLiteral("ANTÔNIO"),
        QStringLiteral("FRANCISCA"), QStringLiteral("JOÃO"),     QStringLiteral("ANA"),
        QStringLiteral("FRANCISCO"), QStringLiteral("ANTÔNIA"),  QStringLiteral("PAULO"),
        QStringLiteral("MARIANA"),   QStringLiteral("SEVERINO"), QStringLiteral("JOSEFA"),
        QStringLiteral("LUIZ"),      QStringLiteral("LÚCIA"),    QStringLiteral("CARLOS"),
        QStringLiteral("RITA"),      QStringLiteral("PEDRO"),    QStringLiteral("TERESA"),
        QStringLiteral("RAIMUNDO"),  QStringLiteral("GORETTI"),  QStringLiteral("EDVALDO"),
        QStringLiteral("SALETE"),    QStringLiteral("GENIVAL"),  QStringLiteral("CONCEIÇÃO"),
        QStringLiteral("MANOEL"),    QStringLiteral("FÁTIMA"),   QStringLiteral("JOSIVAN"),
        QStringLiteral("LUCIENE"),   QStringLiteral("ROBERTO"),  QStringLiteral("VALÉRIA"),
        QStringLiteral("ÉRICO"),     QStringLiteral("SIMONE")};
    static const QStringList middle = {
        QStringLiteral("DA SILVA"),    QStringLiteral("DOS SANTOS"), QStringLiteral("DE SOUSA"),
        QStringLiteral("DE OLIVEIRA"), QStringLiteral("PEREIRA"),    QStringLiteral("DE LIMA"),
        QStringLiteral("FERREIRA"),    QStringLiteral("DE ARAÚJO"),  QStringLiteral("DE MEDEIROS"),
        QStringLiteral("DANTAS"),      QStringLiteral("NÓBREGA"),    QStringLiteral("DE FARIAS")};
    static const QStringList last = {
        QStringLiteral("ALVES"),       QStringLiteral("BARBOSA"),   QStringLiteral("CAVALCANTI"),
        QStringLiteral("COSTA"),       QStringLiteral("GOMES"),     QStringLiteral("LUCENA"),
        QStringLiteral("MACÊDO"),      QStringLiteral("MORAIS"),    QStringLiteral("QUEIROGA"),
        QStringLiteral("RAMALHO"),     QStringLiteral("RODRIGUES"), QStringLiteral("TAVARES"),
        QStringLiteral("VASCONCELOS"), QStringLiteral("BRITO"),     QStringLiteral("GALDINO"),
        QStringLiteral("AZEVEDO")};
    const QString a = random.pick(first);
    const QString b = random.pick(middle);
    const QString c = random.pick(last);
    return a + u' ' + b + u' ' + c;
}

}  // namespace tcepb::demo::gen
