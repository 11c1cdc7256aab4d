#pragma once

#include "BaseObject.h"
#include "NutrientData.h"

// A food of the food database; Description is its name. Up to three serving sizes, each a label and a
// weight in grams.
class CFood : public CBaseObject
{
public:
    // The category RefID that marks a food made of other foods.
    static constexpr uint32_t kCustomMealCategoryId = 30000;

    CFood() = default;
    CFood(const CFood&) = default;
    CFood& operator=(const CFood&) = default;
    ~CFood() override = default;

    eNLItemType GetObjType() const override { return eItemFood; }

    float GetWeight1() const { return m_weight1; }
    void SetWeight1(float grams) { m_weight1 = grams; }
    const wchar_t* GetUnit1() const { return TextOf(m_unit1); }
    void SetUnit1(const wchar_t* text) { SetText(m_unit1, text); }
    float GetWeight2() const { return m_weight2; }
    void SetWeight2(float grams) { m_weight2 = grams; }
    const wchar_t* GetUnit2() const { return TextOf(m_unit2); }
    void SetUnit2(const wchar_t* text) { SetText(m_unit2, text); }
    float GetWeight3() const { return m_weight3; }
    void SetWeight3(float grams) { m_weight3 = grams; }
    const wchar_t* GetUnit3() const { return TextOf(m_unit3); }
    void SetUnit3(const wchar_t* text) { SetText(m_unit3, text); }
    // RefID of the category; 0 (none) and kCustomMealCategoryId are not category references.
    uint32_t GetCategoryId() const { return m_categoryId; }
    void SetCategoryId(uint32_t refId) { m_categoryId = refId; }
    int GetIsFavorite() const { return m_isFavorite; }
    void SetIsFavorite(int isFavorite) { m_isFavorite = isFavorite; }
    const CNutrientData& GetNutrientData() const { return m_nutrientData; }
    CNutrientData& GetNutrientData() { return m_nutrientData; }
    void SetNutrientData(const CNutrientData& data) { m_nutrientData = data; }

    int IsCustomMeal() const { return m_categoryId == kCustomMealCategoryId; }
    // Factory foods hold nutrients per 100 g; a food without a serving weight (every food made in the
    // program) holds the nutrients of its one serving, which may then be edited directly.
    int AreNutrientsAlreadyWeightAdjusted() const;
    // The nutrients of so many grams of the food; adjusted nutrients are returned as they are.
    void CalcNutrientData(float weight, CNutrientData& out) const;

private:
    float m_weight1 = 0;
    CAutoPtr<wchar_t> m_unit1;
    float m_weight2 = 0;
    CAutoPtr<wchar_t> m_unit2;
    float m_weight3 = 0;
    CAutoPtr<wchar_t> m_unit3;
    uint32_t m_categoryId = 0;
    int m_isFavorite = 0;
    CNutrientData m_nutrientData;
};
