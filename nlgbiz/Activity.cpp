#include "Activity.h"

#include <algorithm>

void CActivity::RecalcWWPoints()
{
    // The formula published for the original Weight Watchers POINTS plan (1997): calories / 50 plus
    // fat / 12, less fibre / 5 with fibre counted up to 4 g; points never go below 0.
    const CNutrientData& serving = m_nutrientData;
    const float points =
        serving.GetCalories() / 50 + serving.GetFat() / 12 - std::min(serving.GetFiber(), 4.0f) / 5;
    m_nutrientData.SetPoints(std::max(points, 0.0f));
}

double CActivity::CalcTotalCalories() const
{
    const double calories = m_nutrientData.GetCalories();
    return m_type == eActivityOther ? calories : calories * m_numUnits;
}
