#pragma once
// Internal to the file processor: the failure box every procedure shows when
// it traps a run-time error (the shared one), and checked 32-bit arithmetic.

#include "common/FailureBox.h"

#include <QString>
#include <cstdint>
#include <exception>

namespace files::detail {

inline QString failureDescription(const std::exception &error) { return common::failureDescription(error); }
inline void showFailure(const std::exception &error, const QString &title) { common::showFailureBox(error, title); }

// A 64-bit intermediate brought back to the 32-bit range, or the overflow
// run-time error (what the Basic long arithmetic raises).
int32_t checkedLong(int64_t value);

}  // namespace files::detail
