#pragma once

#include "UniqueFd.h"

#include <filesystem>

namespace platform {

// An exclusive flock on a file, created when missing. The kernel drops the lock when its holder exits or
// crashes, so a dead process never blocks the others. The file itself is never removed: removing it would
// let two processes lock two different files of the same name.
class LockFile
{
public:
    explicit LockFile(const std::filesystem::path& path);

    bool IsOpen() const { return static_cast<bool>(fd_); }
    // Waits as long as it takes.
    bool Lock();
    bool TryLock();
    void Unlock();

private:
    UniqueFd fd_;
};

} // namespace platform
