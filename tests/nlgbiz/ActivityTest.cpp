/*
 * Checks two activity calculations: the points of one meal serving, rebuilt from its nutrients,
 * and the total calories, where the units multiply the calories only for meals and exercises.
 */
#include "Activity.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Nutrients of one serving and the points they must give. The cases fit calories / 50 + fat / 12 −
// min(fiber, 4) / 5, floored at zero; for example 300, 6 and 3 give 6 + 0.5 − 0.6 = 5.9.
struct PointsCase
{
    const char* name;
    float calories;
    float fat;
    float fiber;
    float points;
};

class ActivityPointsTest : public ::testing::TestWithParam<PointsCase>
{
};

TEST_P(ActivityPointsTest, RecalcWWPointsUsesOneServing)
{
    const PointsCase& c = GetParam();
    CActivity meal;
    meal.SetType(CActivity::eActivityMeal);
    meal.SetNumUnits(3); // servings don't enter the points of one serving
    CNutrientData& data = meal.GetNutrientData();
    data.SetCalories(c.calories);
    data.SetFat(c.fat);
    data.SetFiber(c.fiber);
    data.SetCarbs(40);
    data.SetProtein(12);
    // The stale 99 must be replaced, and carbs and protein must come out unchanged.
    data.SetPoints(99);

    meal.RecalcWWPoints();

    EXPECT_NEAR(c.points, data.GetPoints(), 1e-5);
    EXPECT_EQ(c.calories, data.GetCalories());
    EXPECT_EQ(40, data.GetCarbs());
    EXPECT_EQ(12, data.GetProtein());
}

INSTANTIATE_TEST_SUITE_P(Activity, ActivityPointsTest,
                         ::testing::Values(PointsCase{"CaloriesAndFat", 250, 12, 0, 6},
                                           PointsCase{"FibreCounts", 100, 0, 2, 1.6f},
                                           PointsCase{"FibreCappedAtFour", 100, 0, 10, 1.2f},
                                           PointsCase{"FibreExactlyFour", 100, 0, 4, 1.2f},
                                           PointsCase{"NeverNegative", 10, 0, 4, 0},
                                           PointsCase{"Nothing", 0, 0, 0, 0},
                                           PointsCase{"AllThree", 300, 6, 3, 5.9f}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

TEST(ActivityTotalTest, MealsAndExercisesCountTheirUnitsOtherActivitiesHoldTheirTotal)
{
    const struct
    {
        CActivity::ActivityType type;
        float calories, units;
        double total;
    } cases[] = {
        {CActivity::eActivityMeal, 180, 1.5f, 270},    // calories of one serving, 1.5 servings
        {CActivity::eActivityExercise, 8.4f, 95, 798}, // calories a minute, 95 minutes
        {CActivity::eActivityOther, 250, 60, 250},     // the total, whatever the minutes
    };
    for (const auto& c : cases) {
        CActivity activity;
        activity.SetType(c.type);
        activity.GetNutrientData().SetCalories(c.calories);
        activity.SetNumUnits(c.units);
        // Streaming the type names the failing row, and 1e-3 absorbs the float error in 8.4 × 95.
        EXPECT_NEAR(activity.CalcTotalCalories(), c.total, 1e-3) << c.type;
    }
}

} // namespace
