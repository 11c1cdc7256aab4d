#pragma once

#include "PropertyPage.h"

#include <NutrientData.h>

class CDecimalField;

// The "Nutrients" page of a meal or a food: calories, fat, carbs, protein, fibre and points of one
// serving. Read-only nutrients (a factory food's, a custom meal's) leave only the points editable.
class CDlgFoodNutrients : public CPropertyPage
{
    Q_OBJECT

public:
    explicit CDlgFoodNutrients(QWidget* parent = nullptr);

    // The values shown. The fields follow at once (not when the page is next shown, which would also
    // come while "Done" checks the pages and drop what was typed), so a recalculation elsewhere is what
    // "Done" keeps.
    void SetNutrientData(const CNutrientData& data);
    void SetReadOnly(bool readOnly);
    // The values as last read from the fields.
    const CNutrientData& GetNutrientData() const { return m_data; }

    CDecimalField* GetField(int index) const { return m_fields[index]; }

    bool OnKillActive() override;

private:
    void ShowValues();

    CDecimalField* m_fields[6];
    // The texts the fields were given: a field the user left alone keeps its full value.
    QString m_shown[6];
    CNutrientData m_data;
};

// Fills a list with the components of a custom meal (food, servings, calories) and returns their total
// calories; nothing is touched for RefID 0. With columns asked for, the list gets "Food", "Qty." and
// "Cal.".
class CDataLayer;
class QTreeWidget;
float FillComponentList(CDataLayer& dataLayer, uint32_t customMealId, QTreeWidget& list, bool setupColumns);
