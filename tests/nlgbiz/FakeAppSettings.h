/*
 * The getters read public fields, so a test can switch units or point calculation between calls.
 */
#pragma once

#include "IAppSettings.h"

// Settings a test sets directly.
class CFakeAppSettings final : public IAppSettings
{
public:
    explicit CFakeAppSettings(int metric = 0) : useMetricUnits(metric) {}

    int GetUseMetricUnits() const override { return useMetricUnits; }
    int GetAutoCalcWWPoints() const override { return autoCalcWWPoints; }

    int useMetricUnits = 0;
    int autoCalcWWPoints = 0;
};
