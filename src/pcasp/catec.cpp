#include "pcasp/catec.h"

#include <QStringList>

namespace tcepb {

TCatec::TCatec(const QString& codigo) {
    const QStringList partes = codigo.split(QLatin1Char('.'));
    QString* campos[] = {&Categoria, &Grupo, &Modalidade, &Elemento, &Desdobro};
    for (qsizetype i = 0; i < partes.size(); ++i) {
        if (i < 5)
            *campos[i] = partes[i];
        else
            Subdesdobro += partes[i];
    }
}

QString TCatec::ToString() const {
    QString s = QStringList{Categoria, Grupo, Modalidade, Elemento}.join(QLatin1Char('.'));
    if (!Desdobro.isEmpty()) s += QLatin1Char('.') + Desdobro;
    if (!Subdesdobro.isEmpty()) s += QLatin1Char('.') + Subdesdobro;
    return s;
}

QString TCatec::ToString(TPCASPUF Uf, const QString& /*Exerc*/) const {
    return Categoria + Grupo + Modalidade + Elemento + Desdobro +
           (Subdesdobro.isEmpty() ? SubdesdobroPadrao(Uf) : Subdesdobro);
}

QString TCodre::ToString(TPCASPUF Uf, const QString& Exerc) const {
    QString s = Codre;
    s.remove(QLatin1Char('.'));
    return s.left(TamanhoCodigoReceita(Uf, Exerc.trimmed().toInt()));
}

}  // namespace tcepb
