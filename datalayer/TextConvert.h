#pragma once

#include <string>
#include <string_view>

// Conversions at the edges of the program: records hold wchar_t text (32-bit on Linux), SQL text and
// files are UTF-8, the synchronisation wire and SQLite's 16-bit column text are UTF-16. Malformed input
// never fails: each bad sequence becomes U+FFFD.
namespace textconv {

std::string Utf8FromWide(std::wstring_view text);
std::wstring WideFromUtf8(std::string_view text);
// The same into `out`, whose storage is reused: for a reader that converts text after text.
void WideFromUtf8(std::string_view text, std::wstring& out);
std::u16string Utf16FromWide(std::wstring_view text);
std::wstring WideFromUtf16(std::u16string_view text);

// The same for null-terminated texts; a null pointer reads as the empty text.
inline std::string Utf8FromWide(const wchar_t* text)
{
    return text ? Utf8FromWide(std::wstring_view(text)) : std::string();
}
inline std::wstring WideFromUtf8(const char* text)
{
    return text ? WideFromUtf8(std::string_view(text)) : std::wstring();
}

} // namespace textconv
