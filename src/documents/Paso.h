#pragma once
// A step of a screen procedure: a run-time error is shown in a failure box
// under the step's title and the procedure goes on. The step's result is
// whether it went well: true for a step that returns nothing, its own answer
// for one that returns a bool (an error then counts as false).
// A silent step swallows its errors.

#include "common/FailureBox.h"

#include <QString>

#include <exception>
#include <type_traits>

namespace documents {

template <class F>
bool paso(const QString &title, F &&step) {
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
            step();
            return true;
        } else {
            return static_cast<bool>(step());
        }
    } catch (const std::exception &e) {
        common::showFailureBox(e, title);
        return false;
    }
}

// A step whose failure is of no account: any error is swallowed.
template <class F>
void silencioso(F &&step) {
    try {
        step();
    } catch (...) {
    }
}

}  // namespace documents
