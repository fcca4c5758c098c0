#pragma once
// The editing machinery of the relationship editors and registries: a list read from a query and
// kept in memory, with a change log, and the save that writes it back.
//
//   ListaEdicao lista(dm.cdsAux(sql));            // the rows as read; nothing changed yet
//   lista.define(linha, "CODAUDESP", 201001);     // edits are logged against the value read
//   SalvaLista(transacoes, lista, destino);       // "BEGIN", one UPDATE per changed row, "COMMIT"
//
// Rows are addressed by their place in the current order (`ordena` changes it; the change log
// follows the rows). Every value written and every key is a bound parameter: the list never puts
// a value into the statement's text. A save that the database refuses rolls back every row
// ("ROLLBACK") and leaves the edits in the list, so the user can correct them and save again.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <vector>

#include "session/clientdataset.h"
#include "session/db/value.h"

namespace tcepb {

class TransactionControl;
namespace db {
class Transaction;
}

// Where a list is written: UPDATE `tabela` SET <column> = ? ... WHERE <key> = ? AND ...
struct DestinoEdicao {
    QString tabela;
    QStringList chave;    // key columns; the WHERE clause takes the values as read
    QStringList colunas;  // the columns the editor may write; no other column is ever written
    // false: only the changed columns of the changed rows. true: every row, with all `colunas`,
    // changed or not (an editor whose key is shared by several rows of the table, where the last
    // row written decides).
    bool todasLinhas = false;

    // "UPDATE T SET A = ?, B = ? WHERE K = ? AND L = ?" for the columns given.
    QString comando(const QStringList& escritas) const;
};

class ListaEdicao {
  public:
    ListaEdicao() = default;
    // The data set's columns and rows, in its current order, as read (no change logged).
    explicit ListaEdicao(const ClientDataSet& lido);

    // A column filled by the editor (a description, say), null in every row; never written.
    void adicionaColuna(const QString& nome);

    int rowCount() const { return static_cast<int>(m_ordem.size()); }
    bool isEmpty() const { return m_ordem.empty(); }
    int columnCount() const { return m_colunas.size(); }
    const QStringList& colunas() const { return m_colunas; }
    int coluna(const QString& nome) const;  // without regard to case; -1 when there is none

    QVariant valor(int linha, const QString& coluna) const;
    QVariant valor(int linha, int coluna) const;
    // Plain text of the cell ("" for null), as the data set gives it.
    QString texto(int linha, const QString& coluna) const;
    QVariant original(int linha, const QString& coluna) const;  // the value read
    void define(int linha, const QString& coluna, const QVariant& valor);
    void define(int linha, int coluna, const QVariant& valor);

    // The row or column differs from what was read (a null and a value differ; texts compare
    // exactly).
    bool alterada(int linha) const;
    bool alterada(int linha, const QString& coluna) const;
    int linhasAlteradas() const;

    // Title-click sorting: ascending on a new column, the other direction on the same one. Answers
    // the index in use, "idx" + column + "Asc" or "idx" + column + "Dec"; "" before any sort.
    QString ordena(const QString& coluna);
    const QString& indice() const { return m_indice; }

    // The first row whose column holds the value (texts compared trimmed); -1 when there is none.
    int localiza(const QString& coluna, const QVariant& valor) const;

    // Writes the changes in `transacao` (which the caller commits or rolls back) and answers the
    // rows written. Throws db::Error when the database refuses a row.
    std::int64_t aplica(db::Transaction& transacao, const DestinoEdicao& destino) const;
    // After a commit: what is in the list is what was read.
    void confirma();
    // Drops every edit.
    void descarta();

  private:
    struct Linha {
        std::vector<QVariant> atual;
        std::vector<QVariant> lida;
    };
    int registro(int linha) const;
    int colunaObrigatoria(const QString& nome) const;

    QStringList m_colunas;
    std::vector<FieldDef> m_defs;
    std::vector<Linha> m_linhas;
    std::vector<int> m_ordem;  // rows in the current order
    QString m_indice;
};

// A cell as a statement parameter (a null cell binds NULL).
db::Value ParametroDe(const QVariant& valor);

// One save in one transaction: "BEGIN", the list applied, "COMMIT"; on any failure "ROLLBACK" and
// the error goes on to the caller, the edits kept. Answers the rows written.
std::int64_t SalvaLista(TransactionControl& transacoes, ListaEdicao& lista, const DestinoEdicao& destino);

}  // namespace tcepb
