/*
 * Converts between UTF-8 and UTF-16 strictly, returning nullopt for malformed input. It also packs
 * UTF-16 code units into little-endian bytes with a zero terminator and unpacks them again. The
 * two private helpers decode and encode one code point; the public conversions loop over them and
 * handle surrogate pairs.
 */
#include "Utf16.h"

namespace platform {
namespace {

bool IsSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

// One code point from UTF-8, advancing pos; rejects overlong forms, surrogates and values past U+10FFFF.
std::optional<char32_t> DecodeUtf8(std::string_view text, size_t& pos)
{
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80)
        return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || lead > 0xF4 || pos + extra > text.size())
        return std::nullopt;
    // For C3 A9, extra is 1 and c starts at 0x03, then becomes (0x03 << 6) | 0x29 = 0xE9. Leads
    // 0xC0 and 0xC1 pass here but give overlong values, which fail against kSmallest.
    char32_t c = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        const auto next = static_cast<unsigned char>(text[pos++]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[extra] || c > 0x10FFFF || IsSurrogate(c))
        return std::nullopt;
    return c;
}

void EncodeUtf8(char32_t c, std::string& out)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
        return;
    }
    const int extra = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    constexpr unsigned char kLead[] = {0, 0xC0, 0xE0, 0xF0};
    // For 0xE9, extra is 1: the lead is 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
    out += static_cast<char>(kLead[extra] | (c >> (6 * extra)));
    for (int shift = 6 * (extra - 1); shift >= 0; shift -= 6)
        out += static_cast<char>(0x80 | ((c >> shift) & 0x3F));
}

} // namespace

std::optional<std::u16string> Utf16FromUtf8(std::string_view utf8)
{
    std::u16string out;
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        const auto c = DecodeUtf8(utf8, pos);
        if (!c)
            return std::nullopt;
        if (*c < 0x10000) {
            out += static_cast<char16_t>(*c);
        } else {
            // For U+1F600: 0xF600 >> 10 = 0x3D gives 0xD83D, and 0xF600 & 0x3FF = 0x200 gives
            // 0xDE00.
            out += static_cast<char16_t>(0xD800 + ((*c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((*c - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::optional<std::string> Utf8FromUtf16(std::u16string_view utf16)
{
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[++i] - 0xDC00);
        } else if (IsSurrogate(c)) {
            return std::nullopt;
        }
        EncodeUtf8(c, out);
    }
    return out;
}

std::vector<uint8_t> TerminatedUtf16Le(std::u16string_view text)
{
    std::vector<uint8_t> bytes;
    bytes.reserve((text.size() + 1) * 2);
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    }
    // For example, "A" gives 41 00 00 00.
    bytes.insert(bytes.end(), {0, 0});
    return bytes;
}

std::optional<std::u16string> TextOfUtf16Le(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    std::u16string text;
    for (size_t i = 0; i < bytes.size(); i += 2) {
        const auto unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        // Stops at the first zero unit and ignores any bytes after it; empty input gives empty
        // text.
        if (unit == 0)
            break;
        text += unit;
    }
    return text;
}

} // namespace platform
