#pragma once

#include <optional>
#include <string>

namespace platform {

// The running user's entry in the password database.
struct Account
{
    std::string login;
    // The comment field up to its first comma, which by custom holds the full name.
    std::string fullName;
    std::string home;
};

std::optional<Account> CurrentAccount();

} // namespace platform
