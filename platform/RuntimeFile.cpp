/*
 * Builds a file name in RuntimeDir() as kind, dash, readable start, dash, hash, extension. The
 * readable part is at most 40 characters of the name, with anything outside letters, digits, '-',
 * '_' and '.' turned into '_'. The length therefore stays bounded whatever the name.
 */
#include "RuntimeFile.h"

#include "Home.h"

#include <cstdint>
#include <cstdio>

namespace platform {
namespace {

constexpr size_t kReadablePart = 40;

bool IsSafe(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.';
}

std::string HashText(const std::string& name)
{
    // FNV-1a: stable across builds and processes, unlike std::hash.
    uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : name) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

} // namespace

std::filesystem::path RuntimeFile(std::string_view kind, const std::string& name, std::string_view extension)
{
    std::string file(kind);
    file += '-';
    // For example, kind "mutex", name "a/b" and extension ".lock" give mutex-a_b-, then 16 hex
    // digits, then .lock.
    for (size_t i = 0; i < name.size() && i < kReadablePart; ++i)
        file += IsSafe(name[i]) ? name[i] : '_';
    file += '-';
    file += HashText(name);
    file += extension;
    return RuntimeDir() / file;
}

} // namespace platform
