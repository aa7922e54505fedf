#include "files/Failure.h"

#include "core/VbError.h"
#include "platform/MessageBoxes.h"

#include <limits>
#include <new>

namespace files::detail {

QString failureDescription(const std::exception &error) {
    if (const auto *vbError = dynamic_cast<const core::VbError *>(&error)) return vbError->description();
    if (dynamic_cast<const std::bad_alloc *>(&error))
        return core::VbError::standardDescription(core::errnum::OutOfMemory);
    return QString::fromLocal8Bit(error.what());
}

void showFailure(const std::exception &error, const QString &title) {
    platform::informationBox(failureDescription(error), title);
}

int32_t checkedLong(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
        core::raiseError(core::errnum::Overflow);
    return static_cast<int32_t>(value);
}

}  // namespace files::detail
