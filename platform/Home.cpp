#include "Home.h"

#include "Account.h"

#include <cstdlib>
#include <sys/stat.h>
#include <system_error>

namespace platform {
namespace {

std::filesystem::path FromEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path Created(std::filesystem::path dir)
{
    // A folder we cannot create still names the place; the caller's open reports the real error.
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    return dir;
}

} // namespace

std::filesystem::path UserHomeDir()
{
    if (auto home = FromEnv("HOME"); !home.empty())
        return home;
    if (const auto account = CurrentAccount())
        return account->home;
    return {};
}

std::filesystem::path HomeDir()
{
    if (auto home = FromEnv("NUTRILOG_HOME"); !home.empty())
        return Created(home);
    if (auto config = FromEnv("XDG_CONFIG_HOME"); !config.empty())
        return Created(config / "nutrilog");
    return Created(UserHomeDir() / ".config" / "nutrilog");
}

std::filesystem::path RuntimeDir()
{
    auto base = FromEnv("XDG_RUNTIME_DIR");
    auto dir = base.empty() ? HomeDir() / "run" : base / "nutrilog";
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    // Tighten an existing folder too: it may have been made by an older run with the default umask.
    chmod(dir.c_str(), 0700);
    return dir;
}

} // namespace platform
