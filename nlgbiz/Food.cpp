#include "Food.h"

int CFood::AreNutrientsAlreadyWeightAdjusted() const
{
    // Only the factory foods carry serving weights in grams, and their nutrients are per 100 g. Foods
    // made in the program (and empty records) have no weight to scale by.
    return !(m_weight1 > 0);
}

void CFood::CalcNutrientData(float weight, CNutrientData& out) const
{
    out = m_nutrientData;
    if (!AreNutrientsAlreadyWeightAdjusted())
        out.Scale(weight / 100);
}
