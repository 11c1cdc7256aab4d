#pragma once

// The nutrients of a food, a serving or a logged item. The fields are copied as one block.
class CNutrientData
{
public:
    float GetCalories() const { return m_calories; }
    void SetCalories(float value) { m_calories = value; }
    float GetProtein() const { return m_protein; }
    void SetProtein(float value) { m_protein = value; }
    float GetFat() const { return m_fat; }
    void SetFat(float value) { m_fat = value; }
    float GetCarbs() const { return m_carbs; }
    void SetCarbs(float value) { m_carbs = value; }
    float GetFiber() const { return m_fiber; }
    void SetFiber(float value) { m_fiber = value; }
    float GetPoints() const { return m_points; }
    void SetPoints(float value) { m_points = value; }

    // Every field times the factor: the nutrients of so many servings, or of so many grams.
    void Scale(float factor)
    {
        m_calories *= factor;
        m_protein *= factor;
        m_fat *= factor;
        m_carbs *= factor;
        m_fiber *= factor;
        m_points *= factor;
    }
    // Every field plus the other's, for totals.
    void Add(const CNutrientData& other)
    {
        m_calories += other.m_calories;
        m_protein += other.m_protein;
        m_fat += other.m_fat;
        m_carbs += other.m_carbs;
        m_fiber += other.m_fiber;
        m_points += other.m_points;
    }

private:
    float m_calories = 0;
    float m_protein = 0;
    float m_fat = 0;
    float m_carbs = 0;
    float m_fiber = 0;
    float m_points = 0;
};
