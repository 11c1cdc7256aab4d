#pragma once

#include "BaseObject.h"

class IAppSettings;

// One person (or pet) whose log the program keeps; Description is the profile's name.
class CProfile : public CBaseObject
{
public:
    // Indexes of the profile screen's drop-down lists.
    enum Gender : int32_t
    {
        eGenderMale = 0,
        eGenderFemale = 1,
    };
    enum ActivityLevel : int32_t
    {
        eActivityLevelNone = 0,     // "None (sleep)"
        eActivityLevelLight = 1,    // "Light (sitting)"
        eActivityLevelModerate = 2, // "Moderate (standing)"
        eActivityLevelHeavy = 3,    // "Heavy (lifting)"
    };

    // Starts the diet goal today (see the members for the other defaults).
    CProfile();
    CProfile(const CProfile&) = default;
    CProfile& operator=(const CProfile&) = default;
    ~CProfile() override = default;

    eNLItemType GetObjType() const override { return eItemProfile; }

    int GetBirthYear() const { return m_birthYear; }
    void SetBirthYear(int year) { m_birthYear = year; }
    Gender GetGender() const { return m_gender; }
    void SetGender(Gender gender) { m_gender = gender; }
    const wchar_t* GetBloodType() const { return TextOf(m_bloodType); }
    void SetBloodType(const wchar_t* text) { SetText(m_bloodType, text); }
    // In the unit the settings displayed when it was entered (kilograms or pounds).
    float GetProfileWeight() const { return m_profileWeight; }
    void SetProfileWeight(float weight) { m_profileWeight = weight; }
    // Always in inches, whatever the settings display.
    float GetHeight() const { return m_height; }
    void SetHeight(float inches) { m_height = inches; }
    const wchar_t* GetPassword() const { return TextOf(m_password); }
    void SetPassword(const wchar_t* text) { SetText(m_password, text); }
    ActivityLevel GetActivityLevel() const { return m_activityLevel; }
    void SetActivityLevel(ActivityLevel level) { m_activityLevel = level; }
    double GetDietGoalStartDate() const { return m_dietGoalStartDate; }
    void SetDietGoalStartDate(double date) { m_dietGoalStartDate = date; }
    double GetDietGoalTargetDate() const { return m_dietGoalTargetDate; }
    void SetDietGoalTargetDate(double date) { m_dietGoalTargetDate = date; }
    int GetDietGoalStartWeight() const { return m_dietGoalStartWeight; }
    void SetDietGoalStartWeight(int weight) { m_dietGoalStartWeight = weight; }
    int GetDietGoalTargetWeight() const { return m_dietGoalTargetWeight; }
    void SetDietGoalTargetWeight(int weight) { m_dietGoalTargetWeight = weight; }
    // Not stored: recomputed from the diet goal whenever the profile is loaded or saved.
    int GetDietGoalDailyCalories() const { return m_dietGoalDailyCalories; }
    void SetDietGoalDailyCalories(int calories) { m_dietGoalDailyCalories = calories; }
    const wchar_t* GetNotes() const { return TextOf(m_notes); }
    void SetNotes(const wchar_t* text) { SetText(m_notes, text); }

    // The daily change in calories that reaches the target weight on the target date: negative to lose,
    // positive to gain; 0 when the dates make no period.
    static int CalcDailyTarget(IAppSettings& settings, int startWeight, int targetWeight, double startDate,
                               double targetDate);
    // Refreshes DietGoalDailyCalories from the profile's diet goal.
    void RecalcDailyTarget(IAppSettings& settings);

private:
    // A new profile starts where the profile screens can use it at once: a birth year inside the range the
    // screen accepts (1900 to 2020), the everyday "Light (sitting)" level rather than "None (sleep)", which
    // describes nobody's whole day, and a diet goal period of 30 days from today.
    static constexpr int kDefaultBirthYear = 1970;
    static constexpr int kDefaultDietGoalDays = 30;

    int m_birthYear = kDefaultBirthYear;
    Gender m_gender = eGenderMale;
    CAutoPtr<wchar_t> m_bloodType;
    float m_profileWeight = 0;
    float m_height = 0;
    CAutoPtr<wchar_t> m_password;
    ActivityLevel m_activityLevel = eActivityLevelLight;
    double m_dietGoalStartDate = 0;
    double m_dietGoalTargetDate = 0;
    int m_dietGoalStartWeight = 0;
    int m_dietGoalTargetWeight = 0;
    int m_dietGoalDailyCalories = 0;
    CAutoPtr<wchar_t> m_notes;
};
