/*
 * Checks that registry text round-trips: a tree is written with FormatRegistry, read back with
 * ParseRegistry and compared byte for byte. The reader is also fed hand-written text to show which
 * lines it drops and which keys it merges. Key paths and value names are matched without regard to
 * case, as the lowercase Find calls show.
 */
#include "RegistryText.h"

#include "Utf16.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Builds a string value from UTF-16 text, stored as little-endian units plus a zero terminator.
RegValue Text(const std::u16string& text, RegType type = RegType::String)
{
    return {type, TerminatedUtf16Le(text)};
}

// What a parse of the formatted tree gives back for one value.
std::optional<RegValue> RoundTrip(const std::string& name, const RegValue& value)
{
    RegistryTree tree;
    tree.Create("Software\\Nutrilog").Set(name, value);
    // The lookup below uses a lowercase path, so it finds the key only if path matching ignores
    // case; an empty optional means the key or the value was lost.
    const RegistryTree read = ParseRegistry(FormatRegistry(tree));
    const RegistryKey* key = read.Find("software\\nutrilog");
    const RegValue* found = key ? key->Find(name) : nullptr;
    return found ? std::optional(*found) : std::nullopt;
}

TEST(RegistryTextTest, WritesKeysAndValuesReadably)
{
    RegistryTree tree;
    // Only this key and Software\Empty are created, yet the expected text also lists the
    // intermediate keys. So parents appear as sections of their own, sections are sorted by path,
    // and values keep the order they were set in.
    RegistryKey& key = tree.Create("Software\\Orrimo Software\\Nutrilog");
    key.Set("", Text(u"default"));
    key.Set("Name", Text(u"say \"hi\" C:\\food\n\u00e9"));
    key.Set("Path", Text(u"%HOME%\\Documents", RegType::ExpandString));
    key.Set("Count", {RegType::Dword, DwordBytes(42)});
    key.Set("Blob", {RegType::Binary, {0x01, 0x02, 0xff}});
    // Three bytes cannot be UTF-16 text, so this string is written as hex bytes tagged with its
    // type number instead of as quoted text.
    key.Set("Odd", {RegType::String, {0x41, 0x00, 0x42}});
    tree.Create("Software\\Empty");

    // The default value, named by the empty string, is written as @. Quotes, backslashes and
    // newlines are escaped, text beyond ASCII stays raw UTF-8, and a dword is eight lowercase hex
    // digits.
    EXPECT_EQ(FormatRegistry(tree), "; Nutrilog registry\n"
                                    "\n[Software]\n"
                                    "\n[Software\\Empty]\n"
                                    "\n[Software\\Orrimo Software]\n"
                                    "\n[Software\\Orrimo Software\\Nutrilog]\n"
                                    "@=\"default\"\n"
                                    "\"Name\"=\"say \\\"hi\\\" C:\\\\food\\n\xc3\xa9\"\n"
                                    "\"Path\"=expand:\"%HOME%\\\\Documents\"\n"
                                    "\"Count\"=dword:0000002a\n"
                                    "\"Blob\"=hex:01,02,ff\n"
                                    "\"Odd\"=hex(1):41,00,42\n");
}

TEST(RegistryTextTest, EveryValueComesBackByteForByte)
{
    // Most of these can't be held by quoted text: no terminator, an inner zero, a lone surrogate,
    // an odd or empty byte count, a three-byte dword, an unknown type. Each must still come back
    // with identical type and bytes, so the writer must fall back to a raw form whenever text
    // would lose anything.
    const struct
    {
        const char* what;
        RegValue value;
    } cases[] = {
        {"plain text", Text(u"Nutrilog")},
        {"empty text", Text(u"")},
        {"escapes", Text(u"\"q\" \\ \r\n\t \x01 \x1f \x7f end")},
        {"beyond ASCII", Text(u"\u00e9\u98df\U0001F34E")},
        {"expandable", Text(u"%TEMP%\\x", RegType::ExpandString)},
        {"no terminator", {RegType::String, {0x41, 0x00}}},
        {"inner zero", {RegType::String, {0x41, 0x00, 0x00, 0x00, 0x42, 0x00, 0x00, 0x00}}},
        {"two terminators", {RegType::ExpandString, {0x41, 0x00, 0x00, 0x00, 0x00, 0x00}}},
        {"lone surrogate", {RegType::String, {0x00, 0xd8, 0x00, 0x00}}},
        {"odd length", {RegType::String, {0x41, 0x00, 0x00}}},
        {"no bytes", {RegType::String, {}}},
        {"dword", {RegType::Dword, DwordBytes(0xfedcba98)}},
        {"short dword", {RegType::Dword, {1, 2, 3}}},
        {"binary", {RegType::Binary, {0x00, 0x7f, 0x80, 0xff}}},
        {"empty binary", {RegType::Binary, {}}},
        {"none", {RegType::None, {0x05}}},
        {"unknown type", {static_cast<RegType>(0x12345), {0xab}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RoundTrip("Value", c.value), c.value);
    }
}

TEST(RegistryTextTest, NamesOfEveryKindComeBack)
{
    // "@" must stay distinct from the empty default name, and names holding quotes, a newline or
    // "=" must survive escaping.
    const std::string names[] = {"", "@", "with \"quotes\" and \\", "line\nbreak", "\xc3\xa9t\xc3\xa9", "="};
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(RoundTrip(name, Text(u"v")), Text(u"v"));
    }
}

