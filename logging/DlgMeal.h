#pragma once

#include "PropertyPage.h"
#include "RecordPage.h"

#include <Activity.h>
#include <Food.h>

#include <vector>

class CDataLayer;
class CDlgFoodNutrients;
class CUpDown;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTimeEdit;

// The "Details" page of a meal: the time it was eaten, what it was, how many servings of which size, and
// whether its food is a favourite. A change of serving recomputes the nutrients of the Nutrients page.
class CDlgMeal : public CPropertyPage, public IRecordPage<CActivity>
{
    Q_OBJECT

public:
    // The fraction list: texts and the values they add to the whole quantity.
    static constexpr int kFractions = 7;
    static const char* const kFractionTexts[kFractions];
    static const float kFractionValues[kFractions];

    CDlgMeal(CDataLayer& dataLayer, CDlgFoodNutrients& nutrients, QWidget* parent = nullptr);

    void Load(const CActivity& meal) override;
    void Save(CActivity& meal) const override;
    bool OnKillActive() override;

    // Saves the food's favourite flag when the box was changed; the meal's own save is the caller's.
    void SaveFavorite();
    bool HasFood() const { return m_hasFood; }

    QTimeEdit* GetTimePicker() const { return m_time; }
    QLineEdit* GetDescriptionField() const { return m_description; }
    CUpDown* GetQuantityField() const { return m_quantity; }
    QComboBox* GetFractionList() const { return m_fraction; }
    QComboBox* GetServingList() const { return m_serving; }
    QCheckBox* GetFavoriteBox() const { return m_favorite; }

private:
    void OnServingChanged(int index);
    void FillServings(const QString& servingText);

    CDataLayer& m_dataLayer;
    CDlgFoodNutrients& m_nutrients;
    QTimeEdit* m_time;
    QLineEdit* m_description;
    CUpDown* m_quantity;
    QComboBox* m_fraction;
    QComboBox* m_serving;
    QCheckBox* m_favorite;

    CFood m_food;
    bool m_hasFood = false;
    // The serving table: the weight of each row of the Serving list.
    std::vector<float> m_weights;
    double m_date = 0;
    QString m_servingText;
    bool m_customMeal = false;
    // NumUnits as stored: kept unless the user changes the quantity or the fraction, as a value that is
    // no whole number plus a listed fraction (an import's 1.4) cannot be shown.
    float m_numUnits = 0;
    bool m_unitsEdited = false;
    bool m_loading = false;
    int m_quantityRead = 0;
};
