#include "RegistryFile.h"

#include "LockFile.h"
#include "RegistryText.h"
#include "TempFile.h"

#include <fstream>
#include <iterator>

namespace platform {

RegistryFile::RegistryFile(std::filesystem::path path) : path_(std::move(path)) {}

RegistryTree RegistryFile::Load() const
{
    std::ifstream in(path_, std::ios::binary);
    return ParseRegistry(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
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
