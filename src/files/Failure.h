#pragma once
// Internal to the file processor: the failure box that every procedure shows
// when it traps a run-time error, and small checked arithmetic helpers.

#include <QString>
#include <cstdint>
#include <exception>

namespace files::detail {

// The text a caught error shows: the run-time error's description, else
// the exception's own text.
QString failureDescription(const std::exception &error);

// The information box with that text and the procedure's title.
void showFailure(const std::exception &error, const QString &title);

// A 64-bit intermediate brought back to the 32-bit range, or the overflow
// run-time error (what the Basic long arithmetic raises).
int32_t checkedLong(int64_t value);

}  // namespace files::detail
