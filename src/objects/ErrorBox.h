#pragma once
// The failure box of a trapped error: its description in an information
// box titled with the procedure's title.

#include "core/VbError.h"
#include "platform/MessageBoxes.h"

#include <exception>

namespace objects {

inline QString describeError(const std::exception &e) {
    if (const auto *vbError = dynamic_cast<const core::VbError *>(&e)) return vbError->description();
    return QString::fromLocal8Bit(e.what());
}

inline void errorBox(const std::exception &e, const QString &title) {
    platform::informationBox(describeError(e), title);
}

}  // namespace objects
