#include "Profile.h"

#include "Clock.h"
#include "IAppSettings.h"
#include "Rounding.h"

#include <cmath>

namespace {

// The energy stored in a unit of body weight: the 3500 kcal per pound rule of thumb (Wishnofsky, 1958)
// and its metric counterpart, 7700 kcal per kilogram.
constexpr double kKcalPerLb = 3500;
constexpr double kKcalPerKg = 7700;

// Whole days between two dates, counted as the diet goal screen shows them: the difference is rounded
// by half a second away from zero, then truncated. Partial days don't count, so the calories per day
// are those of the "in N days" the user reads, and a target later on the same day is no period at all.
double WholeDaysBetween(double startDate, double targetDate)
{
    constexpr double kHalfSecond = 0.5 / (24 * 60 * 60);
    const double difference = targetDate - startDate;
    return std::trunc(difference + (difference < 0 ? -kHalfSecond : kHalfSecond));
}

} // namespace

CProfile::CProfile()
{
    // The diet goal's date pickers open on today rather than on the last days of 1899.
    const double today = std::floor(platform::OleDateNow());
    m_dietGoalStartDate = today;
    m_dietGoalTargetDate = today + kDefaultDietGoalDays;
}

int CProfile::CalcDailyTarget(IAppSettings& settings, int startWeight, int targetWeight, double startDate,
                              double targetDate)
{
    const double days = WholeDaysBetween(startDate, targetDate);
    if (!(days > 0))
        return 0;
    const double kcalPerUnit = settings.GetUseMetricUnits() ? kKcalPerKg : kKcalPerLb;
    const double change = static_cast<double>(targetWeight) - static_cast<double>(startWeight);
    return nlgbiz::RoundToInt(change * kcalPerUnit / days);
}

void CProfile::RecalcDailyTarget(IAppSettings& settings)
{
    m_dietGoalDailyCalories = CalcDailyTarget(settings, m_dietGoalStartWeight, m_dietGoalTargetWeight,
                                              m_dietGoalStartDate, m_dietGoalTargetDate);
}
