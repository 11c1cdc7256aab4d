/*
 * Builds the four display strings of one activity row from a CActivity. Times, durations and
 * numbers are formatted for the given locale.
 */
#include "ActivityRowText.h"

#include "Format.h"

#include <Activity.h>

#include <cmath>

namespace {

QString MealAmount(const CActivity& meal, const QLocale& locale)
{
    QString text;
    // One unit adds no prefix; any other count is written before the serving, followed by "x ".
    if (meal.GetNumUnits() != 1)
        text = CFormat::NumberAsEntered(meal.GetNumUnits(), locale) + QStringLiteral("x ");
    const QString serving = QString::fromWCharArray(meal.GetNotes());
    // The default serving's name is left out, so a single default serving leaves the amount empty.
    if (serving != QString::fromWCharArray(CActivityRowText::kDefaultServing))
        text += serving;
    return text;
}

} // namespace

CActivityRowText CActivityRowText::From(const CActivity& activity, const QLocale& locale)
{
    CActivityRowText row;
    row.description = QString::fromWCharArray(activity.GetDescription());
    row.time = CFormat::TimeText(activity.GetDate(), locale);
    // Meals show servings. Every other type shows its units as a duration, with the fraction cut
    // off by the int cast.
    row.amount = activity.GetType() == CActivity::eActivityMeal
                     ? MealAmount(activity, locale)
                     : CFormat::Duration(static_cast<int>(activity.GetNumUnits()));
    // Rounded, as the day's totals are: 8.4 calories a minute for 95 minutes are 798, not the 797 that
    // cutting off single-precision arithmetic would show.
    row.calories = CFormat::Number(std::round(activity.CalcTotalCalories()), false, false, locale) +
                   QStringLiteral(" calories");
    return row;
}
