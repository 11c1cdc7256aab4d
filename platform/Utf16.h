#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Strict conversions for stored text: where text must come back byte for byte, a malformed sequence is
// an error instead of a replacement character.
namespace platform {

std::optional<std::u16string> Utf16FromUtf8(std::string_view utf8);
std::optional<std::string> Utf8FromUtf16(std::u16string_view utf16);

// The handheld's string values: UTF-16LE code units followed by a zero code unit.
std::vector<uint8_t> TerminatedUtf16Le(std::u16string_view text);
// The code units up to the first zero unit (or the end); nullopt for an odd byte count.
std::optional<std::u16string> TextOfUtf16Le(const std::vector<uint8_t>& bytes);

} // namespace platform
