#include "DatabaseFile.h"

#include <Clock.h>
#include <Files.h>

#include <cstdio>
#include <system_error>

namespace fs = std::filesystem;

bool CDatabaseFile::CopyTemplate(const fs::path& templatePath, const fs::path& path)
{
    if (!platform::CopyFileReplace(templatePath, path))
        return false;
    // The database will hold every profile's password as typed: for its owner's eyes only, whatever the
    // template's mode or the umask. (Until now it holds only the template's factory data.)
    std::error_code error;
    fs::permissions(path, kDatabaseMode, fs::perm_options::replace, error);
    return !error;
}

fs::path CDatabaseFile::SetAside(const fs::path& path)
{
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return {};
    const platform::DateTimeParts now = platform::OleDateToParts(platform::OleDateNow());
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, ".broken-%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day,
                  now.hour, now.minute, now.second);
    const std::string base = path.string() + stamp;
    fs::path aside = base;
    for (int n = 2; fs::exists(aside, error); ++n)
        aside = base + "-" + std::to_string(n);
    fs::rename(path, aside, error);
    return error ? fs::path() : aside;
}
