#pragma once

#include "BaseObject.h"
#include "NutrientData.h"

// One logged meal item, exercise or other activity of a profile.
//
// The nutrient block means different things by type: a meal holds the nutrients of one serving and
// NumUnits servings; an exercise holds calories per minute, the average heart rate in Fat and the minutes
// in training zones 1 to 3 in Carbs, Protein and Fiber, with NumUnits minutes; another activity holds its
// total calories.
class CActivity : public CBaseObject
{
public:
    enum ActivityType : int32_t
    {
        eActivityMeal = 1,
        eActivityExercise = 2,
        eActivityOther = 3,
    };

    // ReferenceID of an entry whose food or exercise is to be looked up by Description when it is saved.
    static constexpr uint32_t kReferenceUnknown = 0xFFFFFFFF;

    CActivity() = default;
    CActivity(const CActivity&) = default;
    CActivity& operator=(const CActivity&) = default;
    ~CActivity() override = default;

    eNLItemType GetObjType() const override { return eItemActivity; }

    // RefID of the owning profile.
    uint32_t GetProfileID() const { return m_profileId; }
    void SetProfileID(uint32_t refId) { m_profileId = refId; }
    double GetDate() const { return m_date; }
    void SetDate(double date) { m_date = date; }
    ActivityType GetType() const { return m_type; }
    void SetType(ActivityType type) { m_type = type; }
    float GetNumUnits() const { return m_numUnits; }
    void SetNumUnits(float units) { m_numUnits = units; }
    // RefID of the food (meal) or exercise the entry was made from; 0 = none.
    uint32_t GetReferenceID() const { return m_referenceId; }
    void SetReferenceID(uint32_t refId) { m_referenceId = refId; }
    const wchar_t* GetNotes() const { return TextOf(m_notes); }
    void SetNotes(const wchar_t* text) { SetText(m_notes, text); }
    const CNutrientData& GetNutrientData() const { return m_nutrientData; }
    CNutrientData& GetNutrientData() { return m_nutrientData; }
    void SetNutrientData(const CNutrientData& data) { m_nutrientData = data; }

    // Diet points of one serving, from its calories, fat and fibre.
    void RecalcWWPoints();
    // Calories of the whole entry: a meal and an exercise hold theirs per serving or per minute, so
    // they count NumUnits times; another activity holds its total.
    double CalcTotalCalories() const;

private:
    uint32_t m_profileId = 0;
    double m_date = 0;
    // 0, none of the three kinds, until the screen that makes the activity gives it its kind.
    ActivityType m_type{};
    float m_numUnits = 0;
    uint32_t m_referenceId = 0;
    CAutoPtr<wchar_t> m_notes;
    CNutrientData m_nutrientData;
};
