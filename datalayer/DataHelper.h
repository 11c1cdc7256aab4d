#pragma once

#include "IBizObjectList.h"

class CActivity;
class CJournalEntry;
class CProfile;
class IAppSettings;

// The totals of one day of a profile, in calories unless said otherwise.
struct DailySummary
{
    int calories = 0; // eaten
    float fat = 0;
    float carbs = 0;
    float protein = 0;
    float fiber = 0;
    float points = 0;
    int meals = 0;      // eaten
    int metabolism = 0; // the body's own use for the day
    int exercises = 0;  // burnt by exercises and other activities
    int total = 0;      // meals - metabolism - exercises
    int target = 0;     // the profile's daily calorie target
};

// Health calculations for the screens: body-mass index, ideal weight, heart-rate zones and the daily
// summary. Weights are taken and given in the unit the settings display; heights are in inches.
class CDataHelper
{
public:
    // Body-mass index category boundaries; each belongs to the upper category.
    static float GetBmiUnderweightBoundary() { return 18.5f; }
    static float GetBmiNormalWeightBoundary() { return 24.9f; }
    static float GetBmiOverweightBoundary() { return 29.9f; }
    static float GetLbsInKg() { return 2.2f; }

    explicit CDataHelper(const IAppSettings& settings) : m_settings(settings) {}

    // 0 when the height is not positive.
    float CalcBmi(float metres, float kilograms) const;
    static float InchesToMetres(float inches);
    // A stored weight (in the display unit) in kilograms.
    float WeightToKgs(float weight) const;
    // The healthy weight range and the ideal weight for the profile's height, in the display unit; all
    // 0 without a height.
    void CalcIdealWeight(const CProfile& profile, float& low, float& high, float& ideal) const;

    static int CalcMaxHeartRate(int age);
    // The heart rate at a fraction of the heart-rate reserve (maximum minus resting rate).
    static int CalcTrainingZoneHeartRate(float fraction, int restingRate, int maxRate);

    void CalcDailySummary(const CProfile& profile, const CJournalEntry& journal,
                          const IBizObjectList<CActivity>& activities, DailySummary& summary) const;

private:
    float KgsToWeight(float kilograms) const;
    int CalcMetabolism(const CProfile& profile, const CJournalEntry& journal) const;

    const IAppSettings& m_settings;
};
