/*
 * Keeps an editable copy of a query's rows and writes the changes back as UPDATE statements with
 * bound parameters. Each Linha holds the current values beside the values read. m_ordem maps a
 * visible row to its place in m_linhas, so sorting reorders only m_ordem and the change log stays
 * with its rows. Edits go through define, and change checks go through iguais. aplica sends one
 * UPDATE per row with DestinoEdicao::comando, and SalvaLista wraps it in BEGIN and COMMIT, calling
 * confirma only after the commit, so a failure keeps the edits.
 */
#include "mapping/listaedicao.h"

#include <algorithm>

#include "common/decimal.h"
#include "session/db/statement.h"
#include "session/db/transaction.h"
#include "session/fieldvalue.h"
#include "session/tdm.h"

namespace tcepb {

// Only column and table names go into the text; every value is a "?". Example: tabela T, escritas
// A and B, chave K gives "UPDATE T SET A = ?, B = ? WHERE K = ?", so the parameters must be the
// SET values first and then the keys.
QString DestinoEdicao::comando(const QStringList& escritas) const {
    QStringList sets;
    for (const QString& c : escritas) sets << c + QStringLiteral(" = ?");
    QStringList onde;
    for (const QString& k : chave) onde << k + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
           QStringLiteral(" WHERE ") + onde.join(QStringLiteral(" AND "));
}

ListaEdicao::ListaEdicao(const ClientDataSet& lido) {
    for (const FieldDef& f : lido.fields()) {
        m_colunas << f.name;
        m_defs.push_back(f);
    }
    m_linhas.reserve(static_cast<std::size_t>(lido.rowCount()));
    for (int r = 0; r < lido.rowCount(); ++r) {
        Linha l;
        for (int c = 0; c < lido.fieldCount(); ++c) l.atual.push_back(lido.value(r, c));
        // Both copies start equal, so a fresh list reports no change.
        l.lida = l.atual;
        // The order starts as identity: visible row r is record r until a sort.
        m_ordem.push_back(static_cast<int>(m_linhas.size()));
        m_linhas.push_back(std::move(l));
    }
}

void ListaEdicao::adicionaColuna(const QString& nome) {
    // A name already present in any case is ignored, so a second call adds nothing.
    if (coluna(nome) >= 0) return;
    m_colunas << nome;
    FieldDef f;
    f.name = nome;
    // The cells below start as invalid QVariant, that is null, in both copies, so the new column
    // shows no change.
    f.type = FieldType::String;
    f.size = 256;
    m_defs.push_back(f);
    for (Linha& l : m_linhas) {
        l.atual.emplace_back();
        l.lida.emplace_back();
    }
}

int ListaEdicao::coluna(const QString& nome) const {
    for (int i = 0; i < m_colunas.size(); ++i)
        if (m_colunas[i].compare(nome, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int ListaEdicao::colunaObrigatoria(const QString& nome) const {
    const int c = coluna(nome);
    if (c < 0) throw DataSetError(QStringLiteral("Campo não encontrado: ") + nome);
    return c;
}

int ListaEdicao::registro(int linha) const {
    // Throws DataSetError rather than reading outside m_ordem.
    if (linha < 0 || linha >= rowCount()) throw DataSetError(QStringLiteral("Linha fora da lista"));
    return m_ordem[static_cast<std::size_t>(linha)];
}

QVariant ListaEdicao::valor(int linha, int c) const {
    return m_linhas[static_cast<std::size_t>(registro(linha))].atual.at(static_cast<std::size_t>(c));
}

QVariant ListaEdicao::valor(int linha, const QString& c) const {
    return valor(linha, colunaObrigatoria(c));
}

QString ListaEdicao::texto(int linha, const QString& c) const {
    const int i = colunaObrigatoria(c);
    // The text follows the column's definition.
    return fieldvalue::toText(m_defs[static_cast<std::size_t>(i)], valor(linha, i));
}

QVariant ListaEdicao::original(int linha, const QString& c) const {
    return m_linhas[static_cast<std::size_t>(registro(linha))].lida.at(
        static_cast<std::size_t>(colunaObrigatoria(c)));
}

void ListaEdicao::define(int linha, int c, const QVariant& v) {
    const FieldDef& def = m_defs.at(static_cast<std::size_t>(c));
    // A text is kept whole: a value longer than the column is the database's to refuse.
    QVariant valor = v;
    // Non-text values are coerced to the column's type; an invalid value (null) is stored
    // unchanged.
    if (v.isValid() && !def.isText()) valor = fieldvalue::coerce(def, v);
    if (v.isValid() && def.isText()) valor = v.toString();
    // Only atual changes. lida keeps the value read, for alterada and for the WHERE keys.
    m_linhas[static_cast<std::size_t>(registro(linha))].atual[static_cast<std::size_t>(c)] = valor;
}

void ListaEdicao::define(int linha, const QString& c, const QVariant& v) {
    define(linha, colunaObrigatoria(c), v);
}

namespace {
bool iguais(const FieldDef& def, const QVariant& a, const QVariant& b) {
    // A null against a value counts as a change; two nulls are equal.
    if (a.isValid() != b.isValid()) return false;
    if (!a.isValid()) return true;
    return fieldvalue::compare(def.type, a, b, false) == 0;
}
}  // namespace

bool ListaEdicao::alterada(int linha, const QString& c) const {
    const int i = colunaObrigatoria(c);
    const Linha& l = m_linhas[static_cast<std::size_t>(registro(linha))];
    const auto k = static_cast<std::size_t>(i);
    return !iguais(m_defs[k], l.atual[k], l.lida[k]);
}

bool ListaEdicao::alterada(int linha) const {
    const Linha& l = m_linhas[static_cast<std::size_t>(registro(linha))];
    // Columns added with adicionaColuna count too, so filling a description marks the row as
    // changed even though aplica never writes it.
    for (std::size_t k = 0; k < m_defs.size(); ++k)
        if (!iguais(m_defs[k], l.atual[k], l.lida[k])) return true;
    return false;
}

int ListaEdicao::linhasAlteradas() const {
    int n = 0;
    // Counts rows, not cells.
    for (int r = 0; r < rowCount(); ++r) n += alterada(r) ? 1 : 0;
    return n;
}

QString ListaEdicao::ordena(const QString& nome) {
    const int c = colunaObrigatoria(nome);
    const QString asc = QStringLiteral("idx") + m_colunas[c] + QStringLiteral("Asc");
    const QString dec = QStringLiteral("idx") + m_colunas[c] + QStringLiteral("Dec");
    // Descending only when the last sort was this column ascending. Example: CODIGO gives
    // idxCODIGOAsc, then idxCODIGODec, then idxCODIGOAsc again, since Dec is not asc.
    const bool descendente = m_indice == asc;
    const FieldDef& def = m_defs[static_cast<std::size_t>(c)];
    const auto k = static_cast<std::size_t>(c);
    // The sort uses current values. stable_sort keeps equal rows in their previous order.
    std::stable_sort(m_ordem.begin(), m_ordem.end(), [&](int a, int b) {
        const int r = fieldvalue::compare(def.type, m_linhas[static_cast<std::size_t>(a)].atual[k],
                                          m_linhas[static_cast<std::size_t>(b)].atual[k], false);
        // Using r > 0 for descending keeps the ordering strict, so equal values never swap.
        return descendente ? r > 0 : r < 0;
    });
    m_indice = descendente ? dec : asc;
    return m_indice;
}

int ListaEdicao::localiza(const QString& nome, const QVariant& v) const {
    const int c = colunaObrigatoria(nome);
    // Both the value sought and each cell's text are trimmed, so " 12" finds "12". Null cells are
    // skipped.
    const QString procurado = v.toString().trimmed();
    for (int r = 0; r < rowCount(); ++r) {
        const QVariant atual = valor(r, c);
        if (atual.isValid() &&
            fieldvalue::toText(m_defs[static_cast<std::size_t>(c)], atual).trimmed() == procurado)
            return r;
    }
    return -1;
}

db::Value ParametroDe(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return db::Null{};
    // Decimal is tested before the switch because it is not one of the listed built-in types.
    if (v.metaType() == QMetaType::fromType<Decimal>()) return v.value<Decimal>();
    switch (v.metaType().id()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
            // All integer kinds bind as long long.
            return static_cast<long long>(v.toLongLong());
        case QMetaType::Double:
            return v.toDouble();
        case QMetaType::QDate:
            return v.toDate();
        case QMetaType::QDateTime:
            return v.toDateTime();
        case QMetaType::Bool:
            return v.toBool();
        // Any other type binds as text.
        default:
            return v.toString();
    }
}

std::int64_t ListaEdicao::aplica(db::Transaction& transacao, const DestinoEdicao& destino) const {
    std::vector<int> chaves;
    // Every key and written column must exist. colunaObrigatoria throws before any statement is
    // sent.
    for (const QString& k : destino.chave) chaves.push_back(colunaObrigatoria(k));
    std::vector<int> escritas;
    for (const QString& c : destino.colunas) escritas.push_back(colunaObrigatoria(c));
    std::int64_t linhas = 0;
    // In the list's order: where several rows share a key, the last one decides.
    for (int r = 0; r < rowCount(); ++r) {
        const Linha& l = m_linhas[static_cast<std::size_t>(registro(r))];
        QStringList nomes;
        db::Params params;
        for (int c : escritas) {
            const auto k = static_cast<std::size_t>(c);
            // When todasLinhas is false, unchanged columns are skipped. Example: only B changed
            // gives "SET B = ?".
            if (!destino.todasLinhas && iguais(m_defs[k], l.atual[k], l.lida[k])) continue;
            nomes << m_colunas[c];
            params.push_back(ParametroDe(l.atual[k]));
        }
        // A row with nothing to write sends no statement and is not counted.
        if (nomes.isEmpty()) continue;
        // Keys bind the values read, so a row whose key column was edited still matches its stored
        // record.
        for (int c : chaves) params.push_back(ParametroDe(l.lida[static_cast<std::size_t>(c)]));
        transacao.execute(destino.comando(nomes), params);
        // This counts statements sent, not rows the database matched.
        ++linhas;
    }
    return linhas;
}

void ListaEdicao::confirma() {
    for (Linha& l : m_linhas) l.lida = l.atual;
}

void ListaEdicao::descarta() {
    for (Linha& l : m_linhas) l.atual = l.lida;
}

std::int64_t SalvaLista(TransactionControl& transacoes, ListaEdicao& lista, const DestinoEdicao& destino) {
    try {
        // BEGIN goes out before aplica takes transacoes.active().
        transacoes.ControleTransacao(QStringLiteral("BEGIN"));
        const std::int64_t n = lista.aplica(transacoes.active(), destino);
        transacoes.ControleTransacao(QStringLiteral("COMMIT"));
        // Only after a successful COMMIT does the list treat its edits as the values read.
        lista.confirma();
        return n;
    } catch (...) {
        try {
            transacoes.ControleTransacao(QStringLiteral("ROLLBACK"));
        } catch (...) {
            // The first error is the one the user must see.
        }
        // Rethrows the original exception, not the rollback's.
        throw;
    }
}

}  // namespace tcepb
