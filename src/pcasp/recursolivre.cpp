#include "pcasp/recursolivre.h"

#include <QRegularExpression>
#include <stdexcept>

namespace tcepb {
namespace {

struct Recurso {
    const char* estados;  // separated by blanks
    const char* cauda;    // what follows " ( CAST(" + alias
};

constexpr Recurso kRecursos[] = {
    {"BA", ".FONCODIGO AS INTEGER) IN (0,01) ) "},      {"CE", ".FONCODIGO AS INTEGER) IN (1) ) "},
    {"MT MS", ".FONCODIGO AS INTEGER) IN (0,1) ) "},    {"PA", ".FONGRUPO AS INTEGER) IN (1,3) ) "},
    {"PI RR", ".FONGRUPO AS INTEGER) IN (1,901) ) "},   {"SP", ".FONGRUPO AS INTEGER) IN (1,4,91,94) ) "},
    {"RS", ".FONCODIGO AS INTEGER) IN (0001,0020) ) "}, {"MG", ".VINGRUPO AS INTEGER) IN (000,001) ) "},
    {"AM", ".FONCODIGO AS INTEGER) IN (010) ) "},       {"AP MA RO", ".FONCODIGO AS INTEGER) IN (00,01) ) "},
    {"RN", ".FONCODIGO AS INTEGER) IN (00,000) ) "},    {"PB", ".FONCODIGO AS INTEGER) IN (00,001,111) ) "},
    {"RJ", ".FONCODIGO AS INTEGER) IN (0,00,11) ) "},   {"TO", ".FONCODIGO AS INTEGER) IN (00) ) "},
};

}  // namespace

QString FiltroRecursoLivre(const QString& estado, const QString& alias) {
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    if (!nome.match(alias).hasMatch())
        throw std::invalid_argument("FiltroRecursoLivre: alias is not an SQL name");
    if (estado == QLatin1String("GO")) {
        return QStringLiteral(" ((CAST(") + alias +
               QStringLiteral(".FONCODIGO AS INTEGER) IN (0,5,16,17,89)) OR ") + QStringLiteral(" (CAST(") +
               alias + QStringLiteral(".FONCODIGO AS INTEGER) IN (90,91,92,93) AND ") + alias +
               QStringLiteral(".VINGRUPO IN ('024','028','032'))) ");
    }
    for (const Recurso& r : kRecursos) {
        if (QString::fromLatin1(r.estados).split(QLatin1Char(' ')).contains(estado))
            return QStringLiteral(" ( CAST(") + alias + QString::fromLatin1(r.cauda);
    }
    return {};
}

}  // namespace tcepb
