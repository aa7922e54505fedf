#pragma once
// Older names of the shared failure box (common/FailureBox.h), kept for the
// code that includes them.

#include "common/FailureBox.h"

namespace objects {

inline QString describeError(const std::exception &e) { return common::failureDescription(e); }
inline void errorBox(const std::exception &e, const QString &title) { common::showFailureBox(e, title); }

}  // namespace objects
