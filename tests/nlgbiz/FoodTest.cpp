/*
 * Checks how a food turns its stored nutrients into those of an eaten amount, which foods count as
 * already per serving, and which category makes a custom meal.
 */
#include "Food.h"

#include <gtest/gtest.h>

#include <string>

namespace {

CNutrientData Nutrients(float calories, float protein, float fat, float carbs, float fiber, float points)
{
    CNutrientData data;
    data.SetCalories(calories);
    data.SetProtein(protein);
    data.SetFat(fat);
    data.SetCarbs(carbs);
    data.SetFiber(fiber);
    data.SetPoints(points);
    return data;
}

struct ServingCase
{
    const char* name;
    float weight1; // 0 or less: the nutrients are already those of one serving
    float eatenWeight;
    bool adjusted;
    CNutrientData expected;
};

class FoodServingTest : public ::testing::TestWithParam<ServingCase>
{
};

TEST_P(FoodServingTest, CalcNutrientDataScalesOnlyFactoryFoods)
{
    const ServingCase& c = GetParam();
    CFood food;
    food.SetWeight1(c.weight1);
    food.SetNutrientData(Nutrients(200, 10, 5, 30, 4, 3)); // per 100 g, or per serving
    // Here the flag follows weight1 alone: above zero means the stored values are per 100 g.
    EXPECT_EQ(c.adjusted, food.AreNutrientsAlreadyWeightAdjusted() != 0);

    // Each field is preset to −1 so that any one left unwritten fails.
    CNutrientData out = Nutrients(-1, -1, -1, -1, -1, -1);
    food.CalcNutrientData(c.eatenWeight, out);
    EXPECT_FLOAT_EQ(c.expected.GetCalories(), out.GetCalories());
    EXPECT_FLOAT_EQ(c.expected.GetProtein(), out.GetProtein());
    EXPECT_FLOAT_EQ(c.expected.GetFat(), out.GetFat());
    EXPECT_FLOAT_EQ(c.expected.GetCarbs(), out.GetCarbs());
    EXPECT_FLOAT_EQ(c.expected.GetFiber(), out.GetFiber());
    EXPECT_FLOAT_EQ(c.expected.GetPoints(), out.GetPoints());
}

// Factory foods scale per 100 g whatever weight1 holds: 50 g gives 0.5 × 200 = 100 calories and
// 250 g gives 500. A weight1 of zero or below returns the stored values whatever was eaten.
INSTANTIATE_TEST_SUITE_P(
    Food, FoodServingTest,
    ::testing::Values(
        ServingCase{"FactoryHalfServing", 28.35f, 50, false, Nutrients(100, 5, 2.5f, 15, 2, 1.5f)},
        ServingCase{"FactoryLargeServing", 28.35f, 250, false, Nutrients(500, 25, 12.5f, 75, 10, 7.5f)},
        ServingCase{"FactoryNothingEaten", 100, 0, false, Nutrients(0, 0, 0, 0, 0, 0)},
        ServingCase{"AdjustedIgnoresWeight", 0, 50, true, Nutrients(200, 10, 5, 30, 4, 3)},
        ServingCase{"AdjustedZeroWeight", 0, 0, true, Nutrients(200, 10, 5, 30, 4, 3)},
        ServingCase{"NegativeWeightIsAdjusted", -1, 250, true, Nutrients(200, 10, 5, 30, 4, 3)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Food, NewFoodHoldsOneServing)
{
    EXPECT_TRUE(CFood().AreNutrientsAlreadyWeightAdjusted());
}

TEST(Food, OnlyTheCustomMealCategoryMakesACustomMeal)
{
    const struct
    {
        uint32_t categoryId;
        bool custom;
    } cases[] = {{0, false}, {29999, false}, {30000, true}, {30001, false}, {0xFFFFFFFF, false}};
    for (const auto& c : cases) {
        CFood food;
        food.SetCategoryId(c.categoryId);
        EXPECT_EQ(c.custom, food.IsCustomMeal() != 0) << c.categoryId;
    }
}

} // namespace
