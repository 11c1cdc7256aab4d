/*
 * Keeps each key in one map under its ASCII-lowercased path, so lookups ignore case while
 * RegistryKey::path keeps the spelling from first creation. Sorting by folded path makes a key's
 * descendants one contiguous range starting at its folded path plus a backslash, which Erase and
 * Children reach with lower_bound. The constructor adds the root entry under the empty string, and
 * Create relies on it. Value names inside a key are matched by the same folding.
 */
#include "RegistryTree.h"

#include <algorithm>

namespace platform {
namespace {

std::string ChildPrefix(const std::string& folded)
{
    // The root's children have no prefix, so for the root every key falls in the range and
    // Children filters out the deeper ones.
    return folded.empty() ? folded : folded + '\\';
}

bool ContainsControl(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

char FoldChar(char c)
{
    // Only ASCII letters fold; bytes of UTF-8 sequences stay as they are, so non-ASCII names match
    // only exactly.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

const RegValue* RegistryKey::Find(const std::string& name) const
{
    for (const auto& [valueName, value] : values)
        if (RegistryTree::SameName(valueName, name))
            return &value;
    return nullptr;
}

void RegistryKey::Set(const std::string& name, RegValue value)
{
    // Reuses the const Find so the name comparison lives in one place. An existing entry keeps its
    // position and its first spelling.
    if (auto* existing = const_cast<RegValue*>(std::as_const(*this).Find(name)))
        *existing = std::move(value);
    else
        values.emplace_back(name, std::move(value));
}

bool RegistryKey::Erase(const std::string& name)
{
    const std::string folded = RegistryTree::Fold(name);
    return std::erase_if(values,
                         [&](const auto& entry) { return RegistryTree::Fold(entry.first) == folded; });
}

RegistryTree::RegistryTree()
{
    keys_.emplace(std::string(), RegistryKey{});
}

std::optional<std::string> RegistryTree::Normalize(const std::string& path)
{
    const size_t first = path.find_first_not_of('\\');
    if (first == std::string::npos)
        return std::string();
    std::string normal = path.substr(first, path.find_last_not_of('\\') - first + 1);
    if (normal.find("\\\\") != std::string::npos || ContainsControl(normal))
        return std::nullopt;
    return normal;
}

std::string RegistryTree::Fold(const std::string& name)
{
    std::string folded = name;
    std::transform(folded.begin(), folded.end(), folded.begin(), FoldChar);
    return folded;
}

bool RegistryTree::SameName(const std::string& a, const std::string& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return FoldChar(x) == FoldChar(y); });
}

const RegistryKey* RegistryTree::Find(const std::string& path) const
{
    const auto found = keys_.find(Fold(path));
    return found == keys_.end() ? nullptr : &found->second;
}

RegistryKey* RegistryTree::Find(const std::string& path)
{
    return const_cast<RegistryKey*>(std::as_const(*this).Find(path));
}

RegistryKey& RegistryTree::Create(const std::string& path)
{
    RegistryKey* key = &keys_.at(std::string());
    for (size_t start = 0; start < path.size();) {
        const size_t end = std::min(path.find('\\', start), path.size());
        // A child takes its parent's case as it stands, so a key's path is always its parents' paths.
        const std::string name = path.substr(start, end - start);
        const std::string keyPath = key->path.empty() ? name : key->path + '\\' + name;
        // try_emplace leaves an existing key untouched: with Software present,
        // Create("SOFTWARE\X") builds Software\X. An empty path returns the root.
        key = &keys_.try_emplace(Fold(keyPath), RegistryKey{keyPath, {}}).first->second;
        start = end + 1;
    }
    return *key;
}

bool RegistryTree::Erase(const std::string& path)
{
    const std::string folded = Fold(path);
    // The root cannot be erased, and a missing key returns false without touching the others.
    if (folded.empty() || !keys_.erase(folded))
        return false;
    // The trailing backslash keeps a sibling such as "ab" out of the range when erasing "a".
    const std::string prefix = ChildPrefix(folded);
    for (auto it = keys_.lower_bound(prefix); it != keys_.end() && it->first.starts_with(prefix);)
        it = keys_.erase(it);
    return true;
}

std::vector<std::string> RegistryTree::Children(const std::string& path) const
{
    std::vector<std::string> names;
    const std::string prefix = ChildPrefix(Fold(path));
    for (auto it = keys_.lower_bound(prefix); it != keys_.end() && it->first.starts_with(prefix); ++it) {
        const std::string rest = it->first.substr(prefix.size());
        if (!rest.empty() && rest.find('\\') == std::string::npos)
            names.push_back(it->second.path.substr(it->second.path.size() - rest.size()));
    }
    return names;
}

} // namespace platform
