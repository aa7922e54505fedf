/*
 * Looks the uid up in the account database; a failed lookup or missing entry falls back to the
 * decimal uid.
 */
#include "platform/Accounts.h"

#include <pwd.h>
#include <vector>

namespace platform {

QString accountName(uid_t uid) {
    struct passwd pw {};
    struct passwd *found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(uid, &pw, buffer.data(), buffer.size(), &found) == 0 && found && pw.pw_name)
        return QString::fromLocal8Bit(pw.pw_name);
    return QString::number(uid);
}

}  // namespace platform
