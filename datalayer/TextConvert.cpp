/*
 * Converts text between the records' wchar_t strings and UTF-8 or UTF-16, one code point at a
 * time. Encoding runs through AppendUtf8 or the surrogate split in Utf16FromWide, and decoding
 * through NextUtf8 or the pair test in WideFromUtf16. Each of these turns a value that is not a
 * Unicode scalar into U+FFFD instead of failing, and no conversion keeps any state between calls.
 */
#include "TextConvert.h"

namespace textconv {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsScalar(char32_t c)
{
    // Scalars run from 0 to 0x10FFFF, leaving out the surrogate block 0xD800 to 0xDFFF, so a lone
    // surrogate or a value above that range is not one.
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (!IsScalar(c))
        c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // Two bytes carry 11 bits: for U+00E9, c >> 6 is 3, giving 0xC3, and c & 0x3F is 0x29,
        // giving 0xA9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[i], advancing i; overlong forms, surrogates and truncated
// sequences give U+FFFD and consume one byte, so decoding always makes progress.
char32_t NextUtf8(std::string_view text, size_t& i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = 0;
    char32_t c = 0;
    char32_t min = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, c = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, c = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, c = lead & 0x07, min = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    // Bytes i+1 through i+extra must lie inside the text, so a lead byte with too few bytes after
    // it is replaced.
    if (i + extra >= text.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    // An overlong form fails the minimum: C0 80 builds 0, which is below 0x80, so it gives U+FFFD.
    // The 0x80 left behind is then no valid lead byte and gives a second U+FFFD.
    if (c < min || !IsScalar(c)) {
        ++i;
        return kReplacement;
    }
    i += extra + 1;
    return c;
}

} // namespace

std::string Utf8FromWide(std::wstring_view text)
{
    std::string out;
    out.reserve(text.size());
    for (wchar_t w : text)
        AppendUtf8(out, static_cast<char32_t>(w));
    return out;
}

std::wstring WideFromUtf8(std::string_view text)
{
    std::wstring out;
    WideFromUtf8(text, out);
    return out;
}

void WideFromUtf8(std::string_view text, std::wstring& out)
{
    // Never more characters than bytes: written in place, then cut to what was decoded.
    out.resize(text.size());
    size_t length = 0;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // ASCII is taken here without calling NextUtf8. Each pass writes exactly one character, so
        // length never passes the size set above.
        out[length++] =
            lead < 0x80 ? (++i, static_cast<wchar_t>(lead)) : static_cast<wchar_t>(NextUtf8(text, i));
    }
    out.resize(length);
}

std::u16string Utf16FromWide(std::wstring_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (wchar_t w : text) {
        char32_t c = static_cast<char32_t>(w);
        if (!IsScalar(c))
            c = kReplacement;
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            // Above U+FFFF the value becomes a surrogate pair: U+1F600 minus 0x10000 is 0xF600,
            // which gives 0xD800+0x3D = 0xD83D and 0xDC00+0x200 = 0xDE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        }
    }
    return out;
}

std::wstring WideFromUtf16(std::u16string_view text)
{
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        // Only a high surrogate directly followed by a low one forms a pair. The pair is consumed
        // together, which is why i advances once more below.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            out += static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            out += static_cast<wchar_t>(kReplacement);
        } else {
            out += static_cast<wchar_t>(u);
        }
    }
    return out;
}

} // namespace textconv
