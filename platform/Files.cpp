/*
 * Reads attributes from stat's mode bits, turns write bits off and on, copies a regular file over
 * another through a TempFile beside the target, and finds the executable's and documents folders.
 * CopyFileReplace checks the source with fstat on its open descriptor and the target with
 * CanReplace before writing anything. It then streams the bytes through CopyContents and hands the
 * source's mode to TempFile's Commit.
 */
#include "Files.h"

#include "Home.h"
#include "TempFile.h"
#include "UniqueFd.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>

namespace platform {
namespace {

constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

// Reads 64 KiB at a time. EINTR retries, a read of 0 is end of file and success, and a read error
// or a failed Write is failure.
bool CopyContents(int from, TempFile& to)
{
    std::array<char, 65536> buffer;
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0;
        if (!to.Write({buffer.data(), static_cast<size_t>(got)}))
            return false;
    }
}

// A missing target has all-false attributes and so passes; the folder must be an existing
// directory with a write bit.
bool CanReplace(const std::filesystem::path& to)
{
    const auto target = GetFileAttributes(to);
    const auto folder = GetFileAttributes(to.has_parent_path() ? to.parent_path() : ".");
    return !target.directory && !target.readOnly && folder.directory && !folder.readOnly;
}

} // namespace

FileAttributes GetFileAttributes(const std::filesystem::path& path)
{
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0)
        return {};
    return {true, S_ISDIR(info.st_mode), (info.st_mode & kWriteBits) == 0};
}

bool SetReadOnly(const std::filesystem::path& path, bool readOnly)
{
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0)
        return false;
    // Read-only clears every write bit, while undoing it gives back only the owner's: 0666 becomes
    // 0444, then 0644. The mask 07777 drops the file-type bits.
    const mode_t mode = readOnly ? (info.st_mode & ~kWriteBits) : (info.st_mode | S_IWUSR);
    return ::chmod(path.c_str(), mode & 07777) == 0;
}

bool CopyFileReplace(const std::filesystem::path& from, const std::filesystem::path& to)
{
    UniqueFd source(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info = {};
    if (!source || ::fstat(source.Get(), &info) != 0 || !S_ISREG(info.st_mode) || !CanReplace(to))
        return false;
    TempFile temp(to);
    if (!temp.IsOpen() || !CopyContents(source.Get(), temp))
        return false;
    const timespec times[2] = {info.st_atim, info.st_mtim};
    ::futimens(temp.Fd(), times);
    return temp.Commit(info.st_mode & 07777);
}

std::filesystem::path ExecutableDir()
{
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path PersonalFolder()
{
    const char* documents = std::getenv("XDG_DOCUMENTS_DIR");
    std::filesystem::path folder;
    if (documents && *documents)
        folder = documents;
    else if (auto home = UserHomeDir(); !home.empty())
        folder = home / "Documents";
    else
        return {};
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return std::filesystem::is_directory(folder, error) ? folder : std::filesystem::path();
}

} // namespace platform
