#pragma once

#include <Food.h>

#include <QString>

#include <vector>

// The servings a food offers, in the order meal entry lists them: each non-empty unit of Unit1 to
// Unit3 with its weight. Empty for a food without units.
struct CFoodServing
{
    QString unit;
    float weight;
};

inline std::vector<CFoodServing> FoodServings(const CFood& food)
{
    std::vector<CFoodServing> servings;
    const CFoodServing all[] = {{QString::fromWCharArray(food.GetUnit1()), food.GetWeight1()},
                                {QString::fromWCharArray(food.GetUnit2()), food.GetWeight2()},
                                {QString::fromWCharArray(food.GetUnit3()), food.GetWeight3()}};
    for (const CFoodServing& serving : all)
        if (!serving.unit.isEmpty())
            servings.push_back(serving);
    return servings;
}
