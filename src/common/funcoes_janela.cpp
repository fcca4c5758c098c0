#include "common/funcoes_janela.h"

#include <QStringList>

namespace tcepb {

bool EmBranco(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > u' ') return false;
    return true;
}

QString AlinhaDireita(const QString& text, int width) {
    return text.size() >= width ? text : QString(width - text.size(), u' ') + text;
}

QString FiltroPesquisa(const QString& column, const QString& search) {
    const QStringList terms = search.split(u';');
    QString condition;
    for (qsizetype i = 0; i < terms.size(); ++i) {
        QString term = terms[i].trimmed().toUpper();
        term.replace(u'\'', QStringLiteral("''"));
        term = i == 0 ? term + u'%' : u'%' + term + u'%';
        if (i > 0) condition += QStringLiteral(" AND ");
        condition +=
            QStringLiteral(" (Upper(") + column + QStringLiteral(") like '") + term + QStringLiteral("')");
    }
    return condition;
}

namespace {
// 11 minus the weighted sum modulo 11; 10 and 11 give 0.
int checkDigit(int sum) {
    const int d = 11 - sum % 11;
    return d >= 10 ? 0 : d;
}
}  // namespace

bool ValidaCPF(const QString& cpf) {
    if (cpf.size() != 11) return false;
    int d[11];
    for (int i = 0; i < 11; ++i) {
        const QChar c = cpf[i];
        if (c < u'0' || c > u'9') return false;
        d[i] = c.unicode() - u'0';
    }
    int sum = 0;
    for (int i = 0; i < 9; ++i) sum += (10 - i) * d[i];
    const int first = checkDigit(sum);
    sum = 2 * first;
    for (int i = 0; i < 9; ++i) sum += (11 - i) * d[i];
    const int second = checkDigit(sum);
    return d[9] == first && d[10] == second;
}

}  // namespace tcepb
