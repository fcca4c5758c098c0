#pragma once
// Prepared statements, cursors that stream rows, and typed access to a row's fields.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <optional>

#include "common/decimal.h"
#include "session/db/value.h"

namespace Firebird {
class IResultSet;
}

namespace tcepb::db {

class Transaction;
struct StatementData;

// Column kinds as the reader sees them.
enum class FieldType { Null, Text, Integer, Decimal, Double, Date, Time, Timestamp, Blob, Boolean };

class Field {
  public:
    Field(const StatementData* data, int index) : m_data(data), m_index(index) {}

    bool isNull() const;
    FieldType type() const;
    QString name() const;
    // Text as stored (a CHAR keeps its trailing blanks); numbers and dates as text too.
    QString toString() const;
    std::int64_t toInt() const;  // 0 when null
    Decimal toDecimal() const;   // exact for NUMERIC/DECIMAL; 0 when null
    double toDouble() const;
    QDate toDate() const;
    QDateTime toDateTime() const;
    bool toBool() const;
    QVariant toVariant() const;  // null QVariant for NULL; Decimal as its text

  private:
    const char* raw() const;
    const StatementData* m_data;
    int m_index;
};

class Cursor {
  public:
    Cursor() = default;
    Cursor(std::shared_ptr<StatementData> data, Firebird::IResultSet* resultSet);
    Cursor(Cursor&& other) noexcept;
    Cursor& operator=(Cursor&& other) noexcept;
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;
    ~Cursor();

    // Moves to the next row; false at the end (the cursor is closed then).
    bool next();
    void close();

    int columnCount() const;
    QString columnName(int index) const;         // the alias, upper case as Firebird keeps it
    int columnIndex(const QString& name) const;  // -1 when absent; case-insensitive
    FieldType columnType(int index) const;
    int columnLength(int index) const;  // characters of a text column (bytes as declared)
    int columnScale(int index) const;   // decimals of a NUMERIC/DECIMAL column
    Field operator[](int index) const;
    Field operator[](const QString& name) const;  // throws Error when absent

  private:
    std::shared_ptr<StatementData> m_data;
    Firebird::IResultSet* m_resultSet = nullptr;
};

class Statement {
  public:
    Statement() = default;
    Statement(Transaction& transaction, const QString& sql);

    // Runs a statement that returns no cursor; answers rows affected. A statement with outputs
    // (EXECUTE PROCEDURE, RETURNING) leaves them readable through output().
    std::int64_t execute(const Params& params = {});
    Cursor open(const Params& params = {});
    int parameterCount() const;
    QStringList columnNames() const;
    std::optional<Field> output(const QString& name) const;

  private:
    void fillInput(const Params& params);
    std::shared_ptr<StatementData> m_data;
};

}  // namespace tcepb::db
