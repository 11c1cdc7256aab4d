#pragma once

#include "BaseObject.h"

class IAppSettings;

// An exercise type; Description is its name.
class CExercise : public CBaseObject
{
public:
    CExercise() = default;
    CExercise(const CExercise&) = default;
    CExercise& operator=(const CExercise&) = default;
    ~CExercise() override = default;

    eNLItemType GetObjType() const override { return eItemExercise; }

    // Kilocalories per minute per pound of body weight.
    float GetCaloriesPerMinute() const { return m_caloriesPerMinute; }
    void SetCaloriesPerMinute(float value) { m_caloriesPerMinute = value; }

    // Kilocalories per minute for a person of the given weight, in the unit the settings display.
    float GetCaloriesUsedPerMinute(float bodyWeight, const IAppSettings& settings) const;

private:
    float m_caloriesPerMinute = 0;
};
