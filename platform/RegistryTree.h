#pragma once

#include "RegValue.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// One key: its path as first written and its values in the order they were first set.
struct RegistryKey
{
    std::string path;
    std::vector<std::pair<std::string, RegValue>> values;

    const RegValue* Find(const std::string& name) const;
    void Set(const std::string& name, RegValue value);
    bool Erase(const std::string& name);
};

// The keys of one root in memory. Users of the handheld registry expect names to match without regard
// to ASCII case, so keys are found by a folded path, while each keeps the case it was created with.
// Paths given here are normalized (see Normalize); the root is the empty path and always exists.
class RegistryTree
{
public:
    RegistryTree();

    // "\\A\\B\\" reads as "A\\B"; nullopt for an empty name inside the path or a control character.
    static std::optional<std::string> Normalize(const std::string& path);
    // ASCII lower case, for comparing names.
    static std::string Fold(const std::string& name);
    static bool SameName(const std::string& a, const std::string& b);

    const RegistryKey* Find(const std::string& path) const;
    RegistryKey* Find(const std::string& path);
    // Creates the key and its missing parents.
    RegistryKey& Create(const std::string& path);
    // Removes the key and everything below it; the root stays.
    bool Erase(const std::string& path);
    // The names of the keys right below the key.
    std::vector<std::string> Children(const std::string& path) const;

    // All keys, parents before their children.
    const std::map<std::string, RegistryKey>& Keys() const { return keys_; }

private:
    std::map<std::string, RegistryKey> keys_;
};

} // namespace platform
