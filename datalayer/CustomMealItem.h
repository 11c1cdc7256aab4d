#pragma once

#include "BaseObject.h"

// One component of a custom meal: so many servings of another food.
class CCustomMealItem : public CBaseObject
{
public:
    CCustomMealItem() = default;
    CCustomMealItem(const CCustomMealItem&) = default;
    CCustomMealItem& operator=(const CCustomMealItem&) = default;
    ~CCustomMealItem() override = default;

    eNLItemType GetObjType() const override { return eItemCustomMealItem; }

    // RefID of the food that is the custom meal.
    uint32_t GetParentFoodID() const { return m_parentFoodId; }
    void SetParentFoodID(uint32_t refId) { m_parentFoodId = refId; }
    // RefID of the component food.
    uint32_t GetChildFoodID() const { return m_childFoodId; }
    void SetChildFoodID(uint32_t refId) { m_childFoodId = refId; }
    float GetNumUnits() const { return m_numUnits; }
    void SetNumUnits(float units) { m_numUnits = units; }
    // Grams in one serving of the component.
    float GetServingWeight() const { return m_servingWeight; }
    void SetServingWeight(float grams) { m_servingWeight = grams; }

private:
    uint32_t m_parentFoodId = 0;
    uint32_t m_childFoodId = 0;
    float m_numUnits = 0;
    float m_servingWeight = 0;
};
