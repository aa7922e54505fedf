#pragma once
// Shared by the conversion tests: amounts and texts from literals, and
// readable failure output for them.

#include "core/Currency.h"

#include <QString>
#include <gtest/gtest.h>
#include <ostream>

namespace core {
inline void PrintTo(const Currency &amount, std::ostream *os) { *os << amount.toString().toStdString(); }
}  // namespace core

namespace conversion_tests {

inline core::Currency cur(const char *text) {
    core::Currency value;
    if (!core::Currency::tryParse(QString::fromLatin1(text), &value)) ADD_FAILURE() << "not an amount: " << text;
    return value;
}

inline QString q(const char *text) { return QString::fromUtf8(text); }

}  // namespace conversion_tests
