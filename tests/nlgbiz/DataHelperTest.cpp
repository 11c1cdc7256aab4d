/*
 * Exercises the helper's body-measure and daily-summary calculations against worked numbers. Each
 * test builds a helper over fake settings, whose metric flag decides whether weights are read and
 * returned in kilograms or pounds; heights are passed in inches in both systems. The daily-summary
 * tests feed a profile, a journal entry and a list of activities, and check each field the summary
 * gets, including one preset to a stale value.
 */
#include "DataHelper.h"

#include "Activity.h"
#include "Clock.h"
#include "FakeAppSettings.h"
#include "JournalEntry.h"
#include "ObjectListT.h"
#include "PinnedClock.h"
#include "Profile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Midnight of the given day as an OLE date, the form the journal entry's date takes.
double Day(int year, int month, int day)
{
    return platform::OleDateFromParts({year, month, day});
}

TEST(DataHelper, BodyMassIndex)
{
    const CFakeAppSettings settings;
    const CDataHelper helper(settings);
    // BMI is kilograms over metres squared: 81 / 1.8² = 25. A height of zero or less, or no
    // weight, must give 0.
    const struct
    {
        float metres;
        float kilograms;
        float bmi;
    } cases[] = {{1.8f, 81, 25}, {1.7526f, 56.8247f, 18.5f}, {2.0f, 0, 0}, {0, 70, 0}, {-1.5f, 70, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(c.bmi, helper.CalcBmi(c.metres, c.kilograms), 1e-3) << c.metres << " m, " << c.kilograms;

    // 69 in × 0.0254 = 1.7526 m. With the default imperial settings 154 lbs / 2.2 = 70 kg, while
    // metric weights pass through unchanged.
    EXPECT_NEAR(1.7526f, CDataHelper::InchesToMetres(69), 1e-6);
    EXPECT_NEAR(70, helper.WeightToKgs(154), 1e-4);
    const CFakeAppSettings metric(1);
    EXPECT_EQ(70, CDataHelper(metric).WeightToKgs(70));
}

TEST(DataHelper, IdealWeightIsInTheDisplayUnit)
{
    // Low, high and ideal are BMI 18.5, 24.9 and 22 times the height squared (3.0716 m²), and
    // imperial settings multiply each by 2.2.
    const struct
    {
        int metric;
        float heightInches;
        float low, high, ideal;
    } cases[] = {
        {1, 69, 56.825f, 76.483f, 67.575f},    // 1.7526 m: BMI 18.5, 24.9 and 22 in kilograms
        {0, 69, 125.014f, 168.263f, 148.666f}, // the same in pounds
        {1, 0, 0, 0, 0},                       // no height entered
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heightInches << " in, metric " << c.metric);
        const CFakeAppSettings settings(c.metric);
        CProfile profile;
        profile.SetHeight(c.heightInches);
        // Preset to −1 so that an output left unset fails, including in the no-height case that
        // expects zeros.
        float low = -1, high = -1, ideal = -1;
        CDataHelper(settings).CalcIdealWeight(profile, low, high, ideal);
        EXPECT_NEAR(c.low, low, 1e-2);
        EXPECT_NEAR(c.high, high, 1e-2);
        EXPECT_NEAR(c.ideal, ideal, 1e-2);
    }
}

TEST(DataHelper, HeartRateZonesLieBetweenRestingAndMaximum)
{
    // The case fits 220 − 58 = 162.
    EXPECT_EQ(162, CDataHelper::CalcMaxHeartRate(58));
    // Each zone rate is resting + fraction × reserve, rounded to the nearest beat: 72 + 0.75 × 90
    // = 139.5 gives 140, and fractions 0 and 1 give the two ends.
    const struct
    {
        float fraction;
        int expected;
    } cases[] = {{0.60f, 126}, {0.75f, 140}, {0.85f, 149}, {0.90f, 153}, {0, 72}, {1, 162}};
    for (const auto& c : cases) // resting 72, maximum 162: reserve 90
        EXPECT_EQ(c.expected, CDataHelper::CalcTrainingZoneHeartRate(c.fraction, 72, 162)) << c.fraction;
}

// A man born in 1970, 5 ft 10 in, 180 lbs, moderately active, aiming for 500 calories a day less.
CProfile SampleProfile()
{
    CProfile profile;
    profile.SetGender(CProfile::eGenderMale);
    profile.SetBirthYear(1970);
    profile.SetHeight(70);
    profile.SetProfileWeight(180);
    profile.SetActivityLevel(CProfile::eActivityLevelModerate);
    profile.SetDietGoalDailyCalories(-500);
    return profile;
}

// For a meal the units are servings and the calories those of one serving; for an exercise they
// are minutes and calories a minute.
CActivity* NewActivity(CActivity::ActivityType type, float units, float calories)
{
    auto* activity = new CActivity;
    activity->SetType(type);
    activity->SetNumUnits(units);
    activity->GetNutrientData().SetCalories(calories);
    return activity;
}

// Sets every nutrient the summary adds up, each for one serving.
CActivity* NewMeal(float servings, float calories, float fat, float carbs, float protein, float fiber,
                   float points)
{
    CActivity* meal = NewActivity(CActivity::eActivityMeal, servings, calories);
    CNutrientData& data = meal->GetNutrientData();
    data.SetFat(fat);
    data.SetCarbs(carbs);
    data.SetProtein(protein);
    data.SetFiber(fiber);
    data.SetPoints(points);
    return meal;
}

TEST(DataHelperDailySummary, AddsMealsTimesServingsAndWhatActivitiesBurnt)
{
    const CFakeAppSettings settings;
    CJournalEntry journal;
    journal.SetEntryDate(Day(2026, 12, 6));
    CObjectListT<CActivity> day;
    day.Add(NewMeal(1.5f, 250, 10, 30, 5, 2, 5));
    day.Add(NewMeal(2, 100, 1, 20, 2, 1, 2));
    // An exercise: 8.5 calories a minute for 30 minutes; its other fields (heart rate 120, zone
    // minutes 10, 20 and 5) are no nutrients.
    CActivity* exercise = NewActivity(CActivity::eActivityExercise, 30, 8.5f);
    exercise->GetNutrientData().SetFat(120);
    exercise->GetNutrientData().SetCarbs(10);
    exercise->GetNutrientData().SetProtein(20);
    exercise->GetNutrientData().SetFiber(5);
    exercise->GetNutrientData().SetPoints(3);
    day.Add(exercise);
    // Another activity of 30 minutes holds its total, 200 calories.
    day.Add(NewActivity(CActivity::eActivityOther, 30, 200));

    DailySummary summary;
    // Starts at a stale 777 so the test proves the call overwrites it.
    summary.total = 777;
    CDataHelper(settings).CalcDailySummary(SampleProfile(), journal, day, summary);

    EXPECT_EQ(575, summary.meals); // 250 x 1.5 + 100 x 2
    EXPECT_EQ(575, summary.calories);
    // Nutrients scale by servings like calories: fat 10 × 1.5 + 1 × 2 = 17, carbs 45 + 40 = 85,
    // protein 7.5 + 4 = 11.5, fiber 3 + 2 = 5, points 7.5 + 4 = 11.5. The exercise's fields add
    // nothing.
    EXPECT_FLOAT_EQ(17, summary.fat);
    EXPECT_FLOAT_EQ(85, summary.carbs);
    EXPECT_FLOAT_EQ(11.5f, summary.protein);
    EXPECT_FLOAT_EQ(5, summary.fiber);
    EXPECT_FLOAT_EQ(11.5f, summary.points);
    EXPECT_EQ(455, summary.exercises); // 8.5 x 30 + 200
    // The metabolism comes from the profile alone, as in the ImperialMan case below. The total is
    // eaten minus metabolism minus burnt, and the target is the profile's daily calories.
    EXPECT_EQ(2564, summary.metabolism);
    EXPECT_EQ(575 - 2564 - 455, summary.total);
    EXPECT_EQ(-500, summary.target);
}

TEST(DataHelperDailySummary, EmptyDayShowsTheProfileAlone)
{
    const CFakeAppSettings settings;
    CJournalEntry journal;
    journal.SetEntryDate(Day(2026, 12, 6));
    const CObjectListT<CActivity> day;
    DailySummary summary;
    CDataHelper(settings).CalcDailySummary(SampleProfile(), journal, day, summary);

    EXPECT_EQ(0, summary.meals);
    EXPECT_EQ(0, summary.exercises);
    EXPECT_EQ(0, summary.points);
    EXPECT_EQ(2564, summary.metabolism);
    EXPECT_EQ(-2564, summary.total);
    EXPECT_EQ(-500, summary.target);
}

// A journal weight of 0 leaves the profile's weight in use, a journal date of 0 makes the age
// follow the clock, and expected is whole calories.
struct MetabolismCase
{
    const char* name;
    int metric;
    CProfile::Gender gender;
    int birthYear;
    float heightInches;
    float profileWeight;
    float journalWeight;
    double journalDate;
    CProfile::ActivityLevel level;
    int expected;
};

class DailyMetabolismTest : public ::testing::TestWithParam<MetabolismCase>
{
};

// Mifflin-St Jeor: 10 x kg + 6.25 x cm - 5 x age + 5 (men) or - 161 (women), times the activity factor.
TEST_P(DailyMetabolismTest, RestingEnergyTimesActivityFactor)
{
    const MetabolismCase& c = GetParam();
    const CPinnedClock clock("2030-06-15T12:00:00Z"); // only a journal entry without a date reads it
    const CFakeAppSettings settings(c.metric);
    CProfile profile;
    profile.SetGender(c.gender);
    profile.SetBirthYear(c.birthYear);
    profile.SetHeight(c.heightInches);
    profile.SetProfileWeight(c.profileWeight);
    profile.SetActivityLevel(c.level);
    CJournalEntry journal;
    journal.SetWeight(c.journalWeight);
    journal.SetEntryDate(c.journalDate);
    DailySummary summary;
    CDataHelper(settings).CalcDailySummary(profile, journal, CObjectListT<CActivity>(), summary);
    EXPECT_EQ(c.expected, summary.metabolism);
}

// Rounding goes to the nearest calorie: 1480.875 × 1.725 = 2554.51 gives 2555. In NothingEntered a
// woman of 56 gets 0 + 0 − 280 − 161 = −441, which must come out as 0. The metric cases still give
// the height in inches, 65 in being 165.1 cm.
INSTANTIATE_TEST_SUITE_P(DataHelper, DailyMetabolismTest,
                         ::testing::Values(
                             // 81.82 kg, 177.8 cm, 56 years: 1654.43 x 1.55
                             MetabolismCase{"ImperialMan", 0, CProfile::eGenderMale, 1970, 70, 180, 0,
                                            Day(2026, 12, 6), CProfile::eActivityLevelModerate, 2564},
                             // The day's 200 lbs (90.91 kg) replace the profile's 180: 1745.34 x 1.55
                             MetabolismCase{"JournalWeightWins", 0, CProfile::eGenderMale, 1970, 70, 180, 200,
                                            Day(2026, 12, 6), CProfile::eActivityLevelModerate, 2705},
                             // 80 kg, 165.1 cm, 28 years in 2008: 1530.875 x 1.2
                             MetabolismCase{"MetricWoman", 1, CProfile::eGenderFemale, 1980, 65, 80, 0,
                                            Day(2008, 5, 30), CProfile::eActivityLevelNone, 1837},
                             // The age follows the day shown, not today: 38 years in 2018, 1480.875 x 1.725
                             MetabolismCase{"AgeOfTheDayShown", 1, CProfile::eGenderFemale, 1980, 65, 80, 0,
                                            Day(2018, 1, 1), CProfile::eActivityLevelHeavy, 2555},
                             // Without a date the current year counts: 50 years in 2030, 1420.875 x 1.375
                             MetabolismCase{"UndatedEntryUsesThisYear", 1, CProfile::eGenderFemale, 1980, 65,
                                            80, 0, 0, CProfile::eActivityLevelLight, 1954},
                             // No weight or height entered yet: never a negative metabolism
                             MetabolismCase{"NothingEntered", 0, CProfile::eGenderFemale, 1970, 0, 0, 0,
                                            Day(2026, 12, 6), CProfile::eActivityLevelHeavy, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
