/*
 * Wraps flock on a descriptor opened once in the constructor. Each call retries after EINTR, and
 * all of them fail or do nothing when the open failed.
 */
#include "LockFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>

namespace platform {
namespace {

bool Flock(int fd, int operation)
{
    int result;
    do {
        result = ::flock(fd, operation);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

} // namespace

// Mode 0600 applies only when the file is created.
LockFile::LockFile(const std::filesystem::path& path)
    : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
{}

bool LockFile::Lock()
{
    return fd_ && Flock(fd_.Get(), LOCK_EX);
}

bool LockFile::TryLock()
{
    return fd_ && Flock(fd_.Get(), LOCK_EX | LOCK_NB);
}

void LockFile::Unlock()
{
    if (fd_)
        Flock(fd_.Get(), LOCK_UN);
}

} // namespace platform
