/*
 * Keeps an editable copy of a read dataset and turns its edits into SQL. Each Linha holds its
 * values as read (lida) and as edited (atual) plus new and deleted flags. m_linhas stores the
 * rows, m_todas their indices in sort order, and m_ordem the visible part of m_todas without
 * deleted rows; registro() translates every public row number through m_ordem. aplica() writes
 * deletes, updates and inserts in the caller's transaction, and confirma() or descarta() then
 * rebuild the storage so the edits become the new baseline or are undone.
 */
#include "session/editlist.h"

#include <algorithm>
#include <functional>

#include "common/decimal.h"
#include "session/db/statement.h"
#include "session/db/transaction.h"
#include "session/fieldvalue.h"
#include "session/ordenagrade.h"
#include "session/transactioncontrol.h"

namespace tcepb {

// Set placeholders come before the key placeholders from condicao(), so callers bind written
// values first, as aplica() does. E.g. table T, escritas {A, B}, chave {ID} gives UPDATE T SET A =
// ?, B = ? WHERE ID = ?.
QString EditTarget::comando(const QStringList& escritas) const {
    QStringList sets;
    for (const QString& c : escritas) sets << c + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
           condicao();
}

QString EditTarget::condicao() const {
    QStringList onde;
    for (const QString& k : chave) onde << k + QStringLiteral(" = ?");
    return QStringLiteral(" WHERE ") + onde.join(QStringLiteral(" AND "));
}

// Both copies start equal, so a freshly loaded list reports no changes, and every row is visible
// in read order.
EditList::EditList(const ClientDataSet& lido) {
    for (const FieldDef& f : lido.fields()) {
        m_colunas << f.name;
        m_defs.push_back(f);
    }
    m_linhas.reserve(static_cast<std::size_t>(lido.rowCount()));
    for (int r = 0; r < lido.rowCount(); ++r) {
        Linha l;
        for (int c = 0; c < lido.fieldCount(); ++c) l.atual.push_back(lido.value(r, c));
        l.lida = l.atual;
        m_todas.push_back(static_cast<int>(m_linhas.size()));
        m_linhas.push_back(std::move(l));
    }
    m_ordem = m_todas;
}

// A name already present, compared case-insensitively, is ignored. The new column is null in both
// copies of every row, so it counts as unchanged until defined.
void EditList::adicionaColuna(const QString& nome) {
    if (coluna(nome) >= 0) return;
    m_colunas << nome;
    FieldDef f;
    f.name = nome;
    f.type = FieldType::String;
    f.size = 256;
    m_defs.push_back(f);
    for (Linha& l : m_linhas) {
        l.atual.emplace_back();
        l.lida.emplace_back();
    }
}

int EditList::coluna(const QString& nome) const {
    for (int i = 0; i < m_colunas.size(); ++i)
        if (m_colunas[i].compare(nome, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int EditList::colunaObrigatoria(const QString& nome) const {
    const int c = coluna(nome);
    if (c < 0) throw DataSetError(QStringLiteral("Campo não encontrado: ") + nome);
    return c;
}

// Maps a visible row number to a storage index; out of range throws rather than indexing.
int EditList::registro(int linha) const {
    if (linha < 0 || linha >= rowCount()) throw DataSetError(QStringLiteral("Linha fora da lista"));
    return m_ordem[static_cast<std::size_t>(linha)];
}

// Must follow any change to m_todas or to the deleted flags, or row numbers point at the wrong
// rows.
void EditList::mostra() {
    m_ordem.clear();
    for (int r : m_todas)
        if (!m_linhas[static_cast<std::size_t>(r)].excluida) m_ordem.push_back(r);
}

QVariant EditList::valor(int linha, int c) const {
    return m_linhas[static_cast<std::size_t>(registro(linha))].atual.at(static_cast<std::size_t>(c));
}

QVariant EditList::valor(int linha, const QString& c) const {
    return valor(linha, colunaObrigatoria(c));
}

QString EditList::texto(int linha, const QString& c) const {
    const int i = colunaObrigatoria(c);
    return fieldvalue::cellText(m_defs[static_cast<std::size_t>(i)], valor(linha, i));
}

QVariant EditList::original(int linha, const QString& c) const {
    return m_linhas[static_cast<std::size_t>(registro(linha))].lida.at(
        static_cast<std::size_t>(colunaObrigatoria(c)));
}

// An invalid QVariant is stored as is, making the cell null. Only atual changes, so lida keeps the
// value compared against.
void EditList::define(int linha, int c, const QVariant& v) {
    const FieldDef& def = m_defs.at(static_cast<std::size_t>(c));
    // A text is kept whole: a value longer than the column is the database's to refuse.
    QVariant valor = v;
    if (v.isValid() && def.isText())
        valor = v.toString();
    else if (v.isValid())
        valor = fieldvalue::coerce(def, v);
    m_linhas[static_cast<std::size_t>(registro(linha))].atual[static_cast<std::size_t>(c)] = valor;
}

void EditList::define(int linha, const QString& c, const QVariant& v) {
    define(linha, colunaObrigatoria(c), v);
}

// All cells start null in both copies, and the row goes to the end of the visible order whatever
// sort was last applied; answers its visible row number.
int EditList::acrescenta() {
    Linha l;
    l.atual.resize(m_defs.size());
    l.lida.resize(m_defs.size());
    l.nova = true;
    m_todas.push_back(static_cast<int>(m_linhas.size()));
    m_ordem.push_back(static_cast<int>(m_linhas.size()));
    m_linhas.push_back(std::move(l));
    return rowCount() - 1;
}

// The row stays in m_linhas and m_todas so aplica() can issue its DELETE; only the visible order
// loses it, shifting later row numbers down by one.
void EditList::exclui(int linha) {
    m_linhas[static_cast<std::size_t>(registro(linha))].excluida = true;
    m_ordem.erase(m_ordem.begin() + linha);
}

bool EditList::nova(int linha) const {
    return m_linhas[static_cast<std::size_t>(registro(linha))].nova;
}

// A null and a non-null value always differ; two non-null values are compared by the column's
// type.
bool EditList::alterada(const Linha& l, std::size_t k) const {
    const QVariant& a = l.atual[k];
    const QVariant& b = l.lida[k];
    if (a.isValid() != b.isValid()) return true;
    return a.isValid() && fieldvalue::compare(m_defs[k].type, a, b, false) != 0;
}

bool EditList::alterada(int linha, const QString& c) const {
    const int i = colunaObrigatoria(c);
    return alterada(m_linhas[static_cast<std::size_t>(registro(linha))], static_cast<std::size_t>(i));
}

bool EditList::alterada(int linha) const {
    const Linha& l = m_linhas[static_cast<std::size_t>(registro(linha))];
    for (std::size_t k = 0; k < m_defs.size(); ++k)
        if (alterada(l, k)) return true;
    return false;
}

// Counts visible rows only, so deleted rows are left out; a new row counts once any cell is
// non-null, since its baseline is all null.
int EditList::linhasAlteradas() const {
    int n = 0;
    for (int r = 0; r < rowCount(); ++r) n += alterada(r) ? 1 : 0;
    return n;
}

// Unlike linhasAlteradas(), this also sees deleted rows: a new row later deleted leaves nothing
// pending, and a kept new row is pending even with every cell null.
bool EditList::pendente() const {
    for (const Linha& l : m_linhas) {
        if (l.nova != l.excluida) return true;  // appended and kept, or read and deleted
        if (l.nova) continue;
        for (std::size_t k = 0; k < m_defs.size(); ++k)
            if (alterada(l, k)) return true;
    }
    return false;
}

// The stable sort keeps the previous order among equal values, so an earlier sort acts as a
// tiebreak. The whole of m_todas is sorted, deleted rows included, and the visible order is then
// rebuilt.
QString EditList::ordena(const QString& nome) {
    const int c = colunaObrigatoria(nome);
    const SortStep passo = nextSort(m_colunas[c], m_indice);
    const FieldDef& def = m_defs[static_cast<std::size_t>(c)];
    const auto k = static_cast<std::size_t>(c);
    std::stable_sort(m_todas.begin(), m_todas.end(), [&](int a, int b) {
        const int r = fieldvalue::compare(def.type, m_linhas[static_cast<std::size_t>(a)].atual[k],
                                          m_linhas[static_cast<std::size_t>(b)].atual[k], false);
        return passo.descending ? r > 0 : r < 0;
    });
    mostra();
    m_indice = passo.index;
    return m_indice;
}

// Null cells never match; the first visible row whose trimmed display text equals the trimmed text
// of v wins.
int EditList::localiza(const QString& nome, const QVariant& v) const {
    const int c = colunaObrigatoria(nome);
    const QString procurado = v.toString().trimmed();
    for (int r = 0; r < rowCount(); ++r)
        if (valor(r, c).isValid() && texto(r, m_colunas[c]).trimmed() == procurado) return r;
    return -1;
}

// Decimal is tested before the switch because its meta type is none of the ids listed; any other
// unlisted type, ULongLong included, is bound as text.
db::Value paramOf(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return db::Null{};
    if (v.metaType() == QMetaType::fromType<Decimal>()) return v.value<Decimal>();
    switch (v.metaType().id()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
            return static_cast<long long>(v.toLongLong());
        case QMetaType::Double:
            return v.toDouble();
        case QMetaType::QDate:
            return v.toDate();
        case QMetaType::QDateTime:
            return v.toDateTime();
        case QMetaType::Bool:
            return v.toBool();
        default:
            return v.toString();
    }
}

// Keys always come from lida, so a row whose key columns were edited is found by its old key.
// Answers the number of statements run, not rows affected.
std::int64_t EditList::aplica(db::Transaction& t, const EditTarget& d) const {
    std::vector<std::size_t> chaves;
    for (const QString& k : d.chave) chaves.push_back(static_cast<std::size_t>(colunaObrigatoria(k)));
    std::vector<std::size_t> escritas;
    for (const QString& c : d.colunas) escritas.push_back(static_cast<std::size_t>(colunaObrigatoria(c)));
    auto chaveLida = [&](const Linha& l, db::Params& p) {
        for (std::size_t c : chaves) p.push_back(paramOf(l.lida[c]));
    };
    std::int64_t n = 0;
    for (const Linha& l : m_linhas) {
        // A new row that was deleted never reached the database, so it is skipped here and in the
        // insert pass.
        if (l.nova || !l.excluida) continue;
        db::Params p;
        chaveLida(l, p);
        t.execute(QStringLiteral("DELETE FROM ") + d.tabela + d.condicao(), p);
        ++n;
    }
    // In the list's order: where several rows share a key, the last one decides.
    for (int r : m_ordem) {
        const Linha& l = m_linhas[static_cast<std::size_t>(r)];
        // m_ordem already leaves out deleted rows; new rows wait for the insert pass.
        if (l.nova) continue;
        QStringList nomes;
        db::Params p;
        for (std::size_t c : escritas) {
            // Without todasLinhas only changed columns are written, and a row with no change sends
            // no statement.
            if (!d.todasLinhas && !alterada(l, c)) continue;
            nomes << m_colunas[static_cast<int>(c)];
            p.push_back(paramOf(l.atual[c]));
        }
        if (nomes.isEmpty()) continue;
        chaveLida(l, p);
        t.execute(d.comando(nomes), p);
        ++n;
    }
    // Inserts follow storage order, the order rows were appended, not the displayed sort; every
    // column in colunas is written, null or not.
    for (const Linha& l : m_linhas) {
        if (!l.nova || l.excluida) continue;
        QStringList nomes;
        QStringList marcas;
        db::Params p;
        for (std::size_t c : escritas) {
            nomes << m_colunas[static_cast<int>(c)];
            marcas << QStringLiteral("?");
            p.push_back(paramOf(l.atual[c]));
        }
        t.execute(QStringLiteral("INSERT INTO ") + d.tabela + QStringLiteral(" (") +
                      nomes.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                      marcas.join(QStringLiteral(", ")) + QStringLiteral(")"),
                  p);
        ++n;
    }
    return n;
}

// The predicate may also modify the rows it keeps. m_todas is remapped so the sort survives: rows
// 0, 1, 2 with row 1 dropped and m_todas {2, 1, 0} give m_todas {1, 0}.
void EditList::refaz(const std::function<bool(Linha&)>& fica) {
    std::vector<Linha> mantidas;
    std::vector<int> novoIndice(m_linhas.size(), -1);
    for (std::size_t i = 0; i < m_linhas.size(); ++i) {
        if (!fica(m_linhas[i])) continue;
        novoIndice[i] = static_cast<int>(mantidas.size());
        mantidas.push_back(std::move(m_linhas[i]));
    }
    std::vector<int> todas;
    for (int i : m_todas)
        if (const int n = novoIndice[static_cast<std::size_t>(i)]; n >= 0) todas.push_back(n);
    m_linhas = std::move(mantidas);
    m_todas = std::move(todas);
    mostra();
}

// Deleted rows go away and the rest take their edits as the new baseline, leaving nothing pending.
void EditList::confirma() {
    refaz([](Linha& l) {
        if (l.excluida) return false;
        l.lida = l.atual;
        l.nova = false;
        return true;
    });
}

// New rows are dropped; the rest get back their read values and lose the deleted mark.
void EditList::descarta() {
    refaz([](Linha& l) {
        if (l.nova) return false;
        l.atual = l.lida;
        l.excluida = false;
        return true;
    });
}

std::int64_t saveEditList(TransactionControl& transacoes, EditList& lista, const EditTarget& destino) {
    TransactionScope escopo(transacoes);
    const std::int64_t n = lista.aplica(escopo.transaction(), destino);
    escopo.commit();
    lista.confirma();  // only once committed: a refusal leaves the changes in the list
    return n;
}

}  // namespace tcepb
