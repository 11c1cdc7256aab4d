#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// The file in RuntimeDir() that stands for a named object (a mutex, a window). Names may hold any
// character and any length; the file name keeps the safe characters of the start of the name, for
// people who look at the folder, and a hash of the whole name, so two names never share a file.
// Short enough for a Unix socket address.
std::filesystem::path RuntimeFile(std::string_view kind, const std::string& name, std::string_view extension);

} // namespace platform
