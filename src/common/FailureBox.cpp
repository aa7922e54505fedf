/*
 * Turns a caught exception into the text for the user, choosing by its dynamic type, and shows it
 * in a box.
 */
#include "common/FailureBox.h"

#include "core/VbError.h"
#include "platform/MessageBoxes.h"

#include <new>

namespace common {

QString failureDescription(const std::exception &error) {
    if (const auto *vbError = dynamic_cast<const core::VbError *>(&error)) return vbError->description();
    // Tested before the general case, whose what() text would otherwise be shown.
    if (dynamic_cast<const std::bad_alloc *>(&error))
        return core::VbError::standardDescription(core::errnum::OutOfMemory);
    return QString::fromLocal8Bit(error.what());
}

void showFailureBox(const std::exception &error, const QString &title) {
    platform::informationBox(failureDescription(error), title);
}

}  // namespace common
