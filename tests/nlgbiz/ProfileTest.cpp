/*
 * Checks the profile's daily calorie target and a new profile's defaults. The target spreads a
 * goal's weight change over the whole days between two OLE dates, at a calorie rate per pound or
 * per kilogram chosen by the settings. A stored figure must therefore be recomputed whenever the
 * units change.
 */
#include "Profile.h"

#include "Clock.h"
#include "FakeAppSettings.h"
#include "PinnedClock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr double kMay30th2008 = 39598; // an OLE date

struct TargetCase
{
    const char* name;
    int metric;
    int startWeight;
    int targetWeight;
    double startDate;
    double targetDate;
    int expected;
};

class ProfileDailyTargetTest : public ::testing::TestWithParam<TargetCase>
{
};

TEST_P(ProfileDailyTargetTest, CalcDailyTargetSpreadsTheWeightChangeOverWholeDays)
{
    const TargetCase& c = GetParam();
    CFakeAppSettings settings(c.metric);
    EXPECT_EQ(c.expected,
              CProfile::CalcDailyTarget(settings, c.startWeight, c.targetWeight, c.startDate, c.targetDate));
}

constexpr double d0 = kMay30th2008;
// The cases fit change × 3500 (pounds) or 7700 (kilograms) / whole days, rounded half away from
// zero: 10 kg in 30 days is 77000 / 30 = 2566.7, hence −2567. The days are the difference cut to a
// whole number, yet 30 − 1e-7 still counts as 30. Fewer than one day, or a target not after the
// start, gives 0, and 1 lb over 7000 days is 0.5, giving 1.
INSTANTIATE_TEST_SUITE_P(
    Profile, ProfileDailyTargetTest,
    ::testing::Values(TargetCase{"LoseTenPoundsInThirtyDays", 0, 180, 170, d0, d0 + 30, -1167}, // -35000 / 30
                      TargetCase{"GainTenPoundsInThirtyDays", 0, 150, 160, d0, d0 + 30, 1167},
                      TargetCase{"LoseFiveKilosInFiveWeeks", 1, 80, 75, d0, d0 + 35, -1100}, // -38500 / 35
                      TargetCase{"SameNumbersMeanMoreInKilos", 1, 180, 170, d0, d0 + 30, -2567},
                      TargetCase{"NoChange", 0, 170, 170, d0, d0 + 30, 0},
                      TargetCase{"SameDay", 0, 180, 170, d0, d0, 0},
                      TargetCase{"TargetBeforeStart", 0, 180, 170, d0 + 30, d0, 0},
                      TargetCase{"LessThanADay", 0, 180, 170, d0 + 0.25, d0 + 0.75, 0},
                      TargetCase{"PartialDayDropped", 0, 180, 170, d0 + 0.75, d0 + 30.25, -1207}, // 29 days
                      TargetCase{"RoundingErrorKeepsTheDay", 0, 180, 170, d0, d0 + 30 - 1e-7, -1167},
                      TargetCase{"HalfRoundsAwayFromZero", 0, 100, 101, d0, d0 + 7000, 1},
                      TargetCase{"NegativeHalfRoundsAwayFromZero", 0, 101, 100, d0, d0 + 7000, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Profile, RecalcDailyTargetUsesTheGoalAndTheCurrentUnits)
{
    CProfile profile;
    profile.SetDietGoalStartWeight(180);
    profile.SetDietGoalTargetWeight(170);
    profile.SetDietGoalStartDate(kMay30th2008);
    profile.SetDietGoalTargetDate(kMay30th2008 + 30);

    CFakeAppSettings settings(0);
    // The stored figure follows the goal fields and the settings passed each time: first 10 lbs
    // over 30 days, then the same numbers read as kilograms.
    profile.RecalcDailyTarget(settings);
    EXPECT_EQ(-1167, profile.GetDietGoalDailyCalories());
    settings.useMetricUnits = 1;
    profile.RecalcDailyTarget(settings);
    EXPECT_EQ(-2567, profile.GetDietGoalDailyCalories());
}

TEST(Profile, NewProfileIsReadyForTheProfileScreens)
{
    // Pinned late in the day, so the start date must drop the time and fall on midnight of today.
    const CPinnedClock clock("2026-12-06T22:30:00Z");
    const CProfile profile;
    const double today = platform::OleDateFromParts({2026, 12, 6});

    EXPECT_EQ(0, profile.GetID());
    EXPECT_EQ(0u, profile.GetRefID());
    EXPECT_GE(profile.GetBirthYear(), 1900);
    EXPECT_LE(profile.GetBirthYear(), 2020);
    EXPECT_EQ(CProfile::eGenderMale, profile.GetGender());
    EXPECT_EQ(CProfile::eActivityLevelLight, profile.GetActivityLevel());
    EXPECT_EQ(today, profile.GetDietGoalStartDate());
    EXPECT_EQ(today + 30, profile.GetDietGoalTargetDate());
    EXPECT_EQ(0, profile.GetDietGoalDailyCalories());
    CFakeAppSettings settings;
    EXPECT_EQ(0, CProfile::CalcDailyTarget(settings, profile.GetDietGoalStartWeight(),
                                           profile.GetDietGoalTargetWeight(), profile.GetDietGoalStartDate(),
                                           profile.GetDietGoalTargetDate()));
}

} // namespace
