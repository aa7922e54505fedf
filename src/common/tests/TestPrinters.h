#pragma once
// Readable test failure output for texts and amounts.

#include "core/Currency.h"

#include <QString>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace core {
inline void PrintTo(const Currency &amount, std::ostream *os) { *os << amount.toString().toStdString(); }
}  // namespace core
