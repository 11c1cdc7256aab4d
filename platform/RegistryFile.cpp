#include "RegistryFile.h"

#include "LockFile.h"
#include "RegistryText.h"
#include "TempFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace platform {
namespace {

// The whole file in one piece; what cannot be read is empty.
std::string ReadAll(const std::filesystem::path& path)
{
    std::string content;
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info = {};
    if (!fd || ::fstat(fd.Get(), &info) != 0)
        return content;
    content.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < content.size()) {
        const ssize_t got = ::read(fd.Get(), content.data() + done, content.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    content.resize(done);
    return content;
}

} // namespace

RegistryFile::RegistryFile(std::filesystem::path path) : path_(std::move(path)) {}

RegistryTree RegistryFile::Load() const
{
    return ParseRegistry(ReadAll(path_));
}

bool RegistryFile::Update(const std::function<bool(RegistryTree&)>& change) const
{
    LockFile lock(path_.string() + ".lock");
    if (!lock.Lock())
        return false;
    RegistryTree tree = Load();
    if (!change(tree))
        return false;
    TempFile temp(path_);
    // The registry may hold what the user would not share; only its owner reads it.
    return temp.IsOpen() && temp.Write(FormatRegistry(tree)) && temp.Commit(0600);
}

} // namespace platform
