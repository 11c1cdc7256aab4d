#include "DataHelper.h"

#include "Activity.h"
#include "Clock.h"
#include "IAppSettings.h"
#include "JournalEntry.h"
#include "NutrientData.h"
#include "Profile.h"
#include "Rounding.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr float kMetresPerInch = 0.0254f;
constexpr double kCentimetresPerInch = 2.54;

// BMI 22, near the middle of the healthy range, is the usual reference for an ideal weight.
constexpr float kIdealBmi = 22.0f;

// Multipliers of the resting energy for the profile's activity levels, "None (sleep)" to "Heavy
// (lifting)": the customary sedentary to very active factors (Harris-Benedict activity factors).
constexpr double kActivityFactors[] = {1.2, 1.375, 1.55, 1.725};

double ActivityFactor(CProfile::ActivityLevel level)
{
    const int last = static_cast<int>(std::size(kActivityFactors)) - 1;
    return kActivityFactors[std::clamp(static_cast<int>(level), 0, last)];
}

// Age in whole years on the summarised day; the profile keeps only a birth year, so the age is counted
// by calendar years. The day's year rather than this year's, so that a past day keeps the metabolism
// it had instead of changing at every new year; without a day (a journal entry without a date) the
// current year.
int AgeOn(int birthYear, double day)
{
    const double when = day != 0 ? day : platform::OleDateNow();
    return std::max(0, platform::OleDateToParts(when).year - birthYear);
}

// What the day's activities add up to.
struct DayTotals
{
    CNutrientData eaten;
    double burnt = 0;
};

void AddActivity(const CActivity& activity, DayTotals& totals)
{
    const CNutrientData& data = activity.GetNutrientData();
    switch (activity.GetType()) {
    case CActivity::eActivityMeal: {
        // A meal holds one serving; NumUnits is the number of servings eaten.
        CNutrientData eaten = data;
        eaten.Scale(activity.GetNumUnits());
        totals.eaten.Add(eaten);
        break;
    }
    case CActivity::eActivityExercise:
    case CActivity::eActivityOther:
        totals.burnt += activity.CalcTotalCalories();
        break;
    }
}

} // namespace

float CDataHelper::CalcBmi(float metres, float kilograms) const
{
    if (!(metres > 0))
        return 0;
    return kilograms / (metres * metres);
}

float CDataHelper::InchesToMetres(float inches)
{
    return inches * kMetresPerInch;
}

float CDataHelper::WeightToKgs(float weight) const
{
    return m_settings.GetUseMetricUnits() ? weight : weight / GetLbsInKg();
}

float CDataHelper::KgsToWeight(float kilograms) const
{
    return m_settings.GetUseMetricUnits() ? kilograms : kilograms * GetLbsInKg();
}

void CDataHelper::CalcIdealWeight(const CProfile& profile, float& low, float& high, float& ideal) const
{
    const float metres = InchesToMetres(profile.GetHeight());
    const float squared = metres > 0 ? metres * metres : 0;
    low = KgsToWeight(GetBmiUnderweightBoundary() * squared);
    high = KgsToWeight(GetBmiNormalWeightBoundary() * squared);
    ideal = KgsToWeight(kIdealBmi * squared);
}

int CDataHelper::CalcMaxHeartRate(int age)
{
    // Fox and Haskell (1971).
    return 220 - age;
}

int CDataHelper::CalcTrainingZoneHeartRate(float fraction, int restingRate, int maxRate)
{
    // Karvonen (1957): the fraction of the heart-rate reserve above the resting rate.
    return nlgbiz::RoundToInt(restingRate + static_cast<double>(fraction) * (maxRate - restingRate));
}

int CDataHelper::CalcMetabolism(const CProfile& profile, const CJournalEntry& journal) const
{
    // The day's weighing is the better measure; the profile's weight stands in on days without one, and
    // the diet goal's start weight before the first weighing (a weight of 0 would put the body's use at
    // its resting minimum and the day's total far off).
    float weight = journal.GetWeight() > 0 ? journal.GetWeight() : profile.GetProfileWeight();
    if (weight <= 0)
        weight = static_cast<float>(profile.GetDietGoalStartWeight());
    const double kilograms = WeightToKgs(weight);
    const double centimetres = profile.GetHeight() * kCentimetresPerInch;
    const int age = AgeOn(profile.GetBirthYear(), journal.GetEntryDate());
    // Resting energy by Mifflin-St Jeor (1990). A profile without weight or height would come out
    // negative; the body's use is never below nothing.
    const double genderTerm = profile.GetGender() == CProfile::eGenderFemale ? -161 : 5;
    const double resting = 10 * kilograms + 6.25 * centimetres - 5.0 * age + genderTerm;
    return nlgbiz::RoundToInt(std::max(resting, 0.0) * ActivityFactor(profile.GetActivityLevel()));
}

void CDataHelper::CalcDailySummary(const CProfile& profile, const CJournalEntry& journal,
                                   const IBizObjectList<CActivity>& activities, DailySummary& summary) const
{
    DayTotals totals;
    for (int i = 0; i < activities.GetCount(); ++i) {
        if (const CActivity* activity = activities.Get(i))
            AddActivity(*activity, totals);
    }
    summary = DailySummary();
    summary.meals = nlgbiz::RoundToInt(totals.eaten.GetCalories());
    summary.calories = summary.meals;
    summary.fat = totals.eaten.GetFat();
    summary.carbs = totals.eaten.GetCarbs();
    summary.protein = totals.eaten.GetProtein();
    summary.fiber = totals.eaten.GetFiber();
    summary.points = totals.eaten.GetPoints();
    summary.metabolism = CalcMetabolism(profile, journal);
    summary.exercises = nlgbiz::RoundToInt(totals.burnt);
    summary.total = summary.meals - summary.metabolism - summary.exercises;
    summary.target = profile.GetDietGoalDailyCalories();
}
