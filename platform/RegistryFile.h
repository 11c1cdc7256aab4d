#pragma once

#include "RegistryTree.h"

#include <filesystem>
#include <functional>

namespace platform {

// One root's registry file. The program and the sync library write the same file from two processes, so
// every change reads, changes and writes the file under an exclusive lock on a file beside it, and writes
// by renaming a complete new file over the old one. Readers need no lock: they see the old file or the
// new one, never a mixture.
class RegistryFile
{
public:
    explicit RegistryFile(std::filesystem::path path);

    // A missing or unreadable file is an empty registry.
    RegistryTree Load() const;
    // Writes the file when change() succeeds; false when it fails or the file can't be written.
    bool Update(const std::function<bool(RegistryTree&)>& change) const;

private:
    std::filesystem::path path_;
};

} // namespace platform
