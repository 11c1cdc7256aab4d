#pragma once

#include <filesystem>

// What start-up does to the database file itself: making a new one from the template, and keeping a
// file that cannot be opened out of the way instead of overwriting it.
class CDatabaseFile
{
public:
    // Readable and writable by the owner alone: the database holds the profiles' passwords. SQLite
    // gives its journal the database's mode, and a rename keeps it.
    static constexpr std::filesystem::perms kDatabaseMode =
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

    // Copies the template over the path, with kDatabaseMode whatever the template's own mode (a
    // template installed read-only does not make a read-only database).
    static bool CopyTemplate(const std::filesystem::path& templatePath, const std::filesystem::path& path);

    // Renames a regular file to "<name>.broken-YYYYMMDD-HHMMSS" (UTC) beside itself, with "-2", "-3"
    // ... added while that name is taken. Returns the new path, or an empty one when the file is no
    // regular file or could not be renamed.
    static std::filesystem::path SetAside(const std::filesystem::path& path);
};
