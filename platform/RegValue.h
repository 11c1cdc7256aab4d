#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// The handheld's value types, with its numbers: they are written to the registry file for types that
// have no text form.
enum class RegType : uint32_t
{
    None = 0,
    String = 1,
    ExpandString = 2,
    Binary = 3,
    Dword = 4,
};

// A value as stored: String and ExpandString hold UTF-16LE with a terminating zero unit, Dword four bytes
// little-endian, as the handheld answered, so callers can check type, length and terminator.
struct RegValue
{
    RegType type = RegType::None;
    std::vector<uint8_t> data;

    bool operator==(const RegValue&) const = default;
};

inline std::vector<uint8_t> DwordBytes(uint32_t value)
{
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 24)};
}

// The number in four little-endian bytes; callers check the size.
inline uint32_t DwordOf(const std::vector<uint8_t>& bytes)
{
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

} // namespace platform
