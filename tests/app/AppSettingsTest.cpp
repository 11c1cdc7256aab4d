/*
 * Tests the settings object against the current user's registry key: defaults when the key is
 * missing, values written by Save and by the destructor, and read back by Load. Each test starts
 * and ends with the key deleted, so no test sees another's values. A parameterised suite stores
 * one malformed value beside a valid one and checks that Load skips only the malformed value,
 * which keeps its default. Two more tests cover a path stored as an expandable string and the cut
 * of a long path to 260 characters.
 */
#include <AppSettings.h>
#include <NutrilogContract.h>

#include <Registry.h>
#include <Utf16.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Registry;
using platform::RegRoot;
using platform::RegType;

namespace {

constexpr RegRoot kUser = RegRoot::CurrentUser;
const char* const kKey = CAppSettings::kKey;

class AppSettingsTest : public ::testing::Test
{
protected:
    // Deleting before the test as well clears a key left by a run that stopped before TearDown.
    void SetUp() override { Registry::DeleteKey(kUser, kKey); }
    void TearDown() override { Registry::DeleteKey(kUser, kKey); }

    // A failed ASSERT here returns only from this helper; the failure is recorded, but the calling
    // test goes on.
    static void Store(const char* name, RegType type, const std::vector<uint8_t>& data)
    {
        ASSERT_TRUE(Registry::CreateKey(kUser, kKey));
        ASSERT_TRUE(Registry::SetValue(kUser, kKey, name, type, data.data(), data.size()));
    }

    // The path value's stored form, terminator included, so stored bytes can be compared exactly.
    static std::vector<uint8_t> Utf16(const std::u16string& text)
    {
        return platform::TerminatedUtf16Le(text);
    }
};

TEST_F(AppSettingsTest, MissingKeyLeavesTheDefaults)
{
    CAppSettings settings;
    settings.Load();
    EXPECT_EQ(settings.GetUseMetricUnits(), 0);
    EXPECT_EQ(settings.GetMealInstantEdit(), 1);
    EXPECT_EQ(settings.GetAutoCalcWWPoints(), 0);
    EXPECT_EQ(settings.GetGraphStyle(), 0);
    EXPECT_EQ(settings.GetLastProfileId(), 0u);
    EXPECT_STREQ(settings.GetDBPath(), L"");
}

TEST_F(AppSettingsTest, SaveWritesAllSixAndLoadReadsThemBack)
{
    {
        CAppSettings settings;
        settings.SetUseMetricUnits(1);
        settings.SetMealInstantEdit(0);
        settings.SetAutoCalcWWPoints(1);
        settings.SetGraphStyle(1);
        settings.SetLastProfileId(0xFEDCBA98u);
        settings.SetDBPath(L"/home/anna/Documents/nutrilog \u00e4.dat");
        settings.Save();
    }
    // Only three numbers are checked in the key itself; the other two are checked through Load
    // below.
    EXPECT_EQ(Registry::QueryDword(kUser, kKey, "UseMetricUnits"), 1u);
    EXPECT_EQ(Registry::QueryDword(kUser, kKey, "MealInstantEdit"), 0u);
    EXPECT_EQ(Registry::QueryDword(kUser, kKey, "LastProfileId"), 0xFEDCBA98u);
    const auto path = Registry::QueryValue(kUser, kKey, contract::kDatabasePathValue);
    ASSERT_TRUE(path);
    EXPECT_EQ(path->type, RegType::String);
    EXPECT_EQ(path->data, Utf16(u"/home/anna/Documents/nutrilog \u00e4.dat")) << "stored with its terminator";

    CAppSettings loaded;
    loaded.Load();
    EXPECT_EQ(loaded.GetUseMetricUnits(), 1);
    EXPECT_EQ(loaded.GetMealInstantEdit(), 0);
    EXPECT_EQ(loaded.GetAutoCalcWWPoints(), 1);
    EXPECT_EQ(loaded.GetGraphStyle(), 1);
    EXPECT_EQ(loaded.GetLastProfileId(), 0xFEDCBA98u);
    EXPECT_STREQ(loaded.GetDBPath(), L"/home/anna/Documents/nutrilog \u00e4.dat");
}

TEST_F(AppSettingsTest, DestructorSaves)
{
    {
        CAppSettings settings;
        settings.SetLastProfileId(42);
    }
    EXPECT_EQ(Registry::QueryDword(kUser, kKey, "LastProfileId"), 42u);
    // MealInstantEdit was never set, so its default of 1 shows that the destructor writes unset
    // values too.
    EXPECT_EQ(Registry::QueryDword(kUser, kKey, "MealInstantEdit"), 1u);
}

struct BadValue
{
    const char* name;
    RegType type;
    std::vector<uint8_t> data;
};

class AppSettingsBadValueTest : public AppSettingsTest, public ::testing::WithParamInterface<BadValue>
{
};

TEST_P(AppSettingsBadValueTest, IsIgnoredAndTheDefaultStays)
{
    // A valid value beside it shows that the key itself was read.
    Store("AutoCalcWWPoints", RegType::Dword, platform::DwordBytes(1));
    Store(GetParam().name, GetParam().type, GetParam().data);
    CAppSettings settings;
    settings.Load();
    EXPECT_EQ(settings.GetAutoCalcWWPoints(), 1);
    EXPECT_EQ(settings.GetGraphStyle(), 0);
    EXPECT_EQ(settings.GetMealInstantEdit(), 1);
    EXPECT_EQ(settings.GetLastProfileId(), 0u);
    EXPECT_STREQ(settings.GetDBPath(), L"");
}

// The cases are a wrong type, a two-byte DWORD, and paths stored as a number, as binary, without a
// terminator or with an odd byte count. The index is part of each name because DBPath occurs
// several times, and gtest needs distinct names.
INSTANTIATE_TEST_SUITE_P(
    Values, AppSettingsBadValueTest,
    ::testing::Values(BadValue{"GraphStyle", RegType::String, platform::TerminatedUtf16Le(u"1")},
                      BadValue{"MealInstantEdit", RegType::Binary, {0, 0, 0, 0}},
                      BadValue{"LastProfileId", RegType::Dword, {7, 0}},
                      BadValue{"DBPath", RegType::Dword, platform::DwordBytes(5)},
                      BadValue{"DBPath", RegType::Binary, platform::TerminatedUtf16Le(u"/x.dat")},
                      BadValue{"DBPath", RegType::String, {'/', 0, 'x', 0}},     // no terminator
                      BadValue{"DBPath", RegType::String, {'/', 0, 'x', 0, 0}}), // odd length
    [](const auto& info) { return std::string(info.param.name) + "_" + std::to_string(info.index); });

TEST_F(AppSettingsTest, ExpandableStringPathIsTaken)
{
    Store("DBPath", RegType::ExpandString, platform::TerminatedUtf16Le(u"/data/n.dat"));
    CAppSettings settings;
    settings.Load();
    EXPECT_STREQ(settings.GetDBPath(), L"/data/n.dat");
}

TEST_F(AppSettingsTest, PathKeepsAtMost260Characters)
{
    CAppSettings settings;
    const std::wstring longPath(300, L'p');
    settings.SetDBPath(longPath.c_str());
    // Comparing as std::wstring checks the content and that the stored string ends after exactly
    // 260 characters.
    EXPECT_EQ(std::wstring(settings.GetDBPath()), longPath.substr(0, 260));
}

} // namespace
