#pragma once

#include <filesystem>

namespace platform {

struct FileAttributes
{
    bool exists = false;
    bool directory = false;
    // No write bit in the mode. Deliberately not what access() says: root may write anything, yet a file
    // the user marked read-only must still look read-only to the program.
    bool readOnly = false;
};

FileAttributes GetFileAttributes(const std::filesystem::path& path);

// Clears all write bits, or gives the owner the write bit back.
bool SetReadOnly(const std::filesystem::path& path, bool readOnly);

// Copies a regular file over another, keeping the source's mode and modification time. The copy goes to a
// temporary file beside the target first, so a failed copy never leaves a half-written target. Fails when
// the source is missing, or the target is read-only, a folder, or in a folder that is missing or
// read-only.
bool CopyFileReplace(const std::filesystem::path& from, const std::filesystem::path& to);

// The folder of the running executable; inside a shared library that is the host program's folder.
std::filesystem::path ExecutableDir();

// $XDG_DOCUMENTS_DIR, else ~/Documents; created when missing; empty when it can't be had.
std::filesystem::path PersonalFolder();

} // namespace platform
