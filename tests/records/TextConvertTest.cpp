/*
 * Tests the textconv conversions among UTF-8, UTF-16 and wide strings on malformed and boundary
 * input. Bad input in any direction must become U+FFFD rather than fail. The parameterised cases
 * fix how many replacement characters each kind of fault yields. Further tests check encoded
 * lengths at each form's boundaries, reuse of an output buffer and null input. A seeded random
 * loop checks that output is always valid code points and is stable under a second round trip.
 */
#include "TextConvert.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// U+FFFD, the replacement character, kept to one letter so that the expected strings below stay
// readable.
constexpr wchar_t R = 0xFFFD;

struct Utf8Case
{
    const char* name;
    std::string utf8;
    std::wstring wide;
};

class MalformedUtf8Test : public ::testing::TestWithParam<Utf8Case>
{
};

TEST_P(MalformedUtf8Test, EveryBadSequenceBecomesReplacementCharacters)
{
    EXPECT_EQ(GetParam().wide, textconv::WideFromUtf8(GetParam().utf8));
}

// Counts differ by kind of fault. OverlongThreeByte gives one R per byte, three in all.
// MissingContinuation gives a single R and still decodes the '(' that broke the sequence.
// TruncatedThreeByteAtEnd yields two R for its two bytes.
INSTANTIATE_TEST_SUITE_P(
    TextConvert, MalformedUtf8Test,
    ::testing::Values(Utf8Case{"LoneContinuation", "a\x80z", {L'a', R, L'z'}},
                      Utf8Case{"TruncatedAtEnd", "a\xC3", {L'a', R}},
                      Utf8Case{"TruncatedThreeByteAtEnd", "\xE2\x82", {R, R}},
                      Utf8Case{"MissingContinuation", "\xC3(", {R, L'('}},
                      Utf8Case{"OverlongSlash", "\xC0\xAF", {R, R}},
                      Utf8Case{"OverlongThreeByte", "\xE0\x80\xAF", {R, R, R}},
                      Utf8Case{"EncodedSurrogate", "\xED\xA0\x80", {R, R, R}},
                      Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", {R, R, R, R}},
                      Utf8Case{"FiveByteForm", "\xF8\x88\x80\x80\x80", {R, R, R, R, R}},
                      Utf8Case{"InvalidByteThenText", "\xFFok", {R, L'o', L'k'}},
                      Utf8Case{"ValidAroundInvalid", "\xC3\xA9\xFE\xC3\xA9", {L'\u00E9', R, L'\u00E9'}}),
    [](const auto& info) { return std::string(info.param.name); });

struct Utf16Case
{
    const char* name;
    std::u16string utf16;
    std::wstring wide;
};

class MalformedUtf16Test : public ::testing::TestWithParam<Utf16Case>
{
};

TEST_P(MalformedUtf16Test, LoneSurrogatesBecomeReplacementCharacters)
{
    EXPECT_EQ(GetParam().wide, textconv::WideFromUtf16(GetParam().utf16));
}