TEST(RegistryTextTest, SkipsWhatItCannotRead)
{
    // Each line breaks one rule: no equals sign, an unclosed quote, no data, trailing text, an
    // unknown escape, invalid UTF-8, a dword that is empty, too long or not hex, bad hex, a
    // malformed type tag, or an unknown prefix.
    const std::string malformed[] = {
        "garbage",
        "\"Unclosed=\"x\"",
        "\"Name\"",
        "\"Name\"=",
        "\"Name\"=\"unclosed",
        "\"Name\"=\"text\" trailing",
        "\"Name\"=\"bad \\q escape\"",
        "\"Name\"=\"bad \xff utf-8\"",
        "\"Name\"=dword:",
        "\"Name\"=dword:123456789",
        "\"Name\"=dword:xyz",
        "\"Name\"=hex:0g",
        "\"Name\"=hex(:01",
        "\"Name\"=hex(zz):01",
        "\"Name\"=string:\"x\"",
    };
    for (const auto& line : malformed) {
        SCOPED_TRACE(line);
        // Two good values around the bad line show that only that line is dropped and reading goes
        // on after it.
        const RegistryTree tree =
            ParseRegistry("[Key]\n\"Before\"=dword:1\n" + line + "\n\"After\"=dword:2\n");
        const RegistryKey* key = tree.Find("key");
        ASSERT_NE(key, nullptr);
        ASSERT_EQ(key->values.size(), 2u);
        EXPECT_EQ(key->values[0].first, "Before");
        EXPECT_EQ(key->values[1].first, "After");
    }
}

TEST(RegistryTextTest, ValuesOutsideAReadableSectionAreSkipped)
{
    // The first value comes before any section, and the doubled backslash gives a path with an
    // empty part, so both values are dropped. CRLF endings, ; and # comments, and a last line
    // without a newline are all accepted.
    const RegistryTree tree = ParseRegistry("\"Orphan\"=dword:1\n"
                                            "[Bad\\\\Path]\n"
                                            "\"Lost\"=dword:2\n"
                                            "[Good]\r\n"
                                            "\"Kept\"=dword:3\r\n"
                                            "; a comment\n"
                                            "# another\n"
                                            "[GOOD]\n"
                                            "\"Also\"=dword:4");
    // The unreadable section creates no key, and a root key with the empty path is present even
    // with no values.
    ASSERT_EQ(tree.Keys().size(), 2u) << "the root and Good";
    const RegistryKey* good = tree.Find("good");
    ASSERT_NE(good, nullptr);
    // [GOOD] reopens the same key, and the spelling seen first is kept.
    EXPECT_EQ(good->path, "Good");
    ASSERT_EQ(good->values.size(), 2u);
    EXPECT_EQ(good->values[0].first, "Kept");
    EXPECT_EQ(good->values[1].first, "Also");
    EXPECT_TRUE(tree.Find("")->values.empty());
}

TEST(RegistryTextTest, LaterValueOfTheSameNameWins)
{
    // The second line replaces the first in place rather than adding an entry.
    const RegistryTree tree = ParseRegistry("[Key]\n\"Size\"=dword:1\n\"SIZE\"=dword:2\n");
    const RegistryKey* key = tree.Find("key");
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(key->values.size(), 1u);
    EXPECT_EQ(*key->Find("size"), (RegValue{RegType::Dword, DwordBytes(2)}));
}

} // namespace
