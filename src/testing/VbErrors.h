#pragma once
// The run-time error number a call raises, 0 when it raises none: the form
// in which tests check the errors of the Basic rules.

#include "core/VbError.h"

#include <functional>

namespace testing_support {

inline long errorOf(const std::function<void()> &call) {
    try {
        call();
    } catch (const core::VbError &e) {
        return e.number();
    }
    return 0;
}

}  // namespace testing_support
