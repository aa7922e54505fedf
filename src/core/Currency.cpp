/*
 * Forms sums, products and quotients of scaled amounts in 128-bit integers, so the full result
 * exists before its range is judged. Where digits are dropped, divideHalfEven rounds first and
 * checked then narrows to 64 bits or raises the overflow error. tryParse shares that rounding but
 * answers false instead of raising, and toString trims the text that toFixed4 builds.
 */
#include "core/Currency.h"

#include "core/VbError.h"

#include <cmath>

namespace core {
namespace {

[[noreturn]] void overflow() { raiseError(errnum::Overflow); }

int64_t checked(__int128 v) {
    if (v > INT64_MAX || v < INT64_MIN) overflow();
    return static_cast<int64_t>(v);
}

// Integer division of a 128-bit value, rounded to nearest, halves to even.
__int128 divideHalfEven(__int128 num, __int128 den) {
    // The tie test below compares against den, so den must be positive; flipping both signs leaves
    // the quotient unchanged.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    __int128 q = num / den;
    __int128 r = num % den;
    if (r != 0) {
        __int128 twice = (r < 0 ? -r : r) * 2;
        // The direction comes from num because q may be 0: -7 / 10 gives q 0 and must become -1.
        // On a tie only an odd q moves: 25 / 10 stays 2, 35 / 10 becomes 4.
        if (twice > den || (twice == den && (q % 2 != 0))) q += (num < 0) ? -1 : 1;
    }
    return q;
}

}  // namespace

Currency Currency::fromUnits(int64_t units) { return fromScaled(checked(static_cast<__int128>(units) * Scale)); }

Currency Currency::fromDouble(double value) {
    // NaN is refused here and infinities by the range test below, which must precede the cast:
    // converting an out-of-range double to an integer is undefined.
    if (std::isnan(value)) overflow();
    const double scaled = std::nearbyint(value * Scale);  // default rounding mode: halves to even
    // 2^63 is exactly representable; anything at or above it cannot be held.
    if (!(scaled < 9223372036854775808.0) || scaled < -9223372036854775808.0) overflow();
    return fromScaled(static_cast<int64_t>(scaled));
}

bool Currency::tryParse(const QString &text, Currency *out) {
    const QString t = text.trimmed();
    int i = 0;
    const int n = t.size();
    bool negative = false;
    if (i < n && (t[i] == u'-' || t[i] == u'+')) {
        negative = t[i] == u'-';
        ++i;
    }
    __int128 mantissa = 0;
    int digits = 0;
    int fractionDigits = 0;
    bool inFraction = false;
    bool any = false;
    for (; i < n; ++i) {
        const QChar c = t[i];
        if (c.isDigit() && c.unicode() < 128) {
            any = true;
            // Leading zeros do not use up the 38 digits, but any is already set, so "0" still
            // counts as a number.
            if (mantissa == 0 && c == u'0' && !inFraction) continue;
            if (digits < 38) {
                mantissa = mantissa * 10 + (c.unicode() - '0');
                ++digits;
                if (inFraction) ++fractionDigits;
            } else if (!inFraction) {
                return false;  // far beyond the range
            }
        } else if (c == u'.' && !inFraction) {
            inFraction = true;
        } else {
            break;
        }
    }
    if (!any) return false;
    int exponent = 0;
    if (i < n && (t[i] == u'E' || t[i] == u'e')) {
        ++i;
        bool expNeg = false;
        if (i < n && (t[i] == u'-' || t[i] == u'+')) {
            expNeg = t[i] == u'-';
            ++i;
        }
        bool expAny = false;
        for (; i < n && t[i].isDigit(); ++i) {
            expAny = true;
            if (exponent < 1000) exponent = exponent * 10 + (t[i].unicode() - '0');
        }
        if (!expAny) return false;
        if (expNeg) exponent = -exponent;
    }
    if (i != n) return false;
    // value = mantissa * 10^(exponent - fractionDigits); scaled = value * 10^4
    int shift = exponent - fractionDigits + 4;
    // For "1.23456" the mantissa is 123456 with 5 fraction digits, so shift is -1 and 123456 / 10
    // rounds to 12346, that is 1.2346.
    __int128 scaled = mantissa;
    if (shift >= 0) {
        for (int k = 0; k < shift; ++k) {
            scaled *= 10;
            if (scaled > (static_cast<__int128>(1) << 64)) return false;
        }
    } else {
        __int128 den = 1;
        for (int k = 0; k < -shift && k < 38; ++k) den *= 10;
        if (-shift >= 38)
            scaled = 0;
        else
            scaled = divideHalfEven(scaled, den);
    }
    if (negative) scaled = -scaled;
    // The sign is applied before this test, so "-922337203685477.5808" is accepted as INT64_MIN
    // while the same digits without the minus fail.
    if (scaled > INT64_MAX || scaled < INT64_MIN) return false;
    *out = fromScaled(static_cast<int64_t>(scaled));
    return true;
}

QString Currency::toFixed4() const {
    const bool neg = m_scaled < 0;
    // Negating in 128 bits keeps the magnitude of INT64_MIN representable.
    const unsigned __int128 mag = neg ? -static_cast<__int128>(m_scaled) : static_cast<__int128>(m_scaled);
    const uint64_t whole = static_cast<uint64_t>(mag / Scale);
    const uint64_t frac = static_cast<uint64_t>(mag % Scale);
    QString s = QString::number(whole) + u'.' + QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
    if (neg) s.prepend(u'-');
    return s;
}

QString Currency::toString() const {
    QString s = toFixed4();
    while (s.endsWith(u'0')) s.chop(1);
    // The point stops the loop above, so zeros of the whole part survive: "10.0000" becomes "10."
    // and then "10".
    if (s.endsWith(u'.')) s.chop(1);
    return s;
}

Currency Currency::operator-() const {
    if (m_scaled == INT64_MIN) overflow();
    return fromScaled(-m_scaled);
}

Currency Currency::operator+(Currency o) const {
    return fromScaled(checked(static_cast<__int128>(m_scaled) + o.m_scaled));
}

Currency Currency::operator-(Currency o) const {
    return fromScaled(checked(static_cast<__int128>(m_scaled) - o.m_scaled));
}

Currency Currency::operator*(Currency o) const {
    // Both factors carry the scale, so one is divided out: 1.5 * 2.5 is 15000 * 25000 = 375000000,
    // then 37500.
    return fromScaled(checked(divideHalfEven(static_cast<__int128>(m_scaled) * o.m_scaled, Scale)));
}

Currency Currency::operator*(int64_t factor) const {
    return fromScaled(checked(static_cast<__int128>(m_scaled) * factor));
}

Currency Currency::operator/(int64_t divisor) const {
    if (divisor == 0) raiseError(errnum::DivisionByZero);
    // INT64_MIN divided by -1 gives 2^63, which checked turns into the overflow error.
    return fromScaled(checked(divideHalfEven(m_scaled, divisor)));
}

}  // namespace core
