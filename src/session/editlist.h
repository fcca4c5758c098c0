#pragma once
// The editing list of the relationship editors and registries: the rows of a query kept in
// memory with what the user appends, changes and deletes, and the save that writes it back.
//
//   EditList lista(dm.cdsAux(sql));               // the rows as read; nothing changed yet
//   lista.define(linha, "CODAUDESP", 201001);     // edits are kept beside the value read
//   saveEditList(transacoes, lista, destino);     // one transaction: every change or none
//
// Applying writes, in the caller's transaction, every value and every key a bound parameter (the
// list never puts a value into the statement's text):
//   DELETE FROM T WHERE K = ?             for a row read and deleted (the key as read)
//   UPDATE T SET A = ?, ... WHERE K = ?   for a row read and changed (only its changed columns)
//   INSERT INTO T (A, ...) VALUES (?, ...) for an appended row
// Rows are addressed by their place in the current order (`ordena` changes it; the changes follow
// the rows). A save that the database refuses rolls back every row and leaves the changes in the
// list, so the user can correct them and save again.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <vector>

#include "session/clientdataset.h"
#include "session/db/value.h"

namespace tcepb {

class TransactionControl;
namespace db {
class Transaction;
}

// Where a list is written: UPDATE `tabela` SET <column> = ? ... WHERE <key> = ? AND ...
struct EditTarget {
    QString tabela;
    QStringList chave;    // key columns; the WHERE clause takes the values as read
    QStringList colunas;  // the columns written (an appended row gets all of them); no other ever is
    // false: only the changed columns of the changed rows. true: every row read, with all
    // `colunas`, changed or not (an editor whose key is shared by several rows of the table, where
    // the last row written decides).
    bool todasLinhas = false;

    // "UPDATE T SET A = ?, B = ? WHERE K = ? AND L = ?" for the columns given.
    QString comando(const QStringList& escritas) const;
    // " WHERE K = ? AND L = ?": the row as read, by its key.
    QString condicao() const;
};

class EditList {
  public:
    EditList() = default;
    // The data set's columns and rows, in its current order, as read (nothing changed).
    explicit EditList(const ClientDataSet& lido);

    // A column filled by the editor (a description, say), null in every row; never written.
    void adicionaColuna(const QString& nome);

    int rowCount() const { return static_cast<int>(m_ordem.size()); }
    bool isEmpty() const { return m_ordem.empty(); }
    int columnCount() const { return m_colunas.size(); }
    const QStringList& colunas() const { return m_colunas; }
    int coluna(const QString& nome) const;  // without regard to case; -1 when there is none

    QVariant valor(int linha, const QString& coluna) const;
    QVariant valor(int linha, int coluna) const;
    // The cell as the grids and forms show it: "" for null, a date "dd/MM/yyyy", anything else
    // as its plain text ("1234.50", "2024-01-31 08:30:00", "True").
    QString texto(int linha, const QString& coluna) const;
    QVariant original(int linha, const QString& coluna) const;  // the value read
    void define(int linha, const QString& coluna, const QVariant& valor);
    void define(int linha, int coluna, const QVariant& valor);

    // A new row (every cell null) at the end; answers its place.
    int acrescenta();
    // The row leaves the list; one that was read is deleted when the list is applied.
    void exclui(int linha);
    bool nova(int linha) const;

    // The row or column differs from what was read (a null and a value differ; texts compare
    // exactly).
    bool alterada(int linha) const;
    bool alterada(int linha, const QString& coluna) const;
    int linhasAlteradas() const;
    // Something to apply: a row appended, deleted or changed.
    bool pendente() const;

    // Title-click sorting (the rule of OrdenaGrade): ascending on a new column, the other
    // direction on the same one. Answers the index in use, "idx" + column + "Asc" or
    // "idx" + column + "Dec"; "" before any sort.
    QString ordena(const QString& coluna);
    const QString& indice() const { return m_indice; }

    // The first row whose cell text (`texto`, trimmed) is the value's; -1 when there is none.
    int localiza(const QString& coluna, const QVariant& valor) const;

    // Writes the changes in `transacao` (which the caller commits or rolls back) and answers the
    // statements run: deletions first (a key deleted and typed again in a new row is then free),
    // then the changed rows in the list's order, then the appended rows. Throws db::Error when
    // the database refuses one.
    std::int64_t aplica(db::Transaction& transacao, const EditTarget& destino) const;
    // After a commit: what is in the list is what the database holds.
    void confirma();
    // Drops every change: appended rows go, deleted rows come back, every value as read. The
    // order in use stays.
    void descarta();

  private:
    struct Linha {
        std::vector<QVariant> atual;
        std::vector<QVariant> lida;
        bool nova = false;
        bool excluida = false;
    };
    int registro(int linha) const;
    int colunaObrigatoria(const QString& nome) const;
    bool alterada(const Linha& l, std::size_t coluna) const;
    void mostra();  // the rows shown: the order without the deleted rows
    // Keeps the rows for which `fica` (which may change them) answers true, in their order.
    void refaz(const std::function<bool(Linha&)>& fica);

    QStringList m_colunas;
    std::vector<FieldDef> m_defs;
    std::vector<Linha> m_linhas;
    std::vector<int> m_todas;  // every row, deleted ones too, in the current order
    std::vector<int> m_ordem;  // the rows shown, in the current order
    QString m_indice;
};

// A cell as a statement parameter (a null cell binds NULL).
db::Value paramOf(const QVariant& valor);

// One save in one transaction: the list applied and committed, then confirmed; on any failure
// the transaction is rolled back and the error goes on to the caller, the changes kept. Answers
// the statements run.
std::int64_t saveEditList(TransactionControl& transacoes, EditList& lista, const EditTarget& destino);

}  // namespace tcepb
