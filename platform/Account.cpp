/*
 * Reads the effective user's password-database entry with the reentrant getpwuid_r. A failed call
 * or a missing entry gives no account, and null fields become empty strings.
 */
#include "Account.h"

#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace platform {

std::optional<Account> CurrentAccount()
{
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return std::nullopt;
    const std::string comment = found->pw_gecos ? found->pw_gecos : "";
    return Account{found->pw_name ? found->pw_name : "", comment.substr(0, comment.find(',')),
                   found->pw_dir ? found->pw_dir : ""};
}

} // namespace platform
