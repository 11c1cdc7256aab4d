/*
 * Creates a uniquely named temporary file beside the target. The content arrives through Write,
 * and Commit replaces the target with the file. The destructor deletes the file whenever Commit
 * did not complete.
 */
#include "TempFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>

namespace platform {

TempFile::TempFile(const std::filesystem::path& target) : target_(target)
{
    // Hidden and beside the target: rename is atomic only within one file system.
    std::string name = ".";
    name += target.filename().string();
    name += ".XXXXXX";
    std::string pattern = (target.parent_path() / name).string();
    // mkostemp fills in the XXXXXX inside the buffer, so pattern holds the real name afterwards.
    // path_ is set only on success, so the destructor never unlinks a file it did not create.
    fd_.Reset(mkostemp(pattern.data(), O_CLOEXEC));
    if (fd_)
        path_ = pattern;
}

TempFile::~TempFile()
{
    if (!path_.empty() && !committed_)
        ::unlink(path_.c_str());
}

bool TempFile::Write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_.Get(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool TempFile::Commit(mode_t mode)
{
    if (!fd_ || ::fchmod(fd_.Get(), mode) != 0 || ::fsync(fd_.Get()) != 0)
        return false;
    // The file is closed before the rename. If the rename fails, committed_ stays false and the
    // destructor deletes the temporary file, leaving the target as it was.
    fd_.Reset();
    if (std::rename(path_.c_str(), target_.c_str()) != 0)
        return false;
    committed_ = true;
    return true;
}

} // namespace platform
