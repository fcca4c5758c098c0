/*
 * Keeps a registry's rows in memory with two copies of every cell, the value as read and the
 * current one, plus flags for appended and deleted records and a display order (m_ordem) of
 * indexes into the record vector. Every public row number is a position in that order, translated
 * by registro(), so sorting and deleting only touch m_ordem while records stay put. aplica turns
 * the differences into DELETE, UPDATE and INSERT statements, and SalvaCadastro wraps it in a
 * transaction, calling confirma only after the commit so current values become the read ones;
 * descarta goes back to the state as read.
 */
#include "registries/cadastro.h"

#include <algorithm>

#include "mapping/listaedicao.h"
#include "session/db/statement.h"
#include "session/db/transaction.h"
#include "session/fieldvalue.h"
#include "session/tdm.h"

namespace tcepb {

// Columns and definitions are taken in the dataset's order, so a column has the same index in
// m_colunas, m_defs and each record's vectors; each read row starts with its current values equal
// to those as read and takes its place in reading order.
ListaCadastro::ListaCadastro(const ClientDataSet& lido) {
    for (const FieldDef& f : lido.fields()) {
        m_colunas << f.name;
        m_defs.push_back(f);
    }
    for (int r = 0; r < lido.rowCount(); ++r) {
        Registro reg;
        for (int c = 0; c < lido.fieldCount(); ++c) reg.atual.push_back(lido.value(r, c));
        reg.lido = reg.atual;
        m_ordem.push_back(static_cast<int>(m_registros.size()));
        m_registros.push_back(std::move(reg));
    }
}

int ListaCadastro::coluna(const QString& nome) const {
    for (int i = 0; i < m_colunas.size(); ++i)
        if (m_colunas[i].compare(nome, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// The throwing variant, used wherever a named column must exist: a misspelt field name becomes a
// DataSetError instead of an index of -1.
int ListaCadastro::colunaObrigatoria(const QString& nome) const {
    const int c = coluna(nome);
    if (c < 0) throw DataSetError(QStringLiteral("Campo não encontrado: ") + nome);
    return c;
}

// Deleted rows are absent from m_ordem, so no row number can ever reach them.
int ListaCadastro::registro(int linha) const {
    if (linha < 0 || linha >= rowCount()) throw DataSetError(QStringLiteral("Linha fora da lista"));
    return m_ordem[static_cast<std::size_t>(linha)];
}

QVariant ListaCadastro::valor(int linha, const QString& c) const {
    return m_registros[static_cast<std::size_t>(registro(linha))].atual.at(
        static_cast<std::size_t>(colunaObrigatoria(c)));
}

QString ListaCadastro::texto(int linha, const QString& c) const {
    const QVariant v = valor(linha, c);
    if (!v.isValid()) return {};
    // Dates are formatted here before fieldvalue::toText is consulted, so the grid shows
    // day/month/year with leading zeros.
    if (v.metaType().id() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return fieldvalue::toText(m_defs[static_cast<std::size_t>(colunaObrigatoria(c))], v);
}

void ListaCadastro::define(int linha, const QString& c, const QVariant& v) {
    const int i = colunaObrigatoria(c);
    const FieldDef& def = m_defs[static_cast<std::size_t>(i)];
    // A text is kept whole: one longer than its column is the database's to refuse.
    QVariant valor = v;
    // An invalid QVariant is stored as it is and counts as null everywhere else; non-text values
    // are converted to the column's type by fieldvalue::coerce.
    if (v.isValid() && def.isText())
        valor = v.toString();
    else if (v.isValid())
        valor = fieldvalue::coerce(def, v);
    m_registros[static_cast<std::size_t>(registro(linha))].atual[static_cast<std::size_t>(i)] = valor;
}

int ListaCadastro::acrescenta() {
    Registro reg;
    reg.atual.resize(m_defs.size());
    reg.lido.resize(m_defs.size());
    reg.nova = true;
    m_ordem.push_back(static_cast<int>(m_registros.size()));
    m_registros.push_back(std::move(reg));
    return rowCount() - 1;
}

// The record stays in m_registros, marked deleted, so aplica can issue its DELETE with the key as
// read; only its place in the order goes, and the rows after it move up one.
void ListaCadastro::exclui(int linha) {
    const int r = registro(linha);
    m_registros[static_cast<std::size_t>(r)].excluido = true;
    m_ordem.erase(m_ordem.begin() + linha);
}

bool ListaCadastro::nova(int linha) const {
    return m_registros[static_cast<std::size_t>(registro(linha))].nova;
}

// Null against non-null is a change and two nulls are equal; otherwise fieldvalue::compare with
// the column's type decides.
bool ListaCadastro::alterado(const Registro& r, int c) const {
    const auto k = static_cast<std::size_t>(c);
    const QVariant& a = r.atual[k];
    const QVariant& b = r.lido[k];
    if (a.isValid() != b.isValid()) return true;
    return a.isValid() && fieldvalue::compare(m_defs[k].type, a, b, false) != 0;
}

// A row appended and then deleted has both flags set and needs nothing; a read row counts only
// when some cell differs from its value as read.
bool ListaCadastro::pendente() const {
    for (const Registro& r : m_registros) {
        if (r.nova != r.excluido) return true;  // appended and kept, or read and deleted
        if (r.nova) continue;
        for (int c = 0; c < m_colunas.size(); ++c)
            if (alterado(r, c)) return true;
    }
    return false;
}

// The direction follows the last answer: a first click on NOME gives idxNOMEAsc, a second
// idxNOMEDec, a third ascending again, since m_indice then holds the Dec name; a click on another
// column always starts ascending.
QString ListaCadastro::ordena(const QString& nome) {
    const int c = colunaObrigatoria(nome);
    const QString asc = QStringLiteral("idx") + m_colunas[c] + QStringLiteral("Asc");
    const QString dec = QStringLiteral("idx") + m_colunas[c] + QStringLiteral("Dec");
    const bool descendente = m_indice == asc;
    const auto k = static_cast<std::size_t>(c);
    // stable_sort keeps rows with equal values in their previous relative order, so ties keep the
    // order of the earlier sort.
    std::stable_sort(m_ordem.begin(), m_ordem.end(), [&](int a, int b) {
        const int r = fieldvalue::compare(m_defs[k].type, m_registros[static_cast<std::size_t>(a)].atual[k],
                                          m_registros[static_cast<std::size_t>(b)].atual[k], false);
        return descendente ? r > 0 : r < 0;
    });
    m_indice = descendente ? dec : asc;
    return m_indice;
}

// Compares trimmed text on both sides, so the number 7 finds the text "7 "; null cells never
// match, and the answer is the first match in display order, or -1.
int ListaCadastro::localiza(const QString& nome, const QVariant& v) const {
    const QString procurado = v.toString().trimmed();
    for (int r = 0; r < rowCount(); ++r) {
        const QVariant atual = valor(r, nome);
        if (atual.isValid() && atual.toString().trimmed() == procurado) return r;
    }
    return -1;
}

// Answers the number of statements run: one deleted, one changed and two appended rows give 4;
// unchanged read rows issue nothing.
std::int64_t ListaCadastro::aplica(db::Transaction& t, const DestinoCadastro& d) const {
    std::vector<int> chaves;
    for (const QString& k : d.chave) chaves.push_back(colunaObrigatoria(k));
    std::vector<int> escritas;
    for (const QString& c : d.colunas) escritas.push_back(colunaObrigatoria(c));
    QStringList onde;
    for (const QString& k : d.chave) onde << k + QStringLiteral(" = ?");
    const QString condicao = QStringLiteral(" WHERE ") + onde.join(QStringLiteral(" AND "));
    // The WHERE always binds the key as read, so a row whose key column was edited is found under
    // its old key while the UPDATE writes the new one.
    auto chaveLida = [&](const Registro& r) {
        db::Params p;
        for (int c : chaves) p.push_back(ParametroDe(r.lido[static_cast<std::size_t>(c)]));
        return p;
    };
    std::int64_t n = 0;
    // Deletions first, so that a key deleted and typed again in a new row is free when it comes.
    for (const Registro& r : m_registros) {
        if (r.nova || !r.excluido) continue;
        t.execute(QStringLiteral("DELETE FROM ") + d.tabela + condicao, chaveLida(r));
        ++n;
    }
    for (const Registro& r : m_registros) {
        if (r.nova || r.excluido) continue;
        QStringList sets;
        db::Params p;
        for (int c : escritas) {
            // Only columns listed in destino.colunas that actually changed go into SET; a row
            // changed only in other columns produces no UPDATE.
            if (!alterado(r, c)) continue;
            sets << m_colunas[c] + QStringLiteral(" = ?");
            p.push_back(ParametroDe(r.atual[static_cast<std::size_t>(c)]));
        }
        if (sets.isEmpty()) continue;
        for (const db::Value& v : chaveLida(r)) p.push_back(v);
        t.execute(QStringLiteral("UPDATE ") + d.tabela + QStringLiteral(" SET ") +
                      sets.join(QStringLiteral(", ")) + condicao,
                  p);
        ++n;
    }
    // Appended rows write every listed column, nulls included, in destino.colunas order.
    for (const Registro& r : m_registros) {
        if (!r.nova || r.excluido) continue;
        QStringList nomes;
        QStringList marcas;
        db::Params p;
        for (int c : escritas) {
            nomes << m_colunas[c];
            marcas << QStringLiteral("?");
            p.push_back(ParametroDe(r.atual[static_cast<std::size_t>(c)]));
        }
        t.execute(QStringLiteral("INSERT INTO ") + d.tabela + QStringLiteral(" (") +
                      nomes.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                      marcas.join(QStringLiteral(", ")) + QStringLiteral(")"),
                  p);
        ++n;
    }
    return n;
}

// Deleted records are dropped for good and novoIndice renumbers m_ordem for the compacted vector;
// no shown index maps to -1 because exclui already took deleted rows out of the order. Sort order
// and m_indice are kept.
void ListaCadastro::confirma() {
    std::vector<Registro> mantidos;
    std::vector<int> ordem;
    std::vector<int> novoIndice(m_registros.size(), -1);
    for (std::size_t i = 0; i < m_registros.size(); ++i) {
        if (m_registros[i].excluido) continue;
        novoIndice[i] = static_cast<int>(mantidos.size());
        Registro r = m_registros[i];
        r.lido = r.atual;
        r.nova = false;
        mantidos.push_back(std::move(r));
    }
    for (int i : m_ordem) ordem.push_back(novoIndice[static_cast<std::size_t>(i)]);
    m_registros = std::move(mantidos);
    m_ordem = std::move(ordem);
}

// Appended records go and deleted ones come back with their values as read; the order returns to
// reading order and m_indice is cleared, so the next title click sorts ascending.
void ListaCadastro::descarta() {
    std::vector<Registro> lidos;
    m_ordem.clear();
    for (Registro& r : m_registros) {
        if (r.nova) continue;
        r.atual = r.lido;
        r.excluido = false;
        m_ordem.push_back(static_cast<int>(lidos.size()));
        lidos.push_back(std::move(r));
    }
    m_registros = std::move(lidos);
    m_indice.clear();
}

// aplica is const and confirma runs only after COMMIT succeeds, so on any failure the list keeps
// every pending change.
std::int64_t SalvaCadastro(TransactionControl& transacoes, ListaCadastro& lista,
                           const DestinoCadastro& destino) {
    try {
        transacoes.ControleTransacao(QStringLiteral("BEGIN"));
        const std::int64_t n = lista.aplica(transacoes.active(), destino);
        transacoes.ControleTransacao(QStringLiteral("COMMIT"));
        lista.confirma();
        return n;
    } catch (...) {
        try {
            transacoes.ControleTransacao(QStringLiteral("ROLLBACK"));
        } catch (...) {
            // The first error is the one the user must see.
        }
        throw;
    }
}

// Every occurrence is replaced regardless of case: ("... WHERE X = :cod", "COD") gives "... WHERE
// X = ?".
QString ParametroPosicional(QString sql, const QString& nome) {
    return sql.replace(QLatin1Char(':') + nome, QStringLiteral("?"), Qt::CaseInsensitive);
}

}  // namespace tcepb
