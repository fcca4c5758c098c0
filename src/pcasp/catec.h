#pragma once
// The parts of an economic-category code and of a revenue code, and the keys the court-tables
// rules are stored under.
#include <QString>

#include "pcasp/pcaspuf.h"

namespace tcepb {

class TCatec {
  public:
    TCatec() = default;
    // From a dotted code "3.3.90.30.01": parts 1 to 5 as far as present; parts 6 and later are
    // joined without separator into Subdesdobro.
    explicit TCatec(const QString& codigo);

    // "c.g.mm.ee" followed by ".dd" and ".sub" when present.
    QString ToString() const;
    // The parts without dots, the sub-detail or else the state's default one (the year is not
    // used).
    QString ToString(TPCASPUF Uf, const QString& Exerc) const;

    QString Categoria;
    QString Grupo;
    QString Modalidade;
    QString Elemento;
    QString Desdobro;
    QString Subdesdobro;
};

class TCodre {
  public:
    TCodre() = default;
    explicit TCodre(const QString& codigo) : Codre(codigo) {}
    // The code without dots, cut to the state's length for the year.
    QString ToString(TPCASPUF Uf, const QString& Exerc) const;

    QString Codre;
};

}  // namespace tcepb
