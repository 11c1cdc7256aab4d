#pragma once

#include "UniqueFd.h"

#include <filesystem>
#include <string_view>
#include <sys/types.h>

namespace platform {

// A new file beside a target that replaces the target in one rename when complete. Readers never see a
// half-written target, and a write that fails leaves the old target as it was.
class TempFile
{
public:
    explicit TempFile(const std::filesystem::path& target);
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    // Removes the temporary file unless it was committed.
    ~TempFile();

    bool IsOpen() const { return static_cast<bool>(fd_); }
    int Fd() const { return fd_.Get(); }
    bool Write(std::string_view bytes);
    // Sets the mode, flushes to disk and renames over the target.
    bool Commit(mode_t mode);

private:
    std::filesystem::path target_;
    std::filesystem::path path_;
    UniqueFd fd_;
    bool committed_ = false;
};

} // namespace platform
