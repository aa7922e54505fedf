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

// Ten to the power 0..18.
int64_t powerOfTen(int exponent);

}  // namespace common::numbertext
