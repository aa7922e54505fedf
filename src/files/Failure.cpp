/*
 * Narrows a 64-bit result to 32 bits, raising the overflow error for values outside that range.
 */
#include "files/Failure.h"

#include "core/VbError.h"

#include <limits>

namespace files::detail {

int32_t checkedLong(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
        core::raiseError(core::errnum::Overflow);
    return static_cast<int32_t>(value);
}

}  // namespace files::detail
