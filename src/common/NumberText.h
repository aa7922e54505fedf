#pragma once
// Small digit-text helpers shared by the conversion modules of this library.

#include "core/Currency.h"

#include <QString>
#include <QStringView>
#include <cstdint>

namespace common::numbertext {

inline bool isDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// True when the text is not empty and every character is 0-9.
bool allDigits(QStringView text);

// The characters grouped by three from the right, the separator between
// groups ("1234567" -> "1.234.567"). No sign handling.
QString groupFromRight(QStringView text, QStringView separator);

// The amount of those ten-thousandths; overflow when out of range.
core::Currency checkedAmount(__int128 scaled);

// Ten-thousandths of a whole number text read as the Basic CCur reads it:
// plain digits exactly at any length (overflow beyond the currency range),
// any other text through the Basic conversion (type mismatch or overflow).
__int128 wholeUnitsScaled(const QString &text);

// A plain digit text of any length as a number, saturated at `limit` (below
// 10^17), so that a value beyond every range is never read as a small one.
int64_t digitsValue(QStringView digits, int64_t limit);

// True when the text's value is zero: every digit "0" for plain digits (at
// any length), else the leading number of the text is 0.
bool hasZeroValue(const QString &text);

// Ten to the power 0..18.
int64_t powerOfTen(int exponent);

}  // namespace common::numbertext
