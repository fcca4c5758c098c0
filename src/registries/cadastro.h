#pragma once
// The list of a registry form: the rows as read, with the rows the user appends, changes and
// deletes kept until they are applied. Applying writes in the caller's transaction, every value
// and every key a bound parameter:
//   DELETE FROM T WHERE K = ?             for a row read and deleted (the key as read)
//   UPDATE T SET A = ?, ... WHERE K = ?   for a row read and changed (only its changed columns)
//   INSERT INTO T (A, ...) VALUES (?, ...) for an appended row
// A refused save is rolled back by SalvaCadastro and the changes stay in the list.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <vector>

#include "session/clientdataset.h"

namespace tcepb {

class TransactionControl;
namespace db {
class Transaction;
}

struct DestinoCadastro {
    QString tabela;
    QStringList chave;    // key columns
    QStringList colunas;  // the columns written (the key among them); a joined name never is
};

class ListaCadastro {
  public:
    ListaCadastro() = default;
    explicit ListaCadastro(const ClientDataSet& lido);

    int rowCount() const { return static_cast<int>(m_ordem.size()); }
    bool isEmpty() const { return m_ordem.empty(); }
    const QStringList& colunas() const { return m_colunas; }
    int coluna(const QString& nome) const;  // without regard to case; -1 when there is none

    QVariant valor(int linha, const QString& coluna) const;
    // The cell as the form shows it: a date "dd/MM/yyyy", a text as it is, "" for null.
    QString texto(int linha, const QString& coluna) const;
    void define(int linha, const QString& coluna, const QVariant& valor);

    // A new row (every cell null) at the end; answers its place.
    int acrescenta();
    // The row leaves the list; one that was read is deleted when the list is applied.
    void exclui(int linha);
    bool nova(int linha) const;
    // Something to apply.
    bool pendente() const;

    // Title-click sorting as the registries' grids do it; answers "idx" + column + "Asc"/"Dec".
    QString ordena(const QString& coluna);
    int localiza(const QString& coluna, const QVariant& valor) const;

    // Writes every change in `transacao`; throws db::Error when the database refuses one.
    std::int64_t aplica(db::Transaction& transacao, const DestinoCadastro& destino) const;
    void confirma();  // after a commit: what is in the list is what the database holds
    void descarta();  // drops every change: the list as read

  private:
    struct Registro {
        std::vector<QVariant> atual;
        std::vector<QVariant> lido;
        bool nova = false;
        bool excluido = false;
    };
    int registro(int linha) const;
    int colunaObrigatoria(const QString& nome) const;
    bool alterado(const Registro& r, int coluna) const;

    QStringList m_colunas;
    std::vector<FieldDef> m_defs;
    std::vector<Registro> m_registros;
    std::vector<int> m_ordem;  // the rows shown, in the current order
    QString m_indice;
};

// "BEGIN", the list applied, "COMMIT"; on any failure "ROLLBACK" and the error goes on to the
// caller with the changes kept in the list.
std::int64_t SalvaCadastro(TransactionControl& transacoes, ListaCadastro& lista,
                           const DestinoCadastro& destino);

// A ":NAME" parameter of a quoted query as a positional one.
QString ParametroPosicional(QString sql, const QString& nome);

}  // namespace tcepb
