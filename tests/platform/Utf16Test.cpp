/*
 * Checks the UTF-8 and UTF-16 conversions both ways, that malformed input on either side gives an
 * empty optional rather than a partial result, and the little-endian, zero-terminated byte layout
 * used for string values.
 */
#include "Utf16.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(Utf16Test, ConvertsBothWaysWithoutLoss)
{
    const struct
    {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"", u""},
        {"Oatmeal, 40 g", u"Oatmeal, 40 g"},
        {"Cr\xc3\xa8me br\xc3\xbbl\xc3\xa9\x65", u"Cr\u00e8me br\u00fbl\u00e9e"},
        {"\xe9\xa3\x9f\xe7\x89\xa9", u"\u98df\u7269"},
        {"\xf0\x9f\x8d\x8e apple", u"\U0001F34E apple"}, // outside the first plane: a surrogate pair
        {"\xef\xbf\xbf", u"\uffff"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Utf16FromUtf8(c.utf8), c.utf16);
        EXPECT_EQ(Utf8FromUtf16(c.utf16), c.utf8);
    }
}

TEST(Utf16Test, RejectsMalformedUtf8)
{
    // Overlong forms, surrogates encoded in UTF-8 and code points past the Unicode range are all
    // rejected, not just truncated input.
    const char* cases[] = {
        "\xc3",             // cut short
        "\x80",             // continuation without a lead
        "\xc0\xaf",         // overlong '/'
        "\xe0\x80\xaf",     // overlong in three bytes
        "\xed\xa0\x80",     // a surrogate
        "\xf4\x90\x80\x80", // past U+10FFFF
        "ok\xff",
    };
    for (const char* text : cases)
        EXPECT_EQ(Utf16FromUtf8(text), std::nullopt) << testing::PrintToString(std::string(text));
}

TEST(Utf16Test, RejectsUnpairedSurrogates)
{
    // A high surrogate alone, a low surrogate first, a high surrogate before a plain unit, and a
    // pair in the wrong order each fail.
    const std::u16string cases[] = {{0xD800}, {0xDC00, u'a'}, {u'a', 0xD83C, u'b'}, {0xDE0E, 0xD83C}};
    for (const auto& text : cases)
        EXPECT_EQ(Utf8FromUtf16(text), std::nullopt);
}

TEST(Utf16Test, StringValuesAreLittleEndianWithTerminator)
{
    // Each unit is written low byte first and followed by two zero bytes; empty text still gets
    // its terminator.
    EXPECT_EQ(TerminatedUtf16Le(u"A\u00e9\u98df"),
              (std::vector<uint8_t>{0x41, 0, 0xe9, 0, 0xdf, 0x98, 0, 0}));
    EXPECT_EQ(TerminatedUtf16Le(u""), (std::vector<uint8_t>{0, 0}));

    // Reading stops at the first zero unit and accepts a missing terminator, but an odd byte count
    // gives no text at all.
    EXPECT_EQ(TextOfUtf16Le({0x41, 0, 0xdf, 0x98, 0, 0}), u"A\u98df");
    EXPECT_EQ(TextOfUtf16Le({0x41, 0, 0x42, 0}), u"AB") << "without terminator";
    EXPECT_EQ(TextOfUtf16Le({0x41, 0, 0, 0, 0x42, 0}), u"A") << "up to the first zero";
    EXPECT_EQ(TextOfUtf16Le({}), u"");
    EXPECT_EQ(TextOfUtf16Le({0x41, 0, 0}), std::nullopt) << "odd length";
}

} // namespace
