// The engine's view of the standard economic categories of the year (court rows of uf 'ZZ').
#include "pcasp/sqlquote.h"
#include "pcasp/tpcasp.h"

namespace tcepb {
namespace {

struct CatecParts {
    QString C, G, M, E, D;
};

// "3.3.90.39.01" -> 3, 3, 90, 39, 01.
CatecParts catecParts(const QString& catec) {
    QString codigo = catec;
    codigo.remove(QLatin1Char('.'));
    return {codigo.mid(0, 1), codigo.mid(1, 1), codigo.mid(2, 2), codigo.mid(4, 2), codigo.mid(6, 2)};
}

QString prefixo(const QString& inicio) {
    return QStringLiteral(" TABCATEC.CATEC LIKE ") + sqlQuoted(inicio + QLatin1Char('%')) + QLatin1Char(' ');
}

// The filter of the cache is switched off however the search ends.
class ScopedFilter {
  public:
    explicit ScopedFilter(ClientDataSet& ds) : m_ds(ds) {}
    ~ScopedFilter() { m_ds.setFiltered(false); }
    ScopedFilter(const ScopedFilter&) = delete;
    ScopedFilter& operator=(const ScopedFilter&) = delete;

    // Keeps the rows whose first fields of C, G, M, E, D hold the values; true when any is left.
    bool apply(const QStringList& valores) {
        m_ds.setFilter([valores](const RecordRef& r) {
            static const char* const campos[] = {"C", "G", "M", "E", "D"};
            for (qsizetype i = 0; i < valores.size(); ++i)
                if (r.value(QLatin1String(campos[i])).toString().trimmed() != valores[i]) return false;
            return true;
        });
        m_ds.setFiltered(true);
        return !m_ds.isEmpty();
    }

  private:
    ClientDataSet& m_ds;
};

}  // namespace

ClientDataSet& TPCASP::categoriasPadrao() {
    if (!m_nmscCarregado) {
        CdsNMSC = FDataAccess->ConsultaPCASP(
            QStringLiteral(
                "select categoria c, grupo g, modalidade m, elemento e, desdobro d, tipo from tabcatec "
                "where uf = 'ZZ' and ano = ? "),
            {FExercicio});
        CdsNMSC.setIndexFields(QStringLiteral("C;G;M;E;D;TIPO"));
        m_nmscCarregado = true;
    }
    return CdsNMSC;
}

// The most specific prefix of the category that the standard table knows.
QString TPCASP::FiltroCatec(const QString& catec) {
    ClientDataSet& cache = categoriasPadrao();
    if (cache.isEmpty()) return {};
    const CatecParts p = catecParts(catec);
    ScopedFilter filtro(cache);
    if (filtro.apply({p.C, p.G, p.M, p.E})) return prefixo(p.C + p.G + p.M + p.E);
    if (filtro.apply({p.C, p.G, p.M})) return prefixo(p.C + p.G + p.M);
    if (filtro.apply({p.C, p.G})) return prefixo(p.C + p.G);
    if (filtro.apply({p.C})) return prefixo(p.C);
    // Category 7 falls back on the reserve row 9.9.99.99.99 when the table has it.
    if (p.C == QLatin1String("7") &&
        filtro.apply({QStringLiteral("9"), QStringLiteral("9"), QStringLiteral("99"), QStringLiteral("99"),
                      QStringLiteral("99")}))
        return prefixo(QStringLiteral("99999999"));
    return prefixo(QStringLiteral("-1"));
}

bool TPCASP::CatecValida(const QString& catec, bool somenteAnalitica) {
    const ClientDataSet& cache = categoriasPadrao();
    if (cache.isEmpty()) return false;
    const CatecParts p = catecParts(catec);
    auto tem = [&](const char* tipo) {
        return cache.findKey({p.C, p.G, p.M, p.E, p.D, QString::fromLatin1(tipo)}) >= 0;
    };
    if (somenteAnalitica) return tem("A");
    return tem("S") || tem("A");
}

}  // namespace tcepb
