#pragma once

#include <string>

// The device owner's name, which a new profile starts with: the value "Owner" under the current user's
// "\ControlPanel\Owner". Empty when it is missing.
class COwnerName
{
public:
    static constexpr const char* kKey = "\\ControlPanel\\Owner";
    static constexpr const char* kValue = "Owner";
    // The value is read into a buffer of this many bytes, as the handheld's owner record holds.
    static constexpr size_t kBufferBytes = 768;

    static std::wstring Read();
};
