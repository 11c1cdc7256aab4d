/*
 * Checks that loading a profile through the handler's interface replaces its stored daily calories
 * with the target recomputed from the diet goal, in whichever units the settings hold at that
 * moment.
 */
#include "DataLayerEventHandler.h"

#include "FakeAppSettings.h"
#include "Profile.h"

#include <gtest/gtest.h>

namespace {

TEST(DataLayerEventHandler, LoadedProfileGetsItsDailyTargetInTheCurrentUnits)
{
    CFakeAppSettings settings(0);
    CDataLayerEventHandler handler(settings);
    IDataLayerEventHandler& events = handler;

    CProfile profile;
    profile.SetDietGoalStartWeight(80);
    profile.SetDietGoalTargetWeight(75);
    profile.SetDietGoalStartDate(39598);
    profile.SetDietGoalTargetDate(39598 + 35);
    profile.SetDietGoalDailyCalories(12345);

    events.OnLoadProfile(&profile);
    EXPECT_EQ(-500, profile.GetDietGoalDailyCalories()); // 5 lbs x 3500 / 35 days

    settings.useMetricUnits = 1; // the handler follows the settings as they change
    events.OnLoadProfile(&profile);
    // Metric: 5 kg × 7700 / 35 days = 1100 a day.
    EXPECT_EQ(-1100, profile.GetDietGoalDailyCalories());

    events.OnLoadProfile(nullptr);
}

} // namespace
