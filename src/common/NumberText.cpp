/*
 * Reads, tests and groups digit texts for the conversion code, using integers so that no digit is
 * lost. Plain digits are added up by digitsValue, which stops at a limit, and checkedAmount then
 * rejects what the currency range cannot hold; other texts go to the Basic conversions.
 */
#include "common/NumberText.h"

#include "core/Variant.h"
#include "core/Vb.h"
#include "core/VbError.h"

namespace common::numbertext {

bool allDigits(QStringView text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (!isDigit(c)) return false;
    return true;
}

QString groupFromRight(QStringView text, QStringView separator) {
    const qsizetype n = text.size();
    if (n <= 3) return text.toString();
    // The -1 avoids a leading separator: 6 characters give 1 separator after a head of 3, and 7
    // give 2 after a head of 1.
    const qsizetype groups = (n - 1) / 3;
    QString out;
    out.reserve(n + groups * separator.size());
    qsizetype head = n - groups * 3;  // 1..3 characters before the first separator
    out.append(text.left(head));
    for (qsizetype i = head; i < n; i += 3) {
        out.append(separator);
        out.append(text.mid(i, 3));
    }
    return out;
}

core::Currency checkedAmount(__int128 scaled) {
    if (scaled > INT64_MAX || scaled < INT64_MIN) core::raiseError(core::errnum::Overflow);
    return core::Currency::fromScaled(static_cast<int64_t>(scaled));
}

__int128 wholeUnitsScaled(const QString &text) {
    if (text.isEmpty()) return 0;
    if (!allDigits(text)) return core::Variant(text).toCurrency().scaled();
    // Nineteen significant digits are beyond the range already.
    constexpr int64_t beyondRange = static_cast<int64_t>(INT64_MAX / core::Currency::Scale) + 1;
    // A saturated 922337203685478 times 10000 exceeds INT64_MAX, so checkedAmount raises the
    // overflow.
    return checkedAmount(static_cast<__int128>(digitsValue(text, beyondRange)) * core::Currency::Scale).scaled();
}

int64_t digitsValue(QStringView digits, int64_t limit) {
    int64_t value = 0;
    for (QChar c : digits) {
        value = value * 10 + (c.unicode() - u'0');
        // Stopping here keeps value below limit before each multiplication, so it cannot overflow.
        // The characters must already be known to be digits.
        if (value >= limit) return limit;
    }
    return value;
}

bool hasZeroValue(const QString &text) {
    if (allDigits(text)) {
        for (QChar c : text)
            if (c != u'0') return false;
        return true;
    }
    return vb::Val(text) == 0;
}

int64_t powerOfTen(int exponent) {
    int64_t p = 1;
    for (int i = 0; i < exponent; ++i) p *= 10;
    return p;
}

}  // namespace common::numbertext
