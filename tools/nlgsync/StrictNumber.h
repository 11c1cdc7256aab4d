#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

// A whole text as an unsigned 32-bit number in the given base: no sign, no blanks, no prefix, nothing
// after the digits, and nothing that doesn't fit (a number past the range is no number, not its remainder).
inline std::optional<uint32_t> StrictUint32(std::string_view text, int base = 10)
{
    uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}
