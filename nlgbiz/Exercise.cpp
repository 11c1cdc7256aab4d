#include "Exercise.h"

#include "DataHelper.h"
#include "IAppSettings.h"

float CExercise::GetCaloriesUsedPerMinute(float bodyWeight, const IAppSettings& settings) const
{
    // CaloriesPerMinute is per pound of body weight: the exercise's MET value times 0.0175 kcal per kg
    // per minute (the ACSM's MET x 3.5 x kg / 200), divided by 2.2 pounds per kg.
    const float pounds = settings.GetUseMetricUnits() ? bodyWeight * CDataHelper::GetLbsInKg() : bodyWeight;
    return m_caloriesPerMinute * pounds;
}
