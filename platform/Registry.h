#pragma once

#include "RegValue.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class RegRoot
{
    CurrentUser,
    LocalMachine,
};

// Typed values under keys of two roots, kept in one text file per root in HomeDir() ("user.reg" and
// "machine.reg"). Key paths use backslashes ("Software\\Orrimo Software\\Nutrilog"); leading and
// trailing ones are ignored. Key and value names match without regard to ASCII case; the empty value
// name is the key's default value. Every call reads the file afresh, so a change made by another process
// shows at once.
//
// The owner's name, "Owner" under "ControlPanel\\Owner" of the current user, answers with the account's
// full name (else the login name) until a value is set there.
class Registry
{
public:
    static bool KeyExists(RegRoot root, const std::string& key);
    // Creates the missing parents too.
    static bool CreateKey(RegRoot root, const std::string& key);
    // Removes the key with everything below it.
    static bool DeleteKey(RegRoot root, const std::string& key);
    static std::vector<std::string> SubKeys(RegRoot root, const std::string& key);

    static std::optional<RegValue> QueryValue(RegRoot root, const std::string& key, const std::string& name);
    // Fails when the key does not exist: callers create it first.
    static bool SetValue(RegRoot root, const std::string& key, const std::string& name, RegType type,
                         const void* data, size_t size);
    static bool DeleteValue(RegRoot root, const std::string& key, const std::string& name);
    // In the order they were first set.
    static std::vector<std::string> ValueNames(RegRoot root, const std::string& key);

    // A Dword of four bytes, else nothing.
    static std::optional<uint32_t> QueryDword(RegRoot root, const std::string& key, const std::string& name);
    // A String or ExpandString, up to its terminator.
    static std::optional<std::u16string> QueryString(RegRoot root, const std::string& key,
                                                     const std::string& name);
    static bool SetDword(RegRoot root, const std::string& key, const std::string& name, uint32_t value);
    static bool SetString(RegRoot root, const std::string& key, const std::string& name,
                          const std::u16string& value, RegType type = RegType::String);
};

} // namespace platform
