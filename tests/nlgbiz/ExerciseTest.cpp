/*
 * Checks that an exercise's per-pound rate is multiplied by body weight in pounds, with kilograms
 * converted first.
 */
#include "Exercise.h"

#include "FakeAppSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(Exercise, CaloriesPerMinuteScaleWithBodyWeightInPounds)
{
    const struct
    {
        float perPoundMinute;
        float bodyWeight;
        int metric;
        float expected;
    } cases[] = {
        {0.05f, 150, 0, 7.5f},  // 150 lbs
        {0.05f, 100, 1, 11.0f}, // 100 kg = 220 lbs
        {0.03f, 68, 1, 4.488f}, // the lowest factory value, 68 kg
        {0.056f, 0, 0, 0},      // no weight entered yet
    };
    // For example 0.03 × (68 kg × 2.2 = 149.6 lbs) = 4.488; with no weight the rate is 0.
    for (const auto& c : cases) {
        CExercise exercise;
        exercise.SetCaloriesPerMinute(c.perPoundMinute);
        const CFakeAppSettings settings(c.metric);
        EXPECT_NEAR(c.expected, exercise.GetCaloriesUsedPerMinute(c.bodyWeight, settings), 1e-4)
            << c.perPoundMinute << " x " << c.bodyWeight << (c.metric ? " kg" : " lbs");
    }
}

} // namespace
