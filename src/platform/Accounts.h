#pragma once
// The user accounts of the system, as the user is told them.

#include <QString>
#include <sys/types.h>

namespace platform {

// The account's name; its number when the system knows none.
QString accountName(uid_t uid);

}  // namespace platform
