#pragma once
// Exact decimal amounts: a 64-bit integer scaled by a power of ten. Money from NUMERIC and
// DECIMAL columns stays a Decimal until it is formatted; no binary floating point touches it.
#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

namespace tcepb {

class Decimal {
  public:
    static constexpr int kMaxScale = 18;

    constexpr Decimal() = default;
    constexpr Decimal(std::int64_t units, int scale) : m_units(units), m_scale(scale) {}
    static constexpr Decimal fromInt(std::int64_t v) { return Decimal(v, 0); }

    // "1234.56", "-0,5", "8.", "1e3" and blanks around it; nullopt when it is not a number.
    static std::optional<Decimal> parse(const QString& text);
    // From a binary double, through its shortest decimal form (0.1 stays 0.1).
    static Decimal fromDouble(double v);

    std::int64_t units() const { return m_units; }
    int scale() const { return m_scale; }
    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return m_units < 0; }

    // The same amount with another number of decimals, halves rounded away from zero.
    Decimal rescaled(int scale) const;
    Decimal abs() const { return Decimal(m_units < 0 ? -m_units : m_units, m_scale); }
    Decimal operator-() const { return Decimal(-m_units, m_scale); }

    Decimal operator+(const Decimal& o) const;
    Decimal operator-(const Decimal& o) const;
    Decimal operator*(const Decimal& o) const;
    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }

    std::strong_ordering operator<=>(const Decimal& o) const;
    bool operator==(const Decimal& o) const { return (*this <=> o) == std::strong_ordering::equal; }

    // Plain digits with `separator` before the decimals, all `scale()` decimals kept: "-1234.50".
    QString toString(QChar separator = QLatin1Char('.')) const;
    double toDouble() const;

  private:
    std::int64_t m_units = 0;
    int m_scale = 0;
};

}  // namespace tcepb
