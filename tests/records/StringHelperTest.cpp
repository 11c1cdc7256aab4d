/*
 * Tests the helper that converts wide text to UTF-8 and back, and the StrDupW copy held in a
 * shared CAutoPtr. The round-trip cases send each wide text through Encode and
 * SystemEncodingToUtf8 and decode Encode's result back, so a case fails if either direction
 * disagrees with the expected bytes. Helpers hand out raw pointers to text they hold. Several
 * tests keep those pointers through later calls, copies and assignments, then read them again.
 */
#include "StringHelper.h"

#include "FailingHolderAllocation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

// One parameter set: a name that becomes the generated test's suffix, the wide text, and the UTF-8
// bytes it must encode to.
struct RoundTripCase
{
    const char* name;
    const wchar_t* wide;
    const char* utf8;
};

class StringHelperRoundTripTest : public ::testing::TestWithParam<RoundTripCase>
{
};

TEST_P(StringHelperRoundTripTest, EncodesToUtf8AndDecodesBack)
{
    CDefaultStringHelper helper;
    const char* encoded = helper.Encode(GetParam().wide);
    EXPECT_STREQ(GetParam().utf8, encoded);
    EXPECT_STREQ(GetParam().utf8, helper.SystemEncodingToUtf8(GetParam().wide));
    // Decodes the very pointer Encode returned, so that buffer must still hold its bytes after the
    // SystemEncodingToUtf8 call made in between.
    EXPECT_STREQ(GetParam().wide, helper.Decode(encoded));
}

// The name lambda turns each case's name into the test suffix. The Astral case holds characters
// above U+FFFF, which take four UTF-8 bytes each.
INSTANTIATE_TEST_SUITE_P(StringHelper, StringHelperRoundTripTest,
                         ::testing::Values(RoundTripCase{"Empty", L"", ""},
                                           RoundTripCase{"Ascii", L"Apple pie", "Apple pie"},
                                           RoundTripCase{"Latin", L"Cr\u00E8me br\u00FBl\u00E9e",
                                                         "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                                                         "e"},
                                           RoundTripCase{"Cjk", L"\u5BFF\u53F8", "\xE5\xAF\xBF\xE5\x8F\xB8"},
                                           RoundTripCase{"Astral", L"tea \U0001F375 \U0001D11E",
                                                         "tea \xF0\x9F\x8D\xB5 \xF0\x9D\x84\x9E"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StringHelper, NullTextReadsAsEmpty)
{
    CDefaultStringHelper helper;
    EXPECT_STREQ("", helper.Encode(nullptr));
    // The cast picks the narrow Decode overload; a bare nullptr would be ambiguous with the wide
    // overload used in FactoryMakesADefaultHelper.
    EXPECT_STREQ(L"", helper.Decode(static_cast<const char*>(nullptr)));
}

// The buffers must outlive any growth of the helper's own lists; AddressSanitizer reports a freed one.
TEST(StringHelper, ReturnedTextsStayValidForTheHelpersLifetime)
{
    CDefaultStringHelper helper;
    std::vector<std::pair<std::wstring, const char*>> encoded;
    std::vector<std::pair<std::string, const wchar_t*>> decoded;
    // 300 calls with distinct texts, so the helper's storage has to grow many times while every
    // earlier pointer is still kept below.
    for (int i = 0; i < 300; ++i) {
        const std::wstring wide = L"caf\u00E9 \U0001F600 #" + std::to_wstring(i);
        encoded.emplace_back(wide, helper.Encode(wide.c_str()));
        const std::string narrow = "r\xC3\xA9sum\xC3\xA9 #" + std::to_string(i);
        decoded.emplace_back(narrow, helper.Decode(narrow.c_str()));
    }
    for (const auto& [wide, utf8] : encoded)
        EXPECT_EQ(wide, CDefaultStringHelper().Decode(utf8));
    for (const auto& [narrow, wide] : decoded)
        EXPECT_STREQ(CDefaultStringHelper().Decode(narrow.c_str()), wide);
}

TEST(StringHelper, CopiesKeepTheirOwnBuffers)
{
    CDefaultStringHelper original;
    const char* fromOriginal = original.Encode(L"original");
    {
        // The copy lives only in this block, so encoding through it and destroying it must leave
        // the original's buffer readable.
        CDefaultStringHelper copy(original);
        EXPECT_STREQ("copy", copy.Encode(L"copy"));
    }
    EXPECT_STREQ("original", fromOriginal);

    CDefaultStringHelper assigned;
    const char* fromAssigned = assigned.Encode(L"assigned");
    // fromAssigned was handed out before assigned took original's state, and it is read again
    // after the assignment.
    assigned = original;
    // Assigning must not drop the texts the helper already handed out.
    EXPECT_STREQ("assigned", fromAssigned);
}

TEST(StringHelper, FactoryMakesADefaultHelper)
{
    CDefaultStringHelperFactory factory;
    CAutoPtr<CStringHelper> helper = factory.Create();
    ASSERT_NE(nullptr, helper.GetPtr());
    EXPECT_STREQ("\xC3\xA9", helper->Encode(L"\u00E9"));
    const wchar_t* wide = L"already wide";
    // Decoding text that is already wide hands back the very pointer passed in, with no copy made.
    EXPECT_EQ(wide, helper->Decode(wide));
}

TEST(StringHelper, StrDupWMakesAnIndependentCopy)
{
    wchar_t source[] = L"Oatmeal";
    CAutoPtr<wchar_t> copy = CStringHelper::StrDupW(source);
    source[0] = L'X';
    EXPECT_STREQ(L"Oatmeal", copy.GetPtr());
    EXPECT_NE(source, copy.GetPtr());
    // A null source gives an empty CAutoPtr rather than an empty string.
    EXPECT_EQ(nullptr, CStringHelper::StrDupW(nullptr).GetPtr());
}

TEST(StringHelper, ACopiedTextIsSharedDisownedAndRefusedLikeAnyObject)
{
    CAutoPtr<wchar_t> copy = CStringHelper::StrDupW(L"Rye bread");
    // Copy-constructing a CAutoPtr shares the one text instead of duplicating it, as the pointer
    // equality shows.
    CAutoPtr<wchar_t> sharer(copy);
    EXPECT_EQ(copy.GetPtr(), sharer.GetPtr());

    // The text lives in its holder's allocation, so the one taken out is a copy of its own.
    std::unique_ptr<wchar_t[]> taken(sharer.Disown());
    ASSERT_NE(nullptr, taken);
    EXPECT_STREQ(L"Rye bread", taken.get());
    // Disown through one sharer empties every CAutoPtr that held the text, not just the one it was
    // called on.
    EXPECT_EQ(nullptr, copy.GetPtr()) << "every sharer reads null after Disown";

    // With FailingHolderAllocation in scope, StrDupW is expected to throw std::bad_alloc rather
    // than return an empty pointer.
    FailingHolderAllocation failing;
    EXPECT_THROW(CStringHelper::StrDupW(L"Rye bread"), std::bad_alloc);
}

} // namespace
