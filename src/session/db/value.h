/*
 * Holds one statement parameter as a tagged variant whose alternative is chosen by the constructor
 * called: every integer width becomes std::int64_t and a C string is read as UTF-8 into a QString.
 * A default Value holds Null, the variant's first alternative.
 */
#pragma once
// A parameter value bound to a statement.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <variant>
#include <vector>

#include "common/decimal.h"

namespace tcepb::db {

struct Null {
    bool operator==(const Null&) const = default;
};

class Value {
  public:
    using Data = std::variant<Null, QString, std::int64_t, Decimal, QDate, QDateTime, double, bool>;

    Value() = default;
    Value(Null) {}
    Value(const QString& v) : m_data(v) {}
    Value(const char* v) : m_data(QString::fromUtf8(v)) {}
    Value(int v) : m_data(static_cast<std::int64_t>(v)) {}
    Value(long v) : m_data(static_cast<std::int64_t>(v)) {}
    Value(long long v) : m_data(static_cast<std::int64_t>(v)) {}
    Value(const Decimal& v) : m_data(v) {}
    Value(const QDate& v) : m_data(v) {}
    Value(const QDateTime& v) : m_data(v) {}
    Value(double v) : m_data(v) {}
    Value(bool v) : m_data(v) {}

    bool isNull() const { return std::holds_alternative<Null>(m_data); }
    const Data& data() const { return m_data; }
    // Compares alternative and value together, so a Decimal and a double of the same amount are
    // unequal.
    bool operator==(const Value&) const = default;

  private:
    Data m_data;
};

using Params = std::vector<Value>;

}  // namespace tcepb::db