// TwoHighs: the first high surrogate has no low after it and becomes R. The second high still
// pairs with the following low into U+1F600.
INSTANTIATE_TEST_SUITE_P(TextConvert, MalformedUtf16Test,
                         ::testing::Values(Utf16Case{"HighAtEnd", {u'a', 0xD83D}, {L'a', R}},
                                           Utf16Case{"HighThenText", {0xD83D, u'b'}, {R, L'b'}},
                                           Utf16Case{"LoneLow", {0xDE00, u'c'}, {R, L'c'}},
                                           Utf16Case{"ReversedPair", {0xDE00, 0xD83D}, {R, R}},
                                           Utf16Case{"TwoHighs", {0xD83D, 0xD83D, 0xDE00}, {R, 0x1F600}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextConvert, WideValuesThatAreNoCharacterBecomeReplacementCharacters)
{
    // 0xD800 is a surrogate, 0x110000 lies above the Unicode range, and -1 is negative as a wide
    // value. Each must encode as one U+FFFD, three bytes in UTF-8 and one unit in UTF-16.
    const std::wstring bad = {static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000),
                              static_cast<wchar_t>(-1), L'x'};
    EXPECT_EQ("\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDx", textconv::Utf8FromWide(bad));
    EXPECT_EQ((std::u16string{0xFFFD, 0xFFFD, 0xFFFD, u'x'}), textconv::Utf16FromWide(bad));
}

TEST(TextConvert, BoundaryCharactersRoundTripWithTheirEncodedLengths)
{
    struct Case
    {
        char32_t c;
        size_t utf8Length;
        size_t utf16Length;
    };
    // Each pair brackets a change of length. 0x7F is the last one-byte UTF-8 character and 0x80
    // the first two-byte one. 0xFFFF is the last single UTF-16 unit, and from 0x10000 on a
    // surrogate pair is needed.
    const Case cases[] = {{0x7F, 1, 1},   {0x80, 2, 1},    {0x7FF, 2, 1},   {0x800, 3, 1},
                          {0xFFFF, 3, 1}, {0x10000, 4, 2}, {0x1F600, 4, 2}, {0x10FFFF, 4, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.c));
        // Needs a wchar_t wide enough for 0x10FFFF, as the 0x1F600 expected in the UTF-16 cases
        // also does.
        const std::wstring wide(1, static_cast<wchar_t>(c.c));
        const std::string utf8 = textconv::Utf8FromWide(wide);
        const std::u16string utf16 = textconv::Utf16FromWide(wide);
        EXPECT_EQ(c.utf8Length, utf8.size());
        EXPECT_EQ(c.utf16Length, utf16.size());
        EXPECT_EQ(wide, textconv::WideFromUtf8(utf8));
        EXPECT_EQ(wide, textconv::WideFromUtf16(utf16));
    }
}

TEST(TextConvert, ConversionIntoAUsedBufferLeavesOnlyTheNewText)
{
    std::wstring out;
    // The first call leaves a longer text in out, so the later calls must replace its whole
    // content rather than append to it or overwrite only a prefix.
    textconv::WideFromUtf8("Cheese, cheddar \xC3\xA9 and more", out);
    textconv::WideFromUtf8("\xC3\xA9t\xC3\xA9", out);
    EXPECT_EQ(std::wstring(L"\u00E9t\u00E9"), out);
    textconv::WideFromUtf8("", out);
    EXPECT_EQ(std::wstring(), out);
}

TEST(TextConvert, NullTextReadsAsEmpty)
{
    EXPECT_EQ("", textconv::Utf8FromWide(static_cast<const wchar_t*>(nullptr)));
    EXPECT_EQ(L"", textconv::WideFromUtf8(static_cast<const char*>(nullptr)));
}

// Random bytes never make the decoder read out of bounds (AddressSanitizer watches), and what comes out
// is always valid text that survives another round unchanged.
TEST(TextConvert, RandomInputDecodesToValidText)
{
    // The fixed seed makes the 5000 inputs the same on every run, so a failure can be reproduced.
    std::mt19937 random(20080530);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 12);
    for (int round = 0; round < 5000; ++round) {
        std::string bytes(static_cast<size_t>(length(random)), '\0');
        for (char& b : bytes)
            b = static_cast<char>(byte(random));
        // The same random bytes are read as big-endian 16-bit units. An odd last byte is dropped,
        // and unpaired surrogates come up often.
        std::u16string units(bytes.size() / 2, u'\0');
        for (size_t i = 0; i < units.size(); ++i)
            units[i] = static_cast<char16_t>((static_cast<unsigned char>(bytes[2 * i]) << 8) |
                                             static_cast<unsigned char>(bytes[2 * i + 1]));

        const std::wstring fromUtf8 = textconv::WideFromUtf8(bytes);
        const std::wstring fromUtf16 = textconv::WideFromUtf16(units);
        // A second encode and decode must change nothing, which holds only if the first decode
        // already produced encodable text.
        EXPECT_EQ(fromUtf8, textconv::WideFromUtf8(textconv::Utf8FromWide(fromUtf8)));
        EXPECT_EQ(fromUtf16, textconv::WideFromUtf16(textconv::Utf16FromWide(fromUtf16)));
        // Every output value must be a Unicode scalar value: within 0 to 0x10FFFF and outside the
        // surrogate block 0xD800 to 0xDFFF.
        for (wchar_t c : fromUtf8 + fromUtf16)
            ASSERT_TRUE(c >= 0 && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF)) << static_cast<long>(c);
    }
}

} // namespace
