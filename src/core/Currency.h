#pragma once
// Fixed-point amount: a 64-bit integer counting ten-thousandths, the range
// and arithmetic of the Basic currency type. Every operation that would
// leave the range raises the overflow run-time error instead of wrapping.

#include <QString>
#include <compare>
#include <cstdint>

namespace core {

class Currency {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;

    // Whole units (overflow error when out of range).
    static Currency fromUnits(int64_t units);
    // The nearest ten-thousandth, halves to even (the Basic CCur rule).
    static Currency fromDouble(double value);
    // Raw ten-thousandths.
    static constexpr Currency fromScaled(int64_t scaled) {
        Currency c;
        c.m_scaled = scaled;
        return c;
    }
    // Reads "[-|+]digits[.digits][E[+-]n]" with "." as decimal mark and
    // surrounding blanks; more than four decimals round half to even.
    // False (and *out untouched) when the text is no number or out of range.
    static bool tryParse(const QString &text, Currency *out);

    static constexpr Currency max() { return fromScaled(INT64_MAX); }
    static constexpr Currency min() { return fromScaled(INT64_MIN); }

    constexpr int64_t scaled() const { return m_scaled; }
    double toDouble() const { return static_cast<double>(m_scaled) / Scale; }
    constexpr bool isZero() const { return m_scaled == 0; }
    constexpr bool isNegative() const { return m_scaled < 0; }

    // Whole part, truncated towards zero, and the four decimal digits.
    int64_t integerPart() const { return m_scaled / Scale; }

    // Shortest plain text: "." as decimal mark, no trailing zeros, no
    // grouping ("1234.5", "-0.05", "0"); what CStr gives for an amount.
    QString toString() const;
    // Plain text with exactly four decimals and "." as mark ("1234.5000").
    QString toFixed4() const;

    Currency operator-() const;
    Currency operator+(Currency o) const;
    Currency operator-(Currency o) const;
    // Product rounded to ten-thousandths, halves to even.
    Currency operator*(Currency o) const;
    Currency operator*(int64_t factor) const;
    // Quotient rounded to ten-thousandths, halves to even; division by zero
    // raises the division-by-zero error.
    Currency operator/(int64_t divisor) const;
    Currency &operator+=(Currency o) { return *this = *this + o; }
    Currency &operator-=(Currency o) { return *this = *this - o; }

    constexpr auto operator<=>(const Currency &) const = default;
    constexpr bool operator==(const Currency &) const = default;

private:
    int64_t m_scaled = 0;
};

}  // namespace core
